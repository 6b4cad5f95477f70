"""Store pictures of clothes: shirts, sweaters, dresses and outfits (256 x 256). Patterns are
hard-stop gradients laid over the garment's own outline."""
from store_lib import *

ITEMS, item = item_registry()


TEE = [(100, 38), (72, 46), (18, 92), (42, 128), (68, 112), (66, 226), (190, 226), (188, 112), (214, 128), (238, 92), (184, 46), (156, 38),
       (142, 52), (128, 56), (114, 52)]
LONG = [(100, 38), (70, 46), (40, 80), (20, 196), (52, 204), (70, 120), (68, 226), (188, 226), (186, 120), (204, 204), (236, 196),
        (216, 80), (186, 46), (156, 38), (142, 52), (128, 56), (114, 52)]


def garment(pts):
    return poly(pts)


def shirt(s, ids, pts, fills, outline, collar=None, extra=()):
    """fills: list of fill paints laid over each other inside the garment outline"""
    g = garment(pts)
    o = [P(g, fill=fills[0])]
    for f_ in fills[1:]:
        o.append(P(g, fill=f_))
    o += list(extra)
    o.append(P(g, stroke=outline, sw=SW))
    if collar:
        o.append(S(spline([(100, 38), (114, 52), (128, 56), (142, 52), (156, 38), (146, 34), (128, 44), (110, 34)], t=0.5), collar, stroke=outline))
    return o


@item
def flannelshirt(s, ids):
    v = stripes(s, ids, 18, 0, 238, 0, ["#C8343F", "#2E2530", "#C8343F", "#F2E6DA"], [6, 3, 6, 1] * 4)
    h = stripes(s, ids, 0, 38, 0, 226, ["#000000", "#000000", "#FFFFFF", "#000000"], [6, 3, 1, 6] * 3, ops=[0, 0.45, 0.35, 0])
    o = shirt(s, ids, LONG, [v, h], "#7A1E27")
    # open collar and buttons
    o.append(S(poly([(100, 38), (128, 84), (118, 44)]), "#A52A35", stroke="#7A1E27", sw=4))
    o.append(S(poly([(156, 38), (128, 84), (138, 44)]), "#A52A35", stroke="#7A1E27", sw=4))
    for y in (104, 136, 168, 200):
        o.append(S(circle(128, y, 4.5), "#F2E6DA", stroke="#7A1E27", sw=2.5))
    o.append(S(rrect(146, 110, 30, 30, 4), "#B8303B", stroke="#7A1E27", sw=3))
    return o


@item
def tropicalshirt(s, ids):
    o = shirt(s, ids, TEE, ["#3DB5C9"], "#1F7A8A")
    for x, y, r in ((62, 100, 0), (150, 86, 30), (104, 160, 60), (170, 180, 15), (214, 100, 40), (76, 206, 20), (140, 214, 50)):
        o += flower(x, y, 24, "#FF6F91", "#FFD36E", 5, r, sw=2.5)
    for x, y, r in ((100, 110, -30), (190, 140, 40), (40, 110, 60), (130, 190, -60)):
        o += leaf(x, y, 34, 13, r, "#5FBF6A", sw=2.5)
    o.append(P(garment(TEE), stroke="#1F7A8A", sw=SW))
    o.append(S(poly([(100, 38), (128, 80), (116, 42)]), "#2E9FB3", stroke="#1F7A8A", sw=4))
    o.append(S(poly([(156, 38), (128, 80), (140, 42)]), "#2E9FB3", stroke="#1F7A8A", sw=4))
    return o


@item
def stripedshirt(s, ids):
    g = stripes(s, ids, 0, 38, 0, 226, ["#FFFFFF", "#3E5BA9"], [1] * 14)
    return shirt(s, ids, TEE, [g], "#2B3F78", collar="#3E5BA9")


@item
def prideshirt(s, ids):
    rainbow = ["#E8404C", "#FF9F3A", "#FFD93B", "#4FB06A", "#4F86E8", "#9B5FD0"]
    g = stripes(s, ids, 0, 84, 0, 196, rainbow)
    o = shirt(s, ids, TEE, ["#FFFFFF"], "#8C8592", collar="#FFFFFF")
    o.insert(1, P(poly([(68, 84), (188, 84), (188, 196), (68, 196)]), fill=g))
    o.insert(2, S(heart(128, 140, 26), "#FFFFFF", sw=4, stroke="#8C8592"))
    return o


