"""The music screen's icons (128 x 128), one for each track's row and the link to an artist's page, in
the interface icons' style (ui.py): the dark outline, two pastel fills and a shine. Tracks of one kind
(two piano mixes, two lo-fi mixes) get pictures of their own, so that the rows tell them apart."""
from lib import *
from ui import S, save, shine


def cloud(cx, cy, k=1.0, fill=WHITE):
    """a puffy cloud, k = 1 about 84 wide"""
    parts = [(ellipse(cx, cy + 8 * k, 40 * k, 16 * k), fill), (circle(cx - 18 * k, cy, 17 * k), fill),
             (circle(cx + 6 * k, cy - 8 * k, 22 * k), fill), (circle(cx + 26 * k, cy + 4 * k, 14 * k), fill)]
    return union(parts, S * 0.75)


def drop(cx, cy, r, fill=BLUE):
    return P(spline([(cx, cy - r * 1.9), (cx + r, cy), (cx, cy + r), (cx - r, cy)], t=0.9), fill=fill, stroke=INK, sw=4)


def arc_pts(cx, cy, r, a0, a1, n=8):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)), cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def brook():
    """a stream running down between green hills, with a little tree"""
    o = [P(circle(64, 64, 54), fill=SKY)]
    hills = [(10, 66), (38, 50), (64, 58), (92, 44), (118, 60)] + arc_pts(64, 64, 54, 6, 174)
    o.append(P(poly(hills), fill=LEAF))
    o.append(curve([(10, 66), (38, 50), (64, 58), (92, 44), (118, 60)], sw=4.5, t=0.8))
    stream = [(60, 57), (68, 57), (64, 72), (84, 96), (82, 114)] + arc_pts(64, 64, 54, 70, 112, 3) + [(42, 112), (52, 90), (56, 72)]
    o.append(P(spline(stream, t=0.35), fill=BLUE, stroke=INK, sw=4))
    o.append(curve([(58, 80), (64, 92), (62, 104)], stroke=WHITE, sw=3.5, op=0.8))
    o.append(P(rrect(90, 52, 6, 18, 3), fill=BROWN, stroke=INK, sw=4))
    o.append(P(circle(93, 44, 12), fill=TEAL, stroke=INK, sw=4.5))
    o.append(P(circle(34, 32, 9), fill=GOLD, stroke=INK, sw=4))
    o.append(P(circle(64, 64, 54), stroke=INK, sw=S))
    return o


def bird(cx, cy, k=1.0, body=BLUE, wing=BLUE_D):
    """a round little bird facing right"""
    o = [P(spline([(cx - 34 * k, cy - 6 * k), (cx - 10 * k, cy - 26 * k), (cx + 22 * k, cy - 18 * k), (cx + 30 * k, cy + 8 * k),
                   (cx + 6 * k, cy + 30 * k), (cx - 26 * k, cy + 18 * k), (cx - 46 * k, cy - 14 * k)], t=0.8), fill=body, stroke=INK, sw=S)]
    o.append(P(poly([(cx + 26 * k, cy - 12 * k), (cx + 44 * k, cy - 6 * k), (cx + 27 * k, cy + 2 * k)]), fill=GOLD, stroke=INK, sw=4))
    o.append(P(spline([(cx - 20 * k, cy), (cx + 6 * k, cy - 2 * k), (cx + 4 * k, cy + 16 * k), (cx - 16 * k, cy + 16 * k)], t=0.8), fill=wing, stroke=INK, sw=4))
    o.append(P(circle(cx + 12 * k, cy - 10 * k, 4.5 * k), fill=EYE))
    o.append(P(circle(cx + 13.5 * k, cy - 11.5 * k, 1.5 * k), fill=WHITE))
    o.append(P(ellipse(cx + 16 * k, cy + 2 * k, 5 * k, 3 * k), fill=BLUSH, op=0.8))
    return o


def bird_rain():
    o = bird(60, 80, 1.15)
    for x, y in ((20, 34), (52, 20), (88, 26), (112, 54)):
        o.append(drop(x, y, 7))
    return o


def radio():
    o = [line((86, 36), (106, 10), sw=S), P(circle(106, 10, 5), fill=PINK, stroke=INK, sw=4)]
    o.append(P(rrect(10, 36, 108, 76, 16), fill=PEACH, stroke=INK, sw=S))
    o.append(P(circle(42, 74, 22), fill=CREAM, stroke=INK, sw=S))
    for r in (13, 6):
        o.append(P(circle(42, 74, r), stroke=PEACH_D, sw=3.5))
    o.append(P(rrect(72, 52, 34, 18, 5), fill=GOLD_L, stroke=INK, sw=4.5))
    o.append(line((89, 55), (89, 67), stroke=PINK_D, sw=3.5))
    for x in (78, 100):
        o.append(P(circle(x, 90, 7), fill=TEAL, stroke=INK, sw=4))
    o.append(shine(26, 46, 9, 4, -15))
    return o


