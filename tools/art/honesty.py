"""Honesty mode's penalty wheel and its pointer, in the icons' style.

The wheel turns counter-clockwise; read from the pointer at the top, its sectors clockwise are
one coin lost (0 to 90 degrees of turn), an ad (90 to 180), two coins lost (180 to 270) and an ad (270 to 360).
"""
import math

from lib import *
from ui import coin

W = 400
C = W / 2
R = 186
S = 8  # outline at this size


def sector_path(a0, a1, r=R):
    """wedge from clock angle a0 to a1 (degrees clockwise from 12 o'clock)"""
    def at(a):
        t = math.radians(a)
        return (C + r * math.sin(t), C - r * math.cos(t))
    return "M%sL%sA%s %s 0 0 1 %sZ" % (pt((C, C)), pt(at(a0)), f(r), f(r), pt(at(a1)))


def at_clock(a, r):
    t = math.radians(a)
    return (C + r * math.sin(t), C - r * math.cos(t))


def minus(x, y, w=30):
    return [P(rrect(x - w / 2 - 3, y - 9, w + 6, 18, 9), fill=INK),
            P(rrect(x - w / 2, y - 6, w, 12, 6), fill=WHITE)]


def coins(n, x, y):
    o = minus(x - 38 if n == 1 else x - 52, y)
    if n == 1:
        o += [group(coin(), transform="translate(%s %s) scale(0.52)" % (f(x - 14), f(y - 33)))]
    else:
        o += [group(coin(), transform="translate(%s %s) scale(0.44)" % (f(x - 32), f(y - 40))),
              group(coin(), transform="translate(%s %s) scale(0.44)" % (f(x - 4), f(y - 22)))]
    return o


def ad(x, y):
    """a little screen with a play button: watch an ad"""
    return [P(rrect(x - 40, y - 30, 80, 58, 12), fill=WHITE, stroke=INK, sw=S * 0.75),
            P(rrect(x - 30, y - 21, 60, 40, 7), fill=BLUE_L),
            P(spline([(x - 9, y - 13), (x + 13, y - 1), (x - 9, y + 11)], t=0.15), fill=TEAL_D, stroke=TEAL_D, sw=5),
            P(rrect(x - 16, y + 30, 32, 8, 4), fill=INK)]


def wheel():
    # No drop shadow here: the picture turns, and a shadow must not (the layout draws it).
    o = [P(circle(C, C, R + 4), fill=INK)]
    for (a0, a1), fill in (((0, 90), GOLD_L), ((90, 180), LAV_L), ((180, 270), PINK_L), ((270, 360), TEAL_L)):
        o.append(P(sector_path(a0, a1), fill=fill))
    for a in (0, 90, 180, 270):
        o.append(line((C, C), at_clock(a, R), sw=S))
    o.append(P(circle(C, C, R), stroke=INK, sw=S))
    o.append(P("M%sA%s %s 0 0 1 %s" % (pt(at_clock(300, R - 16)), f(R - 16), f(R - 16), pt(at_clock(340, R - 16))),
               stroke=WHITE, sw=7, op=0.6))
    x, y = at_clock(45, R * 0.58)
    o += coins(1, x + 14, y)
    o += ad(*at_clock(135, R * 0.58))
    x, y = at_clock(225, R * 0.58)
    o += coins(2, x + 14, y)
    o += ad(*at_clock(315, R * 0.58))
    # hub
    o += [P(circle(C, C, 30), fill=PINK, stroke=INK, sw=S), P(circle(C - 8, C - 9, 7), fill=WHITE, op=0.6)]
    return o


def pointer():
    tip = spline([(40, 92), (10, 34), (40, 6), (70, 34)], t=0.8)
    return [P(move(tip, 0, 4), fill=INK, op=0.15),
            P(tip, fill=PINK_D, stroke=INK, sw=6),
            P(circle(40, 34, 10), fill=WHITE, stroke=INK, sw=5)]


if __name__ == "__main__":
    draw("ui/honesty_wheel", wheel(), W, W)
    draw("ui/wheel_pointer", pointer(), 80, 100)
