"""Store pictures of furniture, kitchen and household things, and keepsakes for the room (256 x 256)."""
import random
from store_lib import *

ITEMS, item = item_registry()

WOOD = "#C99A6A"
WOOD_E = "#8A5A3A"


@item
def decb(s, ids):
    o = [shadow(128, 226, 120, 8)]
    for x in (30, 226):  # legs
        o.append(S(rrect(x - 8, 196, 16, 32, 5), WOOD, stroke=WOOD_E, sw=4))
    o.append(S(rrect(20, 62, 216, 88, 24), "#FFFFFF", stroke="#A9A2B4"))  # back rest
    for x in range(44, 220, 30):
        o.append(line((x, 80), (x, 146), stroke="#E3DEE5", sw=6))
    o.append(S(rrect(14, 140, 228, 62, 18), "#C9B8F0"))  # mattress
    o.append(P(rrect(14, 140, 228, 22, 12), fill=light("#C9B8F0", 0.35)))
    for x, c in ((62, "#F6A5C0"), (108, "#FFE9A8")):
        o.append(S(spline([(x - 34, 142), (x - 30, 104), (x + 30, 100), (x + 34, 140), (x, 148)], t=0.7), c))
    o.append(S(spline([(132, 146), (236, 146), (240, 200), (160, 202), (140, 176)], t=0.5), "#9CDCB4"))  # a folded blanket
    o.append(dashed([(142, 170), (236, 168)], "#FFFFFF", 4, 8, 6))
    for x in (14, 242):  # arms
        o.append(S(rrect(x - 16, 98, 32, 104, 14), "#FFFFFF", stroke="#A9A2B4"))
    return o


@item
def chair(s, ids):
    o = [shadow(128, 238, 80, 8)]
    for x0, x1 in ((70, 64), (186, 192)):
        o.append(S(poly([(x0 - 7, 150), (x0 + 7, 150), (x1 + 6, 236), (x1 - 6, 236)]), WOOD, stroke=WOOD_E, sw=4))
    o.append(S(rrect(70, 22, 116, 22, 10), WOOD, stroke=WOOD_E))  # back
    for x in (80, 176):
        o.append(S(rrect(x - 7, 30, 14, 124, 5), WOOD, stroke=WOOD_E, sw=4))
    for x in (108, 128, 148):
        o.append(S(rrect(x - 5, 44, 10, 96, 4), light(WOOD, 0.15), stroke=WOOD_E, sw=3))
    o.append(S(poly([(54, 150), (202, 150), (186, 126), (70, 126)]), "#7BC8A4"))  # cushion
    o.append(S(rrect(50, 150, 156, 18, 6), WOOD, stroke=WOOD_E))
    o.append(line((86, 206), (170, 206), stroke=WOOD_E, sw=6))
    return o


@item
def umbrella(s, ids):
    c = "#F27BA5"
    edge = dark(c, 0.42)
    o = [P(d(spline([(128, 120), (128, 206), (138, 230), (158, 230), (164, 214)], closed=False, t=0.7), closed=False), stroke="#5A5062", sw=10)]
    hem = [(238 - i * 220 / 12, 128 if i % 2 == 0 else 116) for i in range(13)]  # rib tips low, panels curving up between
    top = spline([(18, 128), (40, 60), (128, 24), (216, 60), (238, 128)], closed=False, t=0.9)
    shape = top + spline(hem, closed=False, t=0.7)
    g = stripes(s, ids, 18, 0, 238, 0, [c, "#FFFFFF"], [1] * 6)
    o.append(P(shape, fill=g))
    o.append(P(shape, stroke=edge, sw=SW))
    for x in (55, 91, 128, 165, 201):
        o.append(curve([(128, 26), (x * 0.5 + 64, 70), (x, 126)], stroke=edge, sw=3))
    o.append(S(circle(128, 20, 8), "#5A5062", sw=3))
    for x, y in ((40, 170), (70, 200), (210, 176)):  # rain drops
        o.append(P(spline([(x, y - 12), (x + 7, y + 2), (x, y + 8), (x - 7, y + 2)], t=0.8), fill="#9CC3F5"))
    return o