def tree():
    o = [P(rrect(54, 100, 20, 18, 4), fill=BROWN, stroke=INK, sw=S)]
    for y, w in ((100, 52), (74, 42), (50, 30)):
        o.append(P(spline([(64, y - 36), (64 + w, y), (64 - w, y)], t=0.15), fill=TEAL, stroke=INK, sw=S))
    for x, y, c in ((48, 90, PINK), (80, 86, GOLD), (62, 66, BLUE), (76, 60, PINK), (54, 46, GOLD)):
        o.append(P(circle(x, y, 5), fill=c, stroke=INK, sw=3))
    o.append(P(star5(64, 14, 12, 0.5, round_=0.5), fill=GOLD, stroke=INK, sw=4.5))
    return o


def keys(x0, y0, w, h, n=7, sw=S):
    """a row of white keys with black keys between them"""
    o = [P(rrect(x0, y0, w, h, 8), fill=WHITE, stroke=INK, sw=sw)]
    kw = w / n
    for i in range(1, n):
        o.append(line((x0 + i * kw, y0 + h * 0.5), (x0 + i * kw, y0 + h - 2), sw=3.5))
    for i in (1, 2, 4, 5, 6):
        if i < n:
            o.append(P(rrect(x0 + i * kw - kw * 0.3, y0 + 2, kw * 0.6, h * 0.55, 3), fill=INK))
    return o


def piano_keys():
    o = [P(rrect(6, 30, 116, 72, 14), fill=PINK, stroke=INK, sw=S)]
    o += keys(16, 48, 96, 44)
    o.append(P(rrect(16, 36, 40, 6, 3), fill=WHITE, op=0.6))
    return o


def grand_piano():
    """a grand piano from the side, its lid open, and a note rising"""
    o = [line((34, 84), (34, 112), sw=S + 2), line((96, 84), (96, 112), sw=S + 2)]
    o.append(P(spline([(14, 70), (70, 70), (100, 60), (118, 72), (110, 88), (14, 88)], t=0.35), fill=LAV, stroke=INK, sw=S))
    o.append(P(poly([(18, 68), (64, 22), (72, 28), (34, 68)]), fill=LAV_L, stroke=INK, sw=S))
    o += keys(14, 76, 44, 12, n=5, sw=4)
    o.append(line((14, 112), (46, 112), sw=S))
    o.append(P(ellipse(96, 38, 9, 7, -20), fill=PINK, stroke=INK, sw=4))
    o.append(line((104, 36), (104, 12), sw=4.5))
    o.append(curve([(104, 12), (112, 16), (114, 24)], sw=4.5))
    return o


def saxophone():
    body = [(36, 12), (50, 22), (54, 68), (60, 98), (80, 104), (88, 82)]
    o = [P(d(spline(body, closed=False), closed=False), stroke=INK, sw=32), P(d(spline(body, closed=False), closed=False), stroke=GOLD, sw=20)]
    o.append(P(spline([(72, 86), (104, 60), (118, 74), (94, 100)], t=0.6), fill=GOLD_D, stroke=INK, sw=S))
    o.append(P(ellipse(111, 67, 9, 14, 40), fill="#C98A2E", stroke=INK, sw=4))
    for y in (40, 56, 72):
        o.append(P(circle(60, y, 6), fill=GOLD_L, stroke=INK, sw=3.5))
    o.append(P(rrect(24, 4, 18, 12, 4), fill=INK, op=0.9))
    o.append(line((44, 30), (46, 62), stroke=WHITE, sw=4, op=0.6))
    return o


def headphones():
    o = [P("M%sA44 44 0 0 1 %s" % (pt((22, 76)), pt((106, 76))), stroke=INK, sw=20),
         P("M%sA44 44 0 0 1 %s" % (pt((22, 76)), pt((106, 76))), stroke=TEAL, sw=9)]
    for x in (24, 104):
        o.append(P(rrect(x - 16, 62, 32, 50, 14), fill=PINK, stroke=INK, sw=S))
        o.append(P(rrect(x - 8, 70, 16, 34, 8), fill=PINK_L))
    o.append(shine(30, 44, 8, 4, -50))
    return o


