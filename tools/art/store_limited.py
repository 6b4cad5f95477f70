"""Store pictures of the limited edition (mochlets, buddy bunnies, lights) and the trophies
(256 x 256)."""
import json
import os
import random
import re
from store_lib import *
from store_office import globe_dome
from plaque import plaque

ITEMS, item = item_registry()


def face(cx, cy, k=1.0, ink=EYE, sleepy=False):
    o = []
    for dx in (-22 * k, 22 * k):
        if sleepy:
            o.append(curve([(cx + dx - 8 * k, cy), (cx + dx, cy + 6 * k), (cx + dx + 8 * k, cy)], stroke=ink, sw=4 * k))
        else:
            o.append(P(ellipse(cx + dx, cy, 7 * k, 9 * k), fill=ink))
            o.append(P(circle(cx + dx - 2.5 * k, cy - 3.5 * k, 3 * k), fill=WHITE))
        o.append(P(ellipse(cx + dx * 1.6, cy + 14 * k, 9 * k, 5 * k), fill=BLUSH, op=0.7))
    o.append(curve([(cx - 7 * k, cy + 12 * k), (cx - 3.5 * k, cy + 16 * k), (cx, cy + 12 * k), (cx + 3.5 * k, cy + 16 * k), (cx + 7 * k, cy + 12 * k)], stroke=ink, sw=3.5 * k))
    return o


# ---------------------------------------------------------------- mochlets: round mochi friends, one per year
MOCHLETS = {
    "mochlet2020": ("#F9C9D6", "sakura", "2020"),
    "mochlet2021": ("#C6E6B4", "leaf", "2021"),
    "mochlet2022": ("#FFF4DC", "strawberry", "2022"),
    "mochlet2023": ("#D8C8F5", "star", "2023"),
}


def mochlet(c, topper, year):
    o = [shadow(128, 206, 92, 14)]
    o.append(S(spline([(30, 170), (44, 100), (128, 60), (212, 100), (226, 170), (196, 204), (60, 204)], t=0.8), c, stroke=dark(c, 0.35)))
    o.append(P(ellipse(96, 104, 30, 14, -20), fill=WHITE, op=0.6))
    o += face(128, 138, 1.3)
    if topper == "sakura":
        o += flower(128, 62, 26, "#FFFFFF", "#F6A5C0", 5, 0, sw=3)
    elif topper == "leaf":
        o += leaf(112, 60, 56, 24, -30, "#62B57A", sw=3)
        o += leaf(146, 58, 48, 20, 30, "#8FD19E", sw=3)
    elif topper == "strawberry":
        o.append(S(spline([(104, 44), (152, 44), (146, 80), (128, 96), (110, 80)], t=0.8), "#E84A5F"))
        o.append(S(poly([(108, 46), (128, 30), (148, 46), (128, 56)]), "#62B57A", sw=3))
        for x, y in ((118, 62), (138, 62), (128, 76)):
            o.append(P(circle(x, y, 2.5), fill="#FFE9A8"))
    else:
        o.append(S(star5(128, 52, 26, 0.48, 0, 0.3), "#FFD36E", sw=3))
    o.append(S(rrect(64, 210, 128, 36, 14), "#FFFFFF", stroke=dark(c, 0.35)))
    o += digits(year, 128, 228, 22, stroke=dark(c, 0.55), sw=5)
    return o


# ---------------------------------------------------------------- buddy bunnies
def buddy(fur, lop, extra=()):
    ink = "#F4EEF6" if fur == "#4E4953" else EYE
    o = buddy_body(fur, lop)
    o += face(128, 118, 1.15, ink)
    o.append(P(poly([(122, 128), (134, 128), (128, 134)]), fill="#E88AAA"))
    o += list(extra)
    return o


@item
def buddy1(s, ids):
    extra = [line((188, 190), (206, 90), stroke="#B9B2BC", sw=3), S(heart(208, 68, 30), "#E84A5F"), shine(198, 58, 6, 4, -30, 0.6)]
    return buddy("#FFF1DE", False, extra)