@item
def broom(s, ids):
    g = [S(rrect(-7, -150, 14, 170, 6), "#A8653A", stroke="#6B3E22", sw=4)]
    bristles = spline([(-16, 10), (16, 10), (44, 96), (30, 110), (0, 104), (-30, 110), (-44, 96)], t=0.5)
    g.append(S(bristles, "#F2C14E", stroke="#B8860B"))
    for x in (-30, -18, -6, 6, 18, 30):
        g.append(line((x * 0.4, 30), (x, 100), stroke="#D49A1E", sw=2.5))
    g.append(S(rrect(-18, 8, 36, 16, 4), "#E8404C", sw=3))
    g.append(S(rrect(-22, 34, 44, 8, 3), "#E8404C", sw=2))
    o = [shadow(140, 238, 70, 8), group(g, "translate(136 122) rotate(24)")]
    for x, y, r in ((40, 212, 7), (62, 226, 5), (26, 228, 4)):  # dust puffs
        o.append(P(circle(x, y, r), fill="#C9C2CC", op=0.8))
    return o


@item
def teapot(s, ids):
    c = "#9CC3F5"
    edge = dark(c, 0.42)
    o = [shadow(128, 228, 96, 8)]
    o += band(ellipse(200, 138, 28, 34), c, 13, edge, rim=4.5)
    o.append(S(spline([(56, 150), (20, 100), (26, 86), (40, 96), (74, 128)], t=0.6), c, stroke=edge))  # spout
    o.append(S(spline([(128, 76), (192, 104), (200, 170), (164, 214), (92, 214), (56, 170), (64, 104)], t=0.8), c, stroke=edge))
    o.append(S(ellipse(128, 84, 46, 12), light(c, 0.2), stroke=edge, sw=4))
    o.append(S(circle(128, 64, 11), "#F6A5C0", stroke=edge, sw=4))
    for x, y in ((100, 150), (150, 160), (126, 188)):
        o += flower(x, y, 14, "#FFFFFF", "#FFD36E", 5, 10, sw=2)
    o.append(shine(86, 122, 8, 22, 10, 0.5))
    return o


@item
def kitchenjars(s, ids):
    o = [shadow(128, 236, 116, 8)]
    for x, w, h, lid, fill, label in ((54, 72, 140, "#A8653A", "#FFF4E0", "#F6A5C0"), (128, 76, 176, "#7BC8A4", "#F2C14E", "#FFFFFF"),
                                      (200, 64, 112, "#E8404C", "#C98A4B", "#FFE9A8")):
        top = 232 - h
        o.append(S(rrect(x - w / 2, top, w, h, 14), GLASS, stroke=GLASS_E))
        o.append(P(rrect(x - w / 2 + 6, top + h * 0.35, w - 12, h * 0.65 - 6, 10), fill=fill))
        o.append(S(rrect(x - w / 2 - 4, top - 14, w + 8, 22, 6), lid, sw=4))
        o.append(S(rrect(x - w / 3, top + h * 0.5, w * 2 / 3, 26, 5), label, stroke="#B9B2BC", sw=3))
        o.append(line((x - w / 2 + 10, top + 14), (x - w / 2 + 10, top + h * 0.3), stroke=WHITE, sw=5, op=0.9))
    for x, y in ((120, 130), (136, 150), (118, 170), (140, 186)):  # pasta shells
        o.append(P(ellipse(x, y, 7, 4, 30), fill="#D9A53A"))
    for x, y in ((194, 180), (208, 196), (190, 210)):  # cookies
        o.append(P(circle(x, y, 7), fill="#8A5A3A"))
    return o


def flame(cx, cy, h):
    return [S(spline([(cx, cy - h), (cx + h * 0.42, cy - h * 0.2), (cx, cy + h * 0.3), (cx - h * 0.42, cy - h * 0.2)], t=0.8), "#FFB84D", stroke="#E8833A", sw=3),
            P(spline([(cx, cy - h * 0.45), (cx + h * 0.2, cy), (cx, cy + h * 0.22), (cx - h * 0.2, cy)], t=0.8), fill="#FFF3B0")]


