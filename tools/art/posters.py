"""18 motivational break posters, 300x400, no text."""
from lib import *
from minibun import bunny, place, BSW
import minibun

X0, Y0, X1, Y1, R = 20, 20, 280, 380, 14
SWP = 5


def ground(pts, fill, stroke=True, y1=Y1):
    """closed shape: a top edge through pts (left edge to right edge) down to the rounded bottom of the picture"""
    top = spline(pts, closed=False)
    k = K * R
    a = pts[-1]
    segs = list(top)
    def L(p, q):
        segs.append((p, lerp(p, q, 1 / 3), lerp(p, q, 2 / 3), q))
    L(a, (X1, y1 - R))
    segs.append(((X1, y1 - R), (X1, y1 - R + k), (X1 - R + k, y1), (X1 - R, y1)))
    L((X1 - R, y1), (X0 + R, y1))
    segs.append(((X0 + R, y1), (X0 + R - k, y1), (X0, y1 - R + k), (X0, y1 - R)))
    L((X0, y1 - R), pts[0])
    out = [P(segs, fill=fill)]
    if stroke:
        out.append(P(d(top, closed=False), stroke=INK, sw=SWP))
    return out


def cloud(cx, cy, w, fill=WHITE, sw=SWP):
    s = w / 100
    parts = [(ellipse(cx, cy + 8 * s, 50 * s, 18 * s), fill), (circle(cx - 22 * s, cy + 2 * s, 20 * s), fill),
             (circle(cx + 6 * s, cy - 8 * s, 26 * s), fill), (circle(cx + 30 * s, cy + 4 * s, 17 * s), fill)]
    return union(parts, sw / 2)


def tape(cx, cy, c, rot=-6):
    return P(rotate(rrect(cx - 34, cy - 11, 68, 22, 3), rot, (cx, cy)), fill=c, stroke=INK, sw=3, op=0.92)


def frame(s, c1, c2, tape_c, vertical=True):
    g = s.lin("bg", 0, Y0, 0, Y1, [(0, c1), (1, c2)])
    return [P(rrect(6, 10, 288, 384, 24), fill=INK, op=0.12),
            P(rrect(4, 4, 292, 388, 24), fill=WHITE, stroke=INK, sw=SWP),
            P(rrect(X0, Y0, X1 - X0, Y1 - Y0, R), fill=g)], [P(rrect(X0, Y0, X1 - X0, Y1 - Y0, R), stroke=INK, sw=3.5, op=0.35), tape(150, 10, tape_c)]


def sunburst(cx, cy, r, n=12, c=GOLD, rl=0.45, sw=SWP):
    o = []
    for i in range(n):
        a = math.radians(i * 360 / n)
        p0 = (cx + (r + 12) * math.cos(a), cy + (r + 12) * math.sin(a))
        p1 = (cx + (r + 12 + r * rl) * math.cos(a), cy + (r + 12 + r * rl) * math.sin(a))
        o.append(line(p0, p1, stroke=GOLD_D, sw=sw + 1))
    o.append(P(circle(cx, cy, r), fill=c, stroke=INK, sw=sw))
    o.append(P(ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.3, r * 0.18, -30), fill=WHITE, op=0.6))
    return o


def p_mountains(s):
    o = sunburst(196, 118, 34, 10)
    o.append(cloud(82, 100, 70))
    o.append(P(spline([(12, 330), (100, 150), (190, 330)], closed=False).__class__ and poly([(X0, 320), (104, 150), (196, 320)]), fill=LAV, stroke=INK, sw=SWP))
    o.append(P(poly([(104, 150), (128, 190), (114, 184), (104, 198), (92, 186), (80, 192)]), fill=WHITE, stroke=INK, sw=4))
    o.append(P(poly([(120, 330), (206, 176), (X1, 300), (X1, 330)]), fill=TEAL, stroke=INK, sw=SWP))
    o.append(P(poly([(206, 176), (228, 214), (214, 208), (204, 220), (194, 208), (184, 214)]), fill=WHITE, stroke=INK, sw=4))
    o += ground([(X0, 300), (90, 288), (170, 304), (240, 290), (X1, 298)], LEAF)
    for x, y in ((60, 330), (140, 348), (220, 336), (250, 360)):
        o.append(curve([(x - 6, y), (x, y - 8), (x + 6, y)], stroke=LEAF_D, sw=4))
    return o


