"""What the track scripts share: seamless loops as numpy arrays, MIDI written by hand and rendered with
fluidsynth, Ogg Vorbis encoding, and the pictures and numbers we check a track by (we cannot listen).

Every track is a loop: its last sample runs on into its first. Synthesised sounds get there by being
periodic (noise shaped in the frequency domain, events added modulo the length); rendered music by
playing the piece three times and keeping the middle pass, whose start already holds the tails of the
notes before it, its end faded into the sound that led up to its start.
"""
import json
import struct
import subprocess
import tempfile
import zlib
from pathlib import Path

import numpy as np

RATE = 44100
ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "music"
CHECKS = ROOT / "build" / "track-checks"
SOUNDFONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")


# ---------------------------------------------------------------- periodic synthesis

def shaped_noise(n, rng, gain_of_freq, channels=2):
    """Noise of `n` samples whose spectrum follows gain_of_freq(hz); periodic in n, so it loops."""
    freqs = np.fft.rfftfreq(n, 1 / RATE)
    gain = gain_of_freq(np.maximum(freqs, 1.0))
    out = []
    for _ in range(channels):
        spectrum = np.fft.rfft(rng.standard_normal(n)) * gain
        out.append(np.fft.irfft(spectrum, n))
    x = np.stack(out, axis=1)
    return x / (np.abs(x).max() + 1e-12)


def band(lo, hi, slope=2.0):
    """A soft band-pass gain curve between lo and hi Hz."""
    def g(f):
        return 1.0 / (1.0 + (lo / f) ** (2 * slope)) / (1.0 + (f / hi) ** (2 * slope))
    return g


def add_wrapped(buf, event, at):
    """Adds `event` (samples × channels) to the loop `buf` at sample `at`, wrapping past the end."""
    n = len(buf)
    at %= n
    m = len(event)
    first = min(m, n - at)
    buf[at:at + first] += event[:first]
    rest = m - first
    while rest > 0:
        take = min(rest, n)
        buf[:take] += event[m - rest:m - rest + take]
        rest -= take


def periodic_lfo(n, cycles, phase=0.0):
    """A sine with a whole number of cycles over the loop: 0..1."""
    t = np.arange(n) / n
    return 0.5 + 0.5 * np.sin(2 * np.pi * (cycles * t + phase))


def stereo(x, pan=0.0):
    """A mono signal placed left (-1) to right (+1) with equal power."""
    a = (pan + 1) * np.pi / 4
    return np.stack([x * np.cos(a), x * np.sin(a)], axis=1)


def seconds(s):
    return int(round(s * RATE))


# ---------------------------------------------------------------- MIDI

def _vlq(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.append(0x80 | (v & 0x7F))
        v >>= 7
    return bytes(reversed(out))


class Song:
    """Notes on channels, in beats; written as a type-1 MIDI file at PPQ ticks per beat."""
    PPQ = 480

    def __init__(self, bpm, beats):
        self.bpm = bpm
        self.beats = beats  # the length of one pass of the loop
        self.programs = {}  # channel -> (program, volume, reverb, pan)
        self.notes = []     # (channel, start beat, length in beats, key, velocity)

    def instrument(self, channel, program, volume=100, reverb=40, pan=64):
        self.programs[channel] = (program, volume, reverb, pan)

    def note(self, channel, start, length, key, velocity=80):
        self.notes.append((channel, start, length, int(key), int(max(1, min(127, velocity)))))

    def loop_samples(self):
        samples = self.beats * 60 / self.bpm * RATE
        assert abs(samples - round(samples)) < 1e-6, "the loop must last a whole number of samples"
        return int(round(samples))

    def write(self, path, passes):
        tick = lambda beat: int(round(beat * self.PPQ))
        tempo = int(round(60_000_000 / self.bpm))
        head = [(0, bytes([0xFF, 0x51, 3]) + tempo.to_bytes(3, "big"))]
        tracks = [head]
        for ch, (program, volume, reverb, pan) in sorted(self.programs.items()):
            events = [(0, bytes([0xC0 | ch, program])), (0, bytes([0xB0 | ch, 7, volume])),
                      (0, bytes([0xB0 | ch, 91, reverb])), (0, bytes([0xB0 | ch, 93, 0])),
                      (0, bytes([0xB0 | ch, 10, pan]))]
            for p in range(passes):
                off = p * self.beats
                for c, start, length, key, vel in self.notes:
                    if c != ch:
                        continue
                    events.append((tick(off + start), bytes([0x90 | ch, key, vel])))
                    # Note-offs sort before note-ons at the same tick, so repeated keys restrike.
                    events.append((tick(off + start + length) - 1, bytes([0x80 | ch, key, 0])))
            tracks.append(events)
        # A silent tail so the last pass rings out.
        tracks[0].append((tick(passes * self.beats + 8), bytes([0xFF, 0x01, 0])))
        data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), self.PPQ)
        for events in tracks:
            events.sort(key=lambda e: e[0])
            body, last = b"", 0
            for t, msg in events:
                body += _vlq(max(0, t - last)) + msg
                last = max(last, t)
            body += b"\x00\xFF\x2F\x00"
            data += b"MTrk" + struct.pack(">I", len(body)) + body
        Path(path).write_bytes(data)


