"""Store pictures of balls, sticks, boards and games (256 x 256)."""
from store_lib import *

ITEMS, item = item_registry()


def ball(c, edge, r=92, cy=124):
    return [shadow(128, 232, 80, 10), S(circle(128, cy, r), c, stroke=edge)]


def on_circle(cx, cy, r, a):
    return (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))


@item
def basketball(s, ids):
    c, edge = "#F08A3C", "#8A3E12"
    o = ball(c, edge)
    o.append(line((128, 32), (128, 216), stroke=edge, sw=5))
    o.append(line((36, 124), (220, 124), stroke=edge, sw=5))
    for sx in (-1, 1):
        o.append(curve([(128 + sx * 56, 50), (128 + sx * 30, 124), (128 + sx * 56, 198)], stroke=edge, sw=5))
    o.append(P(circle(128, 124, 92), stroke=edge, sw=SW))
    o.append(shine(92, 78, 22, 12, -35, 0.35))
    return o


@item
def soccerball(s, ids):
    edge = "#5A5062"
    o = ball("#FFFFFF", edge)
    dark_ = "#3B3540"
    o.append(S(poly([on_circle(128, 124, 30, -90 + i * 72) for i in range(5)]), dark_, stroke=edge, sw=3))
    for i in range(5):
        v = -90 + i * 72
        a = v + 36
        # a patch cut by the ball's edge: two corners inside, an arc of the rim outside
        inner = [on_circle(128, 124, 70, a - 13), on_circle(128, 124, 70, a + 13)]
        rim = [on_circle(128, 124, 92, a + 24 - k * 12) for k in range(5)]
        o.append(S(poly(inner + rim), dark_, stroke=edge, sw=3))
        knee = on_circle(128, 124, 56, v)
        o.append(line(on_circle(128, 124, 30, v), knee, stroke=edge, sw=3))
        o.append(line(knee, on_circle(128, 124, 70, v + 23), stroke=edge, sw=3))
        o.append(line(knee, on_circle(128, 124, 70, v - 23), stroke=edge, sw=3))
    o.append(P(circle(128, 124, 92), stroke=edge, sw=SW))
    o.append(shine(96, 70, 14, 8, -35, 0.5))
    return o


@item
def baseball(s, ids):
    o = ball("#FFFFFF", "#B9B2BC")
    for sx in (-1, 1):
        pts = [(128 + sx * 60, 54), (128 + sx * 34, 124), (128 + sx * 60, 194)]
        o.append(curve(pts, stroke="#E8404C", sw=4))
        segs = spline(pts, closed=False)
        for k in range(9):
            t = k / 8 * len(segs)
            j = min(int(t), len(segs) - 1)
            x, y = bez(segs[j], t - j)
            o.append(line((x - sx * 9, y - 4), (x + sx * 3, y + 4), stroke="#E8404C", sw=3))
    o.append(shine(92, 78, 22, 12, -35, 0.45))
    return o


@item
def football(s, ids):
    c, edge = "#A8653A", "#5A2E12"
    g = [S(spline([(-104, 0), (0, -56), (104, 0), (0, 56)], t=0.95), c, stroke=edge)]
    for sx in (-1, 1):
        g.append(curve([(sx * 66, -34), (sx * 58, 0), (sx * 66, 34)], stroke="#FFFFFF", sw=8))
    g.append(line((-34, 0), (34, 0), stroke="#FFFFFF", sw=6))
    for x in range(-24, 30, 12):
        g.append(line((x, -9), (x, 9), stroke="#FFFFFF", sw=5))
    g.append(shine(-30, -30, 24, 8, 0, 0.3))
    return [shadow(128, 220, 90, 10), group(g, "translate(128 124) rotate(-28)")]


def stick_tape(x, y0, y1, c, w):
    return [S(rrect(x - w / 2, y0, w, y1 - y0, 3), c, sw=3)] + [line((x - w / 2, y), (x + w / 2, y + 6), stroke=dark(c, 0.3), sw=2) for y in range(int(y0) + 6, int(y1) - 4, 10)]