def p_sun(s):
    o = []
    o += sunburst(150, 150, 58, 14, rl=0.35)
    o.append(curve([(128, 156), (136, 164), (144, 156)], sw=4.5))
    o.append(curve([(156, 156), (164, 164), (172, 156)], sw=4.5))
    o.append(P(ellipse(118, 170, 10, 6), fill=BLUSH, op=0.6))
    o.append(P(ellipse(182, 170, 10, 6), fill=BLUSH, op=0.6))
    o.append(curve([(142, 178), (150, 184), (158, 178)], sw=4.5))
    o.append(cloud(70, 250, 90))
    o.append(cloud(226, 236, 74))
    o += ground([(X0, 320), (100, 300), (200, 316), (X1, 304)], "#F9D7A8")
    return o


def p_plant(s):
    o = []
    o.append(P(circle(150, 170, 100), fill=WHITE, op=0.45))
    # stems
    o.append(curve([(150, 270), (148, 220), (150, 150), (150, 100)], stroke=LEAF_D, sw=8))
    leaves = [((150, 210), -50, 56), ((150, 180), 230, 58), ((150, 140), -60, 46), ((150, 120), 240, 44), ((150, 100), -90, 30)]
    for (x, y), ang, L in leaves:
        a = math.radians(ang)
        tip = (x + L * math.cos(a), y + L * math.sin(a))
        nrm = (-math.sin(a) * L * 0.38, math.cos(a) * L * 0.38)
        mid = lerp((x, y), tip, 0.5)
        leaf = spline([(x, y), (mid[0] + nrm[0], mid[1] + nrm[1]), tip, (mid[0] - nrm[0], mid[1] - nrm[1])], t=1.0)
        o.append(P(leaf, fill=LEAF, stroke=INK, sw=4.5))
        o.append(curve([(x, y), lerp((x, y), tip, 0.75)], stroke=LEAF_D, sw=3))
    pot = poly([(98, 262), (202, 262), (190, 346), (110, 346)])
    o.append(P(pot, fill=PEACH, stroke=INK, sw=SWP))
    o.append(P(rrect(90, 252, 120, 26, 8), fill=PEACH_D, stroke=INK, sw=SWP))
    o.append(P(heart(150, 308, 14), fill=WHITE, op=0.85))
    o += dots_([(60, 80, GOLD), (240, 100, PINK), (236, 220, GOLD_L)])
    o.append(P(ellipse(150, 350, 76, 8), fill=INK, op=0.1))
    return o


def dots_(l):
    return [sparkle(x, y, 12, fill=c, stroke=INK, sw=2.5) for x, y, c in l]


def p_coffee(s):
    o = []
    o.append(P(ellipse(150, 300, 100, 22), fill=WHITE, stroke=INK, sw=SWP))
    o.append(P(ellipse(150, 296, 64, 10), fill=GREY))
    o.append(P(ellipse(214, 232, 26, 24), stroke=INK, sw=SWP * 3.4))
    o.append(P(ellipse(214, 232, 26, 24), stroke=PINK, sw=SWP * 1.4))
    cup = spline([(84, 190), (216, 190), (206, 262), (176, 296), (124, 296), (94, 262)], t=0.7)
    o.append(P(cup, fill=PINK, stroke=INK, sw=SWP))
    o.append(P(ellipse(150, 190, 66, 14), fill="#9C6B4E", stroke=INK, sw=SWP))
    o.append(P(heart(150, 190, 14), fill="#E8CDB4"))
    o.append(P(ellipse(120, 232, 8, 20, 10), fill=WHITE, op=0.5))
    for x, ph in ((124, 0), (150, 1), (176, 0)):
        o.append(curve([(x, 166), (x - 10, 146), (x + 6, 126), (x - 4, 104)] if ph == 0 else [(x, 164), (x + 8, 140), (x - 6, 118), (x + 4, 92)], stroke=INK, sw=5, op=0.45))
    o.append(P(heart(204, 86, 14), fill=PINK_L, stroke=INK, sw=3.5))
    o.append(P(heart(96, 70, 10), fill=PINK_L, stroke=INK, sw=3))
    return o


