"""Two instances on one data folder, through the real binary: while one runs, a second says that Vantorel is
already running with that folder and exits with status 1, touching nothing in it; the first goes on, and what
it saves is what a later start finds. Started at the same moment, exactly one of two gets the folder."""
import hashlib
import shutil
import subprocess

import store
import verdict
import workload
from app import App, Broken, OTHER, command
from report import Tally, in_parallel

RACES = 20
ALREADY_RUNNING = "Vantorel is already running with the data folder "


def snapshot(folder):
    """Every file of the folder with its bytes' digest and its change time, to see that nothing was touched."""
    out = {}
    for f in sorted(folder.rglob("*")):
        if f.is_file():
            st = f.stat()
            out[str(f.relative_to(folder))] = (hashlib.sha256(f.read_bytes()).hexdigest(), st.st_mtime_ns,
                                               st.st_size)
    return out


def second(binary, folder, timeout=30):
    """Starts another instance on the folder and waits for it to end: (status, stdout, stderr)."""
    p = subprocess.run(binary.command(folder), input=(command("step") + "\n").encode(), capture_output=True,
                       timeout=timeout, env=binary.environment())
    return p.returncode, p.stdout, p.stderr.decode(errors="replace")


def run(binary, work, jobs, failed_dir, log):
    tally = Tally("two instances", failed_dir)

    def expect(ok, what, folder=None):
        if ok:
            tally.count("held")
        else:
            tally.fail(OTHER, what, "not so", folder)

    template = store.folder_with_state(binary, work / "template", workload.RICH)
    folder = store.copy_folder(template, work / "shared")
    first = App(binary, folder)
    try:
        r = workload.Recording(first)
        workload.start_up(r)
        before = snapshot(folder)
        status, out, err = second(binary, folder)
        expect(status == 1, "the second instance exits with status 1", folder)
        expect(ALREADY_RUNNING + str(folder) in err, "the second instance says the folder is in use", folder)
        expect(out == b"", "the second instance answers nothing", folder)
        expect(snapshot(folder) == before, "the second instance touches nothing in the folder", folder)
        workload.open_store(r)
        workload.buy(r, {"name": "pretzel", "tab": "food"})
        saved = r.stored(len(r.commands) - 1)
        first.kill()
        found, damaged, unsaved = verdict.fresh_start(binary, folder)
        expect(verdict.key(found) == verdict.key(saved), "the first one's purchase is what a later start finds",
               folder)
    except Broken as e:
        first.kill()
        tally.fail(e.kind, "two instances", str(e), folder)

    def race(n):
        f = store.copy_folder(template, work / ("race-%d" % n))
        errs = [open(work / ("race-%d-%d.stderr" % (n, i)), "w+b") for i in range(2)]
        procs = [subprocess.Popen(binary.command(f), stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=e,
                                  env=binary.environment()) for e in errs]
        # Each is asked for a frame: the one that holds the folder answers, the other ends unread. Only
        # then are both told to quit, so that neither lets go of the folder before the other has tried
        # for it, however slowly either starts.
        for p in procs:
            try:
                p.stdin.write((command("step") + "\n").encode())
                p.stdin.flush()
            except BrokenPipeError:
                pass
        answered = [p.stdout.readline() != b"" for p in procs]
        for p in procs:
            p.communicate(input=(command("quit") + "\n").encode(), timeout=60)
        statuses = sorted(p.returncode for p in procs)
        refused = []
        for e, p in zip(errs, procs):
            e.seek(0)
            if p.returncode == 1:
                refused.append(e.read())
            e.close()
        ok = statuses == [0, 1] and sorted(answered) == [False, True] and len(refused) == 1 and \
            ALREADY_RUNNING.encode() in refused[0]
        expect(ok, "race %d: exactly one of two started at once gets the folder (statuses %s)" % (n, statuses), f)
        shutil.rmtree(f, ignore_errors=True)

    in_parallel(jobs, race, range(RACES))
    return tally, "one running, one refused; %d starts at the same moment: %d checks held" % (
        RACES, tally.counts["held"])
