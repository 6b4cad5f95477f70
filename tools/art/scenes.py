"""Break bunnies, exercise frames and break-over pictures (300x300)."""
from lib import *
import bunny as B
from minibun import *


def backdrop(s, c1, c2, deco=None):
    g = s.rad("bg", 150, 130, 140, [(0, c1), (1, c2)])
    o = [P(circle(150, 150, 132), fill=g)]
    o.append(P(ellipse(150, 266, 92, 11), fill=INK, op=0.1))
    return o


def zzz(x, y, sz, sw=4.5, op=1):
    return P("M%sL%sL%sL%s" % (pt((x, y)), pt((x + sz, y)), pt((x, y + sz)), pt((x + sz, y + sz))), stroke=INK, sw=sw, op=op)


def dots(spots):
    o = []
    for x, y, r, c in spots:
        if r > 7:
            o.append(sparkle(x, y, r, fill=c, stroke=INK, sw=2.5))
        else:
            o.append(P(circle(x, y, r), fill=c))
    return o


def teacup(cx, cy, k=1.0):
    o = []
    o.append(P(ellipse(cx, cy + 40 * k, 70 * k, 14 * k), fill=PINK_L, stroke=INK, sw=BSW))  # saucer
    cup = spline([(cx - 56 * k, cy - 26 * k), (cx + 56 * k, cy - 26 * k), (cx + 48 * k, cy + 16 * k), (cx + 24 * k, cy + 38 * k), (cx - 24 * k, cy + 38 * k), (cx - 48 * k, cy + 16 * k)], t=0.7)
    o.append(P(ellipse(cx + 58 * k, cy, 20 * k, 17 * k), stroke=INK, sw=BSW * 2.6))
    o.append(P(ellipse(cx + 58 * k, cy, 20 * k, 17 * k), stroke=WHITE, sw=BSW * 0.8))
    o.append(P(cup, fill=WHITE, stroke=INK, sw=BSW))
    o.append(P(ellipse(cx, cy - 26 * k, 56 * k, 12 * k), fill="#E3B98A", stroke=INK, sw=BSW * 0.8))
    o.append(P(heart(cx, cy + 8 * k, 13 * k), fill=PINK))
    return o


def steam(pts_list, sw=6, op=0.6):
    return [curve(p, stroke=INK, sw=sw, op=op) for p in pts_list]


def save(name, s, items):
    for it in items:
        s.add(it)
    s.save("room/" + name)


# --------------------------------------------------------------- break bunnies
def sleeping():
    s = SVG(300, 300)
    o = backdrop(s, "#F1ECFC", LAV_L)
    # moon & stars
    o.append(P(spline([(70, 50), (92, 64), (96, 92), (80, 112), (58, 114), (74, 96), (76, 70)], t=0.9), fill=GOLD_L, stroke=INK, sw=3.5))
    o += dots([(254, 150, 10, GOLD_L), (262, 110, 3, WHITE), (40, 150, 3, WHITE), (120, 44, 3.5, WHITE)])
    o.append(P(rrect(30, 206, 118, 52, 24), fill=BLUE_L, stroke=INK, sw=4.5))
    o.append(curve([(46, 220), (88, 214), (132, 220)], stroke=WHITE, sw=4, op=0.8))
    b = []
    body = spline([(150, 320), (230, 282), (320, 280), (380, 310), (396, 372), (364, 424), (230, 434), (110, 432), (80, 400)])
    b.append(P(circle(398, 360, 24), fill=WHITE, stroke=INK, sw=BSW))
    b.append(P(body, fill=WHITE, stroke=INK, sw=BSW))
    blk = spline([(196, 318), (280, 290), (370, 300), (398, 352), (380, 424), (210, 436), (180, 380)], t=0.8)
    b.append(P(blk, fill=PINK_L, stroke=INK, sw=BSW))
    for x, y in ((250, 352), (310, 330), (330, 392), (262, 410), (360, 356)):
        b.append(P(circle(x, y, 9), fill=WHITE))
    b.append(curve([(214, 320), (290, 296), (366, 308)], stroke=WHITE, sw=6, op=0.8))
    for ang, pv, dx, dy in ((84, (150, 165), 40, 112), (74, (150, 165), 16, 96)):
        e = move(rotate(spline(B.L_EAR), ang, pv), dx, dy)
        ei = move(rotate(spline(B.L_EAR_IN), ang, pv), dx, dy)
        b.append(P(e, fill=WHITE, stroke=INK, sw=BSW))
        b.append(P(ei, fill=EAR_IN))
    head = move(scale(spline(B.HEAD), 0.9, 0.86, c=(200, 216)), -50, 124)
    b.append(P(head, fill=WHITE, stroke=INK, sw=BSW))
    b += face("sleep", "small", True, cx=150, cy=348, k=0.9)
    b.append(P(ellipse(112, 428, 30, 14, 5), fill=WHITE, stroke=INK, sw=BSW * 0.85))
    b.append(P(ellipse(190, 430, 30, 14, -5), fill=WHITE, stroke=INK, sw=BSW * 0.85))
    o.append(place(b, 150, 266, 0.5))
    o.append(zzz(172, 110, 16, 4.5))
    o.append(zzz(196, 80, 22, 5))
    o.append(zzz(228, 46, 28, 5.5))
    return s, o