def p_night(s):
    o = []
    moon = spline([(176, 60), (224, 84), (240, 132), (222, 182), (176, 204), (204, 164), (210, 122), (198, 86)], t=0.9)
    o.append(P(circle(190, 130, 86), fill=WHITE, op=0.12))
    o.append(P(moon, fill=GOLD_L, stroke=INK, sw=SWP))
    for x, y, r in ((70, 70, 13), (110, 150, 9), (60, 210, 10), (250, 232, 8), (140, 60, 6)):
        o.append(sparkle(x, y, r, fill=GOLD_L, stroke=INK, sw=2.5))
    for x, y in ((96, 104), (164, 230), (230, 46), (40, 140), (260, 180)):
        o.append(P(circle(x, y, 3), fill=WHITE))
    o += ground([(X0, 296), (80, 270), (150, 290), (210, 262), (X1, 284)], "#7E86C4")
    o += ground([(X0, 330), (110, 316), (200, 334), (X1, 322)], "#6A70AE")
    return o


def p_stretch(s):
    o = [P(circle(150, 196, 110), fill=WHITE, op=0.4)]
    arms = [((118, 300), (60, 110), 19), ((282, 300), (340, 110), 19)]
    b = bunny(eyes="closed", mouth="o", arms=arms, paws=[], ears=(-12, 16))
    b.insert(0, "")
    o.append(place(b, 150, 346, 0.58))
    for x, y, a in ((54, 70, -1), (246, 70, 1)):
        o.append(curve([(x, y + 20), (x - a * 10, y)], sw=4.5, op=0.5))
        o.append(curve([(x + a * 14, y + 10), (x + a * 8, y - 8)], sw=4.5, op=0.5))
    o.append(P(ellipse(150, 350, 90, 9), fill=INK, op=0.1))
    o += dots_([(48, 190, GOLD), (252, 190, GOLD)])
    return o


def p_water(s):
    o = [P(circle(150, 200, 104), fill=WHITE, op=0.4)]
    glass = poly([(92, 104), (208, 104), (194, 314), (106, 314)])
    water = poly([(98, 170), (202, 170), (194, 314), (106, 314)])
    o.append(P(water, fill="#9FD3F7"))
    o.append(P(ellipse(150, 170, 52, 8), fill="#C4E5FB"))
    for x, y, r in ((130, 250, 7), (166, 220, 5), (150, 282, 5), (176, 268, 4)):
        o.append(P(circle(x, y, r), fill=WHITE, op=0.75))
    o.append(P(glass, fill=WHITE, fop=0.25, stroke=INK, sw=SWP))
    o.append(P(rrect(110, 120, 10, 170, 5), fill=WHITE, op=0.6))
    # straw & lemon
    o.append(P(poly([(172, 180), (198, 64), (222, 64), (222, 74), (206, 74), (182, 182)]), fill=PINK, stroke=INK, sw=4))
    o.append(P(circle(94, 110, 26), fill=GOLD, stroke=INK, sw=4.5))
    o.append(P(circle(94, 110, 18), fill=GOLD_L))
    for a in range(0, 360, 60):
        o.append(line((94, 110), (94 + 16 * math.cos(math.radians(a)), 110 + 16 * math.sin(math.radians(a))), stroke=GOLD, sw=3))
    for x, y in ((240, 150), (236, 230), (56, 230)):
        o.append(P(spline([(x, y - 14), (x + 9, y + 2), (x, y + 10), (x - 9, y + 2)], t=1), fill=BLUE, stroke=INK, sw=3.5))
    o.append(P(ellipse(150, 320, 70, 8), fill=INK, op=0.1))
    return o


def p_clock(s):
    o = [P(circle(150, 196, 110), fill=WHITE, op=0.35)]
    for sg in (-1, 1):
        o.append(line((150 + sg * 60, 276), (150 + sg * 80, 306), sw=9))
        o.append(P(ellipse(150 + sg * 62, 108, 34, 24, sg * 35), fill=GOLD, stroke=INK, sw=SWP))
    o.append(P(rrect(140, 92, 20, 20, 6), fill=GOLD_D, stroke=INK, sw=4))
    o.append(P(circle(150, 196, 86), fill=PINK, stroke=INK, sw=SWP))
    o.append(P(circle(150, 196, 70), fill=WHITE, stroke=INK, sw=4))
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 56 if i % 3 else 50
        o.append(line((150 + r0 * math.cos(a), 196 + r0 * math.sin(a)), (150 + 62 * math.cos(a), 196 + 62 * math.sin(a)), sw=4 if i % 3 == 0 else 3))
    o.append(line((150, 196), (150, 150), sw=6))
    o.append(line((150, 196), (182, 210), sw=6))
    o.append(P(circle(150, 196, 7), fill=INK))
    o.append(P(ellipse(112, 150, 14, 8, -40), fill=WHITE, op=0.7))
    o.append(P(ellipse(150, 326, 80, 8), fill=INK, op=0.1))
    return o


