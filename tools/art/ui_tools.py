"""Icons of the study tools' screens (to-do list, flashcards), 128x128, in the style of ui.py.
Writes into this checkout's pictures: python3 tools/art/ui_tools.py"""
import os

import lib
from lib import *
from ui import S, round_button, shine

lib.OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pictures")


def save(name, items):
    draw("ui/" + name, items, 128, 128)


def add():
    o = round_button(TEAL, TEAL_D)
    o.append(line((64, 38), (64, 86), stroke=WHITE, sw=13))
    o.append(line((40, 62), (88, 62), stroke=WHITE, sw=13))
    return o


def edit():
    # a pencil lying from lower left to upper right
    g = [P(rrect(0, -11, 62, 22, 4), fill=GOLD, stroke=INK, sw=S),
         P(rrect(-14, -11, 18, 22, 6), fill=PINK, stroke=INK, sw=S),
         P(poly([(62, -11), (84, 0), (62, 11)]), fill="#FBE3C8", stroke=INK, sw=S),
         P(poly([(76, -4), (84, 0), (76, 4)]), fill=INK, stroke=INK, sw=2),
         line((6, -3), (54, -3), stroke=WHITE, sw=4, op=0.5)]
    return [group(g, transform="translate(30 98) rotate(-45)")]


def delete():
    # a rubbish bin with a lid
    o = [P(poly([(32, 44), (96, 44), (90, 112), (38, 112)]), fill=PINK_L, stroke=INK, sw=S),
         P(rrect(22, 30, 84, 14, 6), fill=PINK, stroke=INK, sw=S),
         P(rrect(52, 16, 24, 14, 5), fill=PINK, stroke=INK, sw=S)]
    for x in (52, 64, 76):
        o.append(line((x, 58), (x, 98), stroke=PINK_D, sw=6))
    o.append(shine(44, 56, 4, 9, -8, 0.6))
    return o


def grip():
    # two columns of dots: something to hold and drag
    o = []
    for x in (48, 80):
        for y in (34, 64, 94):
            o.append(P(circle(x, y, 10), fill=LAV_D, stroke=INK, sw=4.5))
    return o


def build():
    for name, fn in (("add", add), ("edit", edit), ("delete", delete), ("grip", grip)):
        save(name, fn())


if __name__ == "__main__":
    build()
