"""Store pictures of fruit (256 x 256)."""
from store_lib import *

ITEMS, item = item_registry()


@item
def apple(s, ids):
    c = "#E8404C"
    o = [shadow(128, 232, 80, 10)]
    o.append(S(spline([(128, 62), (176, 42), (222, 82), (214, 170), (170, 224), (128, 210), (86, 224), (42, 170), (34, 82), (80, 42)], t=0.9), c))
    o.append(curve([(128, 70), (124, 40), (136, 20)], stroke="#6B3E26", sw=8))
    o += leaf(166, 34, 50, 24, -20, "#62B57A", sw=3)
    o.append(shine(80, 100, 14, 28, 20, 0.45))
    o.append(P(ellipse(176, 170, 10, 6, -40), fill=WHITE, op=0.3))
    return o


@item
def banana(s, ids):
    c = "#FFD93B"
    edge = "#B8860B"
    o = [shadow(128, 226, 90, 10)]
    for k, rot in ((0, -16), (1, 0), (2, 16)):  # a bunch of three, hanging from one stem
        g = [S(spline([(-10, -96), (10, -96), (30, 0), (14, 70), (-20, 100), (-26, 92), (-8, 20), (-14, -60)], t=0.7), c if k == 1 else dark(c, 0.05), stroke=edge)]
        g.append(curve([(0, -80), (16, 0), (-6, 80)], stroke=dark(c, 0.18), sw=3))
        g.append(S(ellipse(-22, 96, 6, 5), "#6B4A2A", sw=2))
        o.append(group(g, "translate(%s 128) rotate(%s)" % (f(96 + k * 30), f(rot))))
    o.append(S(rrect(116, 16, 26, 30, 6), "#8A6A2A", sw=3))
    o.append(shine(118, 110, 5, 26, 4, 0.45))
    return o


@item
def cherries(s, ids):
    o = [shadow(128, 232, 80, 10)]
    o.append(curve([(82, 174), (104, 100), (150, 36)], stroke="#4F8A3A", sw=6))
    o.append(curve([(176, 184), (166, 100), (150, 36)], stroke="#4F8A3A", sw=6))
    o += leaf(176, 44, 60, 26, -10, "#62B57A", sw=3)
    for x, y in ((82, 180), (172, 190)):
        o.append(S(circle(x, y, 40), "#D9232F"))
        o.append(shine(x - 14, y - 14, 9, 6, -30, 0.6))
    return o


@item
def oranges(s, ids):
    c = "#FF9F3A"
    edge = dark(c, 0.4)
    o = [shadow(128, 232, 104, 10)]
    o.append(S(circle(90, 146, 70), c, stroke=edge))
    for x, y in ((66, 120), (100, 110), (80, 170), (114, 156)):
        o.append(P(circle(x, y, 2.5), fill=dark(c, 0.2)))
    o.append(S(ellipse(90, 80, 8, 5), "#6B8E3A", sw=2))
    o += leaf(112, 70, 40, 18, -20, "#62B57A", sw=3)
    o.append(shine(62, 116, 12, 18, 20, 0.4))
    o.append(S(circle(178, 170, 52), c, stroke=edge))  # a half, cut open
    o.append(P(circle(178, 170, 44), fill="#FFE2B0"))
    for i in range(8):
        a0, a1 = math.radians(i * 45 + 4), math.radians(i * 45 + 41)
        pts = [(178, 170)] + [(178 + 38 * math.cos(a0 + (a1 - a0) * k / 4), 170 + 38 * math.sin(a0 + (a1 - a0) * k / 4)) for k in range(5)]
        o.append(P(spline(pts, t=0.3), fill="#FFB347"))
    o.append(P(circle(178, 170, 5), fill="#FFE2B0"))
    return o


@item
def watermelon(s, ids):
    o = [shadow(128, 224, 104, 10)]
    rind = spline([(14, 96), (128, 96), (242, 96), (196, 196), (128, 222), (60, 196)], t=0.6)
    o.append(S(rind, "#4FA35A", stroke="#2F6E3A"))
    o.append(P(spline([(28, 96), (128, 96), (228, 96), (188, 182), (128, 204), (68, 182)], t=0.6), fill="#F2F7E6"))
    o.append(S(spline([(36, 92), (128, 92), (220, 92), (184, 172), (128, 192), (72, 172)], t=0.6), "#F2545B", stroke="#C9303A"))
    for x, y in ((84, 116), (118, 124), (152, 116), (186, 112), (100, 148), (136, 154), (166, 140), (124, 176)):
        o.append(P(spline([(x, y - 7), (x + 5, y + 2), (x, y + 7), (x - 5, y + 2)], t=0.8), fill="#3B2A22"))
    o.append(P(rrect(36, 88, 184, 8, 4), fill="#FF8A8F", op=0.6))
    return o


@item
def coconut(s, ids):
    shell = "#8A5A3A"
    o = [shadow(128, 228, 110, 10)]
    o.append(S(circle(84, 140, 64), shell, stroke="#5A3A22"))  # a whole one
    for pts in ([(40, 120), (80, 110), (120, 130)], [(46, 170), (90, 160), (128, 176)], [(60, 96), (100, 86)]):
        o.append(curve(pts, stroke="#6B4226", sw=3))
    for x, y in ((70, 122), (92, 118), (82, 140)):
        o.append(P(circle(x, y, 6), fill="#4A2E1A"))
    o.append(S(spline([(118, 150), (238, 150), (222, 206), (178, 228), (134, 206)], t=0.5), shell, stroke="#5A3A22"))  # and a half
    o.append(S(ellipse(178, 150, 60, 22), "#FFFFFF", stroke="#D9CBB8"))
    o.append(P(ellipse(178, 152, 44, 14), fill="#F2F0EC"))
    o.append(line((186, 150), (214, 64), stroke="#F6A5C0", sw=8))  # a straw
    o.append(line((214, 64), (232, 60), stroke="#F6A5C0", sw=8))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