@item
def buddy2(s, ids):
    extra = [S(rotate(rrect(176, 96, 10, 100, 4), 20, (181, 146)), "#F6A5C0"), S(star5(202, 92, 22, 0.48), "#FFD36E", sw=3)]
    return buddy("#C9E8D8", True, extra)


@item
def plushie2019(s, ids):
    c = "#E8D5C4"
    o = buddy(c, False)
    o.append(dashed([(100, 176), (128, 168), (156, 176)], dark(c, 0.45), 3, 6, 5))
    o.append(dashed([(92, 36), (96, 80)], dark(c, 0.45), 3, 5, 4))
    o.append(P(circle(196, 186, 26), fill="#FFFFFF", stroke="#B9B2BC", sw=4))
    o += digits("2019", 196, 186, 14, stroke="#B8345A", sw=3.5)
    o.append(line((176, 172), (160, 160), stroke="#B9B2BC", sw=3))
    o.append(S(rrect(104, 150, 48, 14, 6), "#E84A5F", sw=3))
    return o


@item
def christmassnowglobe(s, ids):
    scene = [P(spline([(48, 170), (100, 150), (160, 152), (208, 170), (200, 200), (56, 200)], t=0.6), fill=WHITE),
             S(circle(128, 150, 26), "#FFFFFF", stroke="#B9B2BC"), S(circle(128, 108, 20), "#FFFFFF", stroke="#B9B2BC"),
             P(circle(121, 104, 3), fill=EYE), P(circle(135, 104, 3), fill=EYE), S(poly([(128, 110), (146, 114), (128, 116)]), "#FF9F3A", sw=2),
             S(rrect(110, 80, 36, 10, 3), "#3B3540", sw=3), S(rrect(116, 62, 24, 22, 3), "#3B3540", sw=3),
             line((108, 126), (148, 126), stroke="#E84A4A", sw=6)]
    o = globe_dome(s, ids, scene, "#C0343E")
    o += leaf(84, 214, 30, 14, -20, "#3E9A5A", sw=2)
    o += leaf(104, 216, 30, 14, 20, "#3E9A5A", sw=2)
    o.append(S(circle(94, 210, 6), "#E84A4A", sw=2))
    return o


@item
def fireflies(s, ids):
    o = [S(rrect(92, 20, 72, 22, 6), "#C99A6A")]
    o.append(P(spline([(72, 50), (184, 50), (196, 130), (184, 226), (72, 226), (60, 130)], t=0.4), fill="#2E3A5A", op=0.85))
    rnd = random.Random(5)
    for i in range(9):
        x, y = 84 + rnd.random() * 88, 76 + rnd.random() * 130
        o.append(P(circle(x, y, 16), fill="#FFF27A", op=0.25))
        o.append(P(circle(x, y, 6), fill="#FFF9B0"))
    o.append(P(spline([(72, 50), (184, 50), (196, 130), (184, 226), (72, 226), (60, 130)], t=0.4), stroke="#9CC3D6", sw=SW))
    o.append(S(rrect(80, 40, 96, 16, 6), "#B8844F"))
    o.append(P(ellipse(86, 110, 8, 30, 6), fill=WHITE, op=0.3))
    return o


def bulb_places(bulbs, wire_pts):
    """where the bulbs hang on a wire through wire_pts: evenly along it"""
    segs = spline(wire_pts, closed=False)
    places = []
    for i in range(bulbs):
        t = (i + 0.5) / bulbs * len(segs)
        k = min(int(t), len(segs) - 1)
        places.append(bez(segs[k], t - k))
    return places


def light_string(bulbs, wire_pts, bulb_fn):
    dd = d(spline(wire_pts, closed=False), closed=False)
    o = ['<path d="%s" fill="none" stroke="#3E6B4A" stroke-width="5" stroke-linecap="round"/>' % dd]
    for i, (x, y) in enumerate(bulb_places(bulbs, wire_pts)):
        o += bulb_fn(x, y, i)
    return o


