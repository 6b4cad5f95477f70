"""Store pictures of what the bunny carries or puts on besides clothes: bags, hats, scarves,
glasses, headphones and the like (256 x 256)."""
from store_lib import *
from store_accessories import bow, glasses_pair

ITEMS, item = item_registry()


# ---------------------------------------------------------------- bags
@item
def fannypack(s, ids):
    c = "#9C7BD8"
    o = band([(8, 96), (60, 118), (196, 118), (248, 96)], "#5A5062", 14, rim=3)
    o.append(S(spline([(48, 112), (128, 96), (208, 112), (214, 170), (184, 206), (72, 206), (42, 170)], t=0.6), c))
    o.append(S(spline([(62, 150), (194, 150), (184, 194), (72, 194)], t=0.4), light(c, 0.2)))
    o.append(line((58, 132), (198, 132), stroke=dark(c, 0.38), sw=4))
    o.append(S(rrect(176, 124, 12, 24, 4), "#FFD36E", sw=3))  # zip pull
    o.append(S(rrect(112, 110, 32, 22, 6), "#5A5062", sw=3))  # buckle
    o.append(shine(80, 124, 16, 6, -10, 0.45))
    return o


@item
def briefcase(s, ids):
    c = "#A8653A"
    o = [shadow(128, 226, 100, 10)]
    o += band([(96, 76), (98, 40), (158, 40), (160, 76)], dark(c, 0.1), 10, dark(c, 0.4))
    o.append(S(rrect(24, 74, 208, 146, 18), c))
    o.append(S(rrect(24, 74, 208, 58, 18), light(c, 0.12)))
    for x in (78, 178):
        o.append(S(rrect(x - 10, 122, 20, 24, 4), "#FFD36E", sw=3))
    o.append(line((40, 200), (216, 200), stroke=dark(c, 0.3), sw=3))
    o.append(shine(60, 96, 20, 6, -6, 0.35))
    return o


@item
def handbag(s, ids):
    c = "#F27BA5"
    o = [shadow(128, 226, 90, 10)]
    o += band([(74, 108), (80, 30), (176, 30), (182, 108)], light(c, 0.3), 8, dark(c, 0.4))
    o.append(S(spline([(48, 100), (208, 100), (226, 214), (30, 214)], t=0.25), c))
    o.append(S(spline([(48, 100), (208, 100), (200, 146), (128, 162), (56, 146)], t=0.4), dark(c, 0.1)))
    o.append(S(circle(128, 156, 12), "#FFD36E", sw=3))
    o.append(shine(74, 178, 12, 6, -20, 0.35))
    return o


# ---------------------------------------------------------------- hats
@item
def tophat(s, ids):
    c = "#3B3540"
    o = [S(ellipse(128, 198, 112, 28), c)]
    o.append(S(spline([(70, 196), (66, 40), (128, 30), (190, 40), (186, 196), (128, 208)], t=0.25), c))
    o.append(S(ellipse(128, 38, 62, 14), light(c, 0.15)))
    o.append(P(spline([(68, 150), (128, 160), (188, 150), (187, 182), (128, 194), (69, 182)], t=0.5), fill="#D9343F"))
    o.append(shine(90, 96, 8, 40, 2, 0.3))
    return o


@item
def graduationcap(s, ids):
    c = "#2F2A3A"
    o = [S(spline([(72, 110), (184, 110), (184, 180), (128, 196), (72, 180)], t=0.4), c)]
    o.append(S(poly([(128, 40), (246, 92), (128, 144), (10, 92)]), c))
    o.append(P(poly([(128, 50), (226, 92), (128, 134), (30, 92)]), fill=light(c, 0.12)))
    o.append(curve([(128, 92), (196, 106), (204, 150)], stroke="#F2B24B", sw=5))
    o.append(S(rrect(194, 148, 20, 50, 6), "#F2B24B", sw=3))
    for x in (198, 204, 210):
        o.append(line((x, 190), (x, 212), stroke="#D49A1E", sw=3))
    o.append(S(circle(128, 92, 9), "#F2B24B", sw=3))
    return o


