"""Store pictures of furniture, stationery, instruments and decorations that the emoji font has no
glyph for (256 x 256)."""
import random
from store_lib import *
from store_accessories import wreath

ITEMS, item = item_registry()


WOOD = "#C99A6A"
WOOD_D = "#A8764A"


# ---------------------------------------------------------------- decorations
@item
def christmaswreath(s, ids):
    return wreath("#3E9A5A", [], bow="#D9343F", berries=10)


@item
def fallwreath(s, ids):
    o = wreath("#C97A3A", [("#F2C14E", "#8A542A"), ("#FF9F5A", "#8A542A"), ("#F2C14E", "#8A542A")], bow="#8A5A3A")
    for i in range(8):
        a = math.radians(i * 45 + 20)
        o += leaf(128 + 84 * math.cos(a), 128 + 84 * math.sin(a), 30, 16, i * 45, ["#D9542E", "#F2A33A"][i % 2], sw=2.5)
    return o


@item
def duckfloaty(s, ids):
    c = "#FFD93B"
    o = [shadow(128, 214, 110, 14)]
    o.append(S(ellipse(128, 160, 110, 50), c))
    o.append(S(ellipse(128, 156, 58, 22), "#BFE6FF"))
    o.append(P(d(spline([(70, 132), (40, 100), (36, 56), (70, 34), (100, 50), (102, 90), (90, 124)], closed=False), closed=False), stroke=dark(c, 0.38), sw=40))
    o.append(P(d(spline([(70, 132), (40, 100), (36, 56), (70, 34), (100, 50), (102, 90), (90, 124)], closed=False), closed=False), stroke=c, sw=32))
    o.append(S(circle(70, 56, 34), c))
    o.append(S(spline([(30, 60), (4, 66), (14, 78), (36, 74)], t=0.8), "#FF9F3A"))
    o += [P(circle(66, 48, 6), fill=EYE), P(circle(64, 46, 2), fill=WHITE)]
    o.append(S(poly([(196, 130), (236, 112), (226, 150)]), c))
    o.append(shine(170, 140, 20, 7, 10, 0.5))
    return o


@item
def christmasstocking(s, ids):
    c = "#D9343F"
    o = [S(spline([(80, 60), (170, 60), (166, 150), (196, 188), (180, 232), (110, 228), (70, 196), (84, 150)], t=0.5), c)]
    o.append(S(rrect(66, 34, 118, 40, 14), "#FFFFFF", stroke="#B9B2BC"))
    o.append(S(ellipse(176, 208, 28, 24), "#FFFFFF", stroke="#B9B2BC"))
    for x, y in ((104, 110), (136, 130), (112, 170)):
        o.append(S(star5(x, y, 10, 0.5), "#FFD36E", sw=2))
    o.append(curve([(180, 40), (204, 20), (214, 44)], stroke="#3E9A5A", sw=6))
    return o


def globe_dome(s, ids, scene, base, glass="#DDF1FB"):
    o = [S(spline([(44, 196), (212, 196), (222, 236), (34, 236)], t=0.2), base)]
    o.append(P(circle(128, 118, 88), fill=glass, op=0.7))
    o += scene
    for x, y in ((80, 70), (150, 56), (170, 100), (96, 110), (128, 84), (190, 140), (64, 150)):
        o.append(P(circle(x, y, 4), fill=WHITE))
    o.append(P(circle(128, 118, 88), stroke="#9CC3D6", sw=SW))
    o.append(P(ellipse(90, 76, 24, 12, -40), fill=WHITE, op=0.6))
    o.append(S(rrect(50, 190, 156, 16, 6), dark(base, 0.1)))
    return o


@item
def snowglobe(s, ids):
    scene = [P(spline([(48, 170), (100, 150), (160, 152), (208, 170), (200, 200), (56, 200)], t=0.6), fill=WHITE),
             S(poly([(128, 80), (96, 150), (160, 150)]), "#3E9A5A"), S(rrect(120, 150, 16, 16, 3), WOOD),
             S(star5(128, 80, 10, 0.5), "#FFD36E", sw=2)]
    return globe_dome(s, ids, scene, "#8A5A3A")


@item
def pumpkin(s, ids):
    c = "#F28C28"
    o = [shadow(128, 226, 100, 12)]
    for x, rx in ((80, 56), (176, 56), (128, 60)):
        o.append(S(ellipse(x, 150, rx, 74), c if x == 128 else dark(c, 0.08)))
    o.append(S(rotate(rrect(118, 50, 20, 40, 6), 10, (128, 70)), "#6B8E3A"))
    o.append(curve([(138, 68), (170, 50), (176, 70)], stroke="#6B8E3A", sw=5))
    o.append(shine(110, 116, 10, 30, 0, 0.35))
    return o


@item
def pinecones(s, ids):
    o = [shadow(128, 226, 100, 12)]
    for cx, cy, rot, k in ((92, 140, -20, 1.0), (170, 154, 25, 0.85)):
        g = []
        g.append(S(ellipse(0, 0, 44, 70), "#8A5A3A"))
        for row in range(6):
            y = -52 + row * 20
            w = 40 * math.sin(math.pi * (row + 0.8) / 7.2)
            for i in range(3):
                x = -w + i * w
                g.append(S(spline([(x - 14, y), (x + 14, y), (x + 8, y + 14), (x - 8, y + 14)], t=0.6), "#B5773E" if (row + i) % 2 else "#A0673A", sw=3))
        g.append(S(rrect(-6, -84, 12, 18, 4), "#6B4A2A", sw=3))
        o.append(group(g, "translate(%s %s) rotate(%s) scale(%s)" % (f(cx), f(cy), f(rot), f2(k))))
    o += leaf(200, 70, 60, 10, -30, "#3E9A5A", sw=2)
    o += leaf(60, 220, 60, 10, 20, "#3E9A5A", sw=2)
    return o


@item
def glowstick(s, ids):
    o = [P(rotate(rrect(96, 24, 64, 208, 32), 30, (128, 128)), fill="#8EF07A", op=0.25)]
    o.append(S(rotate(rrect(110, 36, 36, 184, 18), 30, (128, 128)), "#9BFF6A", stroke="#4FB03A"))
    o.append(P(rotate(rrect(118, 50, 10, 150, 5), 30, (128, 128)), fill=WHITE, op=0.6))
    o.append(S(rotate(rrect(110, 206, 36, 20, 6), 30, (128, 128)), "#FFFFFF", stroke="#4FB03A"))
    return o