def cassette():
    o = [P(rrect(8, 28, 112, 76, 12), fill=BLUE, stroke=INK, sw=S)]
    o.append(P(rrect(20, 40, 88, 36, 8), fill=WHITE, stroke=INK, sw=4.5))
    for x in (42, 86):
        o.append(P(circle(x, 58, 10), fill=INK))
        o.append(P(circle(x, 58, 4), fill=WHITE))
    o.append(P(rrect(56, 52, 16, 12, 2), fill=BROWN))
    o.append(P(poly([(30, 104), (38, 86), (90, 86), (98, 104)]), fill=BLUE_D, stroke=INK, sw=4.5))
    o.append(line((26, 46), (50, 46), stroke=PINK, sw=3.5))
    return o


def record():
    o = [P(circle(64, 64, 54), fill="#4A3B47", stroke=INK, sw=S)]
    for r in (44, 36, 28):
        o.append(P(circle(64, 64, r), stroke="#6B5A67", sw=2.5))
    o.append(P(circle(64, 64, 18), fill=PINK, stroke=INK, sw=4))
    o.append(P(circle(64, 64, 4), fill=CREAM))
    o.append(curve([(30, 42), (40, 30), (54, 24)], stroke=WHITE, sw=4, op=0.5))
    return o


def mantel_clock():
    o = [P(spline([(14, 110), (14, 60), (64, 14), (114, 60), (114, 110)], t=0.55), fill=BROWN, stroke=INK, sw=S)]
    o.append(P(rrect(8, 104, 112, 14, 6), fill=BROWN_D, stroke=INK, sw=S))
    o.append(P(circle(64, 66, 32), fill=CREAM, stroke=INK, sw=S))
    for a in range(0, 360, 90):
        p = (64 + 24 * math.cos(math.radians(a)), 66 + 24 * math.sin(math.radians(a)))
        o.append(P(circle(p[0], p[1], 3), fill=INK))
    o.append(line((64, 66), (64, 46), sw=5))
    o.append(line((64, 66), (78, 74), sw=5))
    o.append(P(circle(64, 66, 4), fill=PINK_D))
    o.append(shine(34, 58, 5, 9, 20))
    return o


def flame(cx, base, k=1.0):
    o = [P(spline([(cx, base - 96 * k), (cx + 36 * k, base - 40 * k), (cx + 30 * k, base - 6 * k), (cx - 30 * k, base - 6 * k),
                   (cx - 36 * k, base - 40 * k), (cx - 14 * k, base - 56 * k)], t=0.7), fill=CARROT, stroke=INK, sw=S)]
    o.append(P(spline([(cx + 2 * k, base - 58 * k), (cx + 18 * k, base - 26 * k), (cx, base - 10 * k), (cx - 18 * k, base - 24 * k)], t=0.8), fill=GOLD))
    return o


def fire():
    o = flame(64, 100)
    for a in (-18, 18):
        o.append(P(rotate(rrect(18, 96, 92, 16, 8), a, (64, 104)), fill=BROWN, stroke=INK, sw=S))
    return o


def rain_cloud():
    o = [cloud(62, 48, 1.15, fill=BLUE_L), P(ellipse(60, 60, 30, 4), fill=BLUE, op=0.6)]
    for x, y in ((34, 98), (62, 110), (90, 98)):
        o.append(drop(x, y, 7))
    return o


def bolt(cx, cy, k=1.0, fill=GOLD):
    pts = [(6, -40), (-20, 6), (-2, 6), (-8, 40), (20, -8), (2, -8), (10, -40)]
    return P(poly([(cx + x * k, cy + y * k) for x, y in pts]), fill=fill, stroke=INK, sw=S * min(1, k + 0.2))


def thunder():
    return [cloud(62, 42, 1.15, fill=GREY_D), bolt(62, 92, 0.75), P(circle(50, 30, 8), fill=WHITE, op=0.5)]


def waves():
    o = [P(circle(64, 64, 54), fill=SKY), P(circle(88, 40, 12), fill=GOLD, stroke=INK, sw=4.5)]
    for y, c in ((62, BLUE), (84, BLUE_D)):
        top = [(x, y + 7 * math.sin(x / 9.0)) for x in range(10, 120, 6)]
        top = [p for p in top if (p[0] - 64) ** 2 + (p[1] - 64) ** 2 < 54 ** 2]
        a0 = math.degrees(math.atan2(top[-1][1] - 64, top[-1][0] - 64))
        a1 = 180 - math.degrees(math.atan2(top[0][1] - 64, 64 - top[0][0]))
        o.append(P(poly(top + arc_pts(64, 64, 54, a0, a1, 10)), fill=c))
        o.append(curve(top, sw=4.5))
    o.append(curve([(28, 74), (36, 70), (44, 72)], stroke=WHITE, sw=3.5, op=0.8))
    o.append(P(circle(64, 64, 54), stroke=INK, sw=S))
    return o