def render(song, gain=1.0):
    """The middle of three passes through fluidsynth: one seamless loop, stereo float."""
    with tempfile.TemporaryDirectory() as tmp:
        mid, wav = Path(tmp) / "song.mid", Path(tmp) / "song.raw"
        song.write(mid, passes=3)
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-O", "s16", "-T", "raw",
                        "-C", "0", "-R", "1",
                        "-F", str(wav), str(SOUNDFONT), str(mid)], check=True, capture_output=True)
        pcm = np.frombuffer(wav.read_bytes(), dtype="<i2").astype(np.float64) / 32768.0
    pcm = pcm.reshape(-1, 2)
    n = song.loop_samples()
    # The player times notes in whole milliseconds, so a pass can start a sample or two off the one
    # before it: the loop's last 80 ms fade from the second pass's end into what led up to its start.
    loop = pcm[n:2 * n].copy()
    fade = seconds(0.08)
    w = np.linspace(0, 1, fade)[:, None]
    loop[-fade:] = (1 - w) * pcm[2 * n - fade:2 * n] + w * pcm[n - fade:n]
    return loop * gain


# ---------------------------------------------------------------- finishing and checking

def normalise(x, peak=0.89):
    return x * (peak / (np.abs(x).max() + 1e-12))


def encode(name, x, quality=2):
    """Writes assets/music/<name>.ogg (Ogg Vorbis keeps the exact length, so the loop stays whole)."""
    OUT.mkdir(parents=True, exist_ok=True)
    pcm = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        raw = Path(tmp) / "t.raw"
        raw.write_bytes(pcm.tobytes())
        subprocess.run(["oggenc", "-Q", "-r", "-B", "16", "-C", str(pcm.shape[1]), "-R", str(RATE),
                        "-q", str(quality), "-o", str(OUT / f"{name}.ogg"), str(raw)], check=True)
    report = check(name, x)
    print(json.dumps(report))
    return report


def _png(path, rgb):
    h, w, _ = rgb.shape
    raw = b"".join(b"\x00" + rgb[y].tobytes() for y in range(h))
    chunk = lambda tag, data: struct.pack(">I", len(data)) + tag + data + struct.pack(
        ">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def picture(name, x, width=1200):
    """A waveform (min/max per column) above a log-frequency spectrogram, and the seam enlarged."""
    mono = x.mean(axis=1)
    n = len(mono)
    wave_h, spec_h, seam_h = 160, 240, 160
    img = np.full((wave_h + spec_h + seam_h, width, 3), 250, np.uint8)
    cols = np.array_split(mono, width)
    for i, c in enumerate(cols):
        lo, hi = c.min(), c.max()
        y0, y1 = int((1 - hi) / 2 * (wave_h - 1)), int((1 - lo) / 2 * (wave_h - 1))
        img[y0:y1 + 1, i] = (60, 90, 160)
    img[[0, wave_h - 1], :] = (220, 60, 60)  # full scale, where clipping would touch
    win = 4096
    hops = np.linspace(0, n - win, width).astype(int)
    frames = np.stack([mono[h:h + win] * np.hanning(win) for h in hops])
    mag = 20 * np.log10(np.abs(np.fft.rfft(frames, axis=1)) + 1e-9)
    freqs = np.fft.rfftfreq(win, 1 / RATE)
    rows = np.geomspace(30, 16000, spec_h)[::-1]
    idx = np.searchsorted(freqs, rows)
    spec = mag[:, idx].T
    spec = np.clip((spec - (spec.max() - 80)) / 80, 0, 1)
    img[wave_h:wave_h + spec_h] = (np.stack([spec ** 0.7, spec ** 1.5, 0.3 + 0.4 * spec], -1) * 255).astype(np.uint8)
    # The seam: the last and first 50 ms side by side, with a line where the loop joins.
    span = seconds(0.05)
    seam = np.concatenate([mono[-span:], mono[:span]])
    peak = max(1e-6, np.abs(seam).max())
    for i, c in enumerate(np.array_split(seam, width)):
        y = int((1 - c.mean() / peak) / 2 * (seam_h - 1))
        img[wave_h + spec_h + y, i] = (40, 40, 40)
    img[wave_h + spec_h:, width // 2] = (220, 60, 60)
    CHECKS.mkdir(parents=True, exist_ok=True)
    _png(CHECKS / f"{name}.png", img)


def check(name, x):
    """Numbers for the loop: peak (no clipping), the longest near-silence, and the jump at the seam
    against the largest step between neighbouring samples anywhere in the track."""
    mono = x.mean(axis=1)
    rms_window = seconds(0.05)
    energy = np.sqrt(np.convolve(mono ** 2, np.ones(rms_window) / rms_window, mode="same"))
    quiet = energy < 10 ** (-60 / 20)
    longest, run = 0, 0
    for q in quiet[::rms_window // 4]:
        run = run + 1 if q else 0
        longest = max(longest, run)
    steps = np.abs(np.diff(x, axis=0)).max()
    seam = np.abs(x[0] - x[-1]).max()
    around = np.concatenate([x[-200:], x[:200]])
    local = np.abs(np.diff(around, axis=0)).max()
    picture(name, x)
    return {"track": name, "seconds": round(len(x) / RATE, 2), "peak": round(float(np.abs(x).max()), 3),
            "rmsDb": round(float(20 * np.log10(np.sqrt((mono ** 2).mean()) + 1e-12)), 1),
            "longestSilenceSeconds": round(longest * rms_window / 4 / RATE, 2),
            "seamStep": round(float(seam), 4), "seamToLocalSteps": round(float(seam / (local + 1e-9)), 2),
            "largestStep": round(float(steps), 4),
            "kB": (OUT / f"{name}.ogg").stat().st_size // 1024 if (OUT / f"{name}.ogg").exists() else None}
