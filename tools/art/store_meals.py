"""Store pictures of meals and savoury snacks (256 x 256)."""
import random
from store_lib import *

ITEMS, item = item_registry()

BREAD = "#E8A65A"
BREAD_E = "#A96A2E"


def plate(cx=128, cy=200, rx=110, ry=28, c="#FFFFFF"):
    return [shadow(cx, cy + ry * 0.6, rx * 0.9, 10), S(ellipse(cx, cy, rx, ry), c, stroke="#B9B2BC"), P(ellipse(cx, cy - 2, rx * 0.72, ry * 0.6), stroke="#E3DEE5", sw=3)]


def bowl(c, inside, cy=120, rx=104, ry=30):
    """a bowl seen from a little above: the rim at cy, the food's surface inside"""
    o = [shadow(128, 232, 80, 10)]
    o.append(S(spline([(128 - rx, cy), (128 + rx, cy), (128 + rx * 0.8, cy + 70), (128 + rx * 0.4, cy + 96), (128 - rx * 0.4, cy + 96), (128 - rx * 0.8, cy + 70)], t=0.45), c))
    o.append(S(rrect(96, cy + 94, 64, 14, 6), dark(c, 0.1), sw=4))
    o.append(S(ellipse(128, cy, rx, ry), dark(c, 0.1)))
    o.append(P(ellipse(128, cy + 2, rx - 8, ry - 7), fill=inside))
    o.append(shine(128 - rx * 0.55, cy + 44, 12, 22, 20, 0.4))
    return o


@item
def pretzel(s, ids):
    c = "#B5652B"
    # one rope: both ends twist over each other in the middle and come down onto the belly
    loop = [(86, 176), (104, 128), (128, 100), (160, 62), (196, 50), (216, 88), (202, 150), (128, 204), (54, 150), (40, 88), (60, 50), (96, 62),
            (128, 100), (152, 128), (170, 176)]
    o = [shadow(128, 228, 90, 10)]
    o += band(spline(loop, closed=False, t=0.9), c, 32, dark(c, 0.4), rim=5)
    o.append('<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" opacity="0.35"/>' % (d(spline(loop[8:12], closed=False), closed=False), WHITE))
    rnd = random.Random(2)
    for pts in (loop[:8], loop[7:]):
        segs = spline(pts, closed=False)
        for k in range(14):
            t = rnd.random() * len(segs)
            j = min(int(t), len(segs) - 1)
            x, y = bez(segs[j], t - j)
            o.append(P(rrect(x - 3, y - 2.5, 6, 5, 1.5), fill="#FFFFFF"))
    return o


def croissant(cx, cy, k, rot):
    """segments along an arc, fat in the middle and pointed at the tips"""
    g = []
    segs = ((-165, 12, 18), (-15, 12, 18), (-140, 18, 28), (-40, 18, 28), (-115, 24, 38), (-65, 24, 38), (-90, 28, 46))
    for a, w, h in segs:
        x, y = 64 * math.cos(math.radians(a)), 50 + 64 * math.sin(math.radians(a))
        g.append(S(ellipse(x, y, w, h, a + 90), "#F2B25A" if abs(a + 90) < 30 else "#E8A04A", stroke=BREAD_E))
    g.append(shine(-6, -28, 14, 6, -10, 0.45))
    return group(g, "translate(%s %s) rotate(%s) scale(%s)" % (f(cx), f(cy), f(rot), f2(k)))


@item
def croissants(s, ids):
    return plate(cy=196) + [croissant(96, 126, 0.8, -12), croissant(160, 160, 0.95, 8)]


@item
def sandwich(s, ids):
    o = [shadow(128, 232, 100, 10)]
    o.append(S(rrect(30, 176, 196, 44, 16), BREAD, stroke=BREAD_E))
    o.append(P(spline([(26, 172), (60, 160), (96, 176), (130, 160), (164, 176), (200, 160), (232, 174), (230, 190), (26, 190)], t=0.8), fill="#7BC86A"))
    o.append(S(rrect(34, 150, 188, 22, 8), "#F6A5A0", stroke="#C96A6A", sw=4))  # ham
    o.append(P(poly([(40, 144), (216, 144), (206, 166), (178, 152), (150, 168), (120, 150), (84, 168), (50, 152)]), fill="#FFD34A"))
    for x in (76, 128, 180):
        o.append(S(ellipse(x, 136, 26, 9), "#E8404C", sw=3))
    o.append(S(spline([(30, 126), (44, 70), (128, 56), (212, 70), (226, 126), (128, 132)], t=0.6), BREAD, stroke=BREAD_E))
    o.append(P(spline([(50, 114), (60, 82), (128, 72), (196, 82), (206, 114), (128, 120)], t=0.6), fill="#F7D9A0"))
    for x, y in ((100, 90), (140, 84), (160, 104), (92, 110)):  # seeds
        o.append(P(ellipse(x, y, 4, 2.5, 20), fill="#FFF8E6"))
    o.append(line((128, 14), (128, 96), stroke="#C99A6A", sw=4))  # a pick with an olive
    o.append(S(circle(128, 24, 12), "#62B57A", sw=3))
    o.append(P(circle(128, 24, 4), fill="#E8404C"))
    return o


