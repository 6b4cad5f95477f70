"""Damaged saved-state texts: a real user's stored state cut at every length, with bytes flipped, with a value
of every wrong type and out-of-range numbers in every field, whole texts that are no state at all, and rows
the store cannot read (a number, NULL, a type it does not know). Each is put into a store as damage would
leave it, and the real app is started on it.

It must start and answer every command with valid JSON. When it tells the user (the damaged-state notice),
the original is kept byte for byte in a state-damaged-*.json file that the notice names and under the key
STATE.damaged. When it does not, the text was a JSON object and every member of it that the app knows was
read as it was (the state as read is in the log file, before the start-up works on it)."""
import json
import random
import shutil
import struct

import store
import workload
from app import App, Broken, OTHER
from report import Tally, in_parallel
from verdict import LOST

# Fields held as 32-bit floats, which keep a number only to float precision; and the one that may hold no
# value, written as "".
FLOAT_FIELDS = {"x", "y", "scaleX", "scaleY", "rotation", "lastQuizScore", "improvementScore",
                "challengeModeHoursPerDayGoal", "hmPoints"}
NULLABLE = {"bunnyName"}
# What replaces a value: every JSON type, numbers past every range, and a long text.
REPLACEMENTS = ['"2000000"', "1.5", "-1", "2147483648", "-2147483649", "9223372036854775808", "1e39",
                "1e309", "-1e309", "1" + "0" * 400, "1e-400", "true", "null", "[]", "{}", '[{"x":1}]',
                '"' + "a" * 100_000 + '"']
QUICK_REPLACEMENTS = ['"2000000"', "2147483648", "1e309", "[]"]
WHOLE_TEXTS = [b"", b" ", b"null", b"[]", b"1", b'"{}"', b"{}", b"{", b"}", b'{"coins":1}garbage',
               b"\xef\xbb\xbf{}", b'{"coins":1}\x00', b'{"coins":1,"coins":2}', b"[" * 200_000,
               b'{"todoListItems":' + b"[" * 200_000 + b"]" * 200_000 + b"}", b'{"bunnyName":"\xff\xfe"}',
               b'{"bunnyName":"\xc3\x28"}', b"\xff\xfe\xfd", b'{"coins":NaN}', b'{"coins":Infinity}',
               b'{"coins":01}', b'{"bunnyName":"a\x01b"}', b'{"ownedItems":[1,"x",null,{}]}']
# (what, type code, ivalue, tvalue, what the kept copy holds; None: read as it is)
ROWS = [("a number", 0, 5, None, b"5"), ("a float", 1, 1078530011, None, b"3.1415927"),
        ("a number past 32 bits", 0, 4294967296, None, b"4294967296"), ("NULL text", 2, None, None, b""),
        ("an unknown type", 7, None, b'{"coins":3}', b'{"coins":3}')]


def base_text(binary, work):
    """A stored state as a real user's looks after some use: purchases, a session, settings."""
    folder = store.folder_with_state(binary, work / "base", workload.RICH)
    recorded = workload.record_saving_work(binary, folder, 1)
    state = json.loads(recorded.after[-1]["STATE"]["value"])
    state["ownedItems"] = state["ownedItems"][-6:]
    return json.dumps(state, separators=(",", ":"), ensure_ascii=False).encode()


def paths(value, prefix=()):
    """Every member's path, containers included, and the first element of every list."""
    if isinstance(value, dict):
        for k, v in value.items():
            yield prefix + (k,)
            yield from paths(v, prefix + (k,))
    elif isinstance(value, list) and value:
        yield prefix + (0,)
        yield from paths(value[0], prefix + (0,))


def replaced(state, path, raw):
    """The state's text with the value at path replaced by raw JSON text."""
    copy = json.loads(json.dumps(state))
    target = copy
    for p in path[:-1]:
        target = target[p]
    target[path[-1]] = "\u0000MARK\u0000"
    return json.dumps(copy, separators=(",", ":"), ensure_ascii=False).replace('"\\u0000MARK\\u0000"',
                                                                               raw).encode()


def cases(base, quick, rng):
    out = []
    for n in range(0, len(base), 29 if quick else 1):
        out.append(("cut to %d bytes" % n, base[:n], base[:n]))
    for _ in range(40 if quick else 500):
        i = rng.randrange(len(base))
        damaged = base[:i] + bytes([base[i] ^ rng.randrange(1, 256)]) + base[i + 1:]
        out.append(("byte %d flipped to %r" % (i, damaged[i:i + 1]), damaged, damaged))
    state = json.loads(base)
    for path in paths(state):
        for raw in QUICK_REPLACEMENTS if quick else REPLACEMENTS:
            text = replaced(state, path, raw)
            out.append(("%s set to %s" % (".".join(map(str, path)), raw[:24]), text, text))
    for text in WHOLE_TEXTS:
        out.append(("the whole text %r" % text[:40], text, text))
    return out


