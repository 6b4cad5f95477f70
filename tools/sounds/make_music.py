#!/usr/bin/python3
"""Composes the ten music mixes as notes and renders them with the General MIDI instruments of
fluid-soundfont-gm through fluidsynth, into assets/music/ as seamless Ogg Vorbis loops.

Run with Debian's Python (it has numpy): /usr/bin/python3 tools/sounds/make_music.py [name ...]
Every piece is a few chord progressions with a melody drawn from them (seeded, so the same notes come
out each run), bass and drums; the loop is a whole number of bars at a tempo whose beat is a whole
number of samples.
"""
import sys

import numpy as np

from make_ambient import room_tone
from tracklib import RATE, Song, add_wrapped, band, encode, normalise, render, seconds, shaped_noise, stereo

DRUMS = 9
KICK, RIM, SNARE, CLAP, HAT, PEDAL, OPEN, CRASH, RIDE, SHAKER = 36, 37, 38, 39, 42, 44, 46, 49, 51, 70

NOTE = {n: i for i, n in enumerate("C C# D D# E F F# G G# A A# B".split())}
QUALITY = {"maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10), "7": (0, 4, 7, 10), "maj": (0, 4, 7), "m": (0, 3, 7),
           "sus2": (0, 2, 7), "sus4": (0, 5, 7), "m9": (0, 3, 7, 10, 14), "maj9": (0, 4, 7, 11, 14),
           "add9": (0, 4, 7, 14), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9)}


def chord(name):
    """"Am7" -> (root pitch class, intervals)."""
    root = name[:2] if len(name) > 1 and name[1] == "#" else name[:1]
    return NOTE[root], QUALITY[name[len(root):] or "maj"]


def voicing(name, low=52, high=72):
    """The chord's tones inside [low, high), lowest first."""
    root, ivs = chord(name)
    tones = sorted({(root + i) % 12 for i in ivs})
    return [k for k in range(low, high) if k % 12 in tones]


def scale_of(key, minor=False):
    steps = (0, 2, 3, 5, 7, 8, 10) if minor else (0, 2, 4, 5, 7, 9, 11)
    return [k for k in range(36, 100) if (k - NOTE[key]) % 12 in steps]


