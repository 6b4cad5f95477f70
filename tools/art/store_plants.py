"""Store pictures of plants, flowers and seasonal decorations for the room (256 x 256)."""
from store_lib import *

ITEMS, item = item_registry()

STEM = "#4FA35A"


def stem(pts, sw=7, c=STEM):
    return curve(pts, stroke=c, sw=sw)


def vase(c="#9CC3F5"):
    return [S(spline([(96, 150), (160, 150), (172, 196), (152, 232), (104, 232), (84, 196)], t=0.6), c),
            S(ellipse(128, 150, 34, 9), dark(c, 0.12), sw=4), shine(102, 190, 6, 16, 0, 0.45)]


@item
def luckyclover(s, ids):
    c = "#5FBF6A"
    o = [stem([(128, 132), (136, 190), (120, 236)], 9, "#3E9A5A")]
    for a in (0, 90, 180, 270):
        g = [S(heart(0, -34, 32), c, stroke=dark(c, 0.4)), line((0, -10), (0, -52), stroke=light(c, 0.4), sw=4)]
        o.append(group(g, "translate(128 118) rotate(%s)" % f(a + 45)))
    o.append(S(circle(128, 118, 8), "#3E9A5A", sw=3))
    o += twinkles(((44, 48, 14), (212, 58, 11), (210, 200, 9)), "#FFD36E", "#D49A1E")
    return o


def sunflower(cx, cy, r, rot=0):
    o = []
    for i in range(14):
        a = rot + i * 360 / 14
        x, y = cx + r * 0.72 * math.cos(math.radians(a)), cy + r * 0.72 * math.sin(math.radians(a))
        o.append(S(ellipse(x, y, r * 0.42, r * 0.16, a), "#FFC93B", stroke="#C9871B", sw=2.5))
    o.append(S(circle(cx, cy, r * 0.46), "#8A5A3A", stroke="#5A3A22", sw=3))
    o.append(P(circle(cx, cy, r * 0.3), fill="#6B4226"))
    return o


@item
def sunflowers(s, ids):
    o = [shadow(128, 236, 70, 8)]
    for pts in ([(128, 160), (92, 110), (78, 70)], [(128, 160), (170, 100), (178, 56)], [(128, 160), (128, 90)]):
        o.append(stem(pts))
    o += leaf(100, 130, 40, 18, 30, STEM, sw=3) + leaf(160, 130, 40, 18, -30, STEM, sw=3)
    o += sunflower(78, 68, 44, 5) + sunflower(178, 56, 40, 15) + sunflower(128, 100, 38, 0)
    o += vase("#7BC8A4")
    return o


@item
def tulips(s, ids):
    o = [shadow(128, 236, 70, 8)]
    heads = ((84, 62, "#F27BA5"), (128, 40, "#FFD36E"), (172, 66, "#E8404C"))
    for x, y, c in heads:
        o.append(stem([(128, 160), ((x + 128) / 2, (y + 160) / 2), (x, y + 20)], 6))
    o += leaf(104, 128, 50, 16, 60, STEM, sw=3) + leaf(154, 126, 50, 16, -60, STEM, sw=3)
    for x, y, c in heads:
        edge = dark(c, 0.4)
        o.append(S(spline([(x - 24, y - 8), (x - 12, y + 4), (x, y - 16), (x + 12, y + 4), (x + 24, y - 8), (x + 22, y + 18), (x, y + 32), (x - 22, y + 18)], t=0.6), c, stroke=edge))
        o.append(curve([(x, y - 12), (x - 2, y + 10), (x, y + 26)], stroke=edge, sw=2.5))
    o += vase("#C9B8F0")
    return o


@item
def violets(s, ids):
    o = [shadow(128, 236, 70, 8)]
    for i in range(7):
        a = 200 + i * 24
        o += leaf(128 + 62 * math.cos(math.radians(a)), 150 + 30 * math.sin(math.radians(a)), 56, 34, a, "#4F8A3A", sw=3)
    for x, y in ((92, 110), (124, 92), (160, 106), (108, 132), (146, 130), (178, 132), (80, 138)):
        o += flower(x, y, 22, "#9B6FD8", "#FFD36E", 5, (x * 7) % 72, sw=2.5)
    o += pot(128, 150, 108, 80, "#F6A5C0")
    return o