def p_rocket(s):
    o = []
    for x, y, r in ((60, 70, 10), (240, 110, 12), (80, 200, 7), (236, 220, 8)):
        o.append(sparkle(x, y, r, fill=GOLD_L, stroke=INK, sw=2.5))
    # flame
    fl = spline([(150, 330), (130, 290), (140, 262), (160, 262), (170, 290)], t=1)
    o.append(P(spline([(150, 350), (118, 290), (132, 252), (168, 252), (182, 290)], t=1), fill=CARROT, stroke=INK, sw=4.5))
    o.append(P(fl, fill=GOLD))
    # fins
    for sg in (-1, 1):
        o.append(P(spline([(150 + sg * 30, 200), (150 + sg * 58, 236), (150 + sg * 56, 270), (150 + sg * 26, 250)], t=0.6), fill=PINK, stroke=INK, sw=SWP))
    body = spline([(150, 60), (186, 120), (190, 200), (178, 258), (122, 258), (110, 200), (114, 120)], t=0.9)
    o.append(P(body, fill=WHITE, stroke=INK, sw=SWP))
    o.append(P(spline([(150, 60), (176, 92), (150, 100), (124, 92)], t=0.8), fill=PINK, stroke=INK, sw=4.5))
    o.append(P(circle(150, 160, 24), fill=BLUE, stroke=INK, sw=SWP))
    o.append(P(ellipse(143, 153, 8, 5, -30), fill=WHITE, op=0.8))
    o.append(P(rrect(132, 250, 36, 16, 6), fill=GREY_D, stroke=INK, sw=4))
    o.append(cloud(84, 320, 90))
    o.append(cloud(214, 330, 100))
    return o


def p_rainbow(s):
    o = []
    cols = [PINK, "#FFB88C", GOLD, LEAF, BLUE, LAV]
    cx, cy = 150, 270
    for i, c in enumerate(cols):
        r = 112 - i * 16
        o.append(P("M%sA%s %s 0 0 1 %s" % (pt((cx - r, cy)), f(r), f(r), pt((cx + r, cy))), stroke=INK, sw=16 + 5))
    for i, c in enumerate(cols):
        r = 112 - i * 16
        o.append(P("M%sA%s %s 0 0 1 %s" % (pt((cx - r, cy)), f(r), f(r), pt((cx + r, cy))), stroke=c, sw=14, cap="butt"))
    o.append(cloud(68, 268, 84))
    o.append(cloud(232, 268, 84))
    o += dots_([(60, 80, GOLD), (240, 70, PINK)])
    o += ground([(X0, 330), (150, 320), (X1, 330)], LEAF)
    return o


def p_balloon(s):
    o = []
    o.append(cloud(70, 90, 70))
    o.append(cloud(230, 290, 80))
    # balloon envelope with stripes
    env = spline([(150, 56), (214, 86), (226, 150), (196, 214), (170, 240), (130, 240), (104, 214), (74, 150), (86, 86)], t=0.95)
    o.append(P(env, fill=PINK, stroke=INK, sw=SWP))
    o.append(P(spline([(150, 58), (180, 100), (186, 160), (168, 238), (132, 238), (114, 160), (120, 100)], t=0.95), fill=GOLD_L, stroke=INK, sw=4))
    o.append(P(spline([(150, 60), (160, 110), (160, 170), (152, 238), (148, 238), (140, 170), (140, 110)], t=0.95), fill=TEAL, stroke=INK, sw=4))
    o.append(P(env, stroke=INK, sw=SWP))
    o.append(P(ellipse(104, 120, 10, 22, 20), fill=WHITE, op=0.5))
    o.append(line((134, 242), (136, 278), sw=3.5))
    o.append(line((166, 242), (164, 278), sw=3.5))
    o.append(P(rrect(130, 274, 40, 32, 6), fill=BROWN, stroke=INK, sw=SWP))
    o.append(line((132, 288), (168, 288), stroke=BROWN_D, sw=3))
    o += dots_([(246, 120, GOLD), (56, 250, GOLD_L)])
    return o


