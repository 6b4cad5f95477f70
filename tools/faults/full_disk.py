"""The full disk, for real: a small tmpfs mounted under the work folder (so only as root) holds the data
folder, and a file fills it to the last byte. The app must start and run on it; a purchase made while it is
full is told as not saved, and a start meanwhile finds the state before it; once there is room the next save
succeeds, says so, and a fresh start finds both. A saved state that cannot be read is still told about on a
full disk, and no notice names a kept file that could not be written."""
import errno
import os
import shutil
import subprocess

import store
import verdict
import workload
from app import App, Broken, OTHER
from report import Tally

SIZE = "2m"
ITEM = {"name": "pretzel", "tab": "food"}
COULD_NOT_SAVE = "Vantorel could not save: the disk is full"
SAVED_AGAIN = "Vantorel could save again"


class Disk:
    """A tmpfs of SIZE, and a file that fills what is left of it."""

    def __init__(self, where):
        self.where = where
        where.mkdir(parents=True, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + SIZE, "tmpfs", str(where)], check=True)
        self.filler = where / "filler"

    def fill(self):
        with open(self.filler, "ab", buffering=0) as f:
            for chunk in (65536, 4096, 1):
                try:
                    while True:
                        f.write(bytes(chunk))
                except OSError as e:
                    if e.errno != errno.ENOSPC:
                        raise

    def make_room(self):
        self.filler.unlink(missing_ok=True)

    def close(self):
        subprocess.run(["umount", "-l", str(self.where)], check=False)


def owns(prefs, name):
    state = verdict.state_of(prefs) or {}
    return any(i.get("name") == name for i in state.get("ownedItems", []))


def notice(app, panel):
    return app.text(panel + "/Panel/Message") if app.visible(panel) else ""


def to_the_item(app):
    r = workload.Recording(app)
    workload.start_up(r)
    workload.open_store(r)
    workload.open_item(r, ITEM)
    return r


def run(binary, work, failed_dir, log):
    if os.geteuid() != 0:
        return None
    tally = Tally("full disk", failed_dir)
    template = store.folder_with_state(binary, work / "template", workload.RICH)
    disk = Disk(work / "tmpfs")
    try:
        steps(binary, template, disk, tally)
    except Broken as e:
        tally.fail(e.kind, "the full disk", str(e), disk.where)
    finally:
        disk.close()
    return tally, "a %s tmpfs filled to the last byte: %d checks held" % (SIZE, tally.counts["held"])


def steps(binary, template, disk, tally):
    def expect(ok, what):
        if ok:
            tally.count("held")
        else:
            tally.fail(OTHER, what, "not so", disk.where)

    folder = store.copy_folder(template, disk.where / "data")
    app = App(binary, folder)
    r = to_the_item(app)
    before = app.prefs()
    disk.fill()
    app.ok("press", path=workload.BUY)
    expect(notice(app, "SaveNotice").startswith(COULD_NOT_SAVE), "a purchase on a full disk is told as not saved")
    app.kill()

    app = App(binary, folder)
    found = app.prefs()
    expect(verdict.key(found) == verdict.key(before), "a start on the full disk finds the state before the purchase")
    r = to_the_item(app)  # the app starts and runs on the full disk
    app.ok("press", path=workload.BUY)
    expect(notice(app, "SaveNotice").startswith(COULD_NOT_SAVE), "told again after a start on the full disk")
    disk.make_room()
    workload.close_store(r)
    workload.open_settings(r)
    workload.flip_setting(r, workload.SETTINGS[0])
    expect(SAVED_AGAIN in notice(app, "SaveNotice"), "with room again, the next save succeeds and says so")
    app.kill()
    found = App(binary, folder)
    prefs = found.prefs()
    found.quit()
    expect(owns(prefs, ITEM["name"]) and verdict.key(prefs) == verdict.key(r.stored(len(r.commands) - 1)),
           "a fresh start finds the purchase and the setting")

    folder = store.copy_folder(template, disk.where / "damaged")
    original = b'{"coins": 12, "carrots": "many"'
    store.write_state(folder, original)
    disk.fill()
    app = App(binary, folder)
    app.start_up()
    told = notice(app, "DamagedStateNotice")
    expect(bool(told), "an unreadable state is told about on a full disk")
    kept = sorted(folder.glob("state-damaged-*.json"))
    expect(all(f.stat().st_size > 0 for f in kept), "no empty kept-aside file is left behind")
    expect("state-damaged-" not in told or any(str(f) in told and f.read_bytes() == original for f in kept),
           "the notice names no kept file that is not there")
    disk.make_room()
    r = workload.Recording(app)
    workload.open_settings(r)
    workload.flip_setting(r, workload.SETTINGS[0])
    app.kill()
    expect(store.stored_bytes(folder, "STATE.damaged") == original,
           "the kept-aside copy reaches the disk with the first save that can be made")
    shutil.rmtree(folder, ignore_errors=True)
