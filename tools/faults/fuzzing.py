"""The libFuzzer targets (tests/fuzz/, built by the fuzz preset into build-fuzz/bin): the state reader and
driver input, both at once, each for the given seconds. Their corpora are kept in build/faults/corpus, so
each run goes on from what the last one found; the checked-in seeds start them."""
import os
import re
import shutil
import subprocess
import threading

from pathlib import Path

from app import ROOT
from report import Tally

TARGETS = [("state reader", "state_reader_fuzz", "state"), ("driver input", "driver_input_fuzz", "driver")]


def run(seconds, corpus_root, scratch, failed_dir, log):
    tallies = []
    threads = []
    for name, program, short in TARGETS:
        tally = Tally("fuzz " + name, failed_dir)
        tallies.append(tally)
        t = threading.Thread(target=fuzz, args=(tally, program, short, seconds, corpus_root, scratch, failed_dir))
        t.start()
        threads.append(t)
    for t in threads:
        t.join()
    return [(t, "%d runs in %d s, corpus %d inputs" % (t.counts["runs"], t.counts["seconds"], t.counts["corpus"]))
            for t in tallies]


def fuzz(tally, program, short, seconds, corpus_root, scratch, failed_dir):
    binary = ROOT / "build-fuzz" / "bin" / program
    corpus = corpus_root / short
    corpus.mkdir(parents=True, exist_ok=True)
    # In memory where the system has it: both targets sync what they write, which is all a disk would add.
    shm = Path("/dev/shm")
    folder = (shm if shm.is_dir() else scratch) / ("vantorel-faults-%d-%s" % (os.getpid(), short))
    shutil.rmtree(folder, ignore_errors=True)
    failed_dir.mkdir(parents=True, exist_ok=True)
    command = [str(binary), str(corpus), str(ROOT / "tests/fuzz/corpus" / short),
               "-dict=%s" % (ROOT / "tests/fuzz" / (short + ".dict")), "-max_total_time=%d" % seconds,
               # The app's log keeps a history, so every input allocates more than it frees, and a leak
               # check after each would take nearly all the time.
               "-detect_leaks=0", "-timeout=20", "-rss_limit_mb=4096", "-print_final_stats=1",
               "-artifact_prefix=%s/fuzz-%s-" % (failed_dir, short)]
    env = {"VT_FUZZ_FOLDER": str(folder), "PATH": "/usr/bin:/bin", "UBSAN_OPTIONS": "print_stacktrace=1",
           "ASAN_SYMBOLIZER_PATH": "/usr/lib/llvm-16/bin/llvm-symbolizer"}
    p = subprocess.run(command, capture_output=True, text=True, errors="replace", env=env, timeout=seconds + 600)
    shutil.rmtree(folder, ignore_errors=True)
    out = p.stderr
    runs = re.search(r"stat::number_of_executed_units: (\d+)", out)
    took = re.search(r"Done (\d+) runs in (\d+) second", out)
    tally.count("runs", int(runs.group(1)) if runs else 0)
    tally.count("seconds", int(took.group(2)) if took else seconds)
    tally.count("corpus", sum(1 for _ in corpus.iterdir()))
    if p.returncode != 0:
        artifact = re.search(r"Test unit written to (\S+)", out)
        reason = [l for l in out.splitlines() if "ERROR" in l or "fuzz:" in l or "runtime error" in l][:2]
        tally.fail("crash", program, "; ".join(reason) or "exit status %d" % p.returncode,
                   kept=artifact.group(1) if artifact else None)
