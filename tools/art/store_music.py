"""Store pictures of musical instruments (256 x 256)."""
from store_lib import *

ITEMS, item = item_registry()

BRASS = "#F2C14E"
BRASS_D = "#B8860B"


def tube(pts, c, w, edge=None, closed=False):
    return band(pts, c, w, edge, rim=3, closed=closed)


def motion(x, y, sx):
    return [curve([(x, y - 12), (x + sx * 8, y), (x, y + 12)], stroke="#B9B2BC", sw=4),
            curve([(x + sx * 12, y - 20), (x + sx * 22, y), (x + sx * 12, y + 20)], stroke="#B9B2BC", sw=4)]


@item
def maracas(s, ids):
    o = []
    for cx, rot, c, band in ((96, -22, "#F27BA5", "#FFD36E"), (164, 22, "#7BC8A4", "#F6A5C0")):
        g = [S(rrect(-9, 40, 18, 92, 8), "#C99A6A"), S(ellipse(0, 132, 14, 8), "#A8764A", sw=3)]
        g.append(S(ellipse(0, 0, 46, 56), c))
        g.append(P(rrect(-46, -8, 92, 18, 0), fill=band))
        for x in (-30, -10, 10, 30):
            g.append(P(poly([(x - 6, -8), (x + 6, -8), (x, 10)]), fill=dark(band, 0.25)))
        g.append(P(ellipse(0, 0, 46, 56), stroke=dark(c, 0.38), sw=SW))
        g.append(shine(-16, -26, 10, 16, 20, 0.45))
        o.append(group(g, "translate(%s 92) rotate(%s)" % (f(cx), f(rot))))
    o += motion(30, 70, -1) + motion(226, 70, 1)
    return o


@item
def sax(s, ids):
    o = [shadow(128, 238, 60, 8)]
    o += tube([(96, 40), (120, 56), (124, 120), (128, 180), (150, 214), (182, 210), (196, 176)], BRASS, 30, BRASS_D)
    o.append(S(spline([(172, 186), (200, 130), (232, 130), (226, 160), (210, 190)], t=0.6), BRASS, stroke=BRASS_D))  # the bell
    o.append(S(ellipse(218, 142, 14, 16, 30), dark(BRASS, 0.45), stroke=BRASS_D, sw=3))
    o += tube([(96, 40), (72, 28), (50, 34)], "#C9CED6", 10)
    o.append(S(rrect(26, 26, 30, 16, 6), "#3B3540", sw=3))
    for y in (78, 102, 126, 150, 172):
        x = 124 + (y - 78) * 0.05
        o.append(S(circle(x - 18, y, 7), "#FFF8E6", stroke=BRASS_D, sw=2.5))
    o.append(P(d(spline([(112, 60), (116, 150), (140, 200)], closed=False), closed=False), stroke=WHITE, sw=4, op=0.5))
    return o


@item
def microphone(s, ids):
    g = [S(spline([(-18, 24), (18, 24), (10, 150), (-10, 150)], t=0.2), "#3B3540")]
    g.append(S(rrect(-24, 14, 48, 22, 6), "#7BC8A4", sw=4))
    g.append(S(circle(0, -26, 46), "#D7DCE3", stroke="#8C96A6"))
    for k in range(-3, 4):
        g.append(line((k * 12, -66 + abs(k) * 5), (k * 12, 14 - abs(k) * 5), stroke="#A9B0BC", sw=2.5))
        g.append(line((-40 + abs(k) * 5, -26 + k * 12), (40 - abs(k) * 5, -26 + k * 12), stroke="#A9B0BC", sw=2.5))
    g.append(P(circle(0, -26, 46), stroke="#8C96A6", sw=SW))
    g.append(shine(-18, -46, 12, 8, -30, 0.7))
    g.append(S(rrect(-5, 70, 10, 22, 4), "#E8404C", sw=2))
    o = [group(g, "translate(134 108) rotate(-30)")]
    for x, y, r in ((44, 64, 10), (58, 170, 8), (214, 40, 8)):
        o.append(sparkle(x, y, r, fill="#FFE9A8"))
    return o


@item
def frenchhorn(s, ids):
    o = []
    o += tube([(128, 40), (200, 70), (206, 150), (128, 190), (56, 150), (62, 70)], BRASS, 16, BRASS_D, closed=True)
    o += tube([(128, 70), (170, 90), (172, 140), (128, 160), (86, 140), (88, 96)], BRASS, 10, BRASS_D, closed=True)
    o += tube([(104, 150), (74, 196), (50, 214)], BRASS, 16, BRASS_D)
    o.append(S(spline([(38, 188), (78, 222), (60, 246), (20, 242), (16, 210)], t=0.7), BRASS, stroke=BRASS_D))  # the bell
    o.append(S(ellipse(34, 224, 16, 20, 40), dark(BRASS, 0.45), stroke=BRASS_D, sw=3))
    for x in (124, 140, 156):
        o.append(S(rrect(x - 6, 94, 12, 28, 4), "#E9E6EA", stroke="#8C96A6", sw=3))
    o += tube([(182, 60), (214, 34), (232, 30)], "#C9CED6", 8)
    o.append(P(d(spline([(90, 60), (128, 46), (170, 58)], closed=False), closed=False), stroke=WHITE, sw=4, op=0.5))
    return o