def p_sail(s):
    o = sunburst(220, 84, 26, 10)
    o.append(cloud(74, 96, 64))
    # boat
    o.append(P(poly([(150, 110), (150, 250), (226, 250)]), fill=WHITE, stroke=INK, sw=SWP))
    o.append(P(poly([(140, 132), (140, 250), (86, 250)]), fill=PINK_L, stroke=INK, sw=SWP))
    o.append(line((146, 100), (146, 262), sw=6))
    o.append(P(spline([(70, 260), (230, 260), (210, 292), (90, 292)], t=0.3), fill=CARROT, stroke=INK, sw=SWP))
    o.append(P(spline([(70, 260), (230, 260), (210, 292), (90, 292)], t=0.3), stroke=INK, sw=SWP))
    for y, c in ((286, BLUE), (318, BLUE_D)):
        n = 7
        st = (X1 - X0) / n
        pts = [(X0, y)]
        for i in range(n):
            pts.append((X0 + st * (i + 0.5), y - 9)); pts.append((X0 + st * (i + 1), y))
        o += ground(pts, c)
    return o


def p_bulb(s):
    o = []
    for i in range(9):
        a = math.radians(180 + i * 22.5)
        o.append(line((150 + 84 * math.cos(a), 150 + 84 * math.sin(a)), (150 + 108 * math.cos(a), 150 + 108 * math.sin(a)), stroke=GOLD_D, sw=7))
    o.append(P(circle(150, 150, 70), fill=WHITE, op=0.5))
    bulb = spline([(150, 86), (202, 108), (212, 156), (190, 200), (178, 236), (122, 236), (110, 200), (88, 156), (98, 108)], t=0.95)
    o.append(P(bulb, fill=GOLD_L, stroke=INK, sw=SWP))
    o.append(curve([(134, 234), (130, 180), (150, 166), (170, 180), (166, 234)], stroke=GOLD_D, sw=4))
    o.append(P(ellipse(124, 128, 10, 20, 30), fill=WHITE, op=0.8))
    for y in (240, 258):
        o.append(P(rrect(122, y, 56, 16, 7), fill=GREY_D, stroke=INK, sw=4.5))
    o.append(P(rrect(136, 276, 28, 14, 6), fill=INK))
    o += dots_([(60, 230, PINK), (240, 230, TEAL_L)])
    o.append(P(ellipse(150, 330, 60, 7), fill=INK, op=0.1))
    return o


def p_apple(s):
    o = [P(circle(150, 200, 104), fill=WHITE, op=0.4)]
    ap = spline([(150, 130), (196, 112), (232, 150), (226, 220), (190, 284), (150, 276), (110, 284), (74, 220), (68, 150), (104, 112)], t=0.95)
    o.append(P(ap, fill="#FF8A8A", stroke=INK, sw=SWP))
    o.append(P(ellipse(106, 168, 14, 26, 20), fill=WHITE, op=0.55))
    o.append(curve([(150, 132), (154, 110), (164, 86)], stroke=BROWN_D, sw=8))
    leaf = spline([(160, 104), (190, 78), (222, 86), (196, 110)], t=1)
    o.append(P(leaf, fill=LEAF, stroke=INK, sw=4.5))
    o.append(curve([(164, 102), (196, 90), (216, 88)], stroke=LEAF_D, sw=3))
    o.append(P(ellipse(150, 300, 80, 8), fill=INK, op=0.1))
    o += dots_([(62, 80, GOLD), (244, 260, GOLD_L)])
    return o