@item
def cauldron(s, ids):
    c = "#3B3540"
    o = [shadow(128, 226, 90, 12)]
    for x in (80, 176):
        o.append(S(rrect(x - 9, 200, 18, 28, 6), c))
    o.append(S(spline([(36, 110), (220, 110), (210, 180), (128, 220), (46, 180)], t=0.6), c))
    o.append(S(ellipse(128, 110, 96, 24), "#5A5062"))
    o.append(P(ellipse(128, 110, 82, 16), fill="#7BE06A"))
    for x, y, r in ((100, 100, 12), (140, 90, 16), (168, 104, 9), (120, 76, 8), (150, 62, 6)):
        o.append(S(circle(x, y, r), "#A6F58C", sw=3, stroke="#4FB03A"))
    o.append(shine(80, 150, 10, 24, 20, 0.25))
    return o


@item
def glassdome(s, ids):
    o = [S(ellipse(128, 210, 100, 22), WOOD)]
    o.append(S(rrect(92, 170, 72, 30, 10), "#F2C4D8"))
    o.append(P(ellipse(128, 170, 36, 8), fill="#FFFFFF", op=0.8))
    for x in (106, 128, 150):
        o.append(S(circle(x, 166, 7), "#E84A5F", sw=2))
    o.append(P(spline([(40, 206), (46, 90), (128, 40), (210, 90), (216, 206)], closed=True, t=0.6), fill="#DDF1FB", op=0.35))
    o.append(P(spline([(40, 206), (46, 90), (128, 40), (210, 90), (216, 206)], closed=False, t=0.6), stroke="#9CC3D6", sw=SW))
    o.append(S(circle(128, 34, 12), "#C9C2CC"))
    o.append(P(ellipse(78, 110, 10, 36, 20), fill=WHITE, op=0.6))
    return o


# ---------------------------------------------------------------- kitchen
@item
def toaster(s, ids):
    c = "#CFD6DE"
    o = [shadow(128, 216, 100, 12)]
    o.append(S(rrect(36, 90, 184, 122, 40), c, stroke="#8C939E"))
    for x in (90, 150):
        o.append(S(rrect(x - 26, 84, 52, 16, 6), "#6E7682"))
        o.append(S(rrect(x - 22, 50, 44, 44, 14), "#E8B46A"))
    o.append(S(rrect(36, 90, 184, 122, 40), c, stroke="#8C939E"))
    o.append(S(rrect(206, 120, 20, 40, 6), "#6E7682"))
    o.append(shine(80, 130, 20, 10, -10, 0.6))
    o.append(line((60, 186), (196, 186), stroke="#AAB2BC", sw=4))
    return o


@item
def blender(s, ids):
    o = [S(rrect(72, 178, 112, 56, 14), "#E84A5F")]
    o.append(S(circle(128, 206, 12), "#FFFFFF", sw=3))
    o.append(S(poly([(66, 40), (190, 40), (174, 178), (82, 178)]), "#EAF4FB", stroke="#9CC3D6"))
    o.append(P(poly([(74, 100), (182, 100), (174, 170), (82, 170)]), fill="#FF9F5A", op=0.85))
    for x, y in ((100, 120), (150, 140), (120, 156)):
        o.append(S(circle(x, y, 10), "#FFD36E", sw=3))
    o.append(S(rrect(60, 28, 136, 20, 8), "#3B3540"))
    o.append(curve([(190, 60), (224, 70), (220, 140), (184, 150)], stroke="#9CC3D6", sw=10))
    o.append(shine(92, 80, 6, 26, 4, 0.6))
    return o


@item
def utensilholder(s, ids):
    o = [S(rotate(rrect(70, 24, 14, 120, 6), -14, (77, 84)), WOOD)]
    o.append(S(rotate(ellipse(64, 30, 20, 30), -14, (77, 84)), WOOD))
    o.append(S(rotate(rrect(150, 30, 12, 110, 5), 10, (156, 85)), "#C9C2CC"))
    for dx in (-10, 0, 10):
        o.append(S(rotate(rrect(152 + dx, 8, 5, 34, 2), 10, (156, 85)), "#C9C2CC", sw=3))
    o.append(S(rotate(rrect(114, 12, 14, 130, 6), 2, (121, 77)), "#3B3540"))
    o.append(S(rotate(rrect(108, 8, 26, 40, 8), 2, (121, 77)), "#5A5062"))
    o.append(S(rrect(62, 110, 132, 120, 22), "#7BC8A4"))
    o.append(P(rrect(62, 150, 132, 20, 0), fill=WHITE, op=0.5))
    return o


@item
def cuttingboard(s, ids):
    o = [S(rrect(34, 70, 176, 150, 28), WOOD, stroke=WOOD_D)]
    o.append(S(rrect(210, 124, 34, 42, 14), WOOD, stroke=WOOD_D))
    o.append(P(circle(226, 145, 8), fill="#FFFFFF"))
    for y in (100, 140, 180):
        o.append(curve([(50, y), (120, y + 6), (196, y - 4)], stroke=WOOD_D, sw=3, op=0.5))
    for x, y in ((80, 140), (112, 150), (90, 176)):
        o.append(S(circle(x, y, 16), "#FF8A5B", sw=3))
        o.append(P(circle(x, y, 8), fill="#FFD0B5"))
    o.append(S(rotate(rrect(120, 80, 86, 26, 8), -30, (163, 93)), "#DCE0E6", stroke="#8C939E"))
    o.append(S(rotate(rrect(196, 82, 44, 22, 8), -30, (163, 93)), "#3B3540"))
    return o


@item
def roller(s, ids):
    o = [shadow(128, 190, 110, 12)]
    o.append(S(rotate(rrect(14, 116, 48, 24, 12), -15, (128, 128)), WOOD_D))
    o.append(S(rotate(rrect(194, 116, 48, 24, 12), -15, (128, 128)), WOOD_D))
    o.append(S(rotate(rrect(58, 96, 140, 64, 30), -15, (128, 128)), "#E8C08A", stroke=WOOD_D))
    o.append(P(rotate(rrect(70, 106, 116, 12, 6), -15, (128, 128)), fill=WHITE, op=0.45))
    return o