@item
def hockeystick(s, ids):
    g = [S(rrect(-9, -120, 18, 200, 5), "#E0A25A", stroke="#9C6A32")]
    g.append(S(spline([(-9, 70), (9, 70), (14, 104), (74, 110), (78, 126), (-6, 126), (-14, 100)], t=0.4), "#E0A25A", stroke="#9C6A32"))
    g += stick_tape(0, -120, -88, "#3B3540", 18)
    g.append(S(rrect(6, 106, 60, 18, 4), "#FFFFFF", stroke="#9C6A32", sw=3))
    o = [shadow(140, 236, 90, 8), group(g, "translate(104 114) rotate(-20)")]
    o.append(S(ellipse(196, 214, 30, 12), "#3B3540"))
    o.append(S(rrect(166, 200, 60, 14, 6), "#3B3540"))
    o.append(S(ellipse(196, 200, 30, 10), "#5A5062"))
    return o


@item
def lacrosse(s, ids):
    g = [S(rrect(-8, -20, 16, 150, 6), "#D7DCE3", stroke="#8C96A6")]
    g += stick_tape(0, 84, 130, "#4F86E8", 16)
    head = spline([(0, -20), (-34, -60), (-38, -118), (0, -136), (38, -118), (34, -60)], t=0.7)
    g.append(P(head, fill="#FFFFFF", op=0.6))
    for k in range(-3, 4):
        g.append(line((k * 10 - 10, -126 + abs(k) * 3), (k * 10 + 10, -40 - abs(k) * 5), stroke="#B9B2BC", sw=2))
        g.append(line((k * 10 + 10, -126 + abs(k) * 3), (k * 10 - 10, -40 - abs(k) * 5), stroke="#B9B2BC", sw=2))
    g.append(P(head, stroke="#E8404C", sw=8))
    o = [group(g, "translate(116 130) rotate(24)")]
    o.append(S(circle(196, 202, 22), "#FFD36E", stroke="#B8860B"))
    o.append(shine(189, 195, 6, 4, -30, 0.6))
    return o


@item
def iceskates(s, ids):
    o = [shadow(128, 238, 100, 8)]
    for dx, c in ((-26, "#E9E6EA"), (30, "#FFFFFF")):
        g = [S(rrect(-66, 98, 150, 8, 3), "#C9CED6", stroke="#8C96A6", sw=3)]  # blade
        g.append(S(spline([(-72, 98), (-50, 104), (84, 104), (74, 96)], closed=False, t=0.5), "#C9CED6", stroke="#8C96A6", sw=3))
        for x in (-40, 50):
            g.append(S(rrect(x - 5, 76, 10, 24, 3), "#C9CED6", stroke="#8C96A6", sw=3))
        boot = spline([(-56, 80), (-58, -40), (-14, -44), (-6, 10), (60, 34), (70, 80)], t=0.4)
        g.append(S(boot, c, stroke="#A9A2B4"))
        g.append(S(rrect(-62, -50, 52, 16, 6), "#F6A5C0", sw=3))
        for y in (-24, -4, 16):
            g.append(line((-44, y), (-16, y + 8), stroke="#9CC3F5", sw=3))
            g.append(line((-44, y + 8), (-16, y), stroke="#9CC3F5", sw=3))
        o.append(group(g, "translate(%s 120)" % f(128 + dx)))
    return o


@item
def skateboard(s, ids):
    c = "#F6A5C0"
    edge = dark(c, 0.42)
    o = [shadow(128, 212, 112, 10)]
    for x in (62, 194):  # trucks and wheels under the deck
        o.append(S(rrect(x - 24, 150, 48, 12, 4), "#C9CED6", stroke="#8C96A6", sw=3))
        for dx in (-22, 22):
            o.append(S(ellipse(x + dx, 172, 12, 16), "#7BC8A4", stroke=dark("#7BC8A4", 0.4), sw=4))
    deck = spline([(14, 124), (40, 108), (216, 108), (242, 124), (226, 148), (30, 148)], t=0.6)
    o.append(S(deck, c, stroke=edge))
    o.append(P(spline([(30, 124), (50, 114), (206, 114), (226, 124), (212, 140), (44, 140)], t=0.6), fill=light(c, 0.3)))
    o.append(S(star5(128, 127, 14, 0.45), "#FFD36E", stroke="#B8860B", sw=2))
    for x in (84, 172):
        o.append(S(heart(x, 128, 9), "#E8404C", sw=2))
    return o