def tea():
    s = SVG(300, 300)
    o = backdrop(s, "#FFF3E6", "#FFE1CC")
    o += dots([(52, 70, 12, GOLD), (250, 60, 9, PINK), (262, 170, 4, WHITE), (40, 190, 4, WHITE)])
    mid = teacup(222, 366, 1.05)
    b = bunny(eyes="closed", mouth="w", arms=[((262, 318), (222, 350), 17), ((140, 318), (170, 352), 17)],
              paws=[(166, 360, 20, 16, -20), (290, 362, 18, 15, 25)], mid=mid)
    o.append(place(b, 150, 266, 0.52))
    o.append(P(heart(246, 110, 11), fill=PINK, stroke=INK, sw=3))
    o.append(P(heart(264, 84, 7), fill=PINK_L, stroke=INK, sw=2.5))
    return s, o


def jack(frame):
    s = SVG(300, 300)
    g = s.rad("bg", 150, 130, 140, [(0, "#F2FBF7"), (1, MINT)])
    o = [P(circle(150, 150, 132), fill=g)]
    if frame == 0:
        o.append(P(ellipse(150, 266, 80, 10), fill=INK, op=0.1))
        arms = [((118, 318), (80, 382), 19), ((282, 318), (320, 382), 19)]
        legs = [((168, 384), (162, 418), 24), ((232, 384), (238, 418), 24)]
        feet = [(150, 424, 40, 16, -4), (250, 424, 40, 16, 4)]
        b = bunny(pose="stand", arms=arms, legs=legs, feet=feet, eyes="open", mouth="w")
        o.append(place(b, 150, 262, 0.52))
        o += dots([(44, 120, 5, WHITE), (258, 120, 5, WHITE)])
    else:
        o.append(P(ellipse(150, 266, 64, 8), fill=INK, op=0.08))
        arms = [((116, 306), (40, 196), 19), ((284, 306), (360, 196), 19)]
        legs = [((168, 384), (118, 418), 24), ((232, 384), (282, 418), 24)]
        feet = [(104, 424, 40, 16, -14), (296, 424, 40, 16, 14)]
        b = bunny(pose="stand", arms=arms, legs=legs, feet=feet, eyes="happy", mouth="open", ears=(-14, 17))
        o.append(place(b, 150, 250, 0.52))
        for x, y, a in ((44, 150, 200), (256, 150, -20)):
            pass
        o.append(curve([(56, 74), (46, 60)], sw=4.5, op=0.5))
        o.append(curve([(72, 66), (68, 50)], sw=4.5, op=0.5))
        o.append(curve([(244, 74), (254, 60)], sw=4.5, op=0.5))
        o.append(curve([(228, 66), (232, 50)], sw=4.5, op=0.5))
        o += dots([(34, 210, 10, GOLD), (268, 206, 10, GOLD)])
    return s, o


def reading():
    s = SVG(300, 300)
    o = backdrop(s, "#EEF5FF", SKY)
    o += dots([(50, 78, 11, GOLD), (254, 64, 8, PINK), (262, 176, 4, WHITE), (36, 184, 4, WHITE)])
    mid = []
    # open book seen from behind: two covers in a shallow V
    lc = poly([(200, 330), (118, 318), (110, 398), (200, 412)])
    rc = poly([(200, 330), (282, 318), (290, 398), (200, 412)])
    mid.append(P(spline([(112, 314), (200, 322), (288, 314), (286, 322), (200, 332), (114, 322)], t=0.4), fill="#FFFDF7", stroke=INK, sw=7))
    mid.append(P(lc, fill=BLUE, stroke=INK, sw=BSW))
    mid.append(P(rc, fill=BLUE, stroke=INK, sw=BSW))
    mid.append(line((200, 330), (200, 412), sw=8))
    mid.append(P(star5(245, 364, 20, 0.5, round_=0.6), fill=GOLD, stroke=INK, sw=5))
    mid.append(P(rrect(130, 352, 44, 8, 4), fill=WHITE, op=0.7))
    mid.append(P(rrect(130, 368, 30, 8, 4), fill=WHITE, op=0.7))
    b = bunny(eyes="open", mouth="small", look=(0, 4), arms=[((120, 322), (110, 352), 17), ((280, 322), (290, 352), 17)],
              paws=[(112, 360, 18, 16, 10), (288, 360, 18, 16, -10)], mid=mid)
    o.append(place(b, 150, 266, 0.52))
    return s, o