def p_tulips(s):
    o = []
    for x0, x1, c, h in ((150, 150, PINK, 100), (150, 106, GOLD, 128), (150, 196, LAV, 122)):
        o.append(curve([(x0, 250), ((x0 + x1) / 2, 190), (x1, h + 30)], stroke=LEAF_D, sw=7))
    for x, y, ang in ((126, 210, -40), (178, 206, 40)):
        a = math.radians(ang - 90)
        tip = (x + 46 * math.cos(a), y + 46 * math.sin(a))
        mid = lerp((x, y), tip, 0.5)
        n = (-math.sin(a) * 14, math.cos(a) * 14)
        o.append(P(spline([(x, y), (mid[0] + n[0], mid[1] + n[1]), tip, (mid[0] - n[0], mid[1] - n[1])]), fill=LEAF, stroke=INK, sw=4.5))
    for x, y, c in ((150, 100, PINK), (106, 128, GOLD), (196, 122, LAV)):
        tul = spline([(x - 22, y - 18), (x - 10, y - 4), (x, y - 22), (x + 10, y - 4), (x + 22, y - 18), (x + 20, y + 14), (x, y + 28), (x - 20, y + 14)], t=0.7)
        o.append(P(tul, fill=c, stroke=INK, sw=4.5))
        o.append(P(ellipse(x - 8, y + 6, 4, 9, 10), fill=WHITE, op=0.6))
    vase = spline([(110, 240), (190, 240), (204, 290), (184, 340), (116, 340), (96, 290)], t=0.8)
    o.append(P(vase, fill=BLUE, stroke=INK, sw=SWP))
    o.append(P(rrect(112, 232, 76, 16, 6), fill=BLUE_D, stroke=INK, sw=4.5))
    for x in (122, 150, 178):
        o.append(P(circle(x, 292, 6), fill=WHITE, op=0.8))
    o.append(P(ellipse(150, 346, 80, 8), fill=INK, op=0.1))
    return o


def p_trophy(s):
    o = []
    for x, y, c, a in ((60, 80, PINK, 20), (236, 70, TEAL, -30), (70, 240, LAV, 50), (240, 230, CARROT, 10), (110, 50, BLUE, -10), (196, 40, GOLD_D, 40)):
        o.append(P(rotate(rrect(x - 8, y - 4, 16, 8, 3), a, (x, y)), fill=c))
    for sg in (-1, 1):
        o.append(P(ellipse(150 + sg * 62, 140, 24, 30), stroke=INK, sw=SWP * 3.6))
        o.append(P(ellipse(150 + sg * 62, 140, 24, 30), stroke=GOLD, sw=SWP * 1.6))
    cup = spline([(90, 96), (210, 96), (204, 160), (176, 200), (124, 200), (96, 160)], t=0.7)
    o.append(P(cup, fill=GOLD, stroke=INK, sw=SWP))
    o.append(P(ellipse(118, 130, 9, 22, 10), fill=WHITE, op=0.55))
    o.append(P(star5(150, 144, 24, 0.5, round_=0.6), fill=WHITE, stroke=INK, sw=4))
    o.append(P(rrect(138, 198, 24, 40, 6), fill=GOLD_D, stroke=INK, sw=SWP))
    o.append(P(rrect(104, 236, 92, 24, 8), fill=GOLD, stroke=INK, sw=SWP))
    o.append(P(rrect(92, 258, 116, 30, 10), fill=PINK, stroke=INK, sw=SWP))
    o.append(P(ellipse(150, 298, 84, 8), fill=INK, op=0.1))
    o += dots_([(246, 160, GOLD_L), (54, 160, GOLD_L)])
    return o


def p_plane(s):
    o = []
    o.append(cloud(76, 280, 90))
    o.append(cloud(214, 256, 70))
    # dashed loop trail
    trail = spline([(40, 330), (90, 250), (70, 190), (110, 170), (124, 210), (92, 220), (110, 150), (160, 140)], closed=False)
    for i, sgm in enumerate(trail):
        for j in range(6):
            if (i * 6 + j) % 2 == 0:
                pass
    pts = sample(trail, 40)
    dash = []
    acc = 0
    on = True
    seg = [pts[0]]
    for a, b in zip(pts, pts[1:]):
        acc += dist(a, b)
        seg.append(b)
        if acc > 12:
            if on:
                dash.append("M" + "L".join(pt(p) for p in seg))
            seg = [b]; acc = 0; on = not on
    o.append(P("".join(dash), stroke=INK, sw=4.5, op=0.5))
    # plane
    pl = [(160, 140), (250, 90), (206, 176)]
    o.append(P(poly([(160, 140), (250, 90), (190, 152)]), fill=WHITE, stroke=INK, sw=SWP))
    o.append(P(poly([(190, 152), (250, 90), (206, 178)]), fill=BLUE_L, stroke=INK, sw=SWP))
    o.append(P(poly([(190, 152), (250, 90), (188, 172)]), fill=BLUE, stroke=INK, sw=4.5))
    o += dots_([(240, 220, GOLD), (60, 90, PINK)])
    return o