@item
def snorkel(s, ids):
    o = [P(d(spline([(30, 120), (128, 110), (226, 120)], closed=False), closed=False), stroke="#3B3540", sw=12)]
    mask = spline([(54, 80), (128, 70), (202, 80), (206, 140), (166, 160), (140, 142), (116, 142), (90, 160), (50, 140)], t=0.6)
    o.append(S(mask, "#FF9F3A", stroke=dark("#FF9F3A", 0.4)))
    o.append(P(spline([(66, 88), (128, 80), (190, 88), (192, 134), (164, 148), (128, 130), (92, 148), (64, 134)], t=0.6), fill="#BFE6FF"))
    o.append(P(ellipse(96, 104, 22, 9, -10), fill=WHITE, op=0.6))
    tube_pts = [(210, 24), (212, 150), (196, 200), (160, 210)]
    dd = d(spline(tube_pts, closed=False), closed=False)
    o.append('<path d="%s" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"/>' % (dd, dark("#4FA3E8", 0.4)))
    o.append('<path d="%s" fill="none" stroke="#4FA3E8" stroke-width="16" stroke-linecap="round"/>' % dd)
    o.append(dashed([(210, 30), (211, 100)], "#FFFFFF", 16, 6, 10))
    o.append(S(rrect(146, 198, 26, 22, 6), "#3B3540", sw=3))
    return o


@item
def chess(s, ids):
    o = [shadow(128, 236, 116, 8)]
    top = [(40, 150), (216, 150), (244, 214), (12, 214)]
    o.append(S(poly(top), "#F2E6D2", stroke="#8A6A4A"))
    for r in range(3):
        for c in range(6):
            if (r + c) % 2:
                continue
            def at(u, v):
                lx = top[0][0] + (top[3][0] - top[0][0]) * v
                rx = top[1][0] + (top[2][0] - top[1][0]) * v
                return (lx + (rx - lx) * u, 150 + 64 * v)
            u0, u1, v0, v1 = c / 6, (c + 1) / 6, r / 3, (r + 1) / 3
            o.append(P(poly([at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)]), fill="#A8764A"))
    o.append(S(rrect(12, 212, 232, 14, 4), "#8A6A4A", stroke="#5A3A22", sw=3))
    # a black pawn and a white knight standing on the board
    o.append(S(ellipse(86, 176, 30, 9), "#3B3540", sw=4))
    o.append(S(poly([(68, 174), (104, 174), (94, 126), (78, 126)]), "#3B3540", sw=4))
    o.append(S(circle(86, 112, 18), "#3B3540", sw=4))
    o.append(shine(80, 106, 5, 4, -30, 0.5))
    knight = [(140, 176), (196, 176), (190, 150), (200, 110), (178, 60), (150, 52), (140, 70), (118, 96), (126, 110), (150, 104), (148, 126)]
    o.append(S(ellipse(168, 178, 34, 10), "#FFFFFF", stroke="#8C8592", sw=4))
    o.append(S(spline(knight, t=0.35), "#FFFFFF", stroke="#8C8592"))
    o.append(P(circle(162, 76, 4), fill=EYE))
    o.append(curve([(172, 58), (186, 72), (194, 100)], stroke="#C9C2CC", sw=4))
    return o


@item
def gamecontroller(s, ids):
    c = "#C9B8F0"
    edge = dark(c, 0.45)
    o = [shadow(128, 226, 100, 8)]
    o.append(S(spline([(60, 76), (196, 76), (236, 150), (222, 206), (186, 200), (160, 160), (96, 160), (70, 200), (34, 206), (20, 150)], t=0.6), c, stroke=edge))
    o.append(S(rrect(54, 108, 44, 14, 3), "#5A5062", sw=2))
    o.append(S(rrect(69, 93, 14, 44, 3), "#5A5062", sw=2))
    for (x, y), col in zip(((186, 96), (206, 116), (166, 116), (186, 136)), ("#FFD36E", "#E8404C", "#4F86E8", "#62B57A")):
        o.append(S(circle(x, y, 9), col, sw=3))
    for x in (110, 146):
        o.append(S(circle(x, 146, 13), "#5A5062", sw=3))
    o.append(S(rrect(116, 98, 24, 8, 4), "#FFFFFF", stroke=edge, sw=2))
    o.append(shine(70, 96, 14, 6, -20, 0.5))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
