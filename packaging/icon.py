"""The app's icon: the splash bunny's happy face on a pastel tile, 128 x 128 (the size desktops
draw scalable app icons for). Writes assets/pictures/app/icon.svg; run with python3 from anywhere."""
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))

import lib
from lib import *
import bunny as B
from minibun import EAR_IN, face

lib.OUT = os.path.join(ROOT, "assets", "pictures")

SIDE = 128
K = 0.31           # bunny units to icon units
SW = 16            # outline in bunny units: about 5 icon units, bold enough for a 32 px icon
CENTRE = (64, 78)  # where the head's centre (200, 216) lands


def ears():
    out = []
    for outer, inner, turn, pivot in ((spline(B.L_EAR), spline(B.L_EAR_IN), -7, (150, 160)),
                                      (mirror(spline(B.L_EAR), 200), mirror(spline(B.L_EAR_IN), 200), 9, (250, 160))):
        out.append(P(rotate(outer, turn, pivot), fill=WHITE, stroke=INK, sw=SW))
        out.append(P(rotate(inner, turn, pivot), fill=EAR_IN))
    return out


def build():
    s = SVG(SIDE, SIDE)
    bg = s.lin("bg", 0, 4, 0, 124, [(0, "#FCE1E4"), (0.55, "#F3E6FA"), (1, "#DDEBFF")])
    glow = s.rad("glow", 64, 70, 58, [(0, WHITE, 0.9), (0.7, WHITE, 0.35), (1, WHITE, 0)])
    head_fill = s.rad("head", 170, 180, 190, [(0, WHITE), (0.62, WHITE), (1, "#EFEBEF")])
    # The tile, a soft drop shadow under it and a halo behind the head, as on the splash.
    s.add(P(rrect(6, 8, 116, 118, 28), fill=INK, op=0.12))
    s.add(P(rrect(4, 4, 120, 118, 28), fill=bg))
    s.add(P(circle(64, 70, 58), fill=glow))
    s.add(P(circle(24, 30, 16), fill=WHITE, op=0.3))
    s.add(P(circle(106, 96, 18), fill=WHITE, op=0.25))
    s.add(P(ellipse(64, 113, 34, 5), fill=INK, op=0.1))
    g = ears()
    g.append(P(spline(B.HEAD), fill=head_fill, stroke=INK, sw=SW))
    g += face("happy", "open", True, k=1.12)
    s.add(group(g, transform="translate(%s %s) scale(%s) translate(-200 -216)" % (f(CENTRE[0]), f(CENTRE[1]), f2(K))))
    s.add(sparkle(106, 30, 10, fill=GOLD, stroke=INK, sw=2.2))
    s.add(sparkle(20, 64, 6.5, fill=PINK, stroke=INK, sw=2))
    s.add(P(circle(110, 54, 2.2), fill=WHITE, op=0.9))
    s.save("app/icon.svg")


if __name__ == "__main__":
    build()