def cricket():
    """a little green cricket chirping under the moon"""
    o = [P(circle(100, 26, 14), fill=GOLD_L, stroke=INK, sw=4.5), P(circle(106, 22, 11), fill=SKY)]
    o.append(curve([(34, 64), (18, 30), (6, 22)], sw=3.5))
    o.append(curve([(38, 62), (30, 26), (24, 12)], sw=3.5))
    for x in (52, 70):
        o.append(curve([(x, 84), (x - 8, 100), (x - 14, 104)], sw=4.5))
    o.append(curve([(88, 76), (108, 56), (116, 102)], sw=S + 2))
    o.append(curve([(88, 76), (108, 56), (116, 102)], stroke=LEAF, sw=S - 1))
    o.append(P(ellipse(72, 78, 40, 16, -8), fill=LEAF, stroke=INK, sw=S))
    o.append(P(spline([(52, 72), (100, 64), (106, 74), (60, 82)], t=0.6), fill=LEAF_D, stroke=INK, sw=4))
    o.append(P(circle(38, 72, 14), fill=LEAF, stroke=INK, sw=S))
    o.append(P(circle(34, 70, 4), fill=EYE))
    for x, y in ((20, 100), (10, 88)):
        o.append(curve([(x, y), (x - 4, y - 4), (x, y - 8)], sw=3))
    return o


def blossom():
    o = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        cx, cy = 64 + 28 * math.cos(a), 62 + 28 * math.sin(a)
        o.append(P(rotate(spline([(cx, cy - 24), (cx + 20, cy - 4), (cx + 6, cy + 20), (cx, cy + 12), (cx - 6, cy + 20), (cx - 20, cy - 4)], t=0.7),
                          i * 72, (cx, cy)), fill=PINK_L, stroke=INK, sw=S))
    o.append(P(circle(64, 62, 14), fill=PINK, stroke=INK, sw=4.5))
    for i in range(5):
        a = math.radians(-54 + i * 72)
        o.append(P(circle(64 + 8 * math.cos(a), 62 + 8 * math.sin(a), 3), fill=GOLD_D))
    return o


def violin():
    """a violin standing tilted, with its bow across"""
    g = [P(rrect(57, 4, 14, 40, 5), fill=INK),
         P(spline([(64, 6), (72, 0), (76, 8), (68, 14)], t=0.8), fill=BROWN_D, stroke=INK, sw=4),
         P(spline([(64, 36), (88, 42), (82, 66), (94, 92), (64, 124), (34, 92), (46, 66), (40, 42)], t=0.8), fill="#D98B4F", stroke=INK, sw=S),
         P(rrect(59, 36, 10, 66, 4), fill=INK),
         curve([(52, 72), (56, 78), (52, 84)], sw=3),
         curve([(76, 72), (72, 78), (76, 84)], sw=3),
         P(rrect(52, 100, 24, 6, 3), fill=INK),
         shine(48, 54, 5, 9, 20)]
    o = [group(g, transform="rotate(-28 64 64) translate(0 -2)")]
    o.append(P(rotate(rrect(6, 61, 116, 7, 3.5), 32, (64, 64)), fill=BROWN_D, stroke=INK, sw=3.5))
    return o


def planet():
    """a ringed planet among stars, for the night sky"""
    o = [P(circle(64, 64, 54), fill="#4B4A7A", stroke=INK, sw=S)]
    for x, y, r in ((28, 36, 7), (98, 30, 5), (102, 92, 6), (34, 94, 4)):
        o.append(sparkle(x, y, r, fill=GOLD_L, stroke=None))
    ring = ellipse(64, 66, 44, 12, -18)
    o += band(ring, PINK_L, 5, INK, rim=3.5)
    o.append(P(circle(64, 64, 24), fill=LAV, stroke=INK, sw=S))
    o.append(P(spline([(44, 70), (64, 60), (86, 64), (82, 76), (48, 80)], t=0.6), fill=LAV_D))
    front = [s for s in ring if s[0][1] > 64 or s[3][1] > 64]
    o += band(front, PINK_L, 5, INK, rim=3.5)
    o.append(shine(54, 52, 6, 4))
    return o