@item
def geraniums(s, ids):
    o = [shadow(128, 236, 100, 8)]
    for x, y, r in ((60, 138, 0), (100, 130, 30), (156, 130, -20), (196, 138, 10)):
        o.append(S(circle(x, y, 26), "#5FAF4A", stroke="#3E7A3A"))
        o.append(P(circle(x, y, 14), stroke="#3E7A3A", sw=3, op=0.5))
    for cx, cy in ((78, 88), (128, 70), (180, 90)):
        o.append(stem([(cx, cy + 20), (cx + (128 - cx) * 0.2, 140)], 5))
        for i in range(7):
            a = i * 360 / 7
            o += flower(cx + 20 * math.cos(math.radians(a)) * (i > 0), cy + 16 * math.sin(math.radians(a)) * (i > 0), 16, "#E8404C", "#FFE9A8", 5, a, sw=2)
    o.append(S(rrect(28, 150, 200, 70, 10), "#E8A06A"))  # a window box
    o.append(S(rrect(20, 144, 216, 20, 8), dark("#E8A06A", 0.1)))
    return o


@item
def herbs(s, ids):
    o = [shadow(128, 236, 100, 8)]
    for x, c, kind in ((68, "#5FBF6A", "basil"), (128, "#3E9A5A", "rosemary"), (188, "#7BC86A", "mint")):
        if kind == "rosemary":
            for dx in (-14, 0, 14):
                o.append(stem([(x + dx * 0.4, 150), (x + dx, 90), (x + dx * 1.3, 40)], 4, "#5A7A3A"))
                for y in range(50, 146, 12):
                    for sx in (-1, 1):
                        o.append(line((x + dx, y), (x + dx + sx * 12, y - 8), stroke=c, sw=5))
        else:
            for k, (dx, y, r) in enumerate(((-18, 120, -40), (18, 116, 40), (0, 86, 0), (-16, 66, -30), (16, 62, 30))):
                o += leaf(x + dx, y, 40 if kind == "basil" else 32, 24 if kind == "basil" else 18, r - 90, c, sw=3)
        o += pot(x, 150, 52, 78, ["#E8A06A", "#F2C14E", "#F6A5C0"][(x - 68) // 60])
    return o


@item
def fern(s, ids):
    o = [shadow(128, 236, 80, 8)]
    for a in (-150, -125, -100, -80, -55, -30):
        tip = (128 + 110 * math.cos(math.radians(a)), 140 + 100 * math.sin(math.radians(a)))
        mid = (128 + 60 * math.cos(math.radians(a + 8)), 140 + 70 * math.sin(math.radians(a + 8)))
        o.append(stem([(128, 140), mid, tip], 4, "#3E7A3A"))
        segs = spline([(128, 140), mid, tip], closed=False)
        for k in range(1, 9):
            t = k / 9 * len(segs)
            j = min(int(t), len(segs) - 1)
            x, y = bez(segs[j], t - j)
            size = 26 * (1 - k / 11)
            for sx in (-1, 1):
                o += leaf(x + sx * size * 0.4 * math.sin(math.radians(a)), y - sx * size * 0.4 * math.cos(math.radians(a)), size, size * 0.4, a + sx * 60, "#5FAF4A", sw=2, vein=False)
    o += pot(128, 140, 100, 86, "#C97A5A")
    return o


@item
def cactus(s, ids):
    c = "#5FAF4A"
    edge = dark(c, 0.42)
    o = [shadow(128, 236, 70, 8)]
    parts = [("capc", [(128, 160), (128, 40)], 26, c), ("capc", [(106, 124), (70, 120), (66, 78)], 14, c), ("capc", [(150, 110), (186, 108), (190, 66)], 14, c)]
    o.append(union(parts, 3, edge))
    for x in (120, 136):
        o.append(line((x, 40), (x, 150), stroke=dark(c, 0.2), sw=3))
    for x, y in ((116, 60), (140, 90), (116, 120), (140, 140), (70, 96), (188, 84)):
        for dx, dy in ((-5, -4), (5, -4), (0, 6)):
            o.append(line((x, y), (x + dx, y + dy), stroke="#FFF3B0", sw=2))
    o += flower(128, 22, 16, "#F27BA5", "#FFD36E", 5, 0, sw=2)
    o += pot(128, 156, 104, 76)
    return o


@item
def christmastree(s, ids):
    o = [shadow(128, 244, 90, 8)]
    o.append(S(rrect(112, 200, 32, 32, 4), "#A8653A"))
    for i, (y, w) in enumerate(((68, 60), (118, 84), (170, 108))):
        o.append(S(spline([(128, y - 54), (128 + w * 0.55, y + 8), (128 + w, y + 36), (128, y + 44), (128 - w, y + 36), (128 - w * 0.55, y + 8)], t=0.3), "#3E9A5A", stroke="#2A6A3E"))
    o.append(curve([(78, 128), (128, 146), (184, 126)], stroke="#FFD36E", sw=5))
    o.append(curve([(60, 184), (128, 206), (200, 182)], stroke="#FFD36E", sw=5))
    for x, y, c in ((100, 96, "#E8404C"), (150, 84, "#4F86E8"), (92, 150, "#F6A5C0"), (164, 148, "#E8404C"), (126, 170, "#FFD36E"), (70, 200, "#4F86E8"), (186, 202, "#F6A5C0"), (128, 118, "#FFFFFF")):
        o.append(S(circle(x, y, 9), c, sw=3))
        o.append(P(circle(x - 3, y - 3, 2.5), fill=WHITE, op=0.8))
    o.append(S(star5(128, 16, 22, 0.45, 0, 0.2), "#FFD36E", stroke="#D49A1E"))
    o.append(S(rrect(160, 210, 44, 30, 4), "#F6A5C0"))  # a present
    o.append(P(rrect(177, 210, 10, 30, 0), fill="#FFFFFF"))
    return o


@item
def rainbow(s, ids):
    o = []
    for i, c in enumerate(("#E8404C", "#FF9F3A", "#FFD93B", "#62B57A", "#4F86E8", "#9B5FD0")):
        r = 92 - i * 12
        arc = d(spline([(128 - r, 190), (128 - r * 0.88, 190 - r * 0.62), (128, 190 - r), (128 + r * 0.88, 190 - r * 0.62), (128 + r, 190)], closed=False), closed=False)
        o.append(P(arc, stroke=c, sw=14, cap="butt"))
    puffs = ((-18, 4, 17), (0, -7, 22), (20, 4, 17), (0, 10, 19))
    for cx in (50, 206):  # clouds at both feet
        o += [P(circle(cx + dx, 194 + dy, r + 3), fill="#C9C2CC") for dx, dy, r in puffs]
        o += [P(circle(cx + dx, 194 + dy, r), fill="#FFFFFF") for dx, dy, r in puffs]
    return o


@item
def seashells(s, ids):
    o = [shadow(128, 228, 110, 8)]
    c = "#F6B8A8"  # a scallop
    o.append(S(spline([(30, 150), (60, 88), (100, 76), (140, 88), (164, 150), (112, 176), (80, 176)], t=0.7), c, stroke=dark(c, 0.4)))
    for k in range(-3, 4):
        o.append(line((96, 176), (96 + k * 19, 96 + abs(k) * 6), stroke=dark(c, 0.25), sw=3))
    o.append(S(poly([(80, 176), (112, 176), (104, 196), (88, 196)]), c, stroke=dark(c, 0.4), sw=4))
    c2 = "#FFF1DC"  # a spiral conch
    o.append(S(spline([(150, 120), (196, 96), (232, 130), (222, 196), (176, 212), (146, 180)], t=0.8), c2, stroke="#C9A06A"))
    spiral = [(188, 156), (196, 150), (204, 158), (198, 172), (180, 174), (172, 156), (184, 134), (210, 132), (222, 158)]
    o.append(curve(spiral, stroke="#C9A06A", sw=4))
    o.append(P(spline([(152, 150), (170, 172), (160, 200), (140, 196)], t=0.8), fill="#F6A5C0"))
    o.append(S(circle(64, 206, 14), "#C9B8F0", stroke=dark("#C9B8F0", 0.4), sw=3))  # a little cockle
    o.append(S(star5(206, 60, 26, 0.45, 10, 0.4), "#FF9F5A", stroke=dark("#FF9F5A", 0.4), sw=3))
    return o


@item
def jackolantern(s, ids):
    c = "#F28C28"
    o = [glow(s, ids, 128, 150, 126, "#FFB84D", 0.5), shadow(128, 226, 100, 12)]
    for x, rx in ((80, 56), (176, 56), (128, 60)):
        o.append(S(ellipse(x, 150, rx, 74), c if x == 128 else dark(c, 0.08)))
    o.append(S(rotate(rrect(118, 50, 20, 40, 6), 10, (128, 70)), "#6B8E3A"))
    lit = "#FFE066"
    o.append(S(poly([(84, 130), (116, 130), (100, 104)]), lit, stroke="#C0561A", sw=3))
    o.append(S(poly([(140, 130), (172, 130), (156, 104)]), lit, stroke="#C0561A", sw=3))
    o.append(S(poly([(118, 150), (138, 150), (128, 138)]), lit, stroke="#C0561A", sw=3))
    o.append(S(poly([(70, 168), (90, 178), (104, 168), (118, 182), (138, 182), (152, 168), (166, 178), (186, 168), (170, 202), (86, 202)]), lit, stroke="#C0561A", sw=3))
    o.append(P(rrect(100, 182, 14, 12, 2), fill=c))  # a tooth
    o.append(P(rrect(142, 182, 14, 12, 2), fill=c))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