@item
def sushi(s, ids):
    o = plate(cy=200, rx=116, ry=30, c="#3B3540")[:1]
    o.append(S(rrect(12, 170, 232, 46, 12), "#C99A6A", stroke="#8A5A3A"))  # a wooden board
    for x in (72, 156):  # nigiri
        o.append(S(rrect(x - 40, 120, 80, 50, 22), "#FFFFFF", stroke="#B9B2BC"))
        o.append(S(spline([(x - 50, 126), (x - 20, 96), (x + 46, 100), (x + 52, 122), (x + 10, 132)], t=0.6), "#FF9F7A", stroke="#D96A4A"))
        for k in (-20, 0, 20):
            o.append(curve([(x + k - 6, 104), (x + k + 2, 116), (x + k + 10, 124)], stroke="#FFFFFF", sw=3))
    o.append(S(rrect(108, 122, 16, 50, 3), "#2E4A3A", sw=3))  # a nori band on the near one
    o.append(S(circle(212, 124, 26), "#2E4A3A", stroke="#1E2A22"))  # a maki roll
    o.append(P(circle(212, 124, 19), fill="#FFFFFF"))
    o.append(P(circle(212, 124, 8), fill="#FF9F7A"))
    o.append(P(circle(206, 130, 4), fill="#7BC86A"))
    return o


@item
def cereal(s, ids):
    o = [line((160, 60), (206, 22), stroke="#C9CED6", sw=10)]  # the spoon's handle sticks out
    o += bowl("#9CC3F5", "#FFFFFF")
    rnd = random.Random(6)
    for _ in range(16):
        x, y = 48 + rnd.random() * 160, 106 + rnd.random() * 24
        c = rnd.choice(["#FF9F3A", "#F6A5C0", "#FFD36E", "#7BC86A", "#C9B8F0"])
        o.append(P(circle(x, y, 8), stroke=c, sw=5))
    o.append(S(ellipse(168, 110, 20, 10, -20), "#D7DCE3", stroke="#8C96A6", sw=3))
    return o


@item
def skillet(s, ids):
    o = [shadow(116, 214, 100, 10)]
    o.append(S(rotate(rrect(180, 132, 80, 24, 10), -20, (220, 144)), "#5A3A22"))
    o.append(S(ellipse(110, 146, 96, 62), "#3B3540"))
    o.append(P(ellipse(110, 142, 80, 50), fill="#4A4458"))
    o.append(S(spline([(62, 140), (90, 106), (136, 104), (160, 134), (150, 176), (100, 180), (70, 168)], t=0.8), "#FFFFFF", stroke="#C9C2CC"))
    o.append(S(circle(112, 140, 22), "#FFC629", stroke="#E69A00", sw=4))
    o.append(P(ellipse(106, 134, 7, 4, -30), fill=WHITE, op=0.7))
    o.append(P(d(spline([(150, 100), (170, 112), (180, 98), (196, 112)], closed=False), closed=False), stroke="#C0392B", sw=12))  # bacon
    o.append(P(d(spline([(150, 100), (170, 112), (180, 98), (196, 112)], closed=False), closed=False), stroke="#F6A5A0", sw=4))
    return o


@item
def hotdog(s, ids):
    o = [shadow(128, 214, 110, 10)]
    o.append(S(spline([(26, 130), (230, 130), (214, 188), (128, 200), (42, 188)], t=0.6), BREAD, stroke=BREAD_E))
    o.append(S(rrect(14, 104, 228, 46, 23), "#D9543E", stroke="#8A2A1E"))
    o.append(P(d(spline([(30, 120), (60, 110), (90, 126), (120, 110), (150, 126), (180, 110), (210, 126), (226, 118)], closed=False), closed=False), stroke="#FFD34A", sw=7))
    o.append(S(spline([(30, 150), (128, 158), (226, 150), (214, 178), (128, 186), (42, 178)], t=0.6), light(BREAD, 0.1), stroke=BREAD_E, sw=4))
    o.append(shine(60, 114, 16, 5, 0, 0.4))
    return o


@item
def taco(s, ids):
    shell = "#F2C14E"
    o = [shadow(128, 222, 104, 10)]
    o.append(S(spline([(20, 190), (40, 90), (128, 50), (216, 90), (236, 190)], closed=False, t=0.8) + poly([(236, 190), (20, 190)], closed=False), shell, stroke="#C08A1E"))
    rnd = random.Random(4)
    o.append(P(spline([(40, 110), (80, 70), (128, 60), (176, 70), (216, 110), (200, 120), (56, 120)], t=0.8), fill="#8A4B2E"))
    for x in range(44, 212, 18):
        o.append(S(ellipse(x, 96 - math.sin((x - 44) / 168 * math.pi) * 26, 14, 9, rnd.random() * 60), "#7BC86A", sw=2.5))
    for x, y in ((82, 82), (128, 70), (172, 84)):
        o.append(S(rrect(x - 9, y - 7, 18, 14, 3), "#E8404C", sw=2.5))
    for x, y in ((100, 74), (150, 74), (120, 92)):
        o.append(P(rrect(x - 8, y - 2, 16, 4, 2), fill="#FFD34A"))
    o.append(S(spline([(28, 186), (52, 110), (128, 80), (204, 110), (228, 186)], closed=False, t=0.8) + poly([(228, 186), (28, 186)], closed=False), shell, stroke="#C08A1E"))
    o.append(curve([(60, 170), (72, 124), (120, 104)], stroke=WHITE, sw=5, op=0.4))
    return o


