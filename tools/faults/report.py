"""Counting what each part found, keeping the data folders of the cases that broke, and the short lines the
tool prints."""
import shutil
import threading
import time
from collections import Counter
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from app import OTHER
from verdict import KINDS

KEPT_PER_KIND = 3


class Tally:
    """The outcomes of one part's cases: every kind of fault counted, the first few of each kind described
    and their folders kept in `failed/` for a look."""

    def __init__(self, name, failed_dir):
        self.name = name
        self.counts = Counter()
        self.failures = []
        self.failed_dir = Path(failed_dir) / name.replace(" ", "-")
        self.started = time.monotonic()
        self._lock = threading.Lock()

    def count(self, what, n=1):
        with self._lock:
            self.counts[what] += n

    def fail(self, kind, case, detail, folder=None, kept=None):
        """Counts a fault; the first few of each kind keep a copy of their data folder (or name the file
        `kept` that shows them)."""
        with self._lock:
            self.counts[kind] += 1
            if sum(1 for f in self.failures if f[0] == kind) >= KEPT_PER_KIND:
                return
            if folder is not None and Path(folder).exists():
                kept = self.failed_dir / Path(folder).name
                shutil.rmtree(kept, ignore_errors=True)
                shutil.copytree(folder, kept)
                stderr = Path(str(folder) + ".stderr")
                if stderr.exists():
                    shutil.copy(stderr, str(kept) + ".stderr")
            self.failures.append((kind, case, detail, kept))

    def faults(self):
        return sum(self.counts[k] for k in KINDS) + self.counts[OTHER]

    def seconds(self):
        return time.monotonic() - self.started

    def line(self, figures):
        found = "  ".join("%s %d" % (k, self.counts[k]) for k in KINDS)
        if self.counts[OTHER]:
            found += "  other %d" % self.counts[OTHER]
        return "%-15s %s | %s  (%.0f s)" % (self.name, figures, found, self.seconds())

    def details(self):
        out = []
        for kind, case, detail, kept in self.failures:
            out.append("  %s: %s: %s" % (kind, case, detail))
            if kept:
                out.append("    data folder kept in %s" % kept)
        return out


def in_parallel(jobs, work, cases):
    """Runs work(case) for every case on `jobs` threads (each starts processes of its own)."""
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for f in [pool.submit(work, c) for c in cases]:
            f.result()
