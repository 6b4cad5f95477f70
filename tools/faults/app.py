"""The real app as the fault tool runs it: build/bin/vantorel in driver mode on a data folder, one JSON
command a line in and one answer a line out, killed or ended as each part needs."""
import json
import os
import signal
import subprocess
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CLOCK = "2026-03-14T09:00:00"
SEED = 7
STORE = "preferences.sqlite3"
# What sanitizers and the kernel print when a process goes wrong on its own.
CRASH_MARKS = ("AddressSanitizer", "UndefinedBehaviorSanitizer", "runtime error:", "LeakSanitizer",
               "Segmentation fault", "terminate called", "Aborted")


# The kind of a fault that is neither torn, lost, half-done nor a crash (verdict.py names those).
OTHER = "other"


class Broken(Exception):
    """A fault the tool found, in one line: a crash (the app died or reported an error of its own) or
    something else that is not as it must be."""

    def __init__(self, message, kind=OTHER):
        super().__init__(message)
        self.kind = kind


class Binary:
    """Which program to run, and what every run of it gets."""

    def __init__(self, path, shim=None):
        self.path = Path(path)
        self.shim = shim

    def command(self, data_dir, clock=CLOCK, seed=SEED):
        return [str(self.path), "--headless", "--driver", "--data-dir", str(data_dir), "--clock", clock,
                "--seed", str(seed)]

    def environment(self, faults=None):
        env = dict(os.environ)
        # A sanitizer build must not refuse the shim, and must stop at its first report.
        env["ASAN_OPTIONS"] = "verify_asan_link_order=0:abort_on_error=1:detect_leaks=0"
        env["UBSAN_OPTIONS"] = "halt_on_error=1:print_stacktrace=1"
        if faults is not None:
            env["LD_PRELOAD"] = str(self.shim)
            env["VT_FAULT_STORE"] = STORE
            env.update({k: str(v) for k, v in faults.items()})
        return env


def crashed(status, stderr_text, killed_by_us=False):
    """Why a run counts as a crash, or None: a signal nobody sent, a failed exit, a sanitizer's report."""
    for mark in CRASH_MARKS:
        if mark in stderr_text:
            return "it reported: " + next(l for l in stderr_text.splitlines() if mark in l)[:200]
    if status is None:
        return "it did not end"
    if status == -signal.SIGKILL and killed_by_us:
        return None
    if status < 0:
        return "it died of signal %d" % -status
    if status != 0:
        return "it exited with %d" % status
    return None


def parse_answer(line, command):
    """One answer line as JSON; an answer that is not valid UTF-8 JSON object is itself a fault."""
    try:
        answer = json.loads(line.decode("utf-8"))
    except (UnicodeDecodeError, ValueError) as e:
        raise Broken("the answer to %s is not valid JSON (%s): %r" % (command[:80], e, line[:120]))
    if not isinstance(answer, dict) or not isinstance(answer.get("ok"), bool):
        raise Broken("the answer to %s has no \"ok\": %r" % (command[:80], line[:120]))
    return answer


class Running:
    """The app's process on a data folder, its standard error kept beside the folder (`<folder>.stderr`)."""

    def __init__(self, binary, data_dir, faults=None, clock=CLOCK, seed=SEED):
        self.data_dir = Path(data_dir)
        self.stderr_path = self.data_dir.parent / (self.data_dir.name + ".stderr")
        self._stderr = open(self.stderr_path, "wb")
        self.process = subprocess.Popen(binary.command(data_dir, clock, seed), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=self._stderr,
                                        env=binary.environment(faults))

    def stderr(self):
        try:
            return self.stderr_path.read_text(errors="replace")
        except FileNotFoundError:
            return ""


class App(Running):
    """One running app, asked one command at a time."""

    def ask(self, name, **args):
        """The answer to one command; raises Broken when the app is gone or answers wrongly."""
        return self.send(command(name, **args))

    def send(self, line):
        """The answer to one command line as it is."""
        try:
            self.process.stdin.write(line.encode() + b"\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            pass
        answer = self.process.stdout.readline()
        if not answer:
            status = self.process.wait(timeout=30)
            raise Broken("the app ended (%s) instead of answering %s: %s" %
                         (status, line[:80], crashed(status, self.stderr()) or "no crash seen"), "crash")
        return parse_answer(answer, line)

    def ok(self, command, **args):
        answer = self.ask(command, **args)
        if not answer["ok"]:
            raise Broken("%s %s was refused: %s" % (command, args, answer.get("error")))
        return answer

    def visible(self, path):
        answer = self.ask("node", path=path)
        return answer["ok"] and answer["visible"]

    def text(self, path):
        return self.ok("node", path=path)["text"]

    def prefs(self):
        return self.ok("prefs")["prefs"]

    def start_up(self, frames=40):
        """Runs the frames a start takes (the splash, then the main scene's start-up), one command each."""
        for _ in range(frames):
            self.ok("step")

    def quit(self):
        """Ends the app in order; the exit status, or raises Broken for a crash."""
        self.ask("quit")
        return self.finish()

    def finish(self, killed_by_us=False):
        self.process.stdin.close()
        try:
            status = self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = None
        self._stderr.close()
        why = crashed(status, self.stderr(), killed_by_us)
        if why:
            raise Broken("the app crashed: " + why, "crash")
        return status

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        return self.finish(killed_by_us=True)


class Stream(Running):
    """Commands sent all at once, as fast as the app takes them, and answers read as they come; the run can
    be killed at a moment of the tool's choosing or by the shim."""

    def __init__(self, binary, data_dir, commands, faults=None):
        super().__init__(binary, data_dir, faults)
        self.commands = commands
        self.answers = []
        self.started = time.monotonic()
        self.last_answer = self.started
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._writer = threading.Thread(target=self._write, daemon=True)
        self._reader.start()
        self._writer.start()

    def _write(self):
        try:
            # The input stays open: the app waits for more after the last command, and is only ever
            # ended by a kill.
            for c in self.commands:
                self.process.stdin.write(c.encode() + b"\n")
            self.process.stdin.flush()
        except (BrokenPipeError, ValueError):
            pass

    def _read(self):
        for line in self.process.stdout:
            if line.endswith(b"\n"):  # a line cut off by the kill was never answered
                self.answers.append(line)
                self.last_answer = time.monotonic()

    def elapsed(self):
        """Seconds from the start to the last answer."""
        return self.last_answer - self.started

    def kill_after(self, seconds):
        time.sleep(seconds)
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)

    def wait_all_answered(self, timeout=120):
        """Waits for every answer (or the process's end); true when all came."""
        deadline = time.monotonic() + timeout
        while len(self.answers) < len(self.commands) and self.process.poll() is None:
            if time.monotonic() > deadline:
                return False
            time.sleep(0.002)
        return len(self.answers) == len(self.commands)

    def end(self, timeout=60):
        """Waits for the process to end (killing it when it does not) and the answers to be read; returns
        the exit status."""
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
        self._reader.join(timeout=10)
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        self._stderr.close()
        return status

    def parsed(self):
        return [parse_answer(a, c) for a, c in zip(self.answers, self.commands)]


def command(name, **args):
    return json.dumps(dict(cmd=name, **args))
