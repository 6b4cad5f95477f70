"""The perfect attendance plaque in its four finishes (store/plaque/), 256 x 256 like the store's items.
A board with a calendar emblem and laurels, and a blank plate low on it: the app writes the milestone there
(assets/layout/perfect_attendance.json places the text on the plate)."""
from store_lib import *

# finish: board, board edge, inner panel, plate rim, grain or shine
FINISHES = {
    "wood": ("#C99A7A", "#8A5E44", "#E3C2A0", "#A9795A"),
    "bronze": ("#D99358", "#94582E", "#F2C294", "#B8713E"),
    "silver": ("#C5CED9", "#7C8796", "#EDF1F5", "#9AA6B5"),
    "gold": ("#FFCF5C", "#C98A1E", "#FFEBB0", "#E8A830"),
}


def plaque(finish):
    board, edge, panel, rim = FINISHES[finish]
    o = [shadow(128, 242, 92, 9)]
    o.append(P(rrect(28, 18, 200, 220, 30), fill=board, stroke=INK, sw=SW))
    o.append(P(rrect(44, 34, 168, 188, 20), fill=panel, stroke=edge, sw=4))
    if finish == "wood":
        # grain along the frame
        for y in (26, 230):
            o.append(curve([(50, y), (90, y - 2), (130, y + 1), (170, y - 1), (206, y)], stroke=edge, sw=2.5, op=0.55))
        for x in (36, 220):
            o.append(curve([(x, 60), (x - 1, 110), (x + 1, 160), (x, 200)], stroke=edge, sw=2.5, op=0.55))
    else:
        # a polished metal catches the light along its top
        o.append(P(rrect(54, 40, 148, 16, 8), fill=WHITE, op=0.45))
        o.append(P(ellipse(70, 70, 10, 26, 25), fill=WHITE, op=0.35))
    # screws
    for x, y in ((44, 34), (212, 34), (44, 222), (212, 222)):
        o.append(P(circle(x, y, 7), fill=rim, stroke=INK, sw=3))
        o.append(line((x - 3.5, y - 3.5), (x + 3.5, y + 3.5), stroke=INK, sw=2))
    # laurels on both sides of the emblem
    for sx in (-1, 1):
        for i, (dx, dy, rot) in enumerate(((50, 122, 70), (58, 98, 50), (62, 74, 25))):
            o += leaf(128 + sx * dx, dy, 30, 13, sx * rot, "#8FD19E" if finish == "wood" else light(rim, 0.1), sw=3,
                      vein=False)
    # calendar emblem with its tick
    o.append(P(rrect(92, 58, 72, 68, 10), fill=WHITE, stroke=INK, sw=SW))
    o.append(P(rrect(92, 58, 72, 22, 10), fill=PINK, stroke=INK, sw=SW))
    o.append(P(rrect(92, 72, 72, 8, 0), fill=PINK))
    o.append(line((92, 80), (164, 80), sw=SW))
    for x in (110, 146):
        o.append(P(rrect(x - 4, 50, 8, 18, 4), fill=GREY, stroke=INK, sw=4))
    o.append(P("M%sL%sL%s" % (pt((108, 100)), pt((122, 113)), pt((148, 88))), stroke=INK, sw=14))
    o.append(P("M%sL%sL%s" % (pt((108, 100)), pt((122, 113)), pt((148, 88))), stroke=TEAL, sw=7))
    # the plate for the milestone
    o.append(P(rrect(62, 156, 132, 52, 14), fill=rim, stroke=INK, sw=SW))
    o.append(P(rrect(70, 162, 116, 40, 10), fill="#FFFDF7"))
    return o


def build():
    for finish in FINISHES:
        save_item("plaque/" + finish, plaque(finish))


if __name__ == "__main__":
    build()