class Composer:
    def __init__(self, song, rng):
        self.s, self.rng = song, rng

    def human(self, beat, amount=0.012):
        return max(0.0, beat + self.rng.uniform(-amount, amount))

    def vel(self, v, spread=8):
        return v + int(self.rng.integers(-spread, spread + 1))

    def pads(self, ch, progression, beats_per_chord, low=52, high=72, vel=55, start=0):
        for i, name in enumerate(progression):
            for k in voicing(name, low, high):
                self.s.note(ch, start + i * beats_per_chord, beats_per_chord, k, self.vel(vel, 4))

    def arpeggio(self, ch, progression, beats_per_chord, pattern, step=0.5, low=48, high=76, vel=62, start=0):
        for i, name in enumerate(progression):
            tones = voicing(name, low, high)
            for j in range(int(beats_per_chord / step)):
                k = tones[pattern[j % len(pattern)] % len(tones)]
                self.s.note(ch, self.human(start + i * beats_per_chord + j * step), step * 1.8, k,
                            self.vel(vel - (6 if j % 2 else 0)))

    def comp(self, ch, progression, beats_per_chord, hits, low=55, high=74, vel=60, start=0, length=0.9):
        """Chords struck on the beats in `hits` (within one chord's span)."""
        for i, name in enumerate(progression):
            for h in hits:
                for k in voicing(name, low, high):
                    self.s.note(ch, self.human(start + i * beats_per_chord + h, 0.008), length, k, self.vel(vel, 5))

    def bass(self, ch, progression, beats_per_chord, rhythm, octave=36, vel=85, start=0, walk=False):
        scale = list(range(octave, octave + 24))
        for i, name in enumerate(progression):
            root, ivs = chord(name)
            r = octave + root
            nxt = octave + chord(progression[(i + 1) % len(progression)])[0]
            for j, (at, length) in enumerate(rhythm):
                if walk:
                    k = [r, r + ivs[1], r + ivs[2], nxt - 1 if nxt > r else nxt + 1][j % 4]
                else:
                    k = r if j % 4 != 3 else r + 7
                self.s.note(ch, self.human(start + i * beats_per_chord + at, 0.006), length,
                            min(max(k, scale[0]), scale[-1]), self.vel(vel, 6))

    def melody(self, ch, progression, beats_per_chord, scale, rhythms, low=64, high=86, vel=78, start=0,
               phrase=4):
        """A melody of phrases of `phrase` chords; each phrase takes a rhythm and is answered by a
        variation of itself, and strong beats land on chord tones, moving mostly by step."""
        pool = [k for k in scale if low <= k < high]
        prev = pool[len(pool) // 2]
        motif = None
        for p in range(0, len(progression), phrase):
            if motif is None or (p // phrase) % 2 == 0:
                rhythm = rhythms[int(self.rng.integers(len(rhythms)))]
                motif = [int(self.rng.integers(-2, 3)) for _ in rhythm]
            for c in range(phrase):
                if p + c >= len(progression):
                    break
                name = progression[p + c]
                root, ivs = chord(name)
                tones = [k for k in pool if (k - root) % 12 in [i % 12 for i in ivs]]
                for j, (at, length) in enumerate(rhythm):
                    strong = at == int(at)
                    idx = pool.index(min(pool, key=lambda k: abs(k - prev)))
                    target = pool[max(0, min(len(pool) - 1, idx + motif[j % len(motif)]))]
                    if strong or c == phrase - 1:
                        target = min(tones, key=lambda k: abs(k - target)) if tones else target
                    prev = target
                    self.s.note(ch, self.human(start + (p + c) * beats_per_chord + at), length, target,
                                self.vel(vel - (0 if strong else 8)))

    def drums(self, bars, pattern, start=0, swing=0.0, vel=90, beats=4):
        """`pattern`: {key: [beats within a bar]}; off-beat eighths are pushed late by `swing`."""
        for bar in range(bars):
            for key, hits in pattern.items():
                for h in hits:
                    late = swing if abs((h * 2) % 2 - 1) < 1e-9 else 0
                    accent = 0 if h == int(h) else -12
                    self.s.note(DRUMS, self.human(start + bar * beats + h + late, 0.006), 0.25, key,
                                self.vel(vel + accent, 6))


def repeat(progression, times):
    return list(progression) * times


EIGHTHS = [(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 0.5), (2, 1), (3, 1)]
SPARSE = [(0, 1.5), (1.5, 0.5), (2, 2)]
LILT = [(0, 0.75), (0.75, 0.25), (1, 1), (2.5, 0.5), (3, 1)]
LONG = [(0, 3), (3, 1)]
SYNC = [(0.5, 0.5), (1, 0.5), (2, 0.5), (2.5, 1), (3.5, 0.5)]


def relaxing_piano(rng):
    s = Song(72, 128)
    c = Composer(s, rng)
    s.instrument(0, 0, 100, 60)
    prog = repeat(["Cmaj7", "Am7", "Fmaj7", "G"], 2) + repeat(["Em7", "Am7", "Dm7", "G7"], 2)
    prog = prog * 2
    c.arpeggio(0, prog, 4, [0, 2, 1, 3, 2, 4, 3, 1], low=43, high=67, vel=52)
    c.melody(0, prog, 4, scale_of("C"), [SPARSE, LONG, LILT], low=67, high=86, vel=70)
    return s


def spring_lofi(rng):
    s = Song(80, 128)
    c = Composer(s, rng)
    s.instrument(0, 4, 92, 50)     # electric piano
    s.instrument(1, 33, 100, 20)   # fingered bass
    s.instrument(2, 73, 80, 60)    # flute
    s.instrument(DRUMS, 0, 84, 30)
    prog = repeat(["Fmaj7", "Em7", "Dm7", "Cmaj7"], 4) + repeat(["Dm7", "G7", "Cmaj7", "Am7"], 4)
    c.comp(0, prog, 4, [0, 1.5, 3], length=1.2, vel=55)
    c.bass(1, prog, 4, [(0, 1.5), (1.5, 0.5), (2.5, 1), (3.5, 0.5)])
    c.melody(2, prog[8:] + prog[:8], 4, scale_of("C"), [LILT, SPARSE, SYNC], low=72, high=91, vel=64, start=0)
    c.drums(32, {KICK: [0, 1.75, 2.5], SNARE: [1, 3], HAT: [0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5]}, swing=0.08, vel=78)
    return s


def soft_piano_strings(rng):
    s = Song(63, 112)
    c = Composer(s, rng)
    s.instrument(0, 0, 96, 60)     # piano
    s.instrument(1, 48, 78, 80)    # strings
    s.instrument(2, 42, 70, 70)    # cello
    prog = ["D", "A", "Bm", "F#m", "G", "D", "Em7", "A"] * 2 + ["G", "A", "F#m", "Bm", "Em7", "A", "D", "D"]
    prog += ["Bm", "G", "D", "A"]
    c.pads(1, prog, 4, low=57, high=76, vel=50)
    c.bass(2, prog, 4, [(0, 4)], octave=38, vel=62)
    c.arpeggio(0, prog, 4, [0, 2, 4, 2], step=1, low=50, high=74, vel=50)
    c.melody(0, prog, 4, scale_of("D"), [LONG, SPARSE, LILT], low=69, high=88, vel=68)
    return s


def peaceful_universe(rng):
    s = Song(60, 96)
    c = Composer(s, rng)
    s.instrument(0, 89, 82, 100)   # warm pad
    s.instrument(1, 8, 70, 110)    # celesta
    s.instrument(2, 88, 64, 100)   # new-age pad, low
    prog = ["D#maj7", "Cm7", "G#maj7", "A#sus4"] * 6
    c.pads(0, prog, 4, low=55, high=74, vel=50)
    c.bass(2, prog, 4, [(0, 4)], octave=36, vel=60)
    for i in range(len(prog)):  # a few far-off bells over each chord
        tones = voicing(prog[i], 79, 98)
        for j in range(3):
            s.note(1, i * 4 + float(rng.choice([0, 0.5, 1, 1.5, 2, 2.5, 3])) + j * 0.01, 2,
                   int(rng.choice(tones)), int(rng.integers(38, 60)))
    return s


def lofi_beats(rng):
    s = Song(84, 144)
    c = Composer(s, rng)
    s.instrument(0, 4, 90, 55)     # electric piano
    s.instrument(1, 33, 100, 20)   # bass
    s.instrument(2, 25, 72, 50)    # steel guitar licks
    s.instrument(DRUMS, 0, 88, 25)
    prog = repeat(["Am9", "Dm9", "G7", "Cmaj7"], 6)
    prog += repeat(["Fmaj7", "Em7", "Dm7", "E7"], 3)
    c.comp(0, prog, 4, [0, 2.5], length=1.8, vel=54)
    c.bass(1, prog, 4, [(0, 1), (1.5, 0.5), (2, 1), (3.5, 0.5)])
    c.melody(2, prog, 4, scale_of("A", minor=True), [SYNC, SPARSE, EIGHTHS], low=64, high=84, vel=56)
    c.drums(36, {KICK: [0, 2.25, 2.75], SNARE: [1, 3], HAT: [0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5]}, swing=0.1, vel=80)
    return s


def chill_bop(rng):
    s = Song(112, 192)
    c = Composer(s, rng)
    s.instrument(0, 11, 92, 45)    # vibraphone
    s.instrument(1, 0, 70, 40)     # piano comping
    s.instrument(2, 32, 100, 25)   # upright bass
    s.instrument(DRUMS, 0, 70, 35)
    turn = ["Dm7", "G7", "Cmaj7", "A7"]
    prog = repeat(turn, 4) + repeat(["Fmaj7", "Em7", "Dm7", "G7"], 2) + repeat(turn, 2) + repeat(["Em7", "A7", "Dm7", "G7"], 4)
    c.comp(1, prog, 4, [0.5, 2.5], low=55, high=72, length=0.6, vel=50)
    c.bass(2, prog, 4, [(0, 1), (1, 1), (2, 1), (3, 1)], octave=36, walk=True, vel=80)
    c.melody(0, prog, 4, scale_of("C"), [EIGHTHS, SYNC, LILT], low=67, high=89, vel=72)
    c.drums(48, {RIDE: [0, 1, 1.5, 2, 3, 3.5], PEDAL: [1, 3], RIM: [3.5]}, swing=0.16, vel=64)
    return s


def electronic_chill(rng):
    s = Song(100, 160)
    c = Composer(s, rng)
    s.instrument(0, 90, 70, 90)    # polysynth pad
    s.instrument(1, 5, 80, 70)     # electric piano 2, arpeggios
    s.instrument(2, 38, 96, 20)    # synth bass
    s.instrument(3, 82, 66, 80)    # calliope lead, soft
    s.instrument(DRUMS, 0, 80, 30)
    prog = repeat(["Am7", "Fmaj7", "Cmaj7", "G"], 5) + repeat(["Dm7", "Am7", "Fmaj7", "Em7"], 5)
    c.pads(0, prog, 4, low=55, high=72, vel=48)
    c.arpeggio(1, prog, 4, [0, 1, 2, 3, 4, 3, 2, 1], step=0.5, low=60, high=84, vel=50)
    c.bass(2, prog, 4, [(0, 0.75), (1, 0.5), (2, 0.75), (3, 0.5), (3.5, 0.5)])
    c.melody(3, prog[4:] + prog[:4], 4, scale_of("A", minor=True), [LONG, SPARSE], low=69, high=86, vel=60)
    c.drums(40, {KICK: [0, 2, 2.5], CLAP: [1, 3], HAT: [0.5, 1.5, 2.5, 3.5], SHAKER: [0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5]}, vel=74)
    return s


def lofi_synth(rng):
    s = Song(90, 144)
    c = Composer(s, rng)
    s.instrument(0, 50, 76, 80)    # synth strings
    s.instrument(1, 80, 58, 60)    # square lead
    s.instrument(2, 39, 96, 20)    # synth bass 2
    s.instrument(DRUMS, 0, 82, 25)
    prog = repeat(["Em7", "Cmaj7", "Am7", "B7"], 5) + repeat(["Cmaj7", "D", "Em7", "Am7"], 4)
    c.pads(0, prog, 4, low=52, high=71, vel=52)
    c.bass(2, prog, 4, [(0, 1.5), (1.5, 1), (3, 0.5), (3.5, 0.5)], octave=28)
    c.melody(1, prog, 4, scale_of("E", minor=True), [SPARSE, SYNC, LILT], low=64, high=84, vel=60)
    c.drums(36, {KICK: [0, 1.5, 2.5], SNARE: [1, 3], HAT: [0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5]}, swing=0.07, vel=78)
    return s


def edm(rng):
    s = Song(125, 224)
    c = Composer(s, rng)
    s.instrument(0, 81, 72, 60)    # saw lead
    s.instrument(1, 90, 66, 80)    # pad
    s.instrument(2, 38, 100, 10)   # synth bass
    s.instrument(3, 87, 60, 50)    # bass and lead, arpeggio
    s.instrument(DRUMS, 0, 96, 20)
    prog = repeat(["Am", "F", "C", "G"], 14)
    c.pads(1, prog, 4, low=57, high=74, vel=46)
    c.bass(2, prog, 4, [(0.5, 0.4), (1.5, 0.4), (2.5, 0.4), (3.5, 0.4)], octave=33, vel=92)
    c.arpeggio(3, prog, 4, [0, 1, 2, 1, 3, 2, 1, 2], step=0.25, low=64, high=84, vel=44)
    c.melody(0, prog[16:] + prog[:16], 4, scale_of("A", minor=True), [SYNC, EIGHTHS], low=69, high=88, vel=66)
    c.drums(56, {KICK: [0, 1, 2, 3], CLAP: [1, 3], OPEN: [0.5, 1.5, 2.5, 3.5], HAT: [0.25, 0.75, 1.25, 1.75, 2.25, 2.75, 3.25, 3.75]}, vel=86)
    for bar in range(0, 56, 8):
        s.note(DRUMS, bar * 4, 2, CRASH, 70)
    return s


def tropical_house(rng):
    s = Song(105, 176)
    c = Composer(s, rng)
    s.instrument(0, 12, 88, 50)    # marimba
    s.instrument(1, 75, 78, 70)    # pan flute
    s.instrument(2, 33, 96, 20)    # bass
    s.instrument(3, 114, 60, 60)   # steel drums
    s.instrument(DRUMS, 0, 82, 25)
    prog = repeat(["C", "G", "Am", "F"], 6) + repeat(["F", "G", "Em7", "Am"], 5)
    c.comp(0, prog, 4, [0.5, 1.5, 2.5, 3.25], low=60, high=76, length=0.3, vel=58)
    c.bass(2, prog, 4, [(0, 0.75), (1.5, 0.5), (2, 0.75), (3.5, 0.5)], octave=36)
    c.melody(1, prog, 4, scale_of("C"), [SYNC, LILT, SPARSE], low=69, high=88, vel=70)
    c.arpeggio(3, prog[24:] + prog[:24], 4, [2, 1, 0, 1], step=1, low=72, high=88, vel=40)
    c.drums(44, {KICK: [0, 1, 2, 3], RIM: [1.5, 3], SHAKER: [0.5, 1.5, 2.5, 3.5, 0.25, 1.25, 2.25, 3.25]}, vel=72)
    return s


def vinyl(n, rng, level):
    # The soft dust of an old record under the lo-fi mixes, periodic like the rest.
    x = room_tone(n, rng, level * 0.3)
    for _ in range(int(n / RATE * 9)):
        m = 30
        pop = rng.standard_normal(m) * np.exp(-np.arange(m) / 4)
        add_wrapped(x, stereo(pop * level * rng.uniform(0.3, 1), rng.uniform(-0.5, 0.5)), int(rng.integers(n)))
    return x


TRACKS = {
    "relaxing_piano_mix": (relaxing_piano, 0),
    "spring_lofi_mix": (spring_lofi, 0.05),
    "soft_piano_strings_mix": (soft_piano_strings, 0),
    "peaceful_universe_mix": (peaceful_universe, 0),
    "lofi_beats_mix": (lofi_beats, 0.07),
    "chill_bop_mix": (chill_bop, 0),
    "electronic_chill_mix": (electronic_chill, 0),
    "lofi_synth_mix": (lofi_synth, 0.04),
    "edm_mix": (edm, 0),
    "tropical_house_mix": (tropical_house, 0),
}

if __name__ == "__main__":
    for i, (name, (compose, dust)) in enumerate(TRACKS.items()):
        if len(sys.argv) > 1 and name not in sys.argv[1:]:
            continue
        rng = np.random.default_rng(2000 + i)
        x = render(compose(rng))
        if dust:
            x = x + vinyl(len(x), rng, dust)
        encode(name, normalise(x, 0.89), quality=2)