def p_headphones(s):
    o = [P(circle(150, 200, 100), fill=WHITE, op=0.35)]
    band = "M%sC%s %s %s" % (pt((78, 212)), pt((70, 100)), pt((230, 100)), pt((222, 212)))
    o.append(P(band, stroke=INK, sw=26))
    o.append(P(band, stroke=LAV, sw=16))
    for sg in (-1, 1):
        x = 150 + sg * 74
        o.append(P(rrect(x - 26, 188, 52, 76, 22), fill=PINK, stroke=INK, sw=SWP))
        o.append(P(rrect(x - 14 - sg * 10, 198, 24, 56, 10), fill=PINK_D if sg < 0 else PINK_L))
    # notes
    for x, y, sc in ((150, 150, 1.0), (104, 70, 0.7), (210, 62, 0.8)):
        o.append(P(ellipse(x - 8 * sc, y + 30 * sc, 12 * sc, 9 * sc, -20), fill=TEAL, stroke=INK, sw=4))
        o.append(line((x + 3 * sc, y + 28 * sc), (x + 3 * sc, y - 10 * sc), sw=4.5))
        o.append(P("M%sQ%s %s" % (pt((x + 3 * sc, y - 10 * sc)), pt((x + 22 * sc, y - 4 * sc)), pt((x + 20 * sc, y + 12 * sc))), stroke=INK, sw=4.5))
    o.append(P(ellipse(150, 286, 86, 8), fill=INK, op=0.1))
    return o


POSTERS = [
    (p_mountains, "#CFE2FF", "#FFE3CF", PINK_L, "mountains at sunrise"),
    (p_sun, "#FFF1C4", "#FFDFA8", TEAL_L, "smiling sun over clouds"),
    (p_plant, "#E8F6EF", "#CBEBDB", GOLD_L, "potted sprout"),
    (p_coffee, "#FFEDE2", "#FFD9C6", LAV_L, "cup of cocoa with hearts"),
    (p_night, "#9AA4DE", "#C8B9EE", GOLD_L, "moon and stars (rest your eyes)"),
    (p_stretch, "#FCE8EE", "#F8D2DE", TEAL_L, "bunny stretching arms up"),
    (p_water, "#E3F1FF", "#C9E3FB", PINK_L, "glass of water with lemon"),
    (p_clock, "#FFF0F2", "#FCDCE2", BLUE_L, "alarm clock"),
    (p_rocket, "#E2DAFA", "#C9D8FB", GOLD_L, "rocket lifting off"),
    (p_rainbow, "#E4F1FF", "#FDF0F6", GOLD_L, "rainbow between clouds"),
    (p_balloon, "#DDF3F0", "#CBE6FF", PINK_L, "hot-air balloon"),
    (p_sail, "#FFF1DC", "#DDEBFF", LAV_L, "sailboat on waves"),
    (p_bulb, "#FFF8D9", "#FFEDB3", BLUE_L, "glowing light bulb (idea)"),
    (p_apple, "#EAF7E4", "#D4EEC9", PINK_L, "apple snack"),
    (p_tulips, "#FDEBF2", "#F6D8E8", GOLD_L, "tulips in a vase"),
    (p_trophy, "#FFF3D1", "#FFE2A6", TEAL_L, "trophy with confetti"),
    (p_plane, "#E6F0FF", "#F1EAFD", PINK_L, "paper plane looping"),
    (p_headphones, "#EEE6FB", "#DCD0F6", TEAL_L, "headphones and notes"),
]


def build():
    for i, (fn, c1, c2, tc, desc) in enumerate(POSTERS, 1):
        s = SVG(300, 400)
        back, over = frame(s, c1, c2, tc)
        for it in back + fn(s) + over:
            s.add(it)
        s.save("room/poster_%d.svg" % i)


if __name__ == "__main__":
    build()
