"""The store screen's own icons (128 x 128): one per tab, the friends page and the trophy lock, and the
hand that shows where to drag a carrot, in the interface icons' style (ui.py): the dark outline, two
pastel fills and a shine."""
from lib import *
from ui import S, save, shine
import minibun


def bunny_head():
    o = minibun.ear_pair() + [P(ellipse(200, 222, 128, 98), fill=WHITE, stroke=INK, sw=minibun.BSW)]
    o += minibun.face(k=1.0)
    return [minibun.place(o, 64, 159, 0.36)]


def wallpaper():
    o = [P(rrect(14, 16, 100, 96, 10), fill="#FFFDF7", stroke=INK, sw=S)]
    o.append(P(rrect(24, 26, 80, 76, 4), fill=SKY))
    o.append(P(circle(86, 46, 10), fill=GOLD))
    o.append(P(spline([(24, 102), (24, 80), (52, 56), (74, 78), (104, 66), (104, 102)], t=0.5), fill=TEAL))
    o.append(P(rrect(24, 26, 80, 76, 4), stroke=INK, sw=4))
    return o


def books():
    o = []
    for x, h, c, r in ((18, 84, PINK, 0), (44, 96, TEAL, 0), (70, 76, GOLD, 0)):
        o.append(P(rrect(x, 112 - h, 24, h, 5), fill=c, stroke=INK, sw=S))
        o.append(line((x + 5, 120 - h), (x + 19, 120 - h), stroke=WHITE, sw=4, op=0.7))
    o.append(P(rotate(rrect(92, 38, 24, 74, 5), 14, (104, 112)), fill=LAV, stroke=INK, sw=S))
    o.append(line((10, 114), (118, 114), sw=S))
    return o


def cupcake():
    o = [P(poly([(28, 66), (100, 66), (90, 114), (38, 114)]), fill=BLUE_L, stroke=INK, sw=S)]
    for x in (48, 64, 80):
        o.append(line((x, 72), (x - (64 - x) * 0.1, 108), stroke=BLUE_D, sw=4))
    o.append(P(spline([(22, 68), (30, 40), (64, 28), (98, 40), (106, 68)], t=0.7), fill=PINK_L, stroke=INK, sw=S))
    o.append(P(circle(64, 22, 10), fill="#E8404C", stroke=INK, sw=S))
    o.append(shine(44, 46, 9, 5))
    return o


def paw():
    o = [P(spline([(64, 62), (94, 80), (96, 106), (64, 112), (32, 106), (34, 80)], t=0.8), fill=PINK, stroke=INK, sw=S)]
    for x, y, r in ((26, 54, 12), (48, 30, 13), (80, 30, 13), (102, 54, 12)):
        o.append(P(ellipse(x, y, r, r * 1.2), fill=PINK_L, stroke=INK, sw=S))
    o.append(shine(52, 78, 9, 5))
    return o


def sparkles():
    return [sparkle(56, 64, 44, fill=GOLD, stroke=INK, sw=S), sparkle(100, 28, 18, fill=PINK_L, stroke=INK, sw=5),
            sparkle(102, 98, 14, fill=BLUE_L, stroke=INK, sw=5)]


def trophy():
    o = [P(rrect(36, 102, 56, 16, 5), fill=BROWN, stroke=INK, sw=S), P(rrect(54, 80, 20, 24, 4), fill=GOLD_D, stroke=INK, sw=S)]
    for sx in (-1, 1):
        o += band([(64 + sx * 30, 30), (64 + sx * 52, 34), (64 + sx * 46, 62), (64 + sx * 22, 70)], GOLD, 6, INK)
    o.append(P(spline([(28, 18), (100, 18), (94, 62), (64, 84), (34, 62)], t=0.5), fill=GOLD, stroke=INK, sw=S))
    o.append(P(star5(64, 46, 14, 0.5), fill=WHITE, stroke=INK, sw=3))
    o.append(shine(44, 34, 6, 12, 10))
    return o


def friends():
    """two buddy heads side by side with a heart between them"""
    o = []
    for cx, fur in ((38, WHITE), (90, PEACH)):
        bun = minibun.ear_pair() + [P(ellipse(200, 222, 128, 98), fill=fur, stroke=INK, sw=minibun.BSW)] + minibun.face(k=1.0)
        o.append(minibun.place(bun, cx, 147, 0.24))
    o.append(P(heart(64, 30, 14), fill=PINK, stroke=INK, sw=5))
    return o


def lock():
    o = [P(d(spline([(38, 62), (38, 22), (90, 22), (90, 62)], closed=False, t=0.8), closed=False), stroke=INK, sw=24),
         P(d(spline([(38, 62), (38, 22), (90, 22), (90, 62)], closed=False, t=0.8), closed=False), stroke=GREY_D, sw=12)]
    o.append(P(rrect(20, 56, 88, 62, 14), fill=GOLD, stroke=INK, sw=S))
    o.append(P(circle(64, 80, 9), fill=INK))
    o.append(P(rrect(60, 82, 8, 20, 4), fill=INK))
    o.append(shine(38, 70, 9, 5))
    return o


def drag_hand():
    """a white paw pointing up with one finger"""
    fist = [("cap", (54, 28), (54, 70), 11, WHITE), (rrect(40, 60, 62, 52, 22), WHITE), ("cap", (44, 92), (28, 74), 9, WHITE)]
    fist += [("cap", (x, 66), (x, 68), 9, WHITE) for x in (72, 88)]  # the knuckles of the folded fingers
    o = [union(fist, 3)]
    for x in (66, 82, 98):
        o.append(curve([(x - 1, 64), (x + 1, 72), (x - 1, 80)], stroke=INK, sw=3))
    o.append(P(rrect(44, 104, 50, 20, 7), fill=PINK, stroke=INK, sw=5))
    o.append(P(ellipse(54, 24, 5, 4), fill=PINK_L))
    for k in (0, 1):  # a tap's ripples round the fingertip
        o.append(curve([(72 + k * 10, 22 - k * 4), (68 + k * 8, 10 - k * 6), (56, 6 - k * 8)], stroke=TEAL_D, sw=4))
    return o


def build():
    for name, fn in (("tab_bunny", bunny_head), ("tab_wallpapers", wallpaper), ("tab_office", books), ("tab_food", cupcake),
                     ("tab_pets", paw), ("tab_limited", sparkles), ("tab_trophies", trophy), ("tab_friends", friends), ("lock", lock), ("drag_hand", drag_hand)):
        save(name, fn())


if __name__ == "__main__":
    build()