def as_json(data):
    try:
        value = json.loads(data.decode("utf-8", "surrogateescape"))
    except ValueError:
        return None
    return value if isinstance(value, dict) else None


def float32(v):
    try:
        return struct.unpack("f", struct.pack("f", v))[0]
    except (OverflowError, struct.error):
        return None


def same(a, b, name=None):
    """Whether the app kept value a as b: exactly, floats to float precision, no value as ""."""
    if name in NULLABLE and a is None:
        a = ""
    if isinstance(a, bool) or isinstance(b, bool):
        return a is b
    if isinstance(a, dict) and isinstance(b, dict):
        return all(same(a[k], b[k], k) for k in a if k in b)
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same(x, y, name) for x, y in zip(a, b))
    if name in FLOAT_FIELDS and isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return float32(a) is not None and float32(a) == float32(b)
    return type(a) is type(b) and a == b


def kept_files(folder):
    return sorted(folder.glob("state-damaged-*.json"))


def run_app(binary, folder):
    """Starts the app on the folder as a person would, asking what the driver can tell before and after the
    start-up; the notice it showed (or None)."""
    app = App(binary, folder)
    try:
        app.ask("state")  # what the store holds, as the driver shows it: valid JSON whatever it is
        app.ask("prefs")
        app.start_up()
        notice = app.text("DamagedStateNotice/Panel/Message") if app.visible("DamagedStateNotice") else None
        app.ask("state")
        app.ask("prefs")
        app.ask("log")
    except Broken:
        app.kill()
        raise
    app.quit()
    return notice


def state_as_read(folder):
    """The state the app read, from its log file, bytes and all."""
    log = (folder / "vantorel.log").read_bytes()
    start = log.find(b"[Loading state]\n")
    if start < 0:
        return None
    line = log[start:].split(b"\n")[1]
    return as_json(line)


def check(binary, folder, original, kept):
    """None when the app dealt with the stored text as it must, else (kind, what went wrong)."""
    try:
        notice = run_app(binary, folder)
    except Broken as e:
        return e.kind, str(e)
    files = kept_files(folder)
    if notice is not None:
        if len(files) != 1:
            return LOST, "the user was told, but %d kept-aside files were made" % len(files)
        if files[0].read_bytes() != kept:
            return LOST, "the kept-aside file does not hold the original"
        if store.stored_bytes(folder, "STATE.damaged") != kept:
            return LOST, "STATE.damaged does not hold the original"
        if str(files[0]) not in notice:
            return OTHER, "the notice does not name the kept file: %s" % notice[:200]
        return None
    if files or store.stored_bytes(folder, "STATE.damaged") is not None:
        return OTHER, "a copy was kept aside but the user was not told"
    parsed = as_json(original)
    if parsed is None:
        return LOST, "text that is no JSON object was replaced and the user was not told"
    read = state_as_read(folder)
    if read is None:
        return OTHER, "the log has no state as read"
    for k in parsed:
        if k in read and not same(parsed[k], read[k], k):
            return LOST, "%s was %s and was read as %s, untold" % (k, json.dumps(parsed[k])[:80],
                                                                   json.dumps(read[k])[:80])
    return None


def run(binary, work, quick, jobs, failed_dir, log):
    tally = Tally("damaged texts", failed_dir)
    base = base_text(binary, work)
    template = store.new_folder(binary, work / "template")

    all_cases = [(label, lambda f, t=text: store.write_state(f, t), text, kept)
                 for label, text, kept in cases(base, quick, random.Random(10))]
    for what, type_code, ivalue, tvalue, kept in ROWS:
        all_cases.append(("a STATE row holding " + what,
                          lambda f, c=type_code, i=ivalue, t=tvalue: store.write_row(f, "STATE", c, i, t),
                          kept, kept))
    log("damaged texts: %d cases from a %d-byte state" % (len(all_cases), len(base)))

    def one(numbered):
        n, (label, write, original, kept) = numbered
        folder = store.copy_folder(template, work / ("case-%d" % n))
        write(folder)
        outcome = check(binary, folder, original, kept)
        if outcome:
            tally.fail(outcome[0], label, outcome[1], folder)
        else:
            tally.count("told" if kept_files(folder) else "read whole")
            shutil.rmtree(folder, ignore_errors=True)

    in_parallel(jobs, one, list(enumerate(all_cases)))
    figures = "%d texts and rows: %d told and kept, %d read whole" % (
        len(all_cases), tally.counts["told"], tally.counts["read whole"])
    return tally, figures