@item
def sunhat(s, ids):
    c = "#F2D48A"
    o = [S(ellipse(128, 150, 122, 52), c)]
    for r in (96, 70):
        o.append(P(ellipse(128, 152, r, r * 0.4), stroke=dark(c, 0.15), sw=3))
    o.append(S(spline([(72, 146), (80, 76), (128, 62), (176, 76), (184, 146), (128, 160)], t=0.6), c))
    o.append(S(spline([(74, 124), (128, 134), (182, 124), (183, 144), (128, 156), (73, 144)], t=0.5), "#B58BE8"))
    o += flower(178, 134, 24, "#FFFFFF", "#FFD36E", 5, 10, sw=3)
    o.append(shine(104, 94, 14, 6, -20, 0.45))
    return o


@item
def cap(s, ids):
    c = "#4F86E8"
    o = [S(spline([(128, 150), (200, 136), (250, 152), (226, 172), (140, 174)], t=0.5), dark(c, 0.1))]  # visor
    o.append(S(spline([(20, 160), (34, 88), (100, 52), (170, 66), (204, 150), (128, 166)], t=0.6), c))
    o.append(P(spline([(100, 56), (150, 60), (178, 100), (196, 146), (150, 156), (130, 100)], t=0.6), fill="#FFFFFF", op=0.9))
    o.append(curve([(100, 56), (96, 110), (80, 162)], stroke=dark(c, 0.38), sw=3))
    o.append(S(rrect(92, 46, 20, 10, 4), dark(c, 0.2), sw=3))
    o.append(dashed([(22, 150), (128, 158), (204, 146)], dark(c, 0.38), 3, 6, 5))
    return o


@item
def antlers(s, ids):
    c = "#B8844F"
    edge = dark(c, 0.45)
    band = d(spline([(36, 250), (52, 196), (128, 170), (204, 196), (220, 250)], closed=False), closed=False)
    o = [P(band, stroke=edge, sw=22), P(band, stroke="#D9343F", sw=14)]
    for sx in (-1, 1):
        X = lambda x: 128 + sx * x
        parts = [("capc", [(X(60), 184), (X(70), 130), (X(88), 80), (X(84), 26)], 9, c),
                 ("capc", [(X(74), 122), (X(104), 100), (X(118), 70)], 7, c),
                 ("capc", [(X(84), 84), (X(60), 60), (X(54), 36)], 6, c),
                 ("capc", [(X(86), 56), (X(108), 36), (X(112), 16)], 6, c)]
        o.append(union(parts, 3, edge))
    for sx in (-1, 1):  # holly on the band
        o += leaf(128 + sx * 26, 172, 30, 14, sx * 20, "#3E9A5A", sw=2.5)
    o.append(S(circle(128, 174, 9), "#E8404C", sw=3))
    return o


# ---------------------------------------------------------------- scarves
def scarf(s, ids, fills, edge, fringe):
    """a scarf wound once round the neck with both ends hanging; fills (stripe gradients) lie over each other"""
    loop = spline([(40, 74), (128, 48), (216, 74), (210, 116), (128, 130), (46, 116)], t=0.7)
    tail_a = spline([(150, 110), (192, 108), (180, 220), (140, 224)], t=0.2)
    tail_b = rotate(spline([(104, 116), (146, 114), (138, 206), (98, 210)], t=0.2), 8, (120, 160))
    o = []
    for shape in (tail_b, tail_a, loop):
        o += [P(shape, fill=fl) for fl in fills]
        o.append(P(shape, stroke=edge, sw=SW))
    o.append(curve([(60, 100), (128, 86), (196, 100)], stroke=edge, sw=3, op=0.6))
    for x0, y0 in ((140, 224), (98, 210)):
        for i in range(6):
            x = x0 + 4 + i * 6.4
            o.append(line((x, y0 + 1), (x - 2, y0 + 18), stroke=fringe, sw=4))
    return o