@item
def tiedyeshirt(s, ids):
    rings = ["#FF6F91", "#FFD36E", "#7BC8A4", "#9CC3F5", "#C9B8F0"]
    stops = []
    for i in range(10):
        c = rings[i % len(rings)]
        stops.append((i / 10, c))
        stops.append(((i + 1) / 10 - 0.02, c))
    g = s.rad(ids("td"), 140, 140, 150, stops)
    return shirt(s, ids, TEE, [g], "#8C5C8A", collar="#FF8FB0")


def sweater(s, ids, base, cuff, outline, motif):
    o = shirt(s, ids, LONG, [base], outline)
    for (x0, y0, x1, y1) in ((68, 206, 188, 226), (20, 184, 52, 204), (204, 184, 236, 204)):
        pass
    o.insert(1, P(poly([(68, 206), (188, 206), (188, 226), (68, 226)]), fill=cuff))
    o.insert(1, P(poly([(24, 176), (56, 180), (52, 204), (20, 196)]), fill=cuff))
    o.insert(1, P(poly([(232, 176), (200, 180), (204, 204), (236, 196)]), fill=cuff))
    o += motif
    o.append(S(spline([(100, 38), (114, 54), (128, 58), (142, 54), (156, 38), (146, 32), (128, 46), (110, 32)], t=0.5), cuff, stroke=outline))
    return o


def zigzag(y, x0, x1, n, amp, stroke, sw=5):
    pts = []
    for i in range(n + 1):
        pts.append((x0 + (x1 - x0) * i / n, y + (amp if i % 2 else -amp)))
    return '<path d="M%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"/>' % ("L".join(pt(p) for p in pts), stroke, f(sw))


@item
def christmassweater(s, ids):
    band = s.lin(ids("b"), 0, 100, 0, 150, [(0, "#2F8F4E"), (1, "#2F8F4E")])
    motif = [P(poly([(70, 104), (186, 104), (186, 150), (70, 150)]), fill=band), zigzag(110, 70, 186, 12, 4, "#FFFFFF"), zigzag(144, 70, 186, 12, 4, "#FFFFFF")]
    motif.append(S(poly([(128, 160), (104, 200), (152, 200)]), "#2F8F4E", sw=4))
    motif.append(S(star5(128, 158, 9, 0.5), "#FFD36E", sw=2))
    for x, y in ((92, 172), (168, 178), (46, 150), (212, 150), (96, 70), (160, 72)):
        motif.append(P(circle(x, y, 5), fill="#FFFFFF"))
    return sweater(s, ids, "#D23B45", "#FFFFFF", "#8E1F28", motif)


@item
def fallsweater(s, ids):
    knit = stripes(s, ids, 0, 40, 0, 226, ["#E8913A", "#D9822E"], [1] * 22)
    motif = []
    motif += leaf(128, 130, 58, 34, -40, "#B5442E", sw=4)
    motif += leaf(104, 150, 40, 22, 20, "#F2C14E", sw=3)
    motif.append(zigzag(90, 70, 186, 12, 4, "#F6E1C6"))
    return sweater(s, ids, knit, "#A8652E", "#8A4B1C", motif)


@item
def vnhoodie(s, ids):
    c = "#8FB8F0"
    o = [S(spline([(84, 60), (94, 20), (128, 10), (162, 20), (172, 60), (128, 76)], t=0.7), dark(c, 0.15), stroke=dark(c, 0.4))]
    o += shirt(s, ids, LONG, [c], dark(c, 0.4))
    o.append(S(spline([(98, 44), (128, 72), (158, 44), (150, 62), (128, 80), (106, 62)], t=0.6), dark(c, 0.1), stroke=dark(c, 0.4), sw=4))
    for x in (116, 140):
        o.append(line((x, 70), (x - 2, 118), stroke="#FFFFFF", sw=4))
        o.append(P(circle(x - 2, 120, 4), fill="#FFFFFF"))
    o.append(S(spline([(84, 170), (172, 170), (184, 210), (72, 210)], t=0.2), dark(c, 0.08), stroke=dark(c, 0.4), sw=4))
    o.append(S(star5(128, 138, 18, 0.5), "#FFFFFF", sw=3, stroke=dark(c, 0.4)))
    return o


@item
def pajamas(s, ids):
    c = "#9CB7F0"
    o = shirt(s, ids, LONG, [c], dark(c, 0.45))
    for x, y in ((96, 90), (160, 120), (104, 180), (168, 196), (40, 150), (214, 150)):
        o.append(S(star5(x, y, 10, 0.5), "#FFF3B0", sw=2, stroke=dark(c, 0.45)))
    for x, y in ((140, 80), (88, 136), (150, 160)):
        o.append(P(circle(x, y, 11), fill="#FFF3B0"))
        o.append(P(circle(x + 5, y - 4, 10), fill=c))
    for y in (80, 120, 160, 200):
        o.append(S(circle(128, y, 4.5), "#FFFFFF", stroke=dark(c, 0.45), sw=2.5))
    o.append(S(spline([(100, 38), (128, 70), (156, 38), (150, 34), (128, 52), (106, 34)], t=0.5), "#FFFFFF", stroke=dark(c, 0.45), sw=4))
    return o


