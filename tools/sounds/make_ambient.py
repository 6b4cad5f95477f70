#!/usr/bin/python3
"""Synthesises the six ambient music tracks into assets/music/ as seamless Ogg Vorbis loops.

Run with Debian's Python (it has numpy): /usr/bin/python3 tools/sounds/make_ambient.py [name ...]
Each sound is built periodic in its length, so the track loops without a seam. The pictures for
checking them land in build/track-checks/.
"""
import sys

import numpy as np

from tracklib import RATE, add_wrapped, band, encode, normalise, periodic_lfo, seconds, shaped_noise, stereo


def decay(n, tau):
    return np.exp(-np.arange(n) / (tau * RATE))


def room_tone(n, rng, level):
    # A faint floor: real rooms are never digitally silent.
    return shaped_noise(n, rng, band(80, 3000, 1)) * level


def clock_ticking(rng):
    n = seconds(60)
    x = room_tone(n, rng, 0.05)
    for i in range(60):
        tock = i % 2 == 1
        m = seconds(0.09)
        t = np.arange(m) / RATE
        body = sum(a * np.sin(2 * np.pi * f * t) for f, a in ((2350 if tock else 2900, 1.0), (5200, 0.35), (1250, 0.5)))
        click = rng.standard_normal(m) * decay(m, 0.0015) * 0.8
        tick = (body * decay(m, 0.02) + click) * (0.55 if tock else 0.65) * (1 + 0.05 * rng.standard_normal())
        add_wrapped(x, stereo(tick, -0.15), seconds(i + 0.25 + 0.004 * rng.standard_normal()))
        # The case answers each tick with a short wooden echo.
        add_wrapped(x, stereo(np.convolve(tick, np.ones(8) / 8, mode="same") * 0.18, 0.3), seconds(i + 0.271))
    return normalise(x, 0.8)


def crackling_fire(rng):
    n = seconds(72)
    roar = shaped_noise(n, rng, band(40, 380, 1.5)) * (0.35 + 0.2 * periodic_lfo(n, 5)[:, None])
    hiss = shaped_noise(n, rng, band(2500, 9000, 1)) * 0.05 * (0.6 + 0.4 * periodic_lfo(n, 9, 0.3)[:, None])
    x = roar + hiss
    for _ in range(int(72 * 14)):
        m = seconds(0.02)
        pop = rng.standard_normal(m) * decay(m, rng.uniform(0.0008, 0.004))
        pop = np.convolve(pop, [1, -0.6], mode="same")  # brighter
        add_wrapped(x, stereo(pop * rng.uniform(0.05, 0.5) ** 1.5, rng.uniform(-0.7, 0.7)), int(rng.integers(n)))
    for _ in range(int(72 * 0.7)):  # a log settling, a knot snapping
        m = seconds(0.25)
        burst = sum(np.roll(rng.standard_normal(m) * decay(m, 0.003), seconds(rng.uniform(0, 0.15))) for _ in range(6))
        add_wrapped(x, stereo(burst * rng.uniform(0.2, 0.45), rng.uniform(-0.5, 0.5)), int(rng.integers(n)))
    return normalise(x, 0.85)


def rain_bed(n, rng, heavy):
    hiss = shaped_noise(n, rng, band(400, 9000, 1)) * (0.45 + 0.15 * periodic_lfo(n, 3)[:, None])
    low = shaped_noise(n, rng, band(80, 700, 1)) * (0.35 if heavy else 0.18)
    x = hiss + low
    for _ in range(int(n / RATE * (60 if heavy else 35))):
        m = seconds(0.03)
        f = rng.uniform(1800, 5500)
        t = np.arange(m) / RATE
        drop = np.sin(2 * np.pi * f * t * (1 + 6 * t)) * decay(m, rng.uniform(0.002, 0.006))
        add_wrapped(x, stereo(drop * rng.uniform(0.03, 0.2), rng.uniform(-0.9, 0.9)), int(rng.integers(n)))
    return x


def forest_rain(rng):
    n = seconds(80)
    x = rain_bed(n, rng, heavy=False)
    for _ in range(int(80 * 1.2)):  # big drops off the leaves
        m = seconds(0.08)
        t = np.arange(m) / RATE
        f = rng.uniform(500, 1300)
        plop = np.sin(2 * np.pi * f * t * (1 + 4 * t)) * decay(m, 0.012)
        add_wrapped(x, stereo(plop * rng.uniform(0.15, 0.35), rng.uniform(-0.8, 0.8)), int(rng.integers(n)))
    for k in range(9):  # a bird somewhere under cover, now and then
        at = seconds(k * 80 / 9 + rng.uniform(0, 4))
        for j in range(int(rng.integers(2, 5))):
            m = seconds(0.11)
            t = np.arange(m) / RATE
            f0 = rng.uniform(2800, 3600)
            sweep = np.sin(2 * np.pi * (f0 * t - 9000 * t * t)) * np.sin(np.pi * t / t[-1]) ** 2
            add_wrapped(x, stereo(sweep * 0.07, 0.6 if k % 2 else -0.55), at + seconds(0.16 * j))
    return normalise(x, 0.85)