@item
def fallscarf(s, ids):
    v = stripes(s, ids, 30, 0, 226, 0, ["#D9642E", "#8A4B1C", "#D9642E", "#F2C14E"], [6, 2, 6, 1] * 5)
    h = stripes(s, ids, 0, 40, 0, 230, ["#000000", "#000000", "#FFFFFF"], [6, 2, 1] * 5, ops=[0, 0.3, 0.25])
    o = scarf(s, ids, [v, h], "#8A4B1C", "#C9702E")
    o += leaf(160, 170, 52, 28, -60, "#B5442E", sw=3)  # autumn leaves pinned to an end
    o += leaf(176, 150, 36, 20, 10, "#F2C14E", sw=3)
    return o


@item
def scarf_(s, ids):
    knit = stripes(s, ids, 0, 40, 0, 230, ["#E8404C", "#FFFFFF"], [3, 1] * 8)
    return scarf(s, ids, [knit], "#A32A34", "#E8404C")


@item
def tie(s, ids):
    c = "#4F86E8"
    edge = dark(c, 0.42)
    o = []
    for sx in (-1, 1):  # shirt collar points around the knot
        o.append(S(poly([(128, 30), (128 + sx * 58, 22), (128 + sx * 44, 78)]), "#FFFFFF", stroke="#A9A2B4", sw=4))
    blade = poly([(112, 64), (144, 64), (164, 196), (128, 238), (92, 196)])
    band = stripes(s, ids, 60, 40, 200, 180, [c, "#FFD36E"], [5, 1.3] * 8)
    o += [P(blade, fill=band), P(blade, stroke=edge, sw=SW)]
    o.append(S(poly([(106, 30), (150, 30), (142, 66), (114, 66)]), dark(c, 0.08), stroke=edge))
    return o


@item
def hairbow(s, ids):
    c = "#F68FB4"
    o = bow(c, 128, 112, 0.95, tails=True)
    for sx in (-1, 1):  # folds of the satin
        o.append(curve([(128 + sx * 24, 108), (128 + sx * 62, 92), (128 + sx * 86, 100)], stroke=light(c, 0.45), sw=5))
        o.append(curve([(128 + sx * 24, 118), (128 + sx * 60, 130), (128 + sx * 84, 126)], stroke=dark(c, 0.15), sw=4))
    o.append(S(circle(128, 112, 13), "#FFF6FA", stroke="#C9A6B8", sw=3))  # a pearl on the knot
    o.append(shine(123, 107, 4, 3, -30, 0.9))
    return o


@item
def princesswand(s, ids):
    o = []
    stick = rotate(rrect(120, 92, 16, 150, 8), 30, (128, 167))
    band = stripes(s, ids, 60, 100, 180, 240, ["#FFFFFF", "#F6A5C0"], [1] * 12)
    o += [P(stick, fill=band), P(stick, stroke="#C96A8E", sw=4)]
    o.append(curve([(150, 96), (186, 118), (176, 146), (206, 168)], stroke="#B58BE8", sw=7))
    o.append(curve([(154, 96), (196, 102), (214, 130)], stroke="#9CC3F5", sw=6))
    o.append(S(star5(170, 70, 58, 0.48, 20, 0.3), "#FFD36E", stroke="#D49A1E"))
    o.append(shine(156, 56, 10, 6, -30, 0.6))
    o += twinkles(((64, 52, 14), (88, 100, 9), (226, 40, 11), (220, 132, 8)))
    return o


@item
def stethescope(s, ids):
    tube = "#4FA3E8"
    metal = "#C9CED6"
    o = []
    for sx in (-1, 1):  # ear tubes
        o.append(curve([(128 + sx * 58, 30), (128 + sx * 64, 70), (128 + sx * 36, 118), (128, 136)], stroke=dark(metal, 0.4), sw=11))
        o.append(curve([(128 + sx * 58, 30), (128 + sx * 64, 70), (128 + sx * 36, 118), (128, 136)], stroke=metal, sw=6))
        o.append(S(circle(128 + sx * 58, 26, 9), "#5A5062", sw=3))
    pts = [(128, 136), (126, 180), (150, 214), (190, 206), (200, 170)]
    o += band(pts, tube, 10, dark(tube, 0.4), rim=3)
    o.append(S(circle(200, 150, 28), metal, stroke=dark(metal, 0.45)))
    o.append(S(circle(200, 150, 17), "#EEF1F5", stroke=dark(metal, 0.3), sw=3))
    o.append(shine(192, 142, 6, 4, -30, 0.8))
    return o