@item
def overalls(s, ids):
    denim = "#4F7FC4"
    o = [S(poly([(70, 110), (186, 110), (196, 236), (140, 236), (128, 180), (116, 236), (60, 236)]), denim, stroke=dark(denim, 0.4))]
    o.append(S(rrect(84, 60, 88, 64, 8), denim, stroke=dark(denim, 0.4)))
    o.append(S(rrect(106, 76, 44, 30, 5), dark(denim, 0.1), stroke=dark(denim, 0.4), sw=4))
    for x0, x1 in ((90, 70), (166, 186)):
        o.append(line((x0, 64), (x1, 14), stroke=dark(denim, 0.4), sw=18))
        o.append(line((x0, 64), (x1, 14), stroke=denim, sw=11))
    for x in (92, 164):
        o.append(S(circle(x, 68, 7), "#FFD36E", sw=3))
    o.append(dashed([(74, 118), (182, 118)], "#FFD36E", 3, 6, 5))
    return o


@item
def apron(s, ids):
    c = "#F6A5C0"
    o = [line((60, 120), (18, 132), stroke=dark(c, 0.35), sw=10), line((196, 120), (238, 132), stroke=dark(c, 0.35), sw=10)]
    o.append(P(spline([(96, 60), (84, 20), (128, 8), (172, 20), (160, 60)], closed=False, t=0.8), stroke=dark(c, 0.35), sw=8))
    g = stripes(s, ids, 40, 0, 216, 0, ["#FFFFFF", "#FCE1E4"], [1] * 16)
    shape = spline([(92, 50), (164, 50), (170, 110), (200, 130), (196, 232), (60, 232), (56, 130), (86, 110)], t=0.2)
    o.append(P(shape, fill=g))
    o.append(P(shape, stroke=dark(c, 0.35), sw=SW))
    o.append(S(rrect(92, 150, 72, 48, 10), c))
    o.append(S(heart(128, 94, 16), c, sw=3))
    o.append(dashed([(62, 222), (194, 222)], dark(c, 0.2), 3, 6, 5))
    return o


@item
def stripeddress(s, ids):
    g = stripes(s, ids, 0, 60, 0, 236, ["#FFFFFF", "#F07A8A"], [1] * 12)
    shape = spline([(96, 20), (112, 24), (128, 40), (144, 24), (160, 20), (166, 60), (154, 100), (222, 230), (34, 230), (102, 100), (90, 60)], t=0.25)
    o = [P(shape, fill=g), P(shape, stroke="#B94A5A", sw=SW)]
    o.append(S(rrect(98, 96, 60, 14, 6), "#E8596B", stroke="#B94A5A", sw=4))
    o.append(S(circle(128, 103, 9), "#FFD36E", sw=3))
    return o


@item
def hulaskirt(s, ids):
    o = []
    for i in range(18):
        x = 40 + i * 10.5
        c = ["#7BC86A", "#5FAF4A", "#9CD67A"][i % 3]
        o.append(S(spline([(x, 74), (x + 12, 74), (x + 14 + (i - 9) * 2.2, 232), (x + 2 + (i - 9) * 2.2, 236)], t=0.2), c, sw=3))
    o.append(S(rrect(30, 56, 196, 28, 12), "#F6A5C0"))
    o += flower(60, 70, 26, "#FF6F91", "#FFD36E", 5, 10, sw=3)
    o += flower(196, 70, 22, "#FFFFFF", "#FFD36E", 5, 40, sw=3)
    return o


@item
def graduationgown(s, ids):
    c = "#2F2A3A"
    o = shirt(s, ids, [(100, 30), (64, 40), (26, 150), (40, 236), (216, 236), (230, 150), (192, 40), (156, 30), (128, 60)], [c], "#14111A")
    o.append(S(poly([(100, 30), (128, 60), (156, 30), (166, 44), (128, 96), (90, 44)]), "#F2B24B", stroke="#14111A", sw=4))
    o.append(P(poly([(70, 120), (60, 236)]), stroke="#4A4458", sw=3))
    for x in (96, 160):
        o.append(line((x, 110), (x + (x - 128) * 0.3, 232), stroke="#4A4458", sw=3))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