def meditate():
    s = SVG(300, 300)
    o = backdrop(s, "#FBF0FA", "#F3DDF0")
    o.append(P(circle(150, 140, 96), stroke=WHITE, sw=10, op=0.7))
    o.append(P(circle(150, 140, 112), stroke=WHITE, sw=4, op=0.5))
    # cushion
    o.append(P(ellipse(150, 258, 96, 20), fill=LAV, stroke=INK, sw=4.5))
    o.append(P(ellipse(150, 250, 84, 12), fill=LAV_L))
    arms = [((118, 322), (74, 382), 17), ((282, 322), (326, 382), 17)]
    feet = [(176, 418, 50, 18, -10), (226, 420, 50, 18, 10)]
    b = bunny(eyes="closed", mouth="w", arms=arms, feet=feet, paws=[(70, 390, 20, 15, 20), (330, 390, 20, 15, -20)])
    o.append(place(b, 150, 248, 0.5))
    o += dots([(40, 100, 11, GOLD), (262, 92, 11, GOLD_L), (52, 200, 7, PINK), (252, 200, 7, PINK)])
    return s, o


# --------------------------------------------------------------- break over
def over_book():
    s = SVG(300, 300)
    o = backdrop(s, "#FFF6E8", "#FFE9C2")
    o += dots([(46, 76, 12, GOLD), (256, 60, 10, PINK), (264, 168, 8, GOLD), (36, 178, 4, WHITE)])
    mid = [P(rrect(140, 322, 124, 96, 12), fill=TEAL, stroke=INK, sw=BSW),
           P(rrect(150, 322, 16, 96, 4), fill=TEAL_D),
           line((156, 322), (156, 418), sw=BSW * 0.8),
           P(heart(212, 366, 20), fill=PINK, stroke=INK, sw=5),
           P(rrect(256, 330, 14, 80, 4), fill="#FFFDF7", stroke=INK, sw=5)]
    b = bunny(eyes="happy", mouth="open", arms=[((130, 322), (146, 362), 17), ((270, 322), (266, 366), 17)],
              paws=[(146, 366, 18, 16, 20), (268, 372, 18, 16, -20)], mid=mid)
    o.append(place(b, 150, 266, 0.52))
    return s, o


def pencil_items(a, b, w):
    """pencil from tail a to tip b, width w"""
    ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
    L = dist(a, b)
    o = []
    body = poly([(0, -w / 2), (L - w * 1.6, -w / 2), (L - w * 1.6, w / 2), (0, w / 2)])
    o.append(P(rrect(-w * 0.7, -w / 2, w * 1.2, w, w * 0.4), fill=PINK, stroke=INK, sw=BSW * 0.9))
    o.append(P(body, fill=GOLD, stroke=INK, sw=BSW * 0.9))
    o.append(P(poly([(0, -w / 6), (L - w * 1.6, -w / 6), (L - w * 1.6, w / 6), (0, w / 6)]), fill=GOLD_D, op=0.5))
    o.append(P(rrect(-4, -w / 2, 18, w, 2), fill=GREY_D, stroke=INK, sw=BSW * 0.8))
    o.append(P(poly([(L - w * 1.6, -w / 2), (L, 0), (L - w * 1.6, w / 2)]), fill="#FBE3C8", stroke=INK, sw=BSW * 0.9))
    o.append(P(poly([(L - w * 0.55, -w * 0.17), (L, 0), (L - w * 0.55, w * 0.17)]), fill=INK, stroke=INK, sw=3))
    return [group(o, transform="translate(%s %s) rotate(%s)" % (f(a[0]), f(a[1]), f(ang)))]


def over_pencil():
    s = SVG(300, 300)
    o = backdrop(s, "#F0FAF5", "#D5F0E3")
    o += dots([(40, 90, 11, GOLD), (270, 230, 8, PINK), (36, 200, 4, WHITE), (150, 34, 4, WHITE)])
    mid = pencil_items((430, 440), (392, 40), 34)
    b = bunny(eyes="wink", mouth="open", arms=[((284, 318), (400, 258), 17), ((118, 322), (128, 350), 17)],
              paws=[(404, 262, 20, 17, -10), (130, 352, 18, 15, 15)], mid=mid, ears=(-8, 12))
    o.append(place(b, 124, 268, 0.5))
    o.append(sparkle(248, 44, 12, fill=GOLD_L, stroke=INK, sw=2.5))
    return s, o


