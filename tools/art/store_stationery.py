"""Store pictures of books, paper, pens and art things for the desk (256 x 256)."""
import random
from store_lib import *

ITEMS, item = item_registry()


def pencil(cx, cy, rot, body, length=170, w=24, tip="#F2D0A0", lead=INK, end="#F6A5C0"):
    """a wooden pencil along the y axis, point at the bottom, turned by rot"""
    h = length / 2
    g = [S(rrect(-w / 2, -h, w, length - 34, 3), body)]
    g.append(P(rrect(-w / 2 + 3, -h + 4, w / 3, length - 44, 2), fill=WHITE, op=0.35))
    g.append(S(poly([(-w / 2, h - 34), (w / 2, h - 34), (0, h)]), tip, sw=3))
    g.append(P(poly([(-w / 5, h - 10), (w / 5, h - 10), (0, h)]), fill=lead))
    g.append(S(rrect(-w / 2, -h - 6, w, 14, 2), "#C9CED6", sw=3))
    g.append(S(rrect(-w / 2, -h - 24, w, 20, 8), end, sw=3))
    return group(g, "translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(rot)))


def sheet(x, y, w, h, fill="#FFFFFF", edge="#B9B2BC", fold=22):
    return S(poly([(x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h)]), fill, stroke=edge)


def ruled(x0, x1, y0, n, gap, stroke="#B9D3F0", sw=3):
    return [line((x0, y0 + i * gap), (x1, y0 + i * gap), stroke=stroke, sw=sw) for i in range(n)]


def cover_book(c, spine_c=None, band=None, ribbon=None, emblem=None):
    """a closed hardback seen from the front, spine on the left"""
    edge = dark(c, 0.4)
    o = [shadow(128, 238, 86, 8)]
    o.append(S(rrect(58, 28, 160, 204, 12), "#FFF8EE", stroke="#B9B2BC"))  # pages
    o.append(S(rrect(48, 22, 160, 204, 14), c, stroke=edge))
    o.append(S(rrect(48, 22, 30, 204, 12), spine_c or dark(c, 0.15), stroke=edge))
    if ribbon:
        o.append(S(poly([(150, 220), (166, 220), (166, 248), (158, 240), (150, 248)]), ribbon, sw=3))
    if band:
        o.append(S(rrect(180, 20, 12, 208, 4), band, sw=3))
    if emblem:
        o += emblem
    o.append(shine(98, 50, 18, 6, -8, 0.35))
    return o


@item
def vnjournal(s, ids):
    c = "#B58BE8"
    emblem = [S(rrect(92, 70, 76, 76, 20), light(c, 0.5), stroke=dark(c, 0.4), sw=3),
              S(star5(130, 108, 26, 0.48, 0, 0.3), "#FFD36E", stroke="#D49A1E", sw=3)]
    return cover_book(c, band="#5A5062", ribbon="#F6A5C0", emblem=emblem)


@item
def notebook(s, ids):
    rnd = random.Random(3)
    speck = []
    for _ in range(70):
        x, y = 84 + rnd.random() * 118, 28 + rnd.random() * 192
        speck.append(P(ellipse(x, y, 2 + rnd.random() * 5, 1.5 + rnd.random() * 3, rnd.random() * 180), fill=WHITE, op=0.85))
    label = [S(rrect(100, 64, 84, 44, 6), "#FFFFFF", stroke="#8C8592", sw=3)] + ruled(110, 174, 78, 3, 10, "#8C8592", 2)
    return cover_book("#3B3540", spine_c="#2A252E", emblem=speck + label)


@item
def vnplanner(s, ids):
    o = [shadow(128, 226, 110, 8)]
    o.append(S(rrect(12, 50, 232, 170, 12), "#7BC8A4"))
    o.append(S(rrect(22, 58, 212, 154, 6), "#FFFFFF", stroke="#B9B2BC", sw=3))
    cols = ["#F6A5C0", "#FFD36E", "#9CC3F5", "#C9B8F0", "#9CDCB4", "#FFC8A2", "#F6A5C0"]
    for i in range(7):
        x = 28 + i * 29.4
        o.append(P(rrect(x + 2, 66, 25, 14, 4), fill=cols[i]))
        for k in range(4):
            o.append(line((x + 5, 92 + k * 28), (x + 24, 92 + k * 28), stroke="#E3DEE5", sw=3))
        if i in (1, 3, 5):
            o.append(P(rrect(x + 4, 100 + i * 8, 21, 16, 4), fill=cols[(i + 2) % 7], op=0.8))
        if i < 6:
            o.append(line((x + 29.4, 62), (x + 29.4, 206), stroke="#E3DEE5", sw=2))
    o.append(S(heart(174, 180, 9), "#E8404C", sw=2))
    for x in range(36, 232, 20):  # wire binding along the top
        o.append(P(rrect(x - 3, 38, 6, 22, 3), fill="#C9CED6", stroke="#8C96A6", sw=2))
    return o


@item
def clipboard(s, ids):
    o = [shadow(128, 242, 80, 8)]
    o.append(S(rrect(46, 26, 164, 214, 14), "#C99A6A"))
    o.append(sheet(60, 50, 136, 176, fold=0))
    for i, y in enumerate((82, 118, 154, 190)):
        o.append(S(rrect(72, y - 10, 20, 20, 4), "#FFFFFF", stroke="#8C8592", sw=3))
        o.append(line((104, y), (176, y), stroke="#C9C2CC", sw=5))
        if i < 2:
            o.append(P("M76 %sL82 %sL92 %s" % (f(y), f(y + 6), f(y - 8)), stroke="#4FB06A", sw=4))
    o.append(S(rrect(96, 14, 64, 30, 8), "#C9CED6", stroke="#7A8290"))
    o.append(S(circle(128, 14, 9), "#C9CED6", stroke="#7A8290", sw=3))
    return o


@item
def books(s, ids):
    o = [shadow(128, 236, 100, 8)]
    for i, (c, w, dx) in enumerate((("#4F86E8", 190, -4), ("#7BC8A4", 176, 8), ("#E8404C", 196, -6), ("#FFD36E", 168, 4))):
        y = 196 - i * 40
        x = 128 - w / 2 + dx
        o.append(S(rrect(x, y, w, 38, 6), c))
        o.append(P(rrect(x + 10, y + 6, w - 26, 26, 4), fill="#FFF8EE"))
        o.append(P(rrect(x + 10, y + 6, w - 26, 26, 4), stroke="#E3DEE5", sw=2))
        o.append(S(rrect(x, y, 18, 38, 5), dark(c, 0.12), sw=3))
    o.append(S(circle(150, 42, 22), "#E8404C"))  # an apple on top
    o.append(curve([(150, 22), (154, 10)], stroke="#6B3E26", sw=5))
    o += leaf(166, 16, 22, 10, -20, "#62B57A", sw=2)
    return o


@item
def diploma(s, ids):
    paper = "#FFF4D6"
    edge = "#C9A66A"
    o = [shadow(128, 214, 110, 8)]
    o.append(S(rotate(rrect(24, 96, 208, 64, 30), -14, (128, 128)), paper, stroke=edge))
    for cx in (44, 212):
        y = 128 + (cx - 128) * -0.25
        o.append(S(ellipse(cx, y, 14, 32, -14), light(paper, 0.2), stroke=edge, sw=4))
    o.append(S(rotate(rrect(116, 88, 24, 80, 4), -14, (128, 128)), "#D9343F", sw=4))
    o.append(S(poly([(120, 150), (104, 200), (118, 194), (126, 206), (132, 156)]), "#D9343F", sw=3))
    o.append(S(poly([(136, 150), (152, 196), (140, 192), (134, 204), (128, 156)]), "#B8343E", sw=3))
    o.append(S(star5(128, 136, 24, 0.75, 0, 0.4), "#FFD36E", stroke="#D49A1E", sw=3))
    o.append(S(circle(128, 136, 11), "#F2C14E", stroke="#D49A1E", sw=2))
    return o


@item
def calendar(s, ids):
    o = [shadow(128, 240, 90, 8)]
    o.append(S(rrect(28, 36, 200, 200, 16), "#FFFFFF", stroke="#B9B2BC"))
    o.append(P(rrect(28, 36, 200, 46, 16), fill="#E8404C"))
    o.append(P(rrect(28, 60, 200, 22, 0), fill="#E8404C"))
    o.append(P(rrect(28, 36, 200, 200, 16), stroke="#B9B2BC", sw=SW))
    for x in (76, 180):
        o.append(S(rrect(x - 6, 18, 12, 34, 6), "#8C96A6", sw=3))
    for r in range(4):
        for c in range(5):
            x, y = 46 + c * 34, 98 + r * 33
            fill = "#FCE1E4" if (r, c) == (1, 3) else "#F1EEF2"
            o.append(P(rrect(x, y, 26, 24, 5), fill=fill))
    o.append(S(heart(161, 141, 9), "#E8404C", sw=2))
    o.append(P(ellipse(161, 141, 20, 18), stroke="#E8404C", sw=3))
    return o


@item
def drawing(s, ids):
    o = [shadow(128, 236, 96, 8)]
    o.append(S(rotate(rrect(30, 30, 196, 196, 4), -4, (128, 128)), "#FFFFFF", stroke="#B9B2BC"))
    o.append(P(circle(186, 74, 22), fill="#FFD36E"))  # a crayon sun
    for a in range(0, 360, 45):
        o.append(line((186 + 28 * math.cos(math.radians(a)), 74 + 28 * math.sin(math.radians(a))),
                      (186 + 38 * math.cos(math.radians(a)), 74 + 38 * math.sin(math.radians(a))), stroke="#FFB84D", sw=4))
    o.append(P(spline([(40, 206), (90, 176), (140, 190), (216, 170), (218, 214), (42, 218)], t=0.6), fill="#9CDCB4"))
    o.append(P(poly([(64, 140), (112, 140), (112, 196), (64, 196)]), fill="#F6A5C0"))  # a little house
    o.append(P(poly([(56, 142), (88, 106), (120, 142)]), fill="#E8404C"))
    o.append(P(rrect(80, 166, 16, 30, 2), fill="#A8653A"))
    for x in (146, 162):  # a bunny scribble
        o.append(P(ellipse(x, 140, 5, 16), stroke="#7A6F80", sw=3))
    o.append(P(circle(154, 166, 17), stroke="#7A6F80", sw=3))
    for x, y, r in ((60, 28, -20), (196, 26, 20)):  # tape
        o.append(P(rotate(rrect(x - 22, y - 9, 44, 18, 2), r, (x, y)), fill="#C9E8D8", op=0.85))
    return o


@item
def paper(s, ids):
    o = [shadow(128, 240, 84, 8)]
    o.append(S(rotate(rrect(56, 30, 150, 200, 4), 8, (131, 130)), "#F4F1F6", stroke="#B9B2BC"))
    o.append(S(rotate(rrect(52, 28, 150, 200, 4), -5, (127, 128)), "#FAF8FB", stroke="#B9B2BC"))
    o.append(sheet(50, 24, 150, 204))
    o.append(P(poly([(178, 24), (178, 46), (200, 46)]), fill="#E9E6EA", stroke="#B9B2BC", sw=3))
    o.append(line((78, 40), (78, 216), stroke="#F6A5C0", sw=3))
    o += ruled(64, 186, 66, 8, 20)
    return o


@item
def scissors(s, ids):
    c = "#F27BA5"
    metal = "#D7DCE3"
    o = []
    for rot in (-16, 16):
        g = [S(poly([(-8, -10), (8, -10), (2, -120), (-6, -116)]), metal, stroke="#8C96A6")]
        g.append(line((0, -18), (2, -104), stroke=WHITE, sw=3, op=0.7))
        o.append(group(g, "translate(128 140) rotate(%s)" % f(rot)))
    for sx in (-1, 1):
        cx = 128 + sx * 40
        o += band(ellipse(cx, 196, 32, 28), c, 14)
        o.append(S(poly([(128 + sx * 4, 146), (128 + sx * 16, 142), (cx - sx * 18, 172), (cx - sx * 26, 168)]), c, sw=3))
    o.append(S(circle(128, 142, 8), "#C9CED6", stroke="#8C96A6", sw=3))
    return o


@item
def glitter(s, ids):
    o = [shadow(110, 238, 60, 8)]
    jar = spline([(70, 110), (150, 110), (156, 150), (152, 228), (68, 228), (64, 150)], t=0.3)
    o.append(S(jar, "#F6F2FB", stroke="#A99FBE"))
    rnd = random.Random(8)
    cols = ["#F6A5C0", "#FFD36E", "#9CC3F5", "#C9B8F0", "#9CDCB4"]
    o.append(P(spline([(70, 150), (150, 150), (152, 226), (68, 226)], t=0.3), fill="#E6DDFA"))
    for _ in range(40):
        x, y = 74 + rnd.random() * 72, 156 + rnd.random() * 66
        o.append(P(circle(x, y, 2 + rnd.random() * 2.5), fill=rnd.choice(cols)))
    o.append(P(jar, stroke="#A99FBE", sw=SW))
    o.append(S(rrect(72, 84, 76, 30, 8), "#F6A5C0"))
    for x in range(82, 142, 14):
        o.append(P(circle(x, 92, 3), fill=dark("#F6A5C0", 0.35)))
    o.append(shine(84, 170, 6, 24, 0, 0.5))
    for x, y, r, c in ((182, 80, 22, "#FFD36E"), (212, 140, 14, "#F6A5C0"), (160, 40, 12, "#9CC3F5"), (220, 44, 10, "#FFD36E"), (186, 190, 10, "#C9B8F0")):
        o.append(sparkle(x, y, r, fill=c, stroke=dark(c, 0.3), sw=2))
    return o


def crayon(cx, cy, rot, c):
    edge = dark(c, 0.4)
    g = [S(rrect(-16, -80, 32, 140, 8), c, stroke=edge)]
    g.append(S(poly([(-16, 58), (16, 58), (8, 90), (-8, 90)]), c, stroke=edge, sw=4))
    g.append(P(rrect(-16, -50, 32, 80, 0), fill="#FFFFFF", op=0.35))
    for y in (-46, 24):
        g.append(line((-16, y), (16, y), stroke=edge, sw=4))
    g.append(curve([(-10, -20), (0, -8), (10, -20)], stroke=edge, sw=3))
    return group(g, "translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(rot)))


@item
def crayon_(s, ids):
    return [shadow(128, 236, 90, 8), crayon(84, 130, -18, "#4F86E8"), crayon(172, 130, 18, "#FFC93B"), crayon(128, 120, 0, "#E8404C")]


@item
def paintbrush(s, ids):
    o = [P(d(spline([(24, 214), (80, 190), (140, 210), (200, 186), (236, 200)], closed=False), closed=False), stroke="#9B5FD0", sw=20, op=0.9)]
    g = [S(rrect(-10, -110, 20, 120, 9), "#E8A65A"), S(rrect(-13, 4, 26, 30, 4), "#C9CED6", stroke="#8C96A6", sw=3)]
    g.append(S(spline([(-14, 34), (14, 34), (16, 70), (0, 96), (-16, 70)], t=0.8), "#8A5A3A", sw=4))
    g.append(S(spline([(-15, 62), (15, 62), (8, 86), (0, 96), (-8, 86)], t=0.8), "#9B5FD0", sw=3))
    g.append(P(rrect(-6, -104, 5, 100, 3), fill=WHITE, op=0.4))
    o.append(group(g, "translate(140 100) rotate(38)"))
    return o


@item
def palette(s, ids):
    c = "#E8B87A"
    shape = spline([(40, 100), (90, 40), (180, 36), (232, 90), (220, 170), (160, 214), (90, 220), (44, 196), (56, 160), (90, 156), (88, 124)], t=0.7)
    o = [shadow(136, 230, 96, 8), S(shape, c, stroke=dark(c, 0.42))]
    o.append(S(ellipse(64, 132, 14, 12), "#FDF6EC", stroke=dark(c, 0.42), sw=4))
    for x, y, col in ((104, 76, "#E8404C"), (148, 66, "#FFD36E"), (190, 88, "#62B57A"), (200, 136, "#4F86E8"), (164, 180, "#9B5FD0"), (112, 190, "#FFFFFF")):
        o.append(S(spline([(x - 16, y), (x - 4, y - 14), (x + 14, y - 8), (x + 14, y + 10), (x - 6, y + 14)], t=0.8), col, sw=3))
    o.append(shine(120, 116, 20, 8, -20, 0.3))
    return o


@item
def pencils(s, ids):
    o = [shadow(128, 236, 70, 8)]
    for cx, rot in ((92, -12), (164, 12), (128, 0)):
        o.append(pencil(cx, 126, rot, "#FFC93B", length=196, w=26))
    o.append(S(rrect(70, 150, 116, 16, 7), "#E8404C", sw=3))  # a band round the bundle
    return o


@item
def pens(s, ids):
    o = [shadow(128, 236, 80, 8)]
    for cx, rot, c in ((98, -16, "#3B3540"), (158, 14, "#4F86E8")):
        edge = dark(c, 0.4)
        g = [S(rrect(-12, -80, 24, 150, 10), c, stroke=edge)]
        g.append(S(rrect(-12, 30, 24, 34, 6), "#E9E6EA", stroke="#8C96A6", sw=3))
        g.append(S(poly([(-10, 62), (10, 62), (2, 96), (-2, 96)]), "#C9CED6", stroke="#8C96A6", sw=3))
        g.append(S(rrect(-5, -100, 10, 24, 4), "#C9CED6", stroke="#8C96A6", sw=3))
        g.append(S(rrect(10, -70, 8, 60, 3), "#C9CED6", stroke="#8C96A6", sw=2.5))  # clip
        g.append(P(rrect(-7, -72, 5, 96, 2), fill=WHITE, op=0.35))
        o.append(group(g, "translate(%s 124) rotate(%s)" % (f(cx), f(rot))))
    return o


@item
def ruler(s, ids):
    c = "#FFD36E"
    g = [S(rrect(-120, -26, 240, 52, 6), c, stroke="#B8860B")]
    for i in range(23):
        x = -108 + i * 10
        h = 22 if i % 5 == 0 else 12
        g.append(line((x, -26), (x, -26 + h), stroke="#8A5A12", sw=3))
    for k, x in enumerate((-108, -58, -8, 42, 92)):
        g += digits(str(k + 1), x, 10, 14, stroke="#8A5A12", sw=3)
    g.append(P(rrect(-116, 12, 232, 8, 3), fill=WHITE, op=0.35))
    return [shadow(128, 212, 100, 8), group(g, "translate(128 128) rotate(-30)")]


@item
def statorganizer(s, ids):
    c = "#9CC3F5"
    edge = dark(c, 0.42)
    o = [shadow(128, 236, 110, 8)]
    o.append(pencil(62, 100, -8, "#E8404C", length=150, w=20))
    o.append(pencil(84, 96, 6, "#62B57A", length=150, w=20))
    o.append(S(rotate(rrect(108, 46, 26, 120, 4), 4, (121, 106)), "#FFD36E", stroke="#B8860B", sw=4))  # a ruler
    for y in range(56, 150, 14):
        o.append(line((112, y), (122, y), stroke="#B8860B", sw=2))
    for i, col in enumerate(("#F6A5C0", "#FFD36E", "#9CDCB4")):  # sticky notes
        o.append(S(rotate(rrect(156, 78 - i * 10, 60, 60, 4), -8 + i * 8, (186, 108 - i * 10)), col, sw=3))
    o.append(S(rrect(20, 130, 216, 104, 12), c, stroke=edge))
    o.append(S(rrect(20, 130, 100, 104, 12), light(c, 0.15), stroke=edge, sw=4))
    o.append(S(rrect(142, 172, 74, 22, 6), dark(c, 0.1), stroke=edge, sw=3))  # drawer pull
    o.append(line((136, 156), (236, 156), stroke=edge, sw=3))
    o.append(shine(48, 150, 14, 5, 0, 0.5))
    return o


def build():
    save_items(ITEMS, rename=lambda name: name.rstrip("_"))


if __name__ == "__main__":
    build()