@item
def lantern(s, ids):
    metal = "#4A4458"
    o = [shadow(128, 238, 64, 8)]
    o.append(glow(s, ids, 128, 140, 124))
    o.append(P(d(spline([(90, 44), (96, 8), (160, 8), (166, 44)], closed=False), closed=False), stroke=metal, sw=8))
    o.append(S(poly([(80, 66), (176, 66), (160, 40), (96, 40)]), "#3E9A8A", stroke=dark("#3E9A8A", 0.45)))
    o.append(S(rrect(86, 66, 84, 140, 10), "#FFF6D6", stroke=metal))
    o.append(glow(s, ids, 128, 146, 44, "#FFD36E", 0.8))
    o += flame(128, 148, 30)
    o.append(S(rrect(116, 168, 24, 18, 4), "#FFFFFF", stroke="#B9B2BC", sw=3))
    for x in (86, 170):
        o.append(line((x, 70), (x, 204), stroke=metal, sw=7))
    o.append(line((128, 66), (128, 110), stroke=metal, sw=4))
    o.append(S(rrect(76, 200, 104, 26, 8), "#3E9A8A", stroke=dark("#3E9A8A", 0.45)))
    return o


@item
def candle(s, ids):
    c = "#F6A5C0"
    o = [shadow(128, 232, 80, 8)]
    o.append(glow(s, ids, 128, 60, 80))
    o.append(S(ellipse(128, 214, 80, 18), "#FFD36E", stroke="#B8860B"))  # the saucer
    o.append(S(rrect(90, 84, 76, 134, 14), c))
    o.append(S(spline([(90, 96), (104, 84), (152, 84), (166, 96), (166, 116), (158, 128), (150, 108), (140, 132), (128, 104), (112, 120), (100, 104), (90, 112)], t=0.5), light(c, 0.4), stroke=dark(c, 0.38), sw=4))
    o.append(line((128, 86), (128, 66), stroke=INK, sw=4))
    o += flame(128, 52, 30)
    o.append(P(rrect(98, 130, 10, 76, 5), fill=WHITE, op=0.35))
    return o


@item
def backpack(s, ids):
    c = "#7BC8A4"
    edge = dark(c, 0.42)
    o = [shadow(128, 238, 90, 8)]
    o += band([(92, 60), (96, 18), (160, 18), (164, 60)], dark(c, 0.1), 9, edge, rim=3.5)
    o.append(S(spline([(46, 90), (80, 46), (176, 46), (210, 90), (214, 220), (42, 220)], t=0.5), c, stroke=edge))
    o.append(S(rrect(66, 140, 124, 72, 18), "#F6A5C0", stroke=dark("#F6A5C0", 0.4)))
    o.append(line((70, 162), (186, 162), stroke=dark("#F6A5C0", 0.4), sw=3))
    o.append(S(rrect(172, 154, 10, 20, 3), "#FFD36E", sw=2.5))
    o.append(curve([(56, 96), (128, 76), (200, 96)], stroke=edge, sw=3))
    o.append(S(rrect(154, 90, 8, 18, 3), "#FFD36E", sw=2.5))
    o.append(S(star5(128, 118, 13, 0.45), "#FFFFFF", stroke=edge, sw=2.5))
    o.append(shine(70, 110, 8, 22, 10, 0.4))
    return o


@item
def picnicbasket(s, ids):
    c = "#D9A566"
    edge = "#8A5A2A"
    o = [shadow(128, 236, 110, 8)]
    o += band([(56, 112), (70, 36), (186, 36), (200, 112)], c, 10, edge)
    o.append(S(rotate(rrect(150, 50, 30, 100, 14), 24, (165, 100)), "#F2C98A", stroke=edge, sw=4))  # baguette
    for y in (76, 98, 120):
        o.append(line((154 + (y - 76) * -0.45, y), (178 + (y - 76) * -0.45, y - 8), stroke=edge, sw=3))
    cloth = stripes(s, ids, 40, 0, 220, 0, ["#E8404C", "#FFFFFF"], [1] * 12)
    o.append(P(poly([(40, 112), (216, 112), (200, 150), (128, 136), (56, 150)]), fill=cloth))
    o.append(P(poly([(40, 112), (216, 112), (200, 150), (128, 136), (56, 150)]), stroke="#A32A34", sw=3))
    body = spline([(30, 118), (226, 118), (206, 226), (50, 226)], t=0.15)
    weave = stripes(s, ids, 0, 118, 0, 226, [c, dark(c, 0.12)], [1] * 8)
    o += [P(body, fill=weave), P(body, stroke=edge, sw=SW)]
    for x in range(56, 210, 22):
        o.append(line((x, 122), (x + (x - 128) * -0.06, 222), stroke=dark(c, 0.25), sw=3))
    o.append(S(rrect(26, 112, 204, 16, 6), dark(c, 0.1), stroke=edge, sw=4))
    return o


