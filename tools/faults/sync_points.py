"""Kills at each write and sync of an operation, and power cuts at each of its syncs, through the shim.

The saving work is recorded once with the shim counting the writes and syncs of the store's files after each
command. For each chosen operation (the start-up's first save into a new log, a purchase, a setting change,
a session's end, the save that folds the log back into the database (a checkpoint), and the save after it,
which starts the log anew) the same commands are run again, and the shim kills the app before each of the operation's events and
after its last, or cuts the power at each of its syncs and at each sync of the next operation (losing all the
writes since each file's last sync, or a random half of them). A fresh start on what is left must find the
state before the operation or after it, and after it whenever the app had gone on to answer it."""
import shutil

import store
import verdict
import workload
from app import Broken, OTHER, Stream, crashed
from report import Tally, in_parallel

ROUNDS = 10
CUTS = (("power-cut", 0), ("power-cut-some", 1), ("power-cut-some", 2))


def read_trace(path):
    try:
        return path.read_text().splitlines()
    except FileNotFoundError:
        return []


def targets(recorded):
    """The operations struck: the first of each kind, the checkpoint and the save after it."""
    chosen = {}
    for i in sorted(recorded.kinds):
        chosen.setdefault(recorded.kinds[i], i)
    saves = sorted(recorded.kinds)
    for i in saves:
        if any(" preferences.sqlite3 " in line for line in recorded.trace_of(i)):
            chosen["checkpoint (%s)" % recorded.kinds[i]] = i
            later = [j for j in saves if j > i]
            if later:
                chosen["log restart (%s)" % recorded.kinds[later[0]]] = later[0]
            break
    return chosen


def run(binary, work, jobs, failed_dir, log):
    tally = Tally("sync points", failed_dir)
    cuts = Tally("power cuts", failed_dir)
    template = store.folder_with_state(binary, work / "template", workload.starting_state(ROUNDS, seed=2))
    trace = work / "recording.trace"
    trace.unlink(missing_ok=True)
    recorded = workload.record_saving_work(
        binary, store.copy_folder(template, work / "recording"), ROUNDS, seed=2,
        faults={"VT_FAULT_TRACE": trace}, events=lambda: len(read_trace(trace)))
    lines = read_trace(trace)
    recorded.trace_of = lambda i: lines[first_event(recorded, i) - 1:recorded.events_after[i]]
    chosen = targets(recorded)
    missing = {"start-up save", "purchase", "setting change", "session end"} - set(chosen)
    if missing or not any(k.startswith("checkpoint") for k in chosen):
        raise Broken("the recorded work lacks operations to strike: %s" % sorted(missing or ["a checkpoint"]))

    cases = []
    cut_points = set()
    for name, c in chosen.items():
        events = range(first_event(recorded, c), recorded.events_after[c] + 1)
        for k in events:
            cases.append((tally, name, c, "kill", k, 0))
        cases.append((tally, name, c, "kill-after", events[-1], 0))
        later = [j for j in sorted(recorded.kinds) if j > c]
        for cmd in [c] + later[:1]:
            for k in range(first_event(recorded, cmd), recorded.events_after[cmd] + 1):
                if lines[k - 1].split()[1] == "sync" and (cmd, k) not in cut_points:
                    cut_points.add((cmd, k))
                    struck = name if cmd == c else "%s, then a %s" % (name, recorded.kinds[cmd])
                    for action, seed in CUTS:
                        cases.append((cuts, struck, cmd, action, k, seed))
    points = [case for case in cases if case[0] is tally]
    log("sync points: %s" % ", ".join("%s %d events" % (n, recorded.events_after[c] - first_event(recorded, c) + 1)
                                      for n, c in chosen.items()))

    def strike(numbered):
        n, (part, name, c, action, k, seed) = numbered
        folder = store.copy_folder(template, work / ("strike-%d" % n))
        label = "%s, %s at event %d (%s)" % (name, action, k, lines[k - 1])
        if not attempt(part, label, folder, recorded, c, action, k, seed):
            shutil.rmtree(folder, ignore_errors=True)

    def attempt(part, label, folder, recorded, c, action, k, seed):
        strike_trace = folder.parent / (folder.name + ".trace")
        strike_trace.unlink(missing_ok=True)
        faults = {"VT_FAULT_TRACE": strike_trace, "VT_FAULT_AT": k, "VT_FAULT_ACTION": action,
                  "VT_FAULT_SEED": seed}
        s = Stream(binary, folder, recorded.commands[:c + 1], faults=faults)
        s.wait_all_answered(timeout=60)
        status = s.end(timeout=5)
        why = crashed(status, s.stderr(), killed_by_us=True)
        if why:
            part.fail(verdict.CRASH, label, why, folder)
            return True
        seen = read_trace(strike_trace)
        if status != -9 or seen != lines[:k] or len(s.answers) != c:
            part.fail(OTHER, label, "the run did not stop where it was recorded to (%d answers, %d events)"
                      % (len(s.answers), len(seen)), folder)
            return True
        if action.startswith("power-cut"):
            store.forget_shared_memory(folder)
        try:
            found, damaged, unsaved = verdict.fresh_start(binary, folder)
        except Broken as e:
            part.fail(e.kind, label + " (the fresh start)", str(e), folder)
            return True
        before, after = recorded.stored(c - 1), recorded.stored(c)
        allowed = [after] if action == "kill-after" else [before, after]
        earlier = {verdict.key(recorded.stored(i)) for i in range(-1, c)} - {verdict.key(before)}
        kind = verdict.judge(found, damaged, allowed, earlier)
        if kind:
            part.fail(kind, label, verdict.difference(found, after), folder)
            return True
        if unsaved:
            part.fail(OTHER, label, "the fresh start could not save", folder)
            return True
        part.count("held")
        return False

    in_parallel(jobs, strike, list(enumerate(cases)))
    tally.count("points", len(points))
    cuts.count("cuts", len(cut_points) * len(CUTS))
    kill_figures = "%d kill points in %d operations (each write and sync, and after the last)" % (
        tally.counts["points"], len(chosen))
    cut_figures = "%d sync points x %d ways (all unsynced writes lost, or a random half) = %d cuts" % (
        len(cut_points), len(CUTS), len(cut_points) * len(CUTS))
    return [(tally, kill_figures), (cuts, cut_figures)]


def first_event(recorded, i):
    """The first of command i's events (1-based)."""
    return (recorded.events_after[i - 1] if i > 0 else 0) + 1