# ---------------------------------------------------------------- stationery and desk
def marker(cx, cy, rot, c, cap=None, tip=None):
    g = [S(rrect(-14, -80, 28, 140, 10), "#FFFFFF", stroke="#B9B2BC"), S(rrect(-14, -20, 28, 80, 10), c),
         S(rrect(-16, -96, 32, 58, 12), cap or c), S(poly([(-8, 60), (8, 60), (4, 82), (-4, 82)]), tip or dark(c, 0.2), sw=3)]
    return [group(g, "translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(rot)))]


@item
def pastelhighlight(s, ids):
    o = []
    for i, c in enumerate(("#F9C9D6", "#C9E8D8", "#D6CCF5", "#FFE9A8", "#CFE2FF")):
        o += marker(60 + i * 34, 128, -10 + i * 5, c)
    return o


@item
def highlighters(s, ids):
    o = []
    for i, c in enumerate(("#FFF23B", "#7CFF6A", "#FF6FCF", "#FF9F2B")):
        o += marker(74 + i * 36, 128, 18 - i * 12, c)
    return o


@item
def colorpencils(s, ids):
    o = []
    cols = ["#E84A4A", "#FF9F3A", "#FFD93B", "#4FB06A", "#4F86E8", "#9B5FD0", "#F6A5C0"]
    for i, c in enumerate(cols):
        a = -36 + i * 12
        g = [S(rrect(-9, -60, 18, 140, 3), c), S(poly([(-9, -60), (9, -60), (0, -92)]), "#F7E1C6", sw=3),
             P(poly([(-3, -82), (3, -82), (0, -92)]), fill=c)]
        o.append(group(g, "translate(128 196) rotate(%s) translate(0 -40)" % f(a)))
    o.append(S(rrect(60, 176, 136, 60, 12), "#3E5BA9"))
    o.append(P(rrect(60, 190, 136, 10, 0), fill=WHITE, op=0.4))
    return o


@item
def pencilholder(s, ids):
    o = []
    for i, (c, a) in enumerate((("#FFD93B", -14), ("#E84A4A", 0), ("#4F86E8", 12), ("#4FB06A", 24))):
        g = [S(rrect(-8, -80, 16, 120, 3), c), S(poly([(-8, -80), (8, -80), (0, -106)]), "#F7E1C6", sw=3), P(poly([(-3, -98), (3, -98), (0, -106)]), fill=INK)]
        o.append(group(g, "translate(%s 150) rotate(%s)" % (f(96 + i * 22), f(a))))
    o.append(S(rrect(68, 120, 120, 112, 16), "#F6A5C0"))
    o.append(S(heart(128, 176, 18), "#FFFFFF", sw=3))
    o.append(shine(86, 150, 6, 20, 0, 0.5))
    return o


@item
def pencilcase(s, ids):
    c = "#9CC3F5"
    o = [S(rrect(20, 96, 216, 100, 44), c)]
    o.append(line((40, 110), (216, 110), stroke=dark(c, 0.4), sw=5))
    o.append(dashed([(40, 110), (216, 110)], "#FFFFFF", 3, 4, 4))
    o.append(S(rrect(204, 98, 18, 34, 6), "#FFD36E", sw=3))
    o.append(S(star5(80, 156, 16, 0.5), "#FFFFFF", sw=3))
    o.append(S(heart(176, 158, 14), "#F6A5C0", sw=3))
    return o


@item
def eraser(s, ids):
    o = [shadow(128, 190, 100, 12)]
    o.append(S(rotate(rrect(40, 96, 176, 78, 18), -10, (128, 135)), "#F9B8C8"))
    o.append(S(rotate(poly([(110, 96), (216, 96), (216, 174), (110, 174)]), -10, (128, 135)), "#6FA8F5"))
    o.append(P(rotate(rrect(54, 108, 50, 12, 6), -10, (128, 135)), fill=WHITE, op=0.5))
    return o


@item
def animalerasers(s, ids):
    o = []
    for cx, cy, c, ears in ((74, 150, "#F9C9D6", "bunny"), (134, 130, "#FFE9A8", "cat"), (190, 158, "#C9E8D8", "bear")):
        if ears == "bunny":
            for dx in (-14, 14):
                o.append(S(ellipse(cx + dx, cy - 54, 11, 28), c, sw=4))
        elif ears == "cat":
            for dx in (-1, 1):
                o.append(S(poly([(cx + dx * 30, cy - 24), (cx + dx * 34, cy - 62), (cx + dx * 8, cy - 36)]), c, sw=4))
        else:
            for dx in (-26, 26):
                o.append(S(circle(cx + dx, cy - 32, 14), c, sw=4))
        o.append(S(rrect(cx - 40, cy - 40, 80, 80, 24), c, sw=4))
        o += [P(circle(cx - 14, cy - 6, 5), fill=EYE), P(circle(cx + 14, cy - 6, 5), fill=EYE)]
        o.append(curve([(cx - 6, cy + 8), (cx, cy + 12), (cx + 6, cy + 8)], stroke=EYE, sw=3))
        o.append(P(ellipse(cx - 24, cy + 6, 7, 4), fill=BLUSH, op=0.7))
        o.append(P(ellipse(cx + 24, cy + 6, 7, 4), fill=BLUSH, op=0.7))
    return o


@item
def glue(s, ids):
    o = [S(poly([(116, 20), (140, 20), (146, 60), (110, 60)]), "#E84A4A")]
    o.append(S(rrect(96, 54, 64, 26, 8), "#F2F1F5", stroke="#9C97A6"))
    o.append(S(rrect(72, 76, 112, 156, 26), "#FFFFFF", stroke="#9C97A6"))
    o.append(S(rrect(86, 120, 84, 64, 10), "#FFD36E"))
    o.append(P(spline([(110, 136), (146, 136), (150, 160), (128, 172), (106, 160)], t=0.8), fill="#FFFFFF"))
    return o


@item
def stickynotes(s, ids):
    o = []
    for dx, dy, rot, c in ((-20, 16, -12, "#F9B8C8"), (18, 8, 8, "#9FE0C8"), (0, -6, -2, "#FFE66D")):
        g = [S(poly([(-70, -70), (70, -70), (70, 44), (44, 70), (-70, 70)]), c), S(poly([(44, 70), (70, 44), (46, 46)]), dark(c, 0.12), sw=3)]
        g += [line((-48, y), (40, y), stroke=dark(c, 0.2), sw=4) for y in (-30, -6, 18)]
        o.append(group(g, "translate(%s %s) rotate(%s)" % (f(128 + dx), f(128 + dy), f(rot))))
    return o


@item
def planner(s, ids):
    o = [S(rrect(56, 28, 160, 204, 14), "#7BC8A4")]
    for y, c in ((60, "#F6A5C0"), (96, "#FFD36E"), (132, "#9CC3F5")):
        o.append(S(rrect(206, y, 26, 26, 6), c, sw=4))
    o.append(S(rrect(56, 28, 160, 204, 14), "#7BC8A4"))
    o.append(S(rrect(84, 60, 104, 70, 8), "#FFFFFF", sw=4))
    for x in range(92, 184, 18):
        for y in (74, 94, 114):
            o.append(P(rrect(x, y, 12, 10, 2), fill="#E6DDFA"))
    o.append(P(rrect(110, 94, 12, 10, 2), fill="#F6A5C0"))
    for y in range(44, 224, 22):
        o.append(P(ellipse(56, y, 12, 6), stroke="#C9C2CC", sw=5))
    o.append(S(heart(136, 176, 18), "#FFFFFF", sw=3))
    return o


@item
def calculator(s, ids):
    o = [S(rrect(62, 24, 132, 208, 18), "#5A5062")]
    o.append(S(rrect(80, 42, 96, 40, 8), "#C8E6C0", stroke="#3B3540"))
    o += digits("42", 146, 62, 22, stroke="#3B5A3B", sw=4)
    for r in range(4):
        for c in range(3):
            col = "#F6A5C0" if c == 2 else "#F2F1F5"
            o.append(S(rrect(82 + c * 32, 98 + r * 32, 26, 24, 6), col, sw=3))
    return o


@item
def chapstick(s, ids):
    o = [S(rotate(rrect(96, 30, 64, 72, 16), 20, (128, 128)), "#F6A5C0")]
    o.append(S(rotate(rrect(100, 100, 56, 130, 14), 20, (128, 128)), "#FFFFFF", stroke="#B9B2BC"))
    o.append(S(rotate(rrect(100, 140, 56, 54, 0), 20, (128, 128)), "#7BC8A4"))
    o.append(S(rotate(heart(128, 166, 12), 20, (128, 166)), "#FFFFFF", sw=3))
    return o


@item
def tablet(s, ids):
    o = [S(rrect(28, 52, 200, 152, 20), "#3B3540")]
    screen = s.lin(ids("sc"), 40, 64, 216, 192, [(0, "#9CC3F5"), (1, "#C9B8F0")])
    o.append(P(rrect(42, 66, 172, 124, 8), fill=screen))
    o.append(S(circle(80, 110, 16), "#FFD36E", sw=3))
    o.append(P(spline([(42, 190), (90, 140), (130, 170), (170, 130), (214, 170), (214, 190)], t=0.5), fill="#7BC8A4"))
    o.append(P(circle(221, 128, 4), fill="#6E6876"))
    return o


@item
def firstaid(s, ids):
    o = [curve([(100, 60), (100, 36), (156, 36), (156, 60)], stroke="#B9B2BC", sw=12)]
    o.append(S(rrect(36, 60, 184, 150, 22), "#FFFFFF", stroke="#B9B2BC"))
    o.append(S(poly([(110, 92), (146, 92), (146, 118), (172, 118), (172, 150), (146, 150), (146, 176), (110, 176), (110, 150), (84, 150), (84, 118), (110, 118)]), "#E84A4A"))
    o.append(line((40, 196), (216, 196), stroke="#E6E1E8", sw=8))
    return o


@item
def calendarpad(s, ids):
    return []


@item
def photos(s, ids):
    o = []
    for dx, dy, rot, sky, sub in ((-34, 10, -14, "#9CC3F5", "sun"), (34, -6, 10, "#F9C9D6", "heart"), (0, 20, 2, "#C9E8D8", "tree")):
        g = [S(rrect(-58, -66, 116, 136, 6), "#FFFFFF", stroke="#B9B2BC"), P(rrect(-48, -56, 96, 92, 2), fill=sky)]
        if sub == "sun":
            g.append(P(circle(18, -30, 14), fill="#FFD36E"))
            g.append(P(poly([(-48, 36), (-12, -10), (20, 36)]), fill="#7BC8A4"))
        elif sub == "heart":
            g.append(P(heart(0, -8, 22), fill="#E84A5F"))
        else:
            g.append(P(circle(0, -16, 24), fill="#4FB06A"))
            g.append(P(rrect(-5, 4, 10, 32, 2), fill=WOOD_D))
        o.append(group(g, "translate(%s %s) rotate(%s)" % (f(128 + dx), f(128 + dy), f(rot))))
    return o


@item
def stickers(s, ids):
    o = [S(rrect(36, 30, 184, 200, 16), "#FFFFFF", stroke="#B9B2BC")]
    o.append(S(star5(88, 84, 32, 0.5, 0, 0.3), "#FFD36E", sw=4))
    o.append(S(heart(168, 86, 30), "#F6A5C0", sw=4))
    o.append(S(circle(86, 170, 30), "#9CC3F5", sw=4))
    o += [P(circle(76, 164, 4), fill=EYE), P(circle(96, 164, 4), fill=EYE), curve([(76, 180), (86, 186), (96, 180)], stroke=EYE, sw=3)]
    o.append(S(spline([(146, 150), (196, 150), (200, 196), (150, 200)], t=0.9), "#C9E8D8", sw=4))
    o.append(S(poly([(200, 196), (220, 230), (190, 210)]), "#E6E1E8", sw=3))
    return o


@item
def paint(s, ids):
    o = [shadow(128, 224, 90, 12)]
    o.append(curve([(56, 90), (128, 20), (200, 90)], stroke="#8C939E", sw=6))
    o.append(S(spline([(52, 88), (204, 88), (196, 220), (60, 220)], t=0.15), "#DCE0E6", stroke="#8C939E"))
    o.append(S(ellipse(128, 88, 76, 18), "#9B5FD0"))
    o.append(P(spline([(60, 92), (196, 92), (196, 130), (184, 150), (172, 126), (150, 120), (140, 160), (124, 124), (100, 130), (84, 148), (72, 120)], t=0.7), fill="#9B5FD0"))
    o.append(S(rrect(84, 150, 88, 44, 8), "#FFFFFF", stroke="#8C939E", sw=4))
    for i, c in enumerate(("#E84A4A", "#FFD93B", "#4F86E8")):
        o.append(P(circle(104 + i * 24, 172, 9), fill=c))
    return o


@item
def easel(s, ids):
    o = [line((82, 60), (40, 238), stroke=WOOD_D, sw=14), line((174, 60), (216, 238), stroke=WOOD_D, sw=14), line((128, 60), (128, 230), stroke=WOOD_D, sw=12)]
    o.append(S(rrect(52, 176, 152, 14, 4), WOOD))
    o.append(S(rrect(56, 24, 144, 152, 6), "#FFFFFF", stroke="#B9B2BC"))
    o.append(P(rrect(68, 36, 120, 128, 2), fill="#DDEBFF"))
    o.append(P(circle(156, 70, 16), fill="#FFD36E"))
    o.append(P(spline([(68, 164), (68, 120), (110, 100), (150, 130), (188, 112), (188, 164)], t=0.5), fill="#7BC8A4"))
    return o


@item
def grillgrate(s, ids):
    o = [line((80, 160), (56, 238), stroke="#3B3540", sw=10), line((176, 160), (200, 238), stroke="#3B3540", sw=10)]
    o.append(S(spline([(28, 110), (228, 110), (204, 176), (128, 196), (52, 176)], t=0.6), "#3B3540"))
    o.append(S(ellipse(128, 110, 100, 28), "#5A5062"))
    for x in range(52, 210, 18):
        o.append(line((x, 92 + abs(x - 128) * 0.12), (x, 128 - abs(x - 128) * 0.12), stroke="#C9C2CC", sw=4))
    for x, y in ((92, 106), (150, 104)):
        o.append(S(rrect(x - 24, y - 10, 48, 20, 10), "#C0623A", sw=3))
        o.append(line((x - 12, y - 6), (x - 4, y + 6), stroke="#7A3A22", sw=3))
        o.append(line((x + 4, y - 6), (x + 12, y + 6), stroke="#7A3A22", sw=3))
    for x in (100, 130, 160):
        o.append(curve([(x, 84), (x - 8, 64), (x + 4, 46), (x - 2, 26)], stroke="#C9C2CC", sw=5, op=0.6))
    return o


# ---------------------------------------------------------------- tech and music
@item
def recordplayer(s, ids):
    o = [S(rrect(24, 80, 208, 140, 16), WOOD, stroke=WOOD_D)]
    o.append(S(rrect(34, 90, 188, 110, 10), "#F2EBDD", stroke=WOOD_D, sw=4))
    o.append(S(circle(110, 146, 50), "#2E2A33"))
    for r in (40, 30, 20):
        o.append(P(circle(110, 146, r), stroke="#4A4458", sw=2))
    o.append(S(circle(110, 146, 14), "#F6A5C0", sw=3))
    o.append(line((196, 104), (150, 170), stroke="#8C939E", sw=7))
    o.append(S(circle(196, 104, 10), "#C9C2CC", sw=3))
    o.append(S(circle(196, 186, 7), "#7BC8A4", sw=3))
    return o


@item
def speakers(s, ids):
    o = []
    for x in (30, 138):
        o.append(S(rrect(x, 40, 88, 180, 14), "#3B3540"))
        o.append(S(circle(x + 44, 90, 20), "#6E6876", stroke="#1E1A22"))
        o.append(P(circle(x + 44, 90, 8), fill="#2E2A33"))
        o.append(S(circle(x + 44, 164, 32), "#6E6876", stroke="#1E1A22"))
        o.append(P(circle(x + 44, 164, 14), fill="#2E2A33"))
        o.append(P(circle(x + 40, 160, 4), fill="#C9C2CC", op=0.6))
    return o


@item
def harp(s, ids):
    c = "#E0A52A"
    o = [P(d(spline([(64, 220), (60, 120), (70, 40), (110, 30), (150, 56), (196, 60), (212, 40)], closed=False), closed=False), stroke=dark(c, 0.35), sw=22)]
    o.append(P(d(spline([(64, 220), (60, 120), (70, 40), (110, 30), (150, 56), (196, 60), (212, 40)], closed=False), closed=False), stroke=c, sw=14))
    for i in range(9):
        x = 80 + i * 14
        ytop = 44 + math.sin(i / 8 * math.pi) * 14 + i * 1.5
        o.append(line((x, ytop), (x + (200 - x) * 0.0 + (i * 12) * 0.35, 216 - i * 18), stroke="#FFF3B0", sw=2.5))
    o.append(S(poly([(210, 40), (228, 44), (110, 232), (52, 232), (52, 214), (98, 214)]), c))
    return o


@item
def acousticguitar(s, ids):
    c = "#E0A25A"
    g = [S(rrect(-10, -120, 20, 110, 4), "#6B4A2A"), S(rrect(-14, -150, 28, 36, 8), "#5A3A22")]
    for dy in (-144, -132, -120):
        g += [P(circle(-18, dy + 6, 4), fill="#C9C2CC"), P(circle(18, dy + 6, 4), fill="#C9C2CC")]
    g.append(S(spline([(0, -30), (34, -40), (46, -6), (36, 18), (58, 50), (46, 94), (0, 106), (-46, 94), (-58, 50), (-36, 18), (-46, -6), (-34, -40)], t=0.8), c, stroke="#9C6A32"))
    g.append(S(circle(0, 24, 16), "#3B2A22"))
    g.append(S(rrect(-20, 64, 40, 10, 3), "#5A3A22", sw=3))
    for dx in (-6, -2, 2, 6):
        g.append(line((dx, -140), (dx, 68), stroke="#F2EBDD", sw=1.2))
    return [group(g, "translate(128 146) rotate(28)")]


@item
def globe(s, ids):
    o = [S(ellipse(128, 226, 60, 14), WOOD)]
    o.append(S(rrect(120, 188, 16, 40, 4), WOOD_D))
    o.append(curve([(40, 130), (50, 200), (128, 214)], stroke="#C98A1E", sw=8))
    o.append(S(circle(128, 112, 84), "#7FC3F5"))
    for pts in ([(80, 60), (120, 52), (136, 80), (110, 110), (84, 104), (68, 84)], [(140, 120), (180, 110), (196, 150), (170, 180), (150, 160)],
                [(70, 130), (100, 130), (104, 160), (84, 172), (66, 150)]):
        o.append(P(spline(pts, t=0.8), fill="#7BC86A"))
    o.append(P(circle(128, 112, 84), stroke="#3F7FB8", sw=SW))
    o.append(shine(92, 76, 20, 10, -35, 0.45))
    return o


@item
def surfboard(s, ids):
    g = [S(spline([(0, -116), (34, -60), (40, 30), (22, 104), (0, 118), (-22, 104), (-40, 30), (-34, -60)], t=0.8), "#7FD1E8"),
         P(rrect(-36, -16, 72, 22, 0), fill="#FF9F5A"), P(rrect(-38, 10, 76, 8, 0), fill="#FFD36E"),
         line((0, -110), (0, 112), stroke="#FFFFFF", sw=3)]
    g.append(P(spline([(0, -116), (34, -60), (40, 30), (22, 104), (0, 118), (-22, 104), (-40, 30), (-34, -60)], t=0.8), stroke=dark("#7FD1E8", 0.38), sw=SW))
    return [group(g, "translate(128 128) rotate(35)")]


@item
def treasurechest(s, ids):
    o = [shadow(128, 226, 104, 12)]
    o.append(S(rrect(34, 120, 188, 100, 10), "#A8653A"))
    o.append(S(spline([(34, 124), (40, 70), (128, 50), (216, 70), (222, 124)], closed=True, t=0.5), "#C07A46"))
    for x in (70, 186):
        o.append(P(rrect(x - 8, 60, 16, 160, 2), fill="#F2C14E"))
    o.append(P(rrect(34, 116, 188, 14, 2), fill="#F2C14E"))
    o.append(S(rrect(112, 110, 32, 40, 6), "#F2C14E"))
    o.append(P(circle(128, 126, 5), fill="#3B2A22"))
    for x, y in ((96, 48), (150, 44), (124, 38)):
        o.append(S(circle(x, y, 10), "#FFD36E", sw=3))
    o.append(sparkle(190, 34, 14, fill="#FFF3B0"))
    return o


@item
def puzzlecube(s, ids):
    cols = {"top": ["#FFFFFF", "#FFD93B", "#E84A4A", "#4FB06A", "#FFFFFF", "#4F86E8", "#FF9F3A", "#FFD93B", "#E84A4A"],
            "left": ["#4FB06A", "#4F86E8", "#FFD93B", "#E84A4A", "#4FB06A", "#FFFFFF", "#FF9F3A", "#4F86E8", "#4FB06A"],
            "right": ["#E84A4A", "#FF9F3A", "#4F86E8", "#FFD93B", "#E84A4A", "#4FB06A", "#FFFFFF", "#FF9F3A", "#E84A4A"]}
    o = []
    c = (128, 128)
    u, v, w = (60, -34), (-60, -34), (0, 70)
    def face(origin, a, b, colors):
        out = []
        for i in range(3):
            for j in range(3):
                p0 = (origin[0] + a[0] * i / 3 + b[0] * j / 3, origin[1] + a[1] * i / 3 + b[1] * j / 3)
                quad = [p0, (p0[0] + a[0] / 3, p0[1] + a[1] / 3), (p0[0] + a[0] / 3 + b[0] / 3, p0[1] + a[1] / 3 + b[1] / 3), (p0[0] + b[0] / 3, p0[1] + b[1] / 3)]
                out.append(P(poly(quad), fill=colors[i * 3 + j], stroke="#2E2A33", sw=5))
        return out
    o += face(c, u, v, cols["top"])
    o += face(c, v, w, cols["left"])
    o += face(c, u, w, cols["right"])
    return [group(o, "translate(0 8)")]


@item
def tennisracquet(s, ids):
    g = [S(rrect(-9, 40, 18, 90, 6), "#3B3540"), S(poly([(-9, 40), (-24, 10), (24, 10), (9, 40)]), "#4F86E8", sw=4)]
    g.append(P(ellipse(0, -50, 52, 66), fill="#FFFFFF", op=0.5))
    for k in range(-4, 5):
        g.append(line((k * 11, -112 + abs(k) * 4), (k * 11, 12 - abs(k) * 4), stroke="#C9C2CC", sw=2))
        g.append(line((-48 + abs(k) * 3, -50 + k * 13), (48 - abs(k) * 3, -50 + k * 13), stroke="#C9C2CC", sw=2))
    g.append(P(ellipse(0, -50, 52, 66), stroke="#4F86E8", sw=12))
    g.append(S(circle(62, 70, 22), "#D9F04A"))
    g.append(curve([(44, 60), (62, 70), (80, 80)], stroke="#FFFFFF", sw=3))
    return [group(g, "translate(118 140) rotate(-28)")]


@item
def tennisball(s, ids):
    o = [shadow(128, 228, 80, 10), S(circle(128, 124, 90), "#D9F04A", stroke="#9CB82A")]
    o.append(curve([(58, 64), (100, 124), (58, 186)], t=1.0, stroke="#FFFFFF", sw=10))
    o.append(curve([(198, 64), (156, 124), (198, 186)], t=1.0, stroke="#FFFFFF", sw=10))
    o.append(shine(96, 80, 22, 12, -35, 0.4))
    return o


@item
def baseballbat(s, ids):
    g = [S(spline([(-8, 110), (8, 110), (12, 20), (26, -60), (24, -110), (0, -122), (-24, -110), (-26, -60), (-12, 20)], t=0.5), "#E0A25A"),
         S(ellipse(0, 116, 18, 8), "#A8653A"), P(rrect(-9, 60, 18, 46, 4), fill="#3B3540")]
    g.append(P(rrect(-16, -100, 8, 80, 4), fill=WHITE, op=0.35))
    o = [group(g, "translate(128 128) rotate(35)")]
    o.append(S(circle(64, 190, 28), "#FFFFFF", stroke="#B9B2BC"))
    o.append(curve([(44, 176), (56, 190), (44, 206)], stroke="#E84A4A", sw=3))
    o.append(curve([(84, 176), (72, 190), (84, 206)], stroke="#E84A4A", sw=3))
    return o


@item
def beachball(s, ids):
    cols = ["#E84A4A", "#FFFFFF", "#4F86E8", "#FFFFFF", "#FFD93B", "#FFFFFF"]
    o = [shadow(128, 232, 80, 10)]
    for i, c in enumerate(cols):
        a0, a1 = math.radians(-90 + i * 60), math.radians(-90 + (i + 1) * 60)
        pts = [(128, 124)] + [(128 + 100 * math.cos(a0 + (a1 - a0) * k / 6), 124 + 100 * math.sin(a0 + (a1 - a0) * k / 6)) for k in range(7)]
        o.append(P(poly(pts), fill=c))
    o.append(P(circle(128, 124, 100), stroke="#B9B2BC", sw=SW))
    o.append(S(circle(128, 124, 16), "#FFFFFF", stroke="#B9B2BC", sw=3))
    o.append(shine(90, 80, 24, 12, -35, 0.5))
    return o


# ---------------------------------------------------------------- furniture and big room pieces
def window_frame(s, ids, sky, view, curtain):
    o = [S(rrect(30, 20, 196, 216, 10), "#FFFFFF", stroke="#B9B2BC")]
    o.append(P(rrect(44, 34, 168, 188, 4), fill=sky))
    o += view
    o.append(line((128, 34), (128, 222), stroke="#FFFFFF", sw=10))
    o.append(line((44, 128), (212, 128), stroke="#FFFFFF", sw=10))
    o.append(P(rrect(44, 34, 168, 188, 4), stroke="#D9D5DC", sw=4))
    o.append(S(rrect(20, 226, 216, 18, 6), "#F2F1F5", stroke="#B9B2BC"))
    for sx in (-1, 1):
        x0 = 128 + sx * 100
        o.append(S(spline([(x0, 14), (x0 - sx * 40, 14), (x0 - sx * 26, 110), (x0 - sx * 36, 226), (x0, 226)], t=0.4), curtain))
    o.append(S(rrect(14, 8, 228, 14, 6), WOOD_D))
    return o


@item
def window(s, ids):
    view = [P(circle(170, 70, 18), fill="#FFE9A8"), P(ellipse(90, 84, 30, 12), fill=WHITE), P(ellipse(110, 76, 20, 12), fill=WHITE),
            P(spline([(44, 222), (44, 180), (100, 160), (150, 176), (212, 160), (212, 222)], t=0.5), fill="#8FD19E")]
    return window_frame(s, ids, "#BFE1FF", view, "#F6A5C0")


@item
def fallwindow(s, ids):
    view = [P(spline([(44, 222), (44, 190), (110, 176), (212, 190), (212, 222)], t=0.5), fill="#D9A566")]
    for x, y, r, c in ((88, 110, 34, "#E8742E"), (164, 96, 40, "#F2B33A"), (120, 150, 26, "#C9502E")):
        view.append(P(rrect(x - 4, y, 8, 80, 2), fill="#7A4A2A"))
        view.append(P(circle(x, y, r), fill=c))
    for x, y, rot in ((70, 60, 20), (190, 160, -30), (140, 60, 60)):
        view += leaf(x, y, 16, 9, rot, "#E8742E", sw=1.5, vein=False)
    return window_frame(s, ids, "#FCE6C8", view, "#C97A3A")


@item
def bookcase(s, ids):
    o = [S(rrect(36, 10, 184, 236, 8), WOOD, stroke=WOOD_D)]
    rnd = random.Random(6)
    cols = ["#E84A4A", "#4F86E8", "#7BC8A4", "#FFD36E", "#C9B8F0", "#F6A5C0", "#FF9F5A"]
    for shelf in range(3):
        y1 = 86 + shelf * 76
        o.append(P(rrect(48, y1 - 64, 160, 64, 2), fill=dark(WOOD, 0.3)))
        x = 52
        while x < 196:
            w = rnd.randint(12, 20)
            h = rnd.randint(40, 60)
            if x + w > 204:
                break
            o.append(S(rrect(x, y1 - h, w, h, 2), rnd.choice(cols), sw=2.5))
            x += w + 2
        o.append(P(rrect(40, y1, 176, 10, 2), fill=WOOD_D))
    return o


@item
def corkboard(s, ids):
    o = [S(rrect(20, 30, 216, 196, 12), "#C99A6A", stroke="#8A5A3A")]
    o.append(P(rrect(32, 42, 192, 172, 4), fill="#D9A976"))
    rnd = random.Random(2)
    for i in range(60):
        o.append(P(circle(36 + rnd.random() * 184, 46 + rnd.random() * 164, 1.6), fill="#A8764A", op=0.6))
    for x, y, w, h, rot, c in ((46, 56, 70, 62, -6, "#FFE66D"), (130, 52, 80, 56, 4, "#FFFFFF"), (60, 140, 66, 60, 5, "#9FE0C8"), (140, 130, 72, 70, -4, "#F9B8C8")):
        o.append(S(rotate(rrect(x, y, w, h, 3), rot, (x + w / 2, y + h / 2)), c, sw=3))
        o.append(line((x + 10, y + h * 0.5), (x + w - 12, y + h * 0.5), stroke=dark(c, 0.2), sw=3))
        o.append(S(circle(x + w / 2, y + 6, 6), "#E84A4A", sw=2))
    return o


@item
def redchair(s, ids):
    c = "#D9434F"
    o = [shadow(128, 236, 110, 10)]
    for x in (56, 200):
        o.append(S(rrect(x - 7, 200, 14, 36, 4), WOOD_D))
    o.append(S(spline([(56, 30), (200, 30), (210, 140), (46, 140)], t=0.3), c))
    o.append(S(rrect(34, 132, 188, 72, 24), c))
    for x in (14, 206):
        o.append(S(rrect(x, 96, 36, 104, 18), dark(c, 0.1)))
    o.append(P(rrect(50, 140, 156, 20, 10), fill=WHITE, op=0.2))
    for x, y in ((96, 76), (160, 76), (128, 104)):
        o.append(P(circle(x, y, 4), fill=dark(c, 0.35)))
    return o


@item
def beanbag(s, ids):
    c = "#9C7BD8"
    o = [shadow(128, 226, 112, 14)]
    o.append(S(spline([(24, 200), (30, 120), (80, 60), (150, 50), (214, 100), (236, 190), (200, 226), (60, 226)], t=0.8), c))
    o.append(P(spline([(60, 160), (110, 130), (170, 134), (210, 170), (170, 196), (90, 196)], t=0.8), fill=dark(c, 0.15), op=0.6))
    o.append(shine(96, 100, 30, 14, -30, 0.35))
    o.append(curve([(150, 60), (160, 90), (150, 120)], stroke=dark(c, 0.25), sw=4))
    return o


@item
def cushion(s, ids):
    c = "#F6A5C0"
    o = [S(spline([(36, 40), (128, 58), (220, 40), (206, 128), (220, 216), (128, 198), (36, 216), (50, 128)], t=0.5), c)]
    o.append(P(spline([(60, 64), (128, 78), (196, 64), (186, 128), (196, 192), (128, 180), (60, 192), (70, 128)], t=0.5), stroke="#FFFFFF", sw=4, op=0.7))
    o.append(S(heart(128, 130, 30), "#FFFFFF", sw=4))
    return o


@item
def sidetable(s, ids):
    o = [shadow(128, 238, 80, 8)]
    o.append(line((80, 120), (64, 236), stroke=WOOD_D, sw=12))
    o.append(line((176, 120), (192, 236), stroke=WOOD_D, sw=12))
    o.append(S(rrect(60, 128, 136, 60, 8), WOOD, stroke=WOOD_D))
    o.append(S(circle(128, 158, 7), "#F2C14E", sw=3))
    o.append(S(rrect(44, 106, 168, 24, 8), dark(WOOD, 0.05), stroke=WOOD_D))
    o.append(S(rrect(100, 64, 56, 44, 10), "#7BC8A4"))
    o += leaf(116, 44, 40, 16, -60, "#4FB06A", sw=2.5)
    o += leaf(142, 44, 40, 16, -120, "#62B57A", sw=2.5)
    return o


@item
def bigdesk(s, ids):
    o = [shadow(128, 240, 124, 8)]
    o.append(S(rrect(14, 110, 228, 20, 6), WOOD, stroke=WOOD_D))
    o.append(S(rrect(24, 130, 70, 106, 6), dark(WOOD, 0.05), stroke=WOOD_D))
    for y in (150, 194):
        o.append(S(rrect(32, y, 54, 34, 4), WOOD, stroke=WOOD_D, sw=3))
        o.append(S(rrect(52, y + 14, 14, 6, 3), "#F2C14E", sw=2))
    o.append(S(rrect(218, 130, 16, 106, 4), dark(WOOD, 0.05), stroke=WOOD_D))
    o.append(S(rrect(150, 60, 64, 44, 6), "#3B3540"))
    o.append(P(rrect(156, 66, 52, 32, 3), fill="#9CC3F5"))
    o.append(S(rrect(176, 102, 12, 10, 2), "#3B3540"))
    o.append(S(rrect(40, 76, 40, 34, 6), "#F6A5C0"))
    o.append(S(rrect(96, 92, 44, 18, 3), "#7BC8A4", sw=3))
    return o


@item
def tableandchair(s, ids):
    o = [shadow(128, 240, 124, 8)]
    # chair behind, table in front
    o.append(S(rrect(150, 60, 80, 100, 12), "#7BC8A4"))
    o.append(line((160, 150), (160, 236), stroke=WOOD_D, sw=10))
    o.append(line((222, 150), (222, 236), stroke=WOOD_D, sw=10))
    o.append(S(rrect(144, 150, 92, 20, 6), "#5AAE8A"))
    o.append(S(ellipse(104, 116, 96, 26), WOOD, stroke=WOOD_D))
    o.append(line((104, 140), (104, 226), stroke=WOOD_D, sw=14))
    o.append(S(ellipse(104, 230, 40, 8), WOOD_D))
    o.append(S(rrect(62, 86, 34, 28, 8), "#FFFFFF", stroke="#B9B2BC"))
    o.append(curve([(96, 94), (106, 96), (96, 108)], stroke="#B9B2BC", sw=4))
    o.append(S(rrect(112, 96, 50, 16, 3), "#F6A5C0", sw=3))
    return o


@item
def fluffyrug(s, ids):
    c = "#F3E6FA"
    o = []
    for i in range(72):
        a = math.radians(i * 5)
        o.append(line((128 + 100 * math.cos(a), 130 + 62 * math.sin(a)), (128 + 120 * math.cos(a), 130 + 76 * math.sin(a)), stroke="#D9C8EE", sw=9))
    o.append(S(ellipse(128, 130, 108, 68), c, stroke="#C9B8F0"))
    o.append(P(ellipse(128, 130, 78, 46), stroke="#E3D3F5", sw=10))
    o.append(P(ellipse(128, 130, 40, 22), fill="#EBDDF7"))
    return o


@item
def picnicblanket(s, ids):
    v = stripes(s, ids, 40, 0, 216, 0, ["#E84A4A", "#FFFFFF"], [1] * 8)
    h = stripes(s, ids, 0, 60, 0, 200, ["#000000", "#FFFFFF"], [1] * 8, ops=[0.0, 0.55])
    quad = poly([(52, 60), (204, 60), (240, 200), (16, 200)])
    o = [shadow(128, 206, 116, 8)]
    o += [P(quad, fill=v), P(quad, fill=h), P(quad, stroke="#A8343C", sw=SW)]
    o.append(P(poly([(52, 60), (204, 60), (240, 200), (16, 200)]), stroke="#FFFFFF", sw=2, op=0.4))
    return o


@item
def beachtowel(s, ids):
    g = stripes(s, ids, 0, 40, 0, 216, ["#7FD1E8", "#FFFFFF", "#FF9F5A", "#FFFFFF", "#FFD36E", "#FFFFFF"], [4, 1, 4, 1, 4, 1])
    body = spline([(70, 40), (190, 36), (196, 216), (62, 220)], t=0.1)
    o = [P(body, fill=g), P(body, stroke="#4FA3C0", sw=SW)]
    for x in range(70, 196, 12):
        o.append(line((x, 220 - (x - 62) * 0.03), (x - 1, 236 - (x - 62) * 0.03), stroke="#7FD1E8", sw=4))
    o.append(S(rotate(ellipse(90, 150, 18, 10), -20, (90, 150)), "#FFFFFF", sw=3))
    return o


@item
def succulent(s, ids):
    o = pot(128, 140)
    for ring, (n, r, c) in enumerate(((9, 62, "#7BC8A4"), (7, 44, "#8FD6B2"), (5, 24, "#A8E6C4"))):
        for i in range(n):
            a = math.radians(-180 + (i + 0.5) * 180 / n + ring * 8)
            x, y = 128 + r * 0.9 * math.cos(a), 140 + r * 0.7 * math.sin(a)
            o.append(S(rotate(ellipse(x, y, 22 - ring * 4, 10 - ring * 2), math.degrees(a), (x, y)), c, sw=3))
    o.append(S(circle(128, 122, 9), "#C9E8D8", sw=3))
    return o


@item
def poster(s, ids):
    o = [S(rrect(50, 20, 156, 216, 6), "#FFFFFF", stroke="#B9B2BC")]
    bg = s.lin(ids("p"), 0, 30, 0, 226, [(0, "#C9B8F0"), (1, "#F6A5C0")])
    o.append(P(rrect(62, 32, 132, 192, 2), fill=bg))
    o.append(P(circle(128, 100, 36), fill="#FFD36E"))
    o.append(P(spline([(62, 224), (62, 170), (100, 140), (140, 170), (194, 150), (194, 224)], t=0.5), fill="#7B68C8"))
    o.append(S(star5(84, 60, 10, 0.5), "#FFFFFF", sw=2))
    o.append(S(star5(176, 70, 7, 0.5), "#FFFFFF", sw=2))
    for x, rot in ((90, -25), (166, 25)):
        o.append(P(rotate(rrect(x - 24, 6, 48, 18, 3), rot, (x, 15)), fill="#FFE9A8", op=0.9))
    return o


def build():
    save_items(ITEMS, skip=("calendarpad",))


if __name__ == "__main__":
    build()