def mixer():
    o = [P(rrect(10, 18, 108, 92, 16), fill=LAV_L, stroke=INK, sw=S)]
    for x, y, c in ((34, 72, PINK), (64, 48, TEAL), (94, 84, GOLD)):
        o.append(line((x, 34), (x, 96), sw=7))
        o.append(P(rrect(x - 12, y - 8, 24, 16, 6), fill=c, stroke=INK, sw=4.5))
    return o


def pixel_monster():
    """a friendly monster of square pixels, as on an old game screen"""
    rows = ["....###....", "..#######..", ".#########.", ".#########.", "###########", "###########", "###########", "#.##.#.##.#"]
    u = 10
    x0, y0 = 64 - 5.5 * u, 64 - 4 * u
    cells = []
    for j, row in enumerate(rows):
        for i, c in enumerate(row):
            if c == "#":
                cells.append(rrect(x0 + i * u - 0.5, y0 + j * u - 0.5, u + 1, u + 1, 1))
    o = [union([(c, LAV) for c in cells], 4)]
    for i in (3, 7):
        o.append(P(rrect(x0 + i * u, y0 + 3 * u, u, u * 1.5, 2), fill=EYE))
        o.append(P(rrect(x0 + i * u + 2, y0 + 3 * u + 2, 3.5, 3.5, 1), fill=WHITE))
    for i in (1.6, 8.4):
        o.append(P(rrect(x0 + i * u, y0 + 5 * u, u, u * 0.6, 3), fill=PINK, op=0.8))
    o.append(P(rrect(x0 + 5 * u, y0 + 5.2 * u, u, u * 0.5, 2), fill=EYE))
    o.append(P(rrect(x0 + 2 * u, y0 + 1.4 * u, 2 * u, 3, 1.5), fill=WHITE, op=0.6))
    return o


def lightning():
    return [P(circle(64, 64, 54), fill=LAV_L, stroke=INK, sw=S), bolt(64, 64, 1.25), shine(56, 40, 3, 8, 20)]


def palm():
    o = [P(spline([(10, 112), (40, 96), (88, 96), (118, 112)], t=0.5), fill=GOLD_L, stroke=INK, sw=S)]
    trunk = [(72, 104), (68, 72), (60, 40)]
    o += band(trunk, BROWN, 9, INK, rim=5.5)
    for y in (88, 72, 56):
        o.append(line((62 + (y - 40) * 0.2, y), (76 + (y - 40) * 0.2, y - 2), stroke=BROWN_D, sw=3))
    for a, ln in ((-165, 40), (-125, 34), (-60, 34), (-15, 40), (150, 30), (35, 30)):
        r = math.radians(a)
        c = (60 + ln * 0.55 * math.cos(r), 36 + ln * 0.55 * math.sin(r) + 6)
        o.append(P(ellipse(c[0], c[1], ln * 0.62, 10, a + (12 if -90 < a < 90 else -12)), fill=TEAL, stroke=INK, sw=4.5))
    for x in (54, 66):
        o.append(P(circle(x, 44, 6.5), fill=BROWN_D, stroke=INK, sw=3.5))
    return o


def link():
    """two chain links: the artist's page"""
    o = []
    for cx, cy in ((44, 84), (84, 44)):
        shape = rotate(rrect(cx - 34, cy - 16, 68, 32, 16), -45, (cx, cy))
        o.append(P(shape, stroke=INK, sw=22))
        o.append(P(shape, stroke=LAV if cx < 64 else TEAL, sw=10))
    shape = rotate(rrect(10, 68, 68, 32, 16), -45, (44, 84))
    o.append(P([s for s in shape if s[0][0] > 52 or s[3][0] > 52], stroke=INK, sw=22))
    o.append(P([s for s in shape if s[0][0] > 52 or s[3][0] > 52], stroke=LAV, sw=10))
    return o


ICONS = {"brook": brook, "bird_rain": bird_rain, "radio": radio, "tree": tree, "piano": piano_keys, "grand_piano": grand_piano,
         "saxophone": saxophone, "headphones": headphones, "cassette": cassette, "record": record, "clock": mantel_clock,
         "fire": fire, "rain": rain_cloud, "thunder": thunder, "waves": waves, "cricket": cricket, "blossom": blossom,
         "violin": violin, "planet": planet, "mixer": mixer, "pixel_monster": pixel_monster, "lightning": lightning, "palm": palm}


def build():
    for name, fn in ICONS.items():
        save("music_" + name, fn())
    save("link", link())


if __name__ == "__main__":
    build()