@item
def firewood(s, ids):
    bark = "#8A5A3A"
    o = [shadow(128, 232, 116, 8)]
    for x, y in ((64, 190), (128, 190), (192, 190), (96, 136), (160, 136), (128, 84)):
        o.append(S(circle(x, y, 30), bark, stroke="#5A3A22"))
        o.append(S(circle(x, y, 22), "#F2C98A", stroke="#B8844F", sw=3))
        o.append(P(circle(x, y, 13), stroke="#D9A566", sw=3))
        o.append(P(circle(x, y, 4), fill="#B8844F"))
    o += leaf(204, 96, 34, 14, -30, "#62B57A", sw=2)
    return o


@item
def yarn(s, ids):
    c = "#F27BA5"
    edge = dark(c, 0.42)
    o = [shadow(120, 232, 80, 8)]
    for a, b in (((36, 40), (190, 224)), ((60, 28), (150, 236))):  # knitting needles behind the ball
        o.append(line(a, b, stroke="#C9CED6", sw=8))
        o.append(S(circle(a[0], a[1], 9), "#FFD36E", sw=3))
    o.append(S(circle(120, 136, 80), c, stroke=edge))
    for k in range(-3, 4):
        o.append(curve([(70 + k * 6, 70 + abs(k) * 4), (120 + k * 22, 136), (80 + k * 8, 206 - abs(k) * 4)], stroke=edge, sw=3))
    for k in (-2, 0, 2):
        o.append(curve([(54, 110 + k * 18), (120, 96 + k * 24), (192, 120 + k * 18)], stroke=light(c, 0.3), sw=4))
    o.append(curve([(190, 170), (220, 206), (196, 226), (236, 236)], stroke=c, sw=6))
    return o


@item
def teddybear(s, ids):
    c = "#C9885A"
    edge = dark(c, 0.42)
    o = [shadow(128, 236, 90, 8)]
    for x in (86, 170):  # feet with stitched pads
        o.append(S(ellipse(x, 214, 28, 22), c, stroke=edge))
        o.append(P(ellipse(x, 216, 16, 12), fill="#F2D3B0"))
    o.append(S(ellipse(128, 172, 58, 56), c, stroke=edge))
    o.append(P(ellipse(128, 180, 34, 34), fill="#F2D3B0"))
    for sx in (-1, 1):
        o.append(S(ellipse(128 + sx * 62, 156, 20, 32, sx * -30), c, stroke=edge))
    for x in (80, 176):
        o.append(S(circle(x, 50, 22), c, stroke=edge))
        o.append(P(circle(x, 52, 12), fill="#F2D3B0"))
    o.append(S(circle(128, 86, 56), c, stroke=edge))
    o.append(S(ellipse(128, 104, 24, 18), "#F2D3B0", stroke=edge, sw=3))
    o.append(P(ellipse(128, 96, 8, 6), fill=EYE))
    o.append(curve([(120, 110), (128, 114), (136, 110)], stroke=EYE, sw=3))
    o += [P(circle(106, 78, 6), fill=EYE), P(circle(150, 78, 6), fill=EYE)]
    o.append(dashed([(128, 150), (128, 206)], edge, 3, 6, 5))  # a seam down the tummy
    o.append(S(poly([(128, 134), (94, 118), (98, 148)]), "#7BC8A4", sw=3))  # bow
    o.append(S(poly([(128, 134), (162, 118), (158, 148)]), "#7BC8A4", sw=3))
    o.append(S(circle(128, 134, 8), dark("#7BC8A4", 0.1), sw=3))
    return o


