"""Store pictures of drinks in cups, cans, boxes and glasses (256 x 256)."""
from store_lib import *
from store_food import steam

ITEMS, item = item_registry()

def straw(a, b, c="#F6A5C0", w=10):
    return band([a, b], c, w, dark(c, 0.35), rim=2.5)


@item
def coffee(s, ids):
    c = "#FFFFFF"
    edge = "#A9A2B4"
    o = steam((110, 146), 86, 56)
    o.append(S(ellipse(128, 208, 104, 24), "#F6A5C0", stroke=dark("#F6A5C0", 0.38)))  # saucer
    o.append(P(ellipse(128, 204, 70, 12), fill=dark("#F6A5C0", 0.12)))
    o += band(ellipse(196, 146, 24, 26), c, 11, edge, rim=4.5)
    o.append(S(spline([(48, 104), (208, 104), (196, 176), (164, 206), (92, 206), (60, 176)], t=0.4), c, stroke=edge))
    o.append(S(ellipse(128, 104, 80, 18), "#F4F1F6", stroke=edge))
    o.append(P(ellipse(128, 106, 70, 12), fill="#8A5435"))
    o.append(S(heart(128, 106, 14), "#F2DCC4", sw=0.01))  # latte art
    o.append(P(rrect(60, 140, 136, 16, 0), fill="#F6A5C0", op=0.9))
    return o


@item
def tea(s, ids):
    o = steam((104, 140), 74, 50)
    glass = spline([(60, 84), (196, 84), (186, 196), (164, 222), (92, 222), (70, 196)], t=0.4)
    o += band(ellipse(200, 146, 22, 26), GLASS, 10, GLASS_E)
    o.append(S(glass, GLASS, stroke=GLASS_E))
    o.append(P(spline([(66, 110), (190, 110), (184, 192), (162, 214), (94, 214), (72, 192)], t=0.4), fill="#C8D96A", op=0.85))
    o.append(P(ellipse(128, 110, 60, 9), fill="#DDE89A"))
    o.append(P(glass, stroke=GLASS_E, sw=SW))
    o.append(line((150, 80), (176, 164), stroke="#B9B2BC", sw=2.5))  # the tea bag's string and tag
    o.append(S(rrect(164, 156, 28, 26, 4), "#FFFFFF", stroke="#B9B2BC", sw=3))
    o.append(S(heart(178, 170, 7), "#7BC8A4", sw=0.01))
    o.append(shine(86, 150, 6, 30, 4, 0.5))
    return o


@item
def soda(s, ids):
    c = "#E8404C"
    edge = dark(c, 0.42)
    o = [shadow(128, 238, 70, 8)]
    o.append(S(rrect(70, 40, 116, 192, 18), c, stroke=edge))
    o.append(S(ellipse(128, 44, 54, 12), "#D7DCE3", stroke="#8C96A6"))
    o.append(S(rrect(112, 34, 32, 12, 6), "#C9CED6", stroke="#8C96A6", sw=3))  # ring pull
    o.append(S(ellipse(128, 226, 54, 10), "#D7DCE3", stroke="#8C96A6", sw=4))
    o.append(P(spline([(70, 130), (110, 112), (150, 136), (186, 118), (186, 160), (150, 176), (110, 152), (70, 172)], t=0.7), fill="#FFFFFF"))
    for x, y, r in ((96, 84, 7), (112, 64, 5), (148, 80, 6), (164, 196, 6), (100, 200, 5), (130, 186, 7)):  # fizz
        o.append(P(circle(x, y, r), stroke="#FFFFFF", sw=2.5, op=0.8))
    o.append(shine(86, 110, 6, 46, 0, 0.35))
    return o


