"""Icons of the announcement page's follow buttons and of the flashcards' cheer (128 x 128), in the
interface icons' style (ui.py). Each names what a channel is for (a bird that chirps, a camera, a
screen that plays, a chat, a film, friends, a ghost), never a network's own mark."""
from lib import *
from ui import S, save, shine
from ui_music import bird


def chirp():
    o = bird(56, 70, 1.25)
    for k in (0, 1):  # a song rising from the beak
        o.append(curve([(104 + k * 8, 44 - k * 6), (110 + k * 8, 54), (104 + k * 8, 64 + k * 6)], stroke=TEAL_D, sw=4.5))
    return o


def camera():
    o = [P(rrect(40, 22, 30, 16, 6), fill=LAV_D, stroke=INK, sw=S)]
    o.append(P(rrect(10, 32, 108, 80, 20), fill=PINK_L, stroke=INK, sw=S))
    o.append(P(circle(64, 72, 28), fill=WHITE, stroke=INK, sw=S))
    o.append(P(circle(64, 72, 16), fill=LAV, stroke=INK, sw=4.5))
    o.append(P(circle(58, 66, 5), fill=WHITE, op=0.8))
    o.append(P(circle(98, 48, 6), fill=GOLD, stroke=INK, sw=3.5))
    o.append(P(rrect(20, 42, 24, 5, 2.5), fill=WHITE, op=0.6))
    return o


def screen():
    o = [line((44, 110), (84, 110), sw=S + 2), line((64, 96), (64, 110), sw=S)]
    o.append(P(rrect(8, 20, 112, 78, 16), fill=PINK, stroke=INK, sw=S))
    o.append(P(rrect(18, 30, 92, 58, 10), fill=WHITE, stroke=INK, sw=4))
    o.append(P(spline([(54, 44), (80, 59), (54, 74)], t=0.15), fill=PINK_D, stroke=INK, sw=4.5))
    return o


def chat():
    o = [P(spline([(18, 22), (110, 22), (114, 80), (62, 86), (40, 110), (42, 84), (14, 78)], t=0.35), fill=LAV, stroke=INK, sw=S)]
    for x in (40, 64, 88):
        o.append(P(circle(x, 54, 7), fill=WHITE, stroke=INK, sw=3.5))
    o.append(P(rrect(28, 30, 30, 5, 2.5), fill=WHITE, op=0.6))
    return o


def clapper():
    o = [P(rrect(14, 50, 100, 64, 10), fill=INK)]
    o.append(P(rrect(20, 58, 88, 50, 6), fill=LAV_L))
    o.append(P(rrect(14, 50, 100, 64, 10), stroke=INK, sw=S))
    arm = rotate(rrect(12, 26, 102, 20, 5), -14, (14, 46))
    o.append(P(arm, fill=WHITE, stroke=INK, sw=S))
    for i in range(4):
        x = 26 + i * 24
        o.append(P(rotate(poly([(x, 28), (x + 12, 28), (x + 4, 44), (x - 8, 44)]), -14, (14, 46)), fill=INK))
    o.append(P(spline([(52, 70), (76, 83), (52, 96)], t=0.15), fill=PINK, stroke=INK, sw=4))
    return o


def friends():
    o = []
    for cx, cy, c, k in ((84, 52, TEAL, 0.9), (46, 58, PINK, 1.0)):
        body = spline([(cx - 30 * k, cy + 56 * k), (cx - 28 * k, cy + 30 * k), (cx, cy + 22 * k), (cx + 28 * k, cy + 30 * k), (cx + 30 * k, cy + 56 * k)], t=0.6)
        o.append(P(body, fill=c, stroke=INK, sw=S))
        o.append(P(circle(cx, cy, 18 * k), fill=WHITE, stroke=INK, sw=S))
    return o


def ghost():
    o = [P(spline([(64, 12), (100, 30), (104, 70), (108, 112), (92, 104), (78, 116), (64, 104), (50, 116), (36, 104), (20, 112), (24, 70), (28, 30)], t=0.55),
           fill=WHITE, stroke=INK, sw=S)]
    for x in (50, 78):
        o.append(P(ellipse(x, 54, 6, 8), fill=EYE))
        o.append(P(circle(x + 2, 51, 2), fill=WHITE))
    o.append(P(ellipse(64, 74, 7, 5), fill=PINK_D, stroke=INK, sw=3))
    for x in (40, 88):
        o.append(P(ellipse(x, 68, 7, 4), fill=BLUSH, op=0.7))
    o.append(shine(40, 30, 8, 4, -30))
    return o


def party():
    """a party popper bursting with confetti: a finished quiz"""
    o = [P(poly([(8, 120), (34, 46), (82, 94)]), fill=GOLD, stroke=INK, sw=S)]
    for a, b in (((26, 72), (56, 102)), ((18, 96), (38, 114))):
        o.append(line(a, b, stroke=PINK, sw=9))
    o.append(P(ellipse(58, 70, 34, 12, 45), fill=GOLD_D, stroke=INK, sw=S))
    for x, y, r, c in ((72, 18, 10, PINK), (110, 34, 9, TEAL), (104, 70, 10, GOLD), (42, 18, 7, BLUE), (114, 100, 8, LAV)):
        o.append(P(rotate(rrect(x - r, y - r / 2, 2 * r, r, r / 3), x + y, (x, y)), fill=c, stroke=INK, sw=4))
    for pts, c in (([(66, 50), (76, 34), (94, 32)], TEAL), ([(78, 62), (94, 56), (100, 42)], PINK)):
        o.append(curve(pts, stroke=INK, sw=11))
        o.append(curve(pts, stroke=c, sw=5))
    o.append(sparkle(88, 92, 12, fill=GOLD_L, stroke=INK, sw=3.5))
    o.append(sparkle(20, 30, 11, fill=PINK_L, stroke=INK, sw=3.5))
    o.append(shine(30, 80, 4, 9, 20))
    return o


ICONS = {"social_chirp": chirp, "social_camera": camera, "social_screen": screen, "social_chat": chat,
         "social_film": clapper, "social_friends": friends, "social_ghost": ghost, "party": party}


def build():
    for name, fn in ICONS.items():
        save(name, fn())


if __name__ == "__main__":
    build()