@item
def sunlotion(s, ids):
    c = "#FFD36E"
    edge = "#B8860B"
    o = [shadow(128, 238, 70, 8)]
    o.append(S(rrect(104, 18, 48, 34, 8), "#FF9F5A", stroke=dark("#FF9F5A", 0.4)))
    o.append(S(spline([(84, 50), (172, 50), (184, 140), (176, 232), (80, 232), (72, 140)], t=0.3), c, stroke=edge))
    o.append(S(circle(128, 138, 26), "#FF9F5A", stroke=dark("#FF9F5A", 0.4), sw=4))
    for a in range(0, 360, 45):
        o.append(line((128 + 34 * math.cos(math.radians(a)), 138 + 34 * math.sin(math.radians(a))),
                      (128 + 44 * math.cos(math.radians(a)), 138 + 44 * math.sin(math.radians(a))), stroke="#FF9F5A", sw=5))
    o.append(P(rrect(90, 190, 76, 22, 6), fill="#FFFFFF", op=0.8))
    o += digits("50", 128, 201, 14, stroke=edge, sw=3)
    o.append(shine(92, 90, 6, 26, 4, 0.5))
    return o


@item
def worldmap(s, ids):
    o = [shadow(128, 232, 110, 8)]
    panels = [((20, 46), (92, 30), (92, 206), (20, 222)), ((92, 30), (164, 46), (164, 222), (92, 206)), ((164, 46), (236, 30), (236, 206), (164, 222))]
    for i, pan in enumerate(panels):
        o.append(S(poly(pan), "#BFE6FF" if i != 1 else "#AEDBF7", stroke="#5F8FB8"))
    for pts in ([(34, 70), (80, 60), (88, 100), (60, 130), (40, 110)], [(60, 150), (84, 146), (80, 196), (64, 190)],
                [(104, 64), (150, 70), (154, 110), (120, 120), (108, 96)], [(120, 140), (150, 136), (146, 186), (124, 180)],
                [(176, 70), (224, 62), (226, 120), (196, 130), (180, 104)], [(196, 160), (222, 156), (220, 190), (200, 190)]):
        o.append(P(spline(pts, t=0.8), fill="#8FD19E", stroke="#62B57A", sw=3))
    o.append(dashed([(56, 116), (110, 160), (160, 104), (206, 172)], "#E8404C", 4, 8, 6))
    o.append(S(spline([(206, 150), (218, 160), (206, 176), (194, 160)], t=0.8), "#E8404C", sw=3))  # pin
    o.append(P(circle(206, 158, 4), fill=WHITE))
    return o


@item
def spiderwebs(s, ids):
    web = "#8C8592"
    o = []
    cx, cy = 12, 12  # the web spans a corner
    for a in range(0, 91, 18):
        o.append(line((cx, cy), (cx + 236 * math.cos(math.radians(a)), cy + 236 * math.sin(math.radians(a))), stroke=web, sw=4))
    for r in (50, 100, 150, 200):
        pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(0, 91, 18)]
        segs = []
        for p0, p1 in zip(pts, pts[1:]):
            m = ((p0[0] + p1[0]) / 2 - (cx - (p0[0] + p1[0]) / 2) * -0.08, (p0[1] + p1[1]) / 2 - (cy - (p0[1] + p1[1]) / 2) * -0.08)
            segs.append("M%sQ%s %s" % (pt(p0), pt(m), pt(p1)))
        o.append('<path d="%s" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % ("".join(segs), web))
    o.append(line((168, 168), (168, 192), stroke=web, sw=2.5))
    for sx in (-1, 1):  # a small friendly spider hanging from its thread
        for dy in (-8, 0, 8):
            o.append(curve([(168, 204 + dy), (168 + sx * 18, 196 + dy), (168 + sx * 24, 210 + dy)], stroke="#3B3540", sw=3.5))
    o.append(S(circle(168, 206, 14), "#3B3540"))
    o += [P(circle(163, 203, 3.5), fill=WHITE), P(circle(173, 203, 3.5), fill=WHITE)]
    return o


@item
def cross(s, ids):
    c = "#C99A6A"
    edge = dark(c, 0.45)
    o = [shadow(128, 240, 50, 8)]
    o.append(S(rrect(106, 16, 44, 220, 8), c, stroke=edge))
    o.append(S(rrect(50, 62, 156, 42, 8), c, stroke=edge))
    o.append(P(rrect(106, 62, 44, 42, 0), fill=c))
    o.append(P(rrect(114, 24, 10, 204, 5), fill=WHITE, op=0.3))
    o.append(P(rrect(58, 70, 140, 8, 4), fill=WHITE, op=0.3))
    o += flower(128, 83, 16, "#FFFFFF", "#FFD36E", 5, 0, sw=2)
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
