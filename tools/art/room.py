"""Wallpaper, splash, panel and buttons."""
from lib import *
import bunny as B
from minibun import ear_pair, face, BSW

FLOOR_Y = 900


def wallpaper():
    s = SVG(750, 1334)
    wall = s.lin("wall", 0, 0, 0, FLOOR_Y, [(0, "#FEF8F0"), (1, "#FCEDE4")])
    floor = s.lin("floor", 0, FLOOR_Y, 0, 1334, [(0, "#F1D3BD"), (1, "#F7E1CF")])
    glow = s.rad("glow", 375, 520, 420, [(0, WHITE, 0.55), (1, WHITE, 0)])
    o = [P(rrect(0, 0, 750, 1334, 0), fill=wall), P(circle(375, 520, 420), fill=glow)]
    # subtle pattern: staggered tiny hearts and dots
    for row in range(12):
        y = 60 + row * 70
        for col in range(6):
            x = 62 + col * 125 + (62 if row % 2 else 0)
            if x > 740 or y > FLOOR_Y - 60:
                continue
            if (row + col) % 2 == 0:
                o.append(P(heart(x, y, 11), fill="#F7DCDD", op=0.85))
            else:
                o.append(P(circle(x, y, 5), fill="#E3EEE9"))
    # chair rail + wainscot
    o.append(P(rrect(0, 700, 750, FLOOR_Y - 700, 0), fill="#EAF4F0"))
    for x in range(0, 760, 50):
        o.append(line((x + 25, 720), (x + 25, FLOOR_Y - 10), stroke="#DCEBE5", sw=4, cap="butt"))
    o.append(P(rrect(0, 690, 750, 18, 0), fill=WHITE))
    o.append(P(rrect(0, 706, 750, 4, 0), fill="#E7DCDD"))
    # baseboard
    o.append(P(rrect(0, FLOOR_Y - 22, 750, 26, 0), fill=WHITE))
    o.append(P(rrect(0, FLOOR_Y + 2, 750, 6, 0), fill="#E2CDBF"))
    # floor boards
    o.append(P(rrect(0, FLOOR_Y + 4, 750, 1334 - FLOOR_Y - 4, 0), fill=floor))
    y = FLOOR_Y + 4
    h = 64
    r = 0
    while y < 1334:
        o.append(line((0, y), (750, y), stroke="#EAC9B1", sw=2.5, cap="butt"))
        off = (r * 211) % 420
        for x in range(off - 420, 760, 420):
            if x > 0:
                o.append(line((x, y), (x, min(y + h, 1334)), stroke="#EAC9B1", sw=2.5, cap="butt"))
        y += h
        h += 8
        r += 1
    # soft shadow under the baseboard and a calm rug
    o.append(P(rrect(0, FLOOR_Y + 8, 750, 16, 0), fill="#D9B89F", op=0.25))
    o.append(P(ellipse(375, 1150, 300, 86), fill="#E5D0C4", op=0.5))
    o.append(P(ellipse(375, 1142, 290, 80), fill="#EFF6F3"))
    o.append(P(ellipse(375, 1142, 250, 62), stroke="#DCEDE6", sw=8))
    for it in o:
        s.add(it)
    s.save("room/wallpaper_default.svg")


def splash():
    s = SVG(750, 1334)
    bg = s.lin("bg", 0, 0, 0, 1334, [(0, "#FCE1E4"), (0.55, "#F3E6FA"), (1, "#DDEBFF")])
    halo = s.rad("halo", 375, 560, 330, [(0, WHITE, 0.9), (0.7, WHITE, 0.35), (1, WHITE, 0)])
    o = [P(rrect(0, 0, 750, 1334, 0), fill=bg)]
    for x, y, r, a in ((90, 180, 120, 0.25), (680, 330, 150, 0.2), (620, 1000, 110, 0.22), (110, 900, 90, 0.2), (380, 80, 70, 0.18)):
        o.append(P(circle(x, y, r), fill=WHITE, op=a))
    o.append(P(circle(375, 560, 330), fill=halo))
    # bunny head logo, drawn in bunny space and enlarged
    k = 1.55
    g = []
    g += ear_pair(-8, 10)
    head = spline(B.HEAD)
    g.append(P(head, fill=WHITE, stroke=INK, sw=BSW))
    g.append(P(ellipse(200, 250, 150, 90), fill="#F6F1F6", op=0.0))
    g += face("happy", "open", True)
    logo = group(g, transform="translate(375 560) scale(%s) translate(-200 -216)" % f2(k))
    o.append(P(ellipse(375, 740, 170, 22), fill=INK, op=0.08))
    o.append(logo)
    for x, y, r, c in ((150, 380, 28, GOLD), (610, 300, 22, PINK), (640, 640, 30, GOLD), (120, 690, 18, PINK), (560, 160, 14, GOLD_L), (200, 200, 12, WHITE)):
        o.append(sparkle(x, y, r, fill=c, stroke=INK, sw=4))
    for x, y, r in ((250, 140, 6), (520, 420, 5), (95, 520, 6), (690, 520, 5), (300, 760, 5), (460, 780, 6)):
        o.append(P(circle(x, y, r), fill=WHITE, op=0.9))
    # clouds along the bottom (below the title area)
    for cx, cy, w in ((120, 1250, 260), (400, 1290, 320), (660, 1240, 260)):
        sc = w / 100
        o.append(union([(ellipse(cx, cy + 8 * sc, 50 * sc, 18 * sc), WHITE), (circle(cx - 22 * sc, cy + 2 * sc, 20 * sc), WHITE),
                        (circle(cx + 6 * sc, cy - 8 * sc, 26 * sc), WHITE), (circle(cx + 30 * sc, cy + 4 * sc, 17 * sc), WHITE)], 0.01, ink=WHITE))
    o.append(P(rrect(0, 1290, 750, 44, 0), fill=WHITE))
    for it in o:
        s.add(it)
    s.save("room/splash.svg")


def panel():
    s = SVG(600, 400)
    s.add(P(rrect(14, 22, 572, 370, 36), fill=INK, op=0.06))
    s.add(P(rrect(10, 16, 580, 372, 38), fill=INK, op=0.06))
    s.add(P(rrect(10, 8, 580, 372, 36), fill=WHITE))
    s.add(P(rrect(12, 10, 576, 368, 34), stroke="#F1E6EA", sw=3))
    s.save("room/panel.svg")


def button(name, c, cd, hl_op=0.4):
    s = SVG(300, 100)
    s.add(P(rrect(4, 6, 292, 90, 45), fill=cd, stroke=INK, sw=5))
    s.add(P(rrect(8, 9, 284, 74, 37), fill=c))
    s.add(P(rrect(34, 18, 110, 10, 5), fill=WHITE, op=hl_op))
    s.save("room/" + name)


def build():
    wallpaper()
    splash()
    panel()
    button("button.svg", TEAL, TEAL_D)
    button("button_secondary.svg", GREY, GREY_D, 0.7)


if __name__ == "__main__":
    build()