@item
def violin(s, ids):
    c = "#D9783A"
    edge = dark(c, 0.42)
    g = [S(spline([(0, -70), (34, -62), (38, -24), (24, 0), (44, 40), (36, 84), (0, 96), (-36, 84), (-44, 40), (-24, 0), (-38, -24), (-34, -62)], t=0.8), c, stroke=edge)]
    g.append(S(rrect(-8, -130, 16, 150, 5), "#3B3540"))
    g.append(S(spline([(-8, -130), (8, -130), (12, -150), (0, -164), (-12, -150)], t=0.8), "#8A4B1C", stroke=edge, sw=4))
    for sx in (-1, 1):
        g.append(curve([(sx * 18, 16), (sx * 12, 34), (sx * 18, 52)], stroke="#3B2A22", sw=4))
    g.append(S(rrect(-18, 60, 36, 8, 3), "#3B2A22", sw=2))
    for dx in (-4.5, -1.5, 1.5, 4.5):
        g.append(line((dx, -128), (dx, 62), stroke="#F2EBDD", sw=1.2))
    g.append(shine(-22, -40, 6, 14, 10, 0.35))
    o = [group(g, "translate(118 150) rotate(-28)")]
    bow = [line((-6, -120), (-6, 120), stroke="#8A4B1C", sw=6), line((4, -116), (4, 116), stroke="#F2EBDD", sw=3),
           S(rrect(-12, 104, 20, 18, 4), "#3B3540", sw=3)]
    o.append(group(bow, "translate(168 132) rotate(32)"))
    return o


@item
def electricguitar(s, ids):
    c = "#E8404C"
    edge = dark(c, 0.42)
    g = [S(rrect(-9, -130, 18, 112, 4), "#E9D3A8", stroke="#A8764A")]
    for y in range(-118, -24, 16):
        g.append(line((-8, y), (8, y), stroke="#C9A06A", sw=2))
    g.append(S(poly([(-12, -130), (14, -130), (20, -164), (-8, -168)]), "#3B3540", sw=4))
    body = spline([(0, -20), (30, -50), (50, -36), (36, 0), (52, 46), (30, 92), (-20, 100), (-54, 70), (-50, 24), (-30, -4), (-44, -40), (-20, -36)], t=0.8)
    g.append(S(body, c, stroke=edge))
    g.append(P(spline([(-8, -10), (24, -4), (34, 52), (10, 82), (-22, 70), (-26, 24)], t=0.8), fill="#FFFFFF", op=0.95))
    for y in (10, 34):
        g.append(S(rrect(-14, y, 28, 10, 3), "#3B3540", sw=2))
    g.append(S(rrect(-16, 62, 32, 8, 3), "#C9CED6", sw=2))
    for x, y in ((30, 62), (22, 80)):
        g.append(S(circle(x, y, 5), "#3B3540", sw=2))
    for dx in (-4.5, -1.5, 1.5, 4.5):
        g.append(line((dx, -128), (dx, 66), stroke="#C9CED6", sw=1.2))
    return [group(g, "translate(126 150) rotate(32)")]


@item
def keyboard(s, ids):
    o = [shadow(128, 206, 116, 8)]
    o.append(S(rrect(12, 70, 232, 128, 16), "#4A4458"))
    o.append(P(rrect(12, 70, 232, 40, 16), fill="#5A5468"))
    for i, c in enumerate(("#E8404C", "#FFD36E", "#7BC8A4")):
        o.append(S(circle(40 + i * 24, 90, 7), c, sw=2.5))
    o.append(S(rrect(116, 82, 48, 16, 4), "#9CDCB4", sw=2.5))
    for x in range(180, 230, 9):
        o.append(line((x, 82), (x, 100), stroke="#3B3540", sw=3))
    o.append(P(rrect(22, 114, 212, 76, 6), fill="#FFFFFF"))
    for i in range(1, 12):
        o.append(line((22 + i * 212 / 12, 114), (22 + i * 212 / 12, 190), stroke="#B9B2BC", sw=2))
    for i in (0, 1, 3, 4, 5, 7, 8, 10):
        x = 22 + (i + 1) * 212 / 12
        o.append(S(rrect(x - 7, 114, 14, 46, 3), "#3B3540", sw=1.5))
    o.append(P(rrect(22, 114, 212, 76, 6), stroke="#3B3540", sw=3))
    return o


@item
def drums(s, ids):
    o = [shadow(128, 238, 112, 10)]
    o.append(line((200, 60), (212, 230), stroke="#8C96A6", sw=5))  # cymbal stand
    o.append(S(ellipse(200, 58, 46, 10, -8), BRASS, stroke=BRASS_D, sw=4))
    o.append(S(circle(128, 160, 70), "#FFFFFF", stroke="#A9A2B4"))  # bass drum
    o.append(P(circle(128, 160, 70), stroke="#4F86E8", sw=14))
    o.append(S(star5(128, 160, 30, 0.45), "#FFD36E", stroke="#D49A1E", sw=3))
    for a in range(0, 360, 45):
        x, y = 128 + 70 * math.cos(math.radians(a)), 160 + 70 * math.sin(math.radians(a))
        o.append(P(circle(x, y, 4), fill="#C9CED6"))
    o.append(S(rrect(20, 96, 64, 36, 8), "#E8404C"))  # snare on the left
    o.append(S(ellipse(52, 96, 32, 9), "#FFF8EE", stroke="#A9A2B4", sw=3))
    for x in (28, 44, 60, 76):
        o.append(line((x, 104), (x, 128), stroke="#FFD36E", sw=3))
    o.append(line((24, 40), (70, 92), stroke="#C99A6A", sw=7))  # sticks
    o.append(line((96, 36), (62, 92), stroke="#C99A6A", sw=7))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
