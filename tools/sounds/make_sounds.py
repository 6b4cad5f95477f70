#!/usr/bin/env python3
"""Synthesises the app's short sound effects into assets/sounds/ (16-bit mono WAV, 44.1 kHz).

Run again after changing a recipe; the repository keeps the results so that building needs no Python.
"""
import math
import struct
import wave
from pathlib import Path

RATE = 44100
OUT = Path(__file__).resolve().parents[2] / "assets" / "sounds"


def tone(freq, seconds, volume=0.5, decay=6.0, harmonics=((1, 1.0),)):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t) * min(1.0, t * 400)  # 2.5 ms attack avoids a click
        s = sum(a * math.sin(2 * math.pi * freq * h * t) for h, a in harmonics)
        out.append(volume * env * s)
    return out


def mix(*parts):
    length = max(offset + len(p) for offset, p in parts)
    buf = [0.0] * length
    for offset, p in parts:
        for i, v in enumerate(p):
            buf[offset + i] += v
    return buf


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 / peak if peak > 0.8 else 1.0
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))


bell = ((1, 1.0), (2, 0.35), (3, 0.15))
at = lambda seconds: int(RATE * seconds)

# Two quick bright notes: a coin landing.
write("coin", mix((0, tone(1568, 0.25, 0.5, 14, bell)), (at(0.07), tone(2093, 0.35, 0.5, 10, bell))))
# A rising sparkle of three notes: the happy-meter bonus.
write("bonus", mix((0, tone(1319, 0.3, 0.4, 10, bell)), (at(0.09), tone(1760, 0.3, 0.4, 10, bell)),
                   (at(0.18), tone(2637, 0.45, 0.4, 8, bell))))
# A soft low crunch-like pluck: a carrot eaten.
write("carrot", mix((0, tone(392, 0.18, 0.6, 22, ((1, 1.0), (5, 0.3)))), (at(0.1), tone(330, 0.18, 0.5, 22, ((1, 1.0), (5, 0.3))))))
# A gentle chime: the tutorial's coin step.
write("chime", mix((0, tone(1047, 0.6, 0.4, 5, bell)), (at(0.12), tone(1568, 0.7, 0.3, 5, bell))))