# The strands of the two strings of lights: (bulbs, wire) each, and how far below its cap a bulb's glass
# is lit. The room's glows sit on these bulbs (room_effects.json "spots", written by build()).
HOLIDAY_STRANDS = [(5, [(8, 40), (70, 90), (128, 96), (186, 90), (248, 40)]), (4, [(20, 150), (80, 196), (176, 196), (236, 150)])]
HOLIDAY_GLASS = 28
STRING_STRANDS = [(10, [(28, 30), (100, 70), (160, 60), (236, 30)]), (10, [(28, 110), (110, 150), (170, 140), (236, 110)]),
                  (10, [(28, 190), (96, 222), (168, 220), (236, 190)])]
STRING_GLASS = 6


@item
def holidaylights(s, ids):
    cols = ["#E84A4A", "#4FB06A", "#4F86E8", "#FFD93B", "#F6A5C0"]
    def bulb(x, y, i):
        c = cols[i % len(cols)]
        return [S(rrect(x - 6, y - 4, 12, 12, 3), "#5A5062", sw=3), P(ellipse(x, y + 26, 22, 28), fill=c, op=0.25),
                S(spline([(x - 11, y + 10), (x + 11, y + 10), (x + 14, y + 30), (x, y + 46), (x - 14, y + 30)], t=0.8), c, sw=3),
                P(ellipse(x - 4, y + 22, 3, 7), fill=WHITE, op=0.6)]
    o = []
    for n, wire in HOLIDAY_STRANDS:
        o += light_string(n, wire, bulb)
    return o


@item
def stringlights(s, ids):
    def bulb(x, y, i):
        return [P(circle(x, y + 6, 14), fill="#FFE9A8", op=0.35), S(circle(x, y + 6, 7), "#FFF6D6", stroke="#E0B85A", sw=2.5)]
    o = [line((28, 230), (28, 24), stroke="#B8844F", sw=8)]
    for n, wire in STRING_STRANDS:
        o += light_string(n, wire, bulb)
    o.append(S(star5(236, 30, 14, 0.5), "#FFD36E", sw=3))
    return o


def room_spots(strands, glass, side=180):
    """the bulbs' places in the room object's units: from its middle, y up, the picture `side` units wide"""
    k = side / N
    return [[round((x - N / 2) * k, 1), round((N / 2 - y - glass) * k, 1)] for n, wire in strands for x, y in bulb_places(n, wire)]


def write_spots(path):
    """puts the bulbs' places into the lights' lines of room_effects.json"""
    text = open(path).read()
    for name, strands, glass in (("holidaylights", HOLIDAY_STRANDS, HOLIDAY_GLASS), ("stringlights", STRING_STRANDS, STRING_GLASS)):
        spots = json.dumps(room_spots(strands, glass), separators=(", ", ": ")).replace(".0,", ",").replace(".0]", "]")
        head = '  "%s": {' % name
        start = text.index(head)
        end = text.index("\n", start)
        line = re.sub(r', "spots": \[.*\]\]', "", text[start:end])
        line = line[:line.rindex("}")] + ', "spots": %s}' % spots + line[line.rindex("}") + 1:]
        text = text[:start] + line + text[end:]
    open(path, "w").write(text)


@item
def lavalamp(s, ids):
    glass = s.lin(ids("l"), 0, 50, 0, 190, [(0, "#FF9FD0"), (1, "#B56CE8")])
    o = [S(poly([(84, 190), (172, 190), (196, 240), (60, 240)]), "#8C939E", stroke="#5A6270")]
    o.append(S(poly([(100, 20), (156, 20), (168, 40), (88, 40)]), "#8C939E", stroke="#5A6270"))
    o.append(S(spline([(92, 40), (164, 40), (190, 130), (176, 190), (80, 190), (66, 130)], t=0.3), glass, stroke="#8A4FB8"))
    for x, y, r in ((118, 80, 16), (146, 120, 20), (112, 160, 22), (138, 176, 14), (132, 58, 8)):
        o.append(P(spline([(x - r, y), (x, y - r * 1.2), (x + r, y), (x, y + r)], t=0.9), fill="#FFD36E"))
    o.append(P(ellipse(88, 110, 6, 40, 10), fill=WHITE, op=0.35))
    return o


