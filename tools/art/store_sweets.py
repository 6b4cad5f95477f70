"""Store pictures of cakes, pastries and sweets (256 x 256)."""
import random
from store_lib import *
from store_food import steam
from store_meals import plate

ITEMS, item = item_registry()

CRUST = "#E8A65A"
CRUST_E = "#A96A2E"


def sprinkles(rnd, n, box, pred=lambda x, y: True):
    x0, y0, x1, y1 = box
    o = []
    cols = ["#FFFFFF", "#FFD36E", "#7BC8A4", "#9CC3F5", "#E8404C", "#C9B8F0"]
    while len(o) < n:
        x, y = x0 + rnd.random() * (x1 - x0), y0 + rnd.random() * (y1 - y0)
        if pred(x, y):
            o.append(P(rotate(rrect(x - 6, y - 2, 12, 4, 2), rnd.random() * 180, (x, y)), fill=rnd.choice(cols)))
    return o


def cherry(x, y, r=12):
    return [curve([(x, y - r), (x + 4, y - r - 14), (x + 12, y - r - 20)], stroke="#4F8A3A", sw=3),
            S(circle(x, y, r), "#E8404C", sw=3), P(circle(x - r * 0.35, y - r * 0.35, r * 0.28), fill=WHITE, op=0.7)]


@item
def pudding(s, ids):
    o = plate(cy=206)
    o.append(S(spline([(60, 196), (196, 196), (176, 92), (80, 92)], t=0.15), "#FFE08A", stroke="#C9A03A"))
    o.append(P(spline([(62, 186), (194, 186), (196, 196), (60, 196)], t=0.1), fill="#FFF1B8", op=0.7))
    o.append(S(spline([(80, 92), (176, 92), (180, 126), (160, 118), (146, 134), (128, 116), (108, 132), (94, 116), (76, 128)], t=0.6), "#A8652A", stroke="#6B3E22"))
    o.append(S(ellipse(128, 92, 48, 10), "#C27A3A", stroke="#6B3E22", sw=4))
    o += cherry(128, 78, 13)
    o.append(shine(84, 160, 6, 18, 8, 0.5))
    return o


@item
def waffles(s, ids):
    o = plate(cy=206)
    for dy, rot in ((24, -6), (0, 5)):
        g = [S(rrect(-84, -34, 168, 68, 14), "#F2B25A", stroke=CRUST_E)]
        for k in range(-3, 4):
            g.append(line((k * 22, -30), (k * 22, 30), stroke="#D9903A", sw=5))
        for k in (-1, 0, 1):
            g.append(line((-80, k * 20), (80, k * 20), stroke="#D9903A", sw=5))
        o.append(group(g, "translate(128 %s) rotate(%s) scale(1 0.75)" % (f(150 + dy), f(rot))))
    o.append(S(rrect(110, 118, 36, 22, 6), "#FFF3B0", stroke="#E0C27A", sw=3))  # butter
    o.append(P(spline([(96, 136), (128, 128), (164, 136), (170, 150), (160, 146), (154, 166), (146, 150), (116, 150), (106, 162), (100, 148)], t=0.7),
               fill="#C97A2E", op=0.85))  # syrup running down
    for x, y in ((84, 120), (176, 118)):
        o.append(S(spline([(x - 12, y), (x, y - 14), (x + 12, y), (x, y + 10)], t=0.8), "#E8404C", sw=3))
    return o


@item
def cakeslice(s, ids):
    o = plate(cy=212)
    o.append(S(poly([(36, 150), (160, 104), (220, 136), (220, 206), (36, 214)]), "#FFF8EE", stroke="#C9A6B8"))  # the cut face
    for y, c in ((170, "#F27BA5"), (194, "#F6A5C0")):
        o.append(P(poly([(36, y), (220, y - 12), (220, y - 4), (36, y + 8)]), fill=c))
    o.append(P(poly([(160, 104), (220, 136), (220, 206), (160, 172)]), fill="#FCE1E4", op=0.6))
    o.append(S(poly([(36, 150), (160, 104), (220, 136), (96, 168)]), "#FFFFFF", stroke="#C9A6B8"))  # frosted top
    for x, y in ((80, 146), (120, 132), (160, 122), (196, 134)):
        o.append(S(circle(x, y, 9), "#FFFFFF", stroke="#C9A6B8", sw=3))
    o.append(S(spline([(136, 86), (164, 80), (168, 108), (150, 122), (132, 108)], t=0.8), "#E8404C"))  # strawberry
    o.append(S(poly([(138, 86), (150, 74), (164, 84), (150, 90)]), "#62B57A", sw=3))
    o.append(shine(60, 184, 10, 4, -8, 0.5))
    return o