@item
def headphones(s, ids):
    c = "#F6A5C0"
    edge = dark(c, 0.42)
    o = band([(46, 156), (44, 80), (128, 26), (212, 80), (210, 156)], c, 18, edge)
    o.append(P(d(spline([(60, 90), (128, 42), (196, 90)], closed=False), closed=False), stroke=WHITE, sw=4, op=0.5))
    for sx in (-1, 1):
        x = 128 + sx * 84
        o.append(S(rrect(x - 22, 126, 44, 86, 20), "#7BC8A4", stroke=dark("#7BC8A4", 0.4)))
        o.append(S(rrect(x - 9 - sx * 16, 134, 18, 70, 9), "#5A5062", sw=3))  # cushion on the inner side
        o.append(S(circle(x - sx * 4, 169, 9), "#FFFFFF", stroke=dark("#7BC8A4", 0.4), sw=3))
    return o


@item
def glasses(s, ids):
    tort = stripes(s, ids, 30, 90, 226, 160, ["#8A5A3A", "#B8844F", "#6B4A2A"], [3, 2, 1] * 8)
    o = glasses_pair(tort, "#DCEEFB", "rect", lw=12)
    return o


@item
def sunglasses(s, ids):
    lens = s.lin(ids("l"), 0, 96, 0, 170, [(0, "#5B4A8A"), (1, "#2B3F78")])
    o = []
    for sx in (-1, 1):  # aviator drops
        x = 128 + sx * 52
        drop = spline([(x - sx * 40, 100), (x + sx * 40, 96), (x + sx * 38, 132), (x + sx * 8, 168), (x - sx * 30, 146)], t=0.7)
        o.append(S(drop, lens, stroke="#D49A1E", sw=6))
        o.append(P(ellipse(x - sx * 12, 116, 14, 7, -20 * sx), fill=WHITE, op=0.4))
    o.append(line((100, 104), (156, 104), stroke="#D49A1E", sw=5))
    o.append(curve([(104, 120), (128, 112), (152, 120)], stroke="#D49A1E", sw=5))
    o.append(line((48, 104), (14, 96), stroke="#D49A1E", sw=6))
    o.append(line((208, 104), (242, 96), stroke="#D49A1E", sw=6))
    return o


@item
def goggle(s, ids):
    c = "#7BC8A4"
    o = [P(d(spline([(8, 124), (40, 112)], closed=False), closed=False), stroke=dark(c, 0.4), sw=20)]
    o.append(P(d(spline([(216, 112), (248, 124)], closed=False), closed=False), stroke=dark(c, 0.4), sw=20))
    frame = spline([(30, 96), (128, 84), (226, 96), (232, 150), (196, 176), (150, 170), (128, 156), (106, 170), (60, 176), (24, 150)], t=0.6)
    o.append(S(frame, "#E9E6EA", stroke="#8C8592"))
    o.append(P(spline([(44, 104), (128, 94), (212, 104), (216, 146), (190, 164), (150, 160), (128, 146), (106, 160), (66, 164), (40, 146)], t=0.6),
               fill="#BFE6FF", op=0.9))
    o.append(P(ellipse(84, 120, 26, 10, -12), fill=WHITE, op=0.6))
    o.append(P(ellipse(174, 120, 20, 8, -12), fill=WHITE, op=0.45))
    for x in (36, 220):
        o.append(S(rrect(x - 8, 110, 16, 30, 6), c, sw=3))
    return o


def build():
    save_items(ITEMS, rename=lambda name: name.rstrip("_"))


if __name__ == "__main__":
    build()
