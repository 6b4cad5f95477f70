#!/usr/bin/python3
"""The fault tool: the real app under random kills during saving work, kills and power cuts at each write
and sync of its operations, damaged saved states and store files, a full disk, two instances on one folder,
and the libFuzzer targets. Each part prints one line of figures; any torn, lost or half-done operation,
crash or other fault is described with its case, its data folder is kept in build/faults/failed, and the
tool exits with status 1. docs/reliability.md says what each part proves."""
import argparse
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True

import damaged_files  # noqa: E402
import damaged_state  # noqa: E402
import full_disk  # noqa: E402
import fuzzing  # noqa: E402
import random_kills  # noqa: E402
import sync_points  # noqa: E402
import two_instances  # noqa: E402
from app import ROOT, Binary, Broken  # noqa: E402
from report import Tally  # noqa: E402

PARTS = ["kills", "sync", "texts", "files", "disk", "instances", "fuzz"]
OUT = ROOT / "build" / "faults"


def build_shim():
    """The LD_PRELOAD shim, built anew when its source changed."""
    source = ROOT / "tools/faults/fault_shim.cpp"
    shim = OUT / "libvtfaults.so"
    if not shim.exists() or shim.stat().st_mtime < source.stat().st_mtime:
        OUT.mkdir(parents=True, exist_ok=True)
        subprocess.run(["c++", "-std=c++17", "-O2", "-shared", "-fPIC", "-Wall", "-Wextra", "-Werror", "-o",
                        str(shim), str(source), "-ldl"], check=True)
    return shim


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quick", action="store_true", help="fewer cases of each part (a minute or two)")
    parser.add_argument("--jobs", type=int, default=4, help="app processes at once")
    parser.add_argument("--kills", type=int, help="random kills (1000; 100 with --quick)")
    parser.add_argument("--fuzz-seconds", type=int, help="seconds for each fuzz target (150; 20 with --quick)")
    parser.add_argument("--only", help="comma-separated parts: " + ",".join(PARTS))
    parser.add_argument("--binary", default=str(ROOT / "build/bin/vantorel"), help="the app to strike")
    parser.add_argument("--verbose", action="store_true", help="say what each part sets up")
    args = parser.parse_args()
    parts = args.only.split(",") if args.only else PARTS
    kills = args.kills or (100 if args.quick else 1000)
    fuzz_seconds = args.fuzz_seconds or (20 if args.quick else 150)

    work = OUT / "run"
    failed = OUT / "failed"
    for d in (work, failed):
        shutil.rmtree(d, ignore_errors=True)
        d.mkdir(parents=True)
    binary = Binary(args.binary, shim=build_shim())
    started = time.monotonic()
    results = []

    def part(name, fn):
        if name not in parts:
            return
        folder = work / name
        folder.mkdir()
        try:
            out = fn(folder)
        except Broken as e:
            tally = Tally(name, failed)
            tally.fail(e.kind, "setting up", str(e))
            out = [(tally, "could not run")]
        if out is None:
            print("%-15s skipped: it mounts a tmpfs, which takes root" % "full disk", flush=True)
            return
        for tally, figures in out if isinstance(out, list) else [out]:
            results.append(tally)
            print(tally.line(figures), flush=True)

    def quiet(line):
        if args.verbose:
            print("  " + line, flush=True)

    part("kills", lambda w: random_kills.run(binary, w, kills, args.jobs, failed, quiet))
    part("sync", lambda w: sync_points.run(binary, w, args.jobs, failed, quiet))
    part("texts", lambda w: damaged_state.run(binary, w, args.quick, args.jobs, failed, quiet))
    part("files", lambda w: damaged_files.run(binary, w, args.quick, args.jobs, failed, quiet))
    part("disk", lambda w: full_disk.run(binary, w, failed, quiet))
    part("instances", lambda w: two_instances.run(binary, w, args.jobs, failed, quiet))
    part("fuzz", lambda w: fuzzing.run(fuzz_seconds, OUT / "corpus", w, failed, quiet))

    faults = sum(t.faults() for t in results)
    for t in results:
        for line in t.details():
            print(line)
    minutes = (time.monotonic() - started) / 60
    if faults:
        print("faults: %d FOUND (%.1f min); the data folders of the first cases are in %s" % (faults, minutes,
                                                                                               failed))
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("faults: none found (%.1f min)" % minutes)
    return 0


if __name__ == "__main__":
    os.chdir(ROOT)
    sys.exit(main())