def city_thunder(rng):
    n = seconds(90)
    x = rain_bed(n, rng, heavy=True)
    x += shaped_noise(n, rng, band(50, 260, 1.5)) * 0.12  # the city's hum under the rain
    for k in range(6):  # tyres on a wet street, passing
        m = seconds(5)
        t = np.arange(m) / m
        swish = shaped_noise(m, rng, band(300, 4000, 1))[:, 0] * np.exp(-((t - 0.5) / 0.18) ** 2)
        pan = np.linspace(-0.8, 0.8, m) * (1 if k % 2 else -1)
        a = (pan + 1) * np.pi / 4
        add_wrapped(x, np.stack([swish * np.cos(a), swish * np.sin(a)], 1) * 0.25, seconds(k * 15 + rng.uniform(0, 6)))
    for at, size in ((8, 1.0), (38, 0.7), (63, 0.9)):  # thunder: a crack, then the long roll
        m = seconds(11)
        t = np.arange(m) / RATE
        env = (1 - np.exp(-t / 0.35)) * np.exp(-t / 3.2) * (1 + 0.5 * np.sin(2 * np.pi * 0.7 * t) ** 2)
        roll = shaped_noise(m, rng, band(25, 220, 2)) * env[:, None]
        crack = shaped_noise(m, rng, band(300, 5000, 1)) * (np.exp(-t / 0.25))[:, None] * 0.35
        add_wrapped(x, (roll * 1.6 + crack) * size, seconds(at))
    return normalise(x, 0.89)


def lapping_waves(rng):
    n = seconds(80)
    x = shaped_noise(n, rng, band(60, 900, 1)) * 0.18  # the sea's steady breath
    for k in range(11):
        m = seconds(9)
        t = np.arange(m) / RATE
        rise = rng.uniform(1.8, 2.8)
        env = np.where(t < rise, (t / rise) ** 2, np.exp(-(t - rise) / rng.uniform(1.6, 2.4)))
        surge = shaped_noise(m, rng, band(120, 2200, 1.2)) * env[:, None]
        wash_env = np.where(t < rise, 0, (1 - np.exp(-(t - rise) / 0.3)) * np.exp(-(t - rise) / 1.3))
        wash = shaped_noise(m, rng, band(1500, 9000, 1)) * wash_env[:, None] * 0.45
        add_wrapped(x, (surge + wash) * rng.uniform(0.6, 1.0), seconds(k * 80 / 11 + rng.uniform(-0.6, 0.6)))
    return normalise(x, 0.85)


def midnight_crickets(rng):
    n = seconds(64)
    x = shaped_noise(n, rng, band(60, 500, 1)) * 0.05 * (0.5 + 0.5 * periodic_lfo(n, 2)[:, None])  # night air
    for c in range(5):
        carrier = rng.uniform(3900, 5200)
        rate = 64 / int(64 / rng.uniform(0.55, 0.9))  # chirps a whole number of times per loop
        pan = rng.uniform(-0.8, 0.8)
        level = rng.uniform(0.15, 0.4)
        pulses = int(rng.integers(3, 5))
        m = seconds(0.02)
        t = np.arange(m) / RATE
        pulse = np.sin(2 * np.pi * carrier * t) * np.sin(np.pi * t / t[-1]) ** 2
        start = rng.uniform(0, rate)
        for k in range(int(64 / rate)):
            at = start + k * rate + rng.uniform(-0.01, 0.01)
            for p in range(pulses):
                add_wrapped(x, stereo(pulse * level, pan), seconds(at + p * 0.032))
    for at in (9, 31, 50):  # a frog far off
        m = seconds(0.18)
        t = np.arange(m) / RATE
        croak = np.sign(np.sin(2 * np.pi * 170 * t)) * np.sin(np.pi * t / t[-1]) * (0.5 + 0.5 * np.sin(2 * np.pi * 28 * t))
        croak = np.convolve(croak, np.ones(20) / 20, mode="same")
        for r in range(2):
            add_wrapped(x, stereo(croak * 0.1, -0.6), seconds(at + r * 0.35))
    return normalise(x, 0.8)


TRACKS = {
    "clock_ticking": clock_ticking,
    "crackling_fire": crackling_fire,
    "forest_rain": forest_rain,
    "city_thunder": city_thunder,
    "lapping_waves": lapping_waves,
    "midnight_crickets": midnight_crickets,
}

if __name__ == "__main__":
    for i, (name, make) in enumerate(TRACKS.items()):
        if len(sys.argv) > 1 and name not in sys.argv[1:]:
            continue
        encode(name, make(np.random.default_rng(1000 + i)), quality=1)