@item
def pie(s, ids):
    o = [shadow(128, 224, 112, 10)]
    o.append(S(ellipse(128, 170, 112, 46), "#C9CED6", stroke="#8C96A6"))  # the tin
    o.append(S(ellipse(128, 150, 106, 44), CRUST, stroke=CRUST_E))
    o.append(P(ellipse(128, 148, 90, 34), fill="#B8343E"))  # cherry filling showing between the lattice
    lattice = []
    for k in range(-3, 4):
        x = 128 + k * 24
        half = 34 * math.sqrt(max(0, 1 - (k * 24 / 90) ** 2))
        lattice.append(S(rrect(x - 7, 148 - half, 14, half * 2, 6), "#F2C98A", stroke=CRUST_E, sw=2.5))
    for k in range(-2, 3):
        y = 148 + k * 13
        half = 90 * math.sqrt(max(0, 1 - (k * 13 / 34) ** 2))
        lattice.append(S(rrect(128 - half, y - 5, half * 2, 10, 5), "#F2C98A", stroke=CRUST_E, sw=2.5))
    o += lattice
    o.append(P(ellipse(128, 148, 96, 38), stroke="#F2C98A", sw=10))
    o.append(P(ellipse(128, 148, 96, 38), stroke=CRUST_E, sw=2))
    o += steam((104, 152), 96, 60)
    return o


@item
def cupcake(s, ids):
    o = [shadow(128, 238, 70, 8)]
    case = poly([(62, 140), (194, 140), (176, 232), (80, 232)])
    o += [P(case, fill=stripes(s, ids, 62, 0, 194, 0, ["#9CC3F5", "#CFE2FF"], [1] * 9)), P(case, stroke="#5F8FD0", sw=SW)]
    for y, r in ((132, 70), (100, 56), (72, 40)):
        o.append(S(ellipse(128, y, r, 24), "#FBD3E0", stroke="#E88AAA"))
    rnd = random.Random(7)
    o += sprinkles(rnd, 18, (70, 60, 190, 140), lambda x, y: ((x - 128) / 64) ** 2 + ((y - 110) / 46) ** 2 < 1)
    o += cherry(128, 46, 14)
    return o


@item
def doughnut(s, ids):
    o = [shadow(128, 222, 96, 10)]
    o.append(S(ellipse(128, 132, 104, 84), CRUST, stroke=CRUST_E))
    icing = spline([(36, 126), (56, 70), (128, 52), (200, 70), (220, 126), (204, 150), (190, 138), (174, 166), (150, 150), (128, 170), (104, 152), (80, 164), (66, 140), (48, 150)], t=0.7)
    o.append(S(icing, "#F68FB4", stroke=dark("#F68FB4", 0.38)))
    o.append(S(ellipse(128, 122, 32, 24), "#FDF6EC", stroke=CRUST_E))
    rnd = random.Random(3)
    o += sprinkles(rnd, 24, (44, 60, 212, 156), lambda x, y: ((x - 128) / 84) ** 2 + ((y - 110) / 52) ** 2 < 1 and ((x - 128) / 42) ** 2 + ((y - 122) / 32) ** 2 > 1)
    o.append(shine(76, 84, 16, 7, -20, 0.45))
    return o


@item
def icecream(s, ids):
    o = [shadow(128, 242, 40, 6)]
    cone = poly([(72, 130), (184, 130), (128, 244)])
    o.append(S(cone, "#E8B26A", stroke=CRUST_E))
    for x1, x2 in ((60, 200), (200, 60)):  # the waffle's criss-cross
        o.append(P(cone, fill=stripes(s, ids, x1, 120, x2, 240, ["#000000", "#000000"], [5, 1] * 7, ops=[0, 0.3])))
    o.append(P(cone, stroke=CRUST_E, sw=SW))
    o.append(S(spline([(64, 132), (70, 96), (128, 80), (186, 96), (192, 132), (170, 144), (150, 134), (128, 148), (106, 134), (86, 144)], t=0.7), "#9CDCB4", stroke="#4FA37A"))
    o.append(S(circle(128, 66, 48), "#F6A5C0", stroke=dark("#F6A5C0", 0.38)))
    for x, y in ((110, 56), (140, 72), (124, 88), (150, 48)):
        o.append(P(ellipse(x, y, 5, 3, 30), fill="#6B3E26"))
    o += cherry(128, 16, 12)
    o.append(shine(106, 44, 10, 6, -30, 0.5))
    return o


@item
def cookies(s, ids):
    o = [shadow(128, 228, 100, 10)]
    rnd = random.Random(11)
    for cx, cy, r in ((92, 170, 62), (170, 160, 56), (126, 104, 60)):
        o.append(S(spline([(cx + r * math.cos(math.radians(a)) * (0.94 + rnd.random() * 0.1), cy + r * 0.86 * math.sin(math.radians(a))) for a in range(0, 360, 30)], t=0.9), "#E6A85C", stroke="#A96A2E"))
        for _ in range(7):
            a, d_ = rnd.random() * 6.28, rnd.random() * r * 0.7
            x, y = cx + d_ * math.cos(a), cy + d_ * 0.8 * math.sin(a)
            o.append(P(spline([(x - 7, y), (x, y - 6), (x + 7, y), (x, y + 5)], t=0.8), fill="#5B3A25"))
        o.append(shine(cx - r * 0.4, cy - r * 0.4, 10, 5, -30, 0.35))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
