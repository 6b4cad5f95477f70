"""What a fresh start finds after a fault, and how it compares with what the app had told the driver."""
import json

from app import App, Broken

TORN, LOST, HALF_DONE, CRASH = "torn", "lost", "half-done", "crash"
KINDS = (TORN, LOST, HALF_DONE, CRASH)


def key(prefs):
    return json.dumps(prefs, sort_keys=True)


def fresh_start(binary, folder):
    """Starts the app on what the fault left: the stored preferences as it found them, before its first
    frame, and whether it then had to tell the user that something could not be read or saved. Raises
    Broken when it crashes."""
    app = App(binary, folder)
    try:
        found = app.prefs()
        app.start_up()
        damaged = app.visible("DamagedStateNotice")
        unsaved = app.visible("SaveNotice")
    except Broken:
        app.kill()
        raise
    app.quit()
    return found, damaged, unsaved


def state_of(prefs):
    try:
        return json.loads(prefs["STATE"]["value"])
    except (KeyError, TypeError, ValueError):
        return None


def judge(found, damaged, allowed, earlier):
    """None when `found` is one of the `allowed` states; otherwise which kind of fault it is: a state the
    app could not read (torn), an earlier state (an acknowledged operation lost), or a readable state that
    is none of those (part of an operation)."""
    if damaged or state_of(found) is None and "STATE" in found:
        return TORN
    if key(found) in {key(a) for a in allowed}:
        return None
    if key(found) in earlier:
        return LOST
    return HALF_DONE


def difference(found, expected):
    """The first preference or saved-state member in which two stored states differ, for a report."""
    for k in sorted(set(found) | set(expected)):
        if k == "STATE":
            continue
        if found.get(k) != expected.get(k):
            return "%s is %s, not %s" % (k, found.get(k), expected.get(k))
    s, e = state_of(found) or {}, state_of(expected) or {}
    for m in sorted(set(s) | set(e)):
        if s.get(m) != e.get(m):
            return "state.%s is %s, not %s" % (m, json.dumps(s.get(m))[:120], json.dumps(e.get(m))[:120])
    return "no difference"
