"""Random kills during real saving work: the recorded work is sent to the real app as fast as it takes it,
and the app is killed (SIGKILL) at a random moment. A fresh start on the same folder must find the state
after the last answered command, or after the one in flight, and nothing else."""
import random
import shutil
import threading

import store
import verdict
import workload
from app import Broken, OTHER, Stream, crashed
from report import Tally, in_parallel

ROUNDS = 15


def run(binary, work, kills, jobs, failed_dir, log):
    tally = Tally("random kills", failed_dir)
    template = store.folder_with_state(binary, work / "template", workload.starting_state(ROUNDS, seed=1))
    recorded = workload.record_saving_work(binary, store.copy_folder(template, work / "recording"), ROUNDS)
    n = len(recorded.commands)
    first_seen = {}
    for i in range(-1, n):
        first_seen.setdefault(verdict.key(recorded.stored(i)), i)

    durations = []
    for t in range(3):
        s = Stream(binary, store.copy_folder(template, work / ("timing-%d" % t)), recorded.commands)
        if not s.wait_all_answered():
            raise Broken("the recorded work did not run to its end: %s" % s.stderr()[-300:])
        durations.append(s.elapsed())
        s.process.kill()
        s.end()
    duration = min(durations)  # kills past the end of the fastest run would land on an idle app
    log("random kills: %d commands, %d of them save; a run takes %.2f s" % (n, len(recorded.changes()), duration))

    lock = threading.Lock()
    landed = [0]
    trial_no = [0]

    def next_trial():
        # Trials that land nowhere (the run ended first, or went another way) are not counted as kills; a
        # bound keeps a broken run from going on for ever.
        with lock:
            if landed[0] >= kills or trial_no[0] >= 3 * kills:
                return None
            trial_no[0] += 1
            return trial_no[0]

    def worker(w):
        rng = random.Random(w)
        while (t := next_trial()) is not None:
            folder = store.copy_folder(template, work / ("kill-%d" % t))
            if trial(t, folder, rng.uniform(0, duration)):
                with lock:
                    landed[0] += 1
            shutil.rmtree(folder, ignore_errors=True)

    def trial(t, folder, moment):
        s = Stream(binary, folder, recorded.commands)
        s.kill_after(moment)
        status = s.end()
        case = "kill %d at %.3f s" % (t, moment)
        why = crashed(status, s.stderr(), killed_by_us=True)
        try:
            for i, (a, expected) in enumerate(zip(s.parsed(), recorded.answers)):
                if a != expected:
                    raise Broken("command %d was answered %s, not %s as recorded" % (i, a, expected))
        except Broken as e:
            tally.fail(OTHER, case, str(e), folder)
            return False
        if why:
            tally.fail(verdict.CRASH, case, why, folder)
            return True
        acked = len(s.answers) - 1
        if acked == n - 1:
            tally.count("after the work")
            return False
        try:
            found, damaged, unsaved = verdict.fresh_start(binary, folder)
        except Broken as e:
            tally.fail(e.kind, case + " (the fresh start)", str(e), folder)
            return True
        allowed = [recorded.stored(acked), recorded.stored(acked + 1)]
        earlier = {k for k, i in first_seen.items() if i < acked}
        kind = verdict.judge(found, damaged, allowed, earlier)
        if unsaved and not kind:
            kind, detail = OTHER, "the fresh start could not save"
        elif kind:
            detail = "after command %d (%s), in flight %d: %s" % (
                acked, recorded.commands[acked][:70] if acked >= 0 else "none", acked + 1,
                verdict.difference(found, allowed[0]))
        if kind:
            tally.fail(kind, case, detail, folder)
        else:
            tally.count("held")
            if recorded.stored(acked + 1) != recorded.stored(acked):
                tally.count("during a save")
        return True

    in_parallel(jobs, worker, range(jobs))
    tally.count("kills", landed[0])
    figures = "%d kills (%d while a saving command was in flight), %d runs ended first" % (
        tally.counts["kills"], tally.counts["during a save"], tally.counts["after the work"])
    return tally, figures