def over_wave():
    s = SVG(300, 300)
    o = backdrop(s, "#FFF0F4", PINKBG)
    o += dots([(44, 84, 12, GOLD), (48, 196, 7, PINK), (262, 200, 4, WHITE)])
    arm = [((284, 316), (338, 226), 19)]
    b = bunny(eyes="happy", mouth="open", arms=arm, paws=[(126, 340, 19, 15, 18)])
    extra = [P(circle(342, 220, 23), fill=WHITE, stroke=INK, sw=BSW)]
    for dx, dy, r in ((-9, -4, 4), (0, -10, 4.5), (9, -4, 4), (0, 6, 7)):
        extra.append(P(circle(342 + dx, 222 + dy, r), fill=PINK_L))
    b += extra
    b += [curve([(378, 196), (392, 218), (388, 244)], sw=7, op=0.5), curve([(300, 174), (322, 168), (346, 172)], sw=7, op=0.5)]
    o.append(place(b, 144, 266, 0.52))
    return s, o


def over_jump():
    s = SVG(300, 300)
    o = backdrop(s, "#FFF8E6", GOLD_L)
    o[1] = P(ellipse(150, 268, 56, 8), fill=INK, op=0.09)
    arms = [((116, 300), (50, 196), 19), ((284, 300), (350, 196), 19)]
    legs = [((172, 384), (158, 410), 24), ((228, 384), (242, 410), 24)]
    feet = [(150, 416, 38, 16, 20), (250, 416, 38, 16, -20)]
    b = bunny(pose="stand", arms=arms, legs=legs, feet=feet, eyes="happy", mouth="open", ears=(-16, 18))
    o.append(place(b, 150, 236, 0.52))
    for x in (120, 150, 180):
        o.append(line((x, 248), (x, 258 if x != 150 else 262), sw=4, op=0.4))
    o += dots([(40, 70, 13, GOLD), (262, 70, 13, GOLD), (32, 160, 8, PINK), (270, 160, 8, PINK), (150, 26, 4, WHITE)])
    o.append(P(star5(56, 232, 12, 0.5, round_=0.5), fill=GOLD, stroke=INK, sw=3))
    o.append(P(star5(246, 232, 12, 0.5, round_=0.5, rot=15), fill=GOLD, stroke=INK, sw=3))
    return s, o


def over_coffee():
    s = SVG(300, 300)
    o = backdrop(s, "#F3EFFF", LAV_L)
    o += dots([(44, 80, 12, GOLD), (258, 182, 8, PINK), (40, 196, 4, WHITE)])
    mug = []
    cx, cy = 200, 360
    mug.append(P(ellipse(cx + 62, cy, 24, 22), stroke=INK, sw=BSW * 2.6))
    mug.append(P(ellipse(cx + 62, cy, 24, 22), stroke=TEAL, sw=BSW * 0.8))
    body = rrect(cx - 54, cy - 52, 108, 110, 22)
    mug.append(P(body, fill=TEAL, stroke=INK, sw=BSW))
    mug.append(P(ellipse(cx, cy - 50, 52, 11), fill="#9C6B4E", stroke=INK, sw=BSW * 0.8))
    mug.append(P(ellipse(cx - 12, cy - 52, 18, 4), fill="#C99A7A"))
    mug.append(P(heart(cx, cy + 10, 20), fill=WHITE, op=0.9))
    b = bunny(eyes="open", mouth="w", arms=[((130, 322), (150, 360), 17), ((270, 322), (250, 360), 17)],
              paws=[(148, 368, 18, 16, 20), (252, 372, 18, 16, -20)], mid=mug)
    o.append(place(b, 150, 266, 0.52))
    o.append(sparkle(248, 128, 9, fill=PINK, stroke=INK, sw=2.5))
    o.append(sparkle(262, 60, 12, fill=GOLD_L, stroke=INK, sw=2.5))
    return s, o


def build():
    for name, fn in (("breakbun_1.svg", sleeping), ("breakbun_2.svg", tea), ("breakbun_3.svg", lambda: jack(0)),
                     ("breakbun_4.svg", lambda: jack(1)), ("breakbun_5.svg", reading), ("breakbun_6.svg", meditate),
                     ("exercise_a.svg", lambda: jack(0)), ("exercise_b.svg", lambda: jack(1)),
                     ("breakover_0.svg", over_book), ("breakover_1.svg", over_pencil), ("breakover_2.svg", over_wave),
                     ("breakover_3.svg", over_jump), ("breakover_4.svg", over_coffee)):
        s, o = fn()
        save(name, s, o)


if __name__ == "__main__":
    build()