# ---------------------------------------------------------------- trophies
TROPHIES = ["50", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1k", "1.5k", "2k", "3k", "4k", "5k"]
METALS = [  # (metal, dark metal, plaque) by tier
    ("#E0A070", "#A8653A"), ("#E0A070", "#A8653A"), ("#E0A070", "#A8653A"), ("#E0A070", "#A8653A"),
    ("#D7DCE3", "#8C96A6"), ("#D7DCE3", "#8C96A6"), ("#D7DCE3", "#8C96A6"), ("#D7DCE3", "#8C96A6"), ("#D7DCE3", "#8C96A6"),
    ("#FFD36E", "#D49A1E"), ("#FFD36E", "#D49A1E"), ("#FFD36E", "#D49A1E"), ("#FFD36E", "#D49A1E"),
    ("#BDEBFF", "#5FA8D6"), ("#BDEBFF", "#5FA8D6"), ("#BDEBFF", "#5FA8D6"),
]


def trophy(i):
    c, cd = METALS[i]
    grow = i / 15
    w = 54 + grow * 30
    top = 24 - grow * 14
    o = [S(rrect(36, 184, 184, 62, 12), "#6B4A3A", stroke="#3B2A22")]
    o.append(S(rrect(48, 192, 160, 46, 8), "#FFF8EE", stroke="#3B2A22", sw=3))
    o += digits(TROPHIES[i], 128, 215, 30 if len(TROPHIES[i]) < 4 else 27, stroke="#3B2A22", sw=6.5)
    o.append(S(poly([(100, 186), (156, 186), (146, 168), (110, 168)]), c, stroke=cd))
    o.append(S(rrect(116, 130, 24, 40, 6), c, stroke=cd))
    for sx in (-1, 1):
        o += band([(128 + sx * w * 0.8, top + 26), (128 + sx * (w + 26), top + 32), (128 + sx * (w + 20), top + 74), (128 + sx * w * 0.6, top + 100)], c, 9, cd, rim=3.5)
    o.append(S(spline([(128 - w, top + 14), (128 + w, top + 14), (128 + w * 0.8, top + 90), (128, 136), (128 - w * 0.8, top + 90)], t=0.5), c, stroke=cd))
    o.append(S(ellipse(128, top + 14, w, 12), light(c, 0.3), stroke=cd))
    o.append(P(ellipse(128 - w * 0.45, top + 60, 8, 26, 10), fill=WHITE, op=0.5))
    # stars on the cup: one more for each tier
    tier = 0 if i < 4 else 1 if i < 9 else 2 if i < 13 else 3
    for k in range(tier + 1):
        x = 128 + (k - tier / 2) * 30
        o.append(S(star5(x, top + 58, 14, 0.5), WHITE, stroke=cd, sw=3))
    if tier == 3:
        for x, y in ((60, 40), (200, 30), (214, 120)):
            o.append(sparkle(x, y, 12, fill="#BDEBFF"))
    return o


@item
def perfectattendance(s, ids):
    # The plaque in its first finish; the room and the store lay the finish earned so far over it.
    return plaque("wood")


def build():
    save_items(ITEMS, rename=lambda name: "2019plushie" if name == "plushie2019" else name)
    for name, (c, topper, year) in MOCHLETS.items():
        save_item("items/" + name, mochlet(c, topper, year))
    for colour, fur in BUDDIES.items():
        save_item("items/buddy%sLop" % colour, buddy(fur, True))
        save_item("items/buddy%sNormal" % colour, buddy(fur, False))
    for i, t in enumerate(TROPHIES):
        save_item("items/%shrs" % t, trophy(i))
    write_spots(os.path.join(OUT, "..", "data", "room_effects.json"))


if __name__ == "__main__":
    build()