@item
def juicebox(s, ids):
    c = "#FFB347"
    edge = dark(c, 0.42)
    o = [shadow(128, 238, 70, 8)]
    o += straw((150, 44), (176, 4), "#F6A5C0", 8)
    o.append(S(poly([(68, 56), (188, 56), (188, 232), (68, 232)]), c, stroke=edge))
    o.append(S(poly([(68, 56), (94, 36), (214, 36), (188, 56)]), light(c, 0.25), stroke=edge))
    o.append(S(poly([(188, 56), (214, 36), (214, 212), (188, 232)]), dark(c, 0.12), stroke=edge))
    o.append(S(circle(128, 142, 40), "#FF9F3A", stroke=edge, sw=4))  # an orange on the front
    o.append(P(circle(128, 142, 30), fill="#FFE2B0"))
    for i in range(6):
        a = math.radians(i * 60)
        o.append(line((128, 142), (128 + 28 * math.cos(a), 142 + 28 * math.sin(a)), stroke="#FFB347", sw=4))
    o += leaf(148, 100, 30, 14, -20, "#62B57A", sw=2.5)
    o.append(P(rrect(80, 200, 96, 16, 5), fill=WHITE, op=0.7))
    return o


@item
def bubbletea(s, ids):
    o = [shadow(128, 238, 70, 8)]
    o += straw((140, 100), (168, 8), "#9B5FD0", 14)
    cup = poly([(66, 92), (190, 92), (174, 232), (82, 232)])
    o.append(S(cup, GLASS, stroke=GLASS_E))
    o.append(P(poly([(70, 120), (186, 120), (175, 224), (81, 224)]), fill="#D9B38A"))
    for x, y in ((94, 210), (114, 214), (134, 210), (154, 214), (104, 194), (126, 196), (148, 194), (166, 204), (90, 190)):  # tapioca pearls
        o.append(P(circle(x, y, 8), fill="#4A2E1A"))
        o.append(P(circle(x - 2.5, y - 2.5, 2), fill=WHITE, op=0.5))
    o.append(P(cup, stroke=GLASS_E, sw=SW))
    o.append(S(spline([(58, 94), (72, 60), (128, 48), (184, 60), (198, 94)], closed=False, t=0.7) + poly([(198, 94), (58, 94)], closed=False), "#F4F8FB", stroke=GLASS_E))
    o.append(S(rrect(54, 88, 148, 14, 6), "#FFFFFF", stroke=GLASS_E, sw=4))
    o.append(S(heart(128, 160, 14), "#F6A5C0", sw=3))
    o.append(shine(84, 150, 6, 30, 4, 0.5))
    return o


@item
def tropicaldrink(s, ids):
    o = [shadow(128, 240, 60, 8)]
    o += straw((150, 90), (176, 14), "#7BC8A4", 8)
    juice = s.lin(ids("j"), 0, 64, 0, 150, [(0, "#FFD36E"), (1, "#FF6F61")])
    bowl = spline([(46, 64), (210, 64), (196, 120), (128, 152), (60, 120)], t=0.6)
    o.append(S(bowl, GLASS, stroke=GLASS_E))
    o.append(P(spline([(54, 76), (202, 76), (192, 116), (128, 144), (64, 116)], t=0.6), fill=juice))
    o.append(S(rrect(122, 148, 12, 60, 4), GLASS, stroke=GLASS_E, sw=4))  # stem and foot
    o.append(S(ellipse(128, 220, 52, 12), GLASS, stroke=GLASS_E, sw=4))
    o.append(S(ellipse(128, 64, 82, 12), "#FFF6D6", stroke=GLASS_E, sw=4))
    o.append(S(spline([(188, 60), (214, 36), (236, 60), (214, 80)], t=0.7), "#FFD34A", stroke="#C9A01A", sw=4))  # pineapple wedge
    o.append(line((90, 64), (70, 14), stroke="#A8764A", sw=4))  # a paper umbrella
    o.append(S(spline([(40, 26), (70, 4), (104, 20)], closed=False, t=0.9) + poly([(104, 20), (40, 26)], closed=False), "#F27BA5", stroke=dark("#F27BA5", 0.4), sw=4))
    o.append(S(circle(164, 66, 10), "#E8404C", sw=3))  # a cherry
    o.append(shine(76, 90, 12, 6, -20, 0.5))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