@item
def salad(s, ids):
    o = bowl("#FFFFFF", "#7BC86A", cy=116)
    rnd = random.Random(9)
    for i in range(9):
        x = 44 + i * 21
        o.append(S(spline([(x - 18, 122), (x - 10, 84 - rnd.random() * 20), (x + 4, 96), (x + 14, 80 - rnd.random() * 16), (x + 20, 122)], t=0.7), rnd.choice(["#7BC86A", "#5FAF4A", "#9CD67A"]), sw=3))
    for x, y in ((80, 100), (146, 92), (186, 106)):
        o.append(S(circle(x, y, 13), "#E8404C", sw=3))
        o.append(P(circle(x - 4, y - 4, 3), fill=WHITE, op=0.7))
    for x, y in ((112, 108), (160, 114), (60, 112)):
        o.append(S(circle(x, y, 12), "#D8F0B0", stroke="#4F8A3A", sw=3))
        o.append(P(circle(x, y, 5), fill="#BDE5A0"))
    o.append(S(rotate(rrect(174, 20, 12, 90, 5), 22, (180, 65)), "#C9CED6", stroke="#8C96A6", sw=3))  # a fork
    return o


@item
def ramen(s, ids):
    o = [line((150, 104), (236, 20), stroke="#C99A6A", sw=8), line((168, 108), (244, 36), stroke="#B8844F", sw=8)]  # chopsticks
    o += bowl("#E8404C", "#F7D9A0", cy=118)
    for k in range(6):
        o.append(curve([(50 + k * 10, 116), (90 + k * 16, 104), (130 + k * 12, 124), (170 + k * 6, 108)], stroke="#FFE9A8", sw=5))
    o.append(S(ellipse(86, 110, 22, 14), "#FFFFFF", stroke="#C9C2CC", sw=3))  # half an egg
    o.append(P(circle(86, 110, 8), fill="#FFC629"))
    o.append(S(circle(128, 104, 14), "#FFFFFF", stroke="#F6A5C0", sw=3))  # a fish cake swirl
    o.append(curve([(124, 100), (132, 100), (130, 108), (124, 106)], stroke="#F27BA5", sw=2.5))
    o.append(S(rrect(156, 80, 30, 36, 3), "#2E4A3A", sw=3))  # nori
    for x in (60, 174, 106):
        o.append(P(circle(x, 124, 4), fill="#7BC86A"))
    o.append(dashed([(40, 170), (216, 170)], "#FFFFFF", 5, 10, 10))
    return o


@item
def pizza(s, ids):
    o = [shadow(128, 228, 80, 10)]
    o.append(S(poly([(30, 60), (226, 60), (128, 232)]), "#FFD36E", stroke="#D49A1E"))
    o.append(P(poly([(48, 76), (208, 76), (128, 214)]), fill="#FFE08A"))
    for x, y in ((90, 100), (150, 96), (124, 140), (166, 124), (110, 184)):
        o.append(S(circle(x, y, 14), "#D9343F", sw=3))
        o.append(P(circle(x - 4, y - 4, 3), fill=WHITE, op=0.5))
    o.append(S(rrect(22, 38, 212, 34, 17), BREAD, stroke=BREAD_E))
    o.append(P(spline([(150, 186), (156, 212), (146, 222), (140, 200)], t=0.8), fill="#FFE08A"))  # a drip of cheese
    o.append(shine(66, 50, 20, 5, 0, 0.4))
    return o


@item
def popcorn(s, ids):
    o = [shadow(128, 238, 70, 8)]
    rnd = random.Random(5)
    for _ in range(22):
        x, y = 64 + rnd.random() * 128, 30 + rnd.random() * 60
        o.append(S(circle(x, y, 14 + rnd.random() * 6), "#FFF8E6", stroke="#D9B66A", sw=3))
        o.append(P(circle(x + 4, y + 4, 4), fill="#FFE08A"))
    box = poly([(58, 80), (198, 80), (180, 236), (76, 236)])
    o.append(P(box, fill=stripes(s, ids, 58, 0, 198, 0, ["#E8404C", "#FFFFFF"], [1] * 7)))
    o.append(P(box, stroke="#A32A34", sw=SW))
    o.append(S(rrect(52, 76, 152, 20, 6), "#E8404C", stroke="#A32A34", sw=4))
    o.append(S(star5(128, 160, 20, 0.45), "#FFD36E", stroke="#B8860B", sw=3))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
