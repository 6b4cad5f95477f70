"""Damaged store files: the database file cut short at many lengths, each of its pages zeroed in turn or its
page type destroyed, garbage in its place, garbage after a sound header, an empty file, and a sound file
beside a log of garbage. The app must start. When it tells the user, the damaged file is kept byte for byte
under the name the notice gives (preferences.sqlite3.damaged-N), or, where SQLite read the file but not the
saved state whole, that text is kept as the damaged-state texts are and everything else was read; when it
does not tell, it read everything the file held."""
import random
import shutil

import store
import workload
from app import App, Broken, OTHER, STORE
from report import Tally, in_parallel
from verdict import LOST, key

PAGE = 4096


def cases(data, quick, rng):
    out = []
    for n in sorted({0, 1, 100, len(data) - 1} | set(range(PAGE // 2, len(data), PAGE if quick else 512))):
        out.append(("cut to %d bytes" % n, data[:n], None))
    for p in range(len(data) // PAGE):
        page = slice(p * PAGE, (p + 1) * PAGE)
        zeroed = bytearray(data)
        zeroed[page] = bytes(PAGE)
        out.append(("page %d zeroed" % (p + 1), bytes(zeroed), None))
        header = p * PAGE + (100 if p == 0 else 0)  # the first page's b-tree header follows the file's
        broken = bytearray(data)
        broken[header] = 0xFF
        out.append(("page %d of no known type" % (p + 1), bytes(broken), None))
    for n in range(1 if quick else 3):
        out.append(("garbage %d" % n, rng.randbytes(len(data)), None))
        out.append(("garbage after the header %d" % n, data[:100] + rng.randbytes(len(data) - 100), None))
    out.append(("a header and nothing else", data[:100], None))
    out.append(("text", b"this is not a database, it is a poem\n" * 40, None))
    out.append(("a sound file beside a log of garbage", data, rng.randbytes(3 * PAGE)))
    out.append(("a sound file beside an empty log", data, b""))
    return out


def run_app(binary, folder):
    """The stored preferences as the app found them, and the notice it showed (or None)."""
    app = App(binary, folder)
    try:
        found = app.prefs()
        app.start_up()
        notice = app.text("DamagedStateNotice/Panel/Message") if app.visible("DamagedStateNotice") else None
    except Broken:
        app.kill()
        raise
    app.quit()
    return found, notice


def check(binary, folder, damaged, log_bytes, whole):
    try:
        found, notice = run_app(binary, folder)
    except Broken as e:
        return e.kind, str(e)
    moved = sorted(folder.glob(STORE + ".damaged-*"))
    moved = [m for m in moved if not m.name.endswith(("-wal", "-shm"))]
    if notice is None:
        if moved:
            return OTHER, "the file was moved aside but the user was not told"
        if key(found) != key(whole):
            return LOST, "the file was read in part and the user was not told"
        return None
    if not moved:
        return state_kept(folder, found, notice, whole)
    if len(moved) != 1:
        return LOST, "the user was told, but %d files were moved aside" % len(moved)
    if moved[0].read_bytes() != damaged:
        return LOST, "the file moved aside is not the damaged file as it was"
    if str(moved[0]) not in notice:
        return OTHER, "the notice does not say where the old file is: %s" % notice[:200]
    return None


def state_kept(folder, found, notice, whole):
    """The file was read, all but the saved state's text: that text is kept aside and named, and every other
    preference was read as it was."""
    kept = sorted(folder.glob("state-damaged-*.json"))
    if len(kept) != 1 or str(kept[0]) not in notice:
        return LOST, "the user was told, but neither the file nor the state was kept where the notice says"
    if kept[0].read_bytes() != store.stored_bytes(folder, "STATE.damaged"):
        return LOST, "the kept-aside state and STATE.damaged differ"
    others = {k: v for k, v in found.items() if k != "STATE"}
    if key(others) != key({k: v for k, v in whole.items() if k != "STATE"}):
        return LOST, "preferences besides the state were read in part and the user was not told"
    return None


def run(binary, work, quick, jobs, failed_dir, log):
    tally = Tally("damaged files", failed_dir)
    template = store.folder_with_state(binary, work / "template", workload.starting_state(1, seed=3))
    app = App(binary, template)  # a store as a real run leaves it: saved to, then closed
    app.start_up()
    app.quit()
    data = (template / STORE).read_bytes()
    app = App(binary, template)
    whole = app.prefs()
    app.quit()
    all_cases = cases(data, quick, random.Random(20))
    log("damaged files: %d cases from a %d-page store" % (len(all_cases), len(data) // PAGE))

    def one(numbered):
        n, (label, damaged, log_bytes) = numbered
        folder = store.copy_folder(template, work / ("case-%d" % n))
        (folder / STORE).write_bytes(damaged)
        if log_bytes is not None:
            (folder / (STORE + "-wal")).write_bytes(log_bytes)
        outcome = check(binary, folder, damaged, log_bytes, whole)
        if outcome:
            tally.fail(outcome[0], label, outcome[1], folder)
        else:
            told = list(folder.glob(STORE + ".damaged-*")) or list(folder.glob("state-damaged-*.json"))
            tally.count("told" if told else "read whole")
            shutil.rmtree(folder, ignore_errors=True)

    in_parallel(jobs, one, list(enumerate(all_cases)))
    figures = "%d files: %d told and kept, %d read whole" % (len(all_cases), tally.counts["told"],
                                                            tally.counts["read whole"])
    return tally, figures
