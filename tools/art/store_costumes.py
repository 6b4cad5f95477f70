"""Store pictures of costumes and outfits (256 x 256). Most costumes are one hooded suit with the
costume's own hood, belly and tail, so that a costume never reads as the thing it dresses up as
(the shark costume is a suit, not a shark)."""
from store_lib import *

ITEMS, item = item_registry()

HOOD = (128, 66)


def suit(fill, edge=None, sleeves=None, legs=True, hood=True):
    """the hooded suit: hood, body, sleeves and legs merged into one outlined silhouette"""
    edge = edge or dark(fill, 0.38)
    parts = []
    if hood:
        parts.append((circle(HOOD[0], HOOD[1], 50), fill))
    parts.append((rrect(76, 96, 104, 110, 36), fill))
    sl = sleeves or fill
    parts += [("cap", (88, 116), (46, 170), 17, sl), ("cap", (168, 116), (210, 170), 17, sl)]
    if legs:
        parts += [("cap", (108, 196), (104, 226), 19, fill), ("cap", (148, 196), (152, 226), 19, fill)]
    return [shadow(128, 244, 70, 8), union(parts, 3, edge)]


def opening(fill, edge=None, lining=None):
    """the face opening of the hood, with the shade the hood casts into it"""
    edge = edge or dark(fill, 0.38)
    lining = lining or mix(fill, "#FFF4EA", 0.55)
    return [S(ellipse(128, 72, 31, 27), lining, stroke=edge, sw=4),
            P(spline([(100, 62), (128, 48), (156, 62), (128, 56)], t=0.9), fill=dark(lining, 0.12))]


def cuffs(c, hands=True, feet=True):
    o = []
    if hands:
        o += [S(circle(44, 172, 15), c, sw=4), S(circle(212, 172, 15), c, sw=4)]
    if feet:
        o += [S(ellipse(102, 232, 22, 11), c, sw=4), S(ellipse(154, 232, 22, 11), c, sw=4)]
    return o


def belly(c, rx=34, ry=42, cy=156):
    return S(ellipse(128, cy, rx, ry), c, sw=4)


# ---------------------------------------------------------------- hooded costumes
@item
def sharkcostume(s, ids):
    c = "#8EA9C4"
    edge = dark(c, 0.42)
    o = [S(poly([(176, 196), (238, 168), (226, 204), (240, 240), (174, 214)]), c, stroke=edge)]  # tail fin
    o.append(S(poly([(110, 24), (150, 0), (146, 30)]), c, stroke=edge))  # dorsal fin on the hood
    o += suit(c, edge)
    o.append(belly("#F4F7FA", 36, 46))
    o += opening(c, edge, "#F9D5DC")
    for i in range(7):  # teeth round the opening
        a = math.radians(200 + i * 23.3)
        x, y = 128 + 31 * math.cos(a), 72 + 27 * math.sin(a)
        tip = (128 + 22 * math.cos(a), 72 + 18 * math.sin(a))
        o.append(S(poly([rotp((x - 6, y), 0), (x + 6, y), tip]), "#FFFFFF", stroke=edge, sw=2))
    for x in (86, 170):
        o += [P(circle(x, 48, 6), fill=EYE), P(circle(x - 2, 46, 2), fill=WHITE)]
    for x in (62, 194):
        o.append(S(poly([(x - 8, 136), (x + 8, 136), (x, 112)]), c, stroke=edge, sw=3))
    o += [curve([(104, 112), (110, 118), (104, 124)], stroke=edge, sw=3), curve([(152, 112), (146, 118), (152, 124)], stroke=edge, sw=3)]
    return o


@item
def snowmancostume(s, ids):
    c = "#FFFFFF"
    edge = "#A9A2B4"
    o = suit(c, edge, sleeves="#FFFFFF")
    o.append(P(ellipse(128, 170, 40, 30), fill="#EEF3FA"))
    o += opening(c, edge, "#E6EEF8")
    o.append(S(rrect(92, 26, 72, 12, 5), "#3B3540", sw=3))  # top hat on the hood
    o.append(S(rrect(104, 0, 48, 30, 4), "#3B3540", sw=3))
    o.append(P(rrect(104, 18, 48, 8, 0), fill="#E8404C"))
    o.append(S(rrect(80, 98, 96, 18, 9), "#E8404C", sw=4))  # scarf
    o.append(S(rotate(rrect(146, 106, 18, 50, 7), -12, (155, 110)), "#E8404C", sw=4))
    for y in (134, 158, 182):
        o.append(P(circle(128, y, 7), fill="#3B3540"))
    o.append(S(poly([(128, 84), (150, 90), (128, 94)]), "#FF9F3A", sw=2.5))  # carrot nose stitched on the chin
    for sx in (-1, 1):  # twig mittens
        o.append(line((128 + sx * 84, 172), (128 + sx * 104, 160), stroke="#8A5A3A", sw=6))
        o.append(line((128 + sx * 96, 165), (128 + sx * 100, 150), stroke="#8A5A3A", sw=5))
    return o


@item
def pumpkincostume(s, ids):
    c = "#F28C28"
    edge = dark(c, 0.4)
    o = [S(rotate(rrect(118, 2, 18, 28, 6), 12, (127, 16)), "#6B8E3A", sw=4)]
    o += suit(c, edge)
    o.append(S(ellipse(128, 158, 56, 50), c, stroke=edge))
    for dx in (-30, 0, 30):
        o.append(curve([(128 + dx * 0.6, 110), (128 + dx, 158), (128 + dx * 0.6, 206)], stroke=dark(c, 0.2), sw=4))
    face = "#5A2E12"
    o.append(P(poly([(100, 142), (116, 142), (108, 128)]), fill=face))
    o.append(P(poly([(140, 142), (156, 142), (148, 128)]), fill=face))
    o.append(P(poly([(96, 164), (108, 174), (116, 166), (128, 176), (140, 166), (148, 174), (160, 164), (150, 186), (106, 186)]), fill=face))
    o += opening(c, edge, "#FFE2C4")
    o += leaf(160, 22, 36, 18, -20, "#62B57A", sw=3)
    o += cuffs("#6B8E3A", feet=False)
    return o


@item
def avocadocostume(s, ids):
    c = "#4F8A3A"
    edge = dark(c, 0.4)
    o = suit(c, edge)
    o.append(S(spline([(128, 100), (166, 124), (172, 176), (128, 204), (84, 176), (90, 124)], t=0.8), "#D8EE9A", stroke=dark("#D8EE9A", 0.35)))
    o.append(S(circle(128, 164, 22), "#A0683A"))
    o.append(shine(120, 156, 6, 4, -30, 0.5))
    o += opening(c, edge, "#E9F6C6")
    o += cuffs(dark(c, 0.2))
    return o


@item
def beecostume(s, ids):
    c = "#FFD23F"
    edge = "#7A5A12"
    o = []
    for sx in (-1, 1):  # see-through wings behind the back
        o.append(S(ellipse(128 + sx * 62, 104, 34, 22, sx * -30), "#E6F4FF", stroke="#9CC3D6", op=0.95))
    o += suit(c, edge)
    band = stripes(s, ids, 0, 100, 0, 206, [c, "#3B3540"], [1] * 6)
    o.append(P(rrect(76, 100, 104, 106, 36), fill=band))
    o.append(P(rrect(76, 96, 104, 110, 36), stroke=edge, sw=4))
    o += opening(c, edge, "#FFF3C4")
    for sx in (-1, 1):  # antennae
        o.append(curve([(128 + sx * 22, 22), (128 + sx * 30, 4), (128 + sx * 42, -2)], stroke="#3B3540", sw=5))
        o.append(P(circle(128 + sx * 42, 2, 7), fill="#3B3540"))
    o += cuffs("#3B3540")
    return o


@item
def catcostume(s, ids):
    c = "#A9A4AE"
    edge = dark(c, 0.42)
    tail = [(176, 200), (220, 196), (236, 160), (222, 126)]
    o = [P(d(spline(tail, closed=False), closed=False), stroke=edge, sw=26), P(d(spline(tail, closed=False), closed=False), stroke=c, sw=18)]
    for sx in (-1, 1):
        o.append(S(poly([(128 + sx * 16, 22), (128 + sx * 50, 4), (128 + sx * 46, 46)]), c, stroke=edge))
        o.append(P(poly([(128 + sx * 26, 24), (128 + sx * 44, 14), (128 + sx * 42, 36)]), fill="#F2B8C6"))
    o += suit(c, edge)
    o.append(belly("#E9E6EA", 30, 40))
    o += opening(c, edge, "#F4EEF6")
    for sx in (-1, 1):
        for dy in (-6, 4):
            o.append(line((128 + sx * 40, 84 + dy), (128 + sx * 60, 80 + dy * 1.6), stroke=edge, sw=2.5))
    for x in (44, 212):
        o.append(P(circle(x, 176, 5), fill="#F2B8C6"))
    return o


@item
def strawberrycostume(s, ids):
    c = "#E8404C"
    edge = dark(c, 0.4)
    o = [S(rotate(rrect(120, 0, 16, 26, 6), -10, (128, 13)), "#4F8A3A", sw=4)]
    o += suit(c, edge)
    for row in range(5):
        for i in range(4 - row % 2):
            x, y = 98 + i * 20 + (row % 2) * 10, 116 + row * 19
            o.append(P(spline([(x, y - 5), (x + 3, y + 2), (x, y + 5), (x - 3, y + 2)], t=0.8), fill="#FFE9A8"))
    calyx = [(128 + (34 if i % 2 == 0 else 14) * math.cos(math.radians(i * 30)), 104 + (14 if i % 2 == 0 else 6) * math.sin(math.radians(i * 30))) for i in range(12)]
    o.append(S(spline(calyx, t=0.4), "#62B57A", sw=3))
    for sx in (-1, 1):
        o.append(S(poly([(128 + sx * 8, 22), (128 + sx * 40, 14), (128 + sx * 24, 30)]), "#62B57A", sw=3))
    o += opening(c, edge, "#FFE0E0")
    o += cuffs("#62B57A", hands=False)
    return o


@item
def pineapplecostume(s, ids):
    c = "#FFC93B"
    edge = "#A8741A"
    o = []
    for i, r in enumerate((-36, -16, 0, 16, 36)):  # spiky crown on the hood
        h = 50 if i == 2 else 40
        o.append(S(rotate(poly([(122, 30), (128, 30 - h), (134, 30)]), r, (128, 30)), "#4FA35A", stroke="#2F6E3A", sw=3))
    o += suit(c, edge)
    for x1, y1, x2, y2 in ((76, 96, 180, 200), (180, 96, 76, 200)):  # criss-cross rind
        rind = stripes(s, ids, x1, y1, x2, y2, ["#000000", "#000000"], [5, 1] * 8, ops=[0, 0.22])
        o.append(P(rrect(76, 96, 104, 110, 36), fill=rind))
    o.append(P(rrect(76, 96, 104, 110, 36), stroke=edge, sw=4))
    o += opening(c, edge, "#FFF1C0")
    o += cuffs("#4FA35A", hands=False)
    return o


@item
def clowncostume(s, ids):
    c = "#FFFFFF"
    edge = "#A9A2B4"
    o = []
    for sx in (-1, 1):  # curly wig tufts beside the hood
        for dy, r in ((40, 20), (68, 18), (20, 16)):
            o.append(S(circle(128 + sx * 50, dy + 10, r), "#FF6F91" if sx < 0 else "#6FB8F5", sw=4))
    o += suit(c, edge)
    half = stripes(s, ids, 76, 0, 180, 0, ["#FFE066", "#9CDCB4"], [1, 1])
    o.append(P(rrect(76, 96, 104, 110, 36), fill=half))
    o.append(P(rrect(76, 96, 104, 110, 36), stroke=edge, sw=4))
    for x, y, col in ((102, 130, "#E8404C"), (152, 150, "#4F86E8"), (108, 178, "#9B5FD0"), (150, 188, "#E8404C"), (52, 160, "#4F86E8"), (204, 160, "#E8404C")):
        o.append(P(circle(x, y, 7), fill=col))
    for y in (132, 162):
        o.append(S(circle(128, y, 8), "#E8404C", sw=3))
    for i in range(8):  # ruffle collar
        x = 84 + i * 12.6
        o.append(S(circle(x, 104, 11), "#FFFFFF", stroke=edge, sw=3))
    o += opening(c, edge, "#FFF1E8")
    o.append(S(circle(128, 80, 9), "#E8404C", sw=3))  # red nose stitched on the hood's chin
    return o


@item
def mummycostume(s, ids):
    c = "#F2EBDD"
    edge = "#A89C84"
    o = suit(c, edge)
    wraps = stripes(s, ids, 0, 10, 26, 240, [c, "#E2D8C4", c, "#B8AC96"], [9, 4, 9, 1] * 7)
    o.append(P(rrect(76, 96, 104, 110, 36), fill=wraps))
    o.append(P(circle(HOOD[0], HOOD[1], 50), fill=wraps))
    o.append(P(circle(HOOD[0], HOOD[1], 50), stroke=edge, sw=4))
    o.append(P(rrect(76, 96, 104, 110, 36), stroke=edge, sw=4))
    o += opening(c, edge, "#FFF8EC")
    o.append(S(rotate(rrect(140, 150, 60, 12, 5), 30, (170, 156)), "#E2D8C4", stroke=edge, sw=3))  # a loose end
    for x, y in ((60, 150), (196, 150), (104, 222), (152, 222)):
        o.append(curve([(x - 12, y - 4), (x, y + 2), (x + 12, y - 4)], stroke=edge, sw=3))
    return o


# ---------------------------------------------------------------- other costumes
@item
def vampire(s, ids):
    c = "#3B3540"
    edge = "#1E1A22"
    o = [S(spline([(80, 96), (176, 96), (226, 236), (180, 222), (160, 240), (128, 226), (96, 240), (76, 222), (30, 236)], t=0.35), c, stroke=edge)]
    o.append(P(spline([(88, 110), (168, 110), (206, 224), (176, 214), (158, 228), (128, 216), (98, 228), (80, 214), (50, 224)], t=0.35), fill="#C0343E"))
    o += suit(c, edge, legs=True)[1:]
    o.append(S(poly([(104, 100), (152, 100), (128, 190)]), "#FFFFFF", stroke="#B9B2BC", sw=3))
    o.append(S(poly([(116, 112), (140, 112), (128, 124)]), "#C0343E", sw=3))
    o.append(S(circle(128, 134, 8), "#FFD36E", sw=3))
    for sx in (-1, 1):  # the high collar standing up beside the hood
        o.append(S(poly([(128 + sx * 24, 108), (128 + sx * 70, 46), (128 + sx * 60, 112)]), "#C0343E", stroke=edge, sw=4))
    o += opening(c, edge, "#F2E6EA")
    o.append(S(poly([(112, 46), (128, 62), (144, 46), (128, 50)]), c, stroke=edge, sw=3))  # widow's peak
    for x in (118, 138):
        o.append(S(poly([(x - 5, 94), (x + 5, 94), (x, 106)]), "#FFFFFF", stroke="#B9B2BC", sw=2))
    return o


@item
def cowboy(s, ids):
    shirt_c = "#F3D9A8"
    edge = "#8A5A2A"
    o = suit(shirt_c, edge, sleeves=shirt_c)
    vest = "#A8653A"
    for sx in (-1, 1):
        o.append(S(poly([(128 + sx * 10, 104), (128 + sx * 50, 100), (128 + sx * 52, 196), (128 + sx * 12, 196), (128 + sx * 6, 150)]), vest, stroke=dark(vest, 0.4), sw=4))
    o.append(S(star5(150, 134, 12, 0.45), "#FFD36E", stroke="#B8860B", sw=2.5))
    o.append(S(poly([(96, 102), (160, 102), (128, 134)]), "#D9343F", sw=4))  # bandana
    for y in (150, 172):
        for sx in (-1, 1):
            pass
    for i in range(5):  # fringe on the sleeves
        for sx in (-1, 1):
            x0, y0 = 128 + sx * (58 + i * 7), 126 + i * 9
            o.append(line((x0, y0), (x0 + sx * -6, y0 + 12), stroke=edge, sw=3))
    o += opening(shirt_c, edge, "#FFF4E2")
    o.append(S(spline([(52, 38), (92, 46), (128, 48), (164, 46), (204, 38), (194, 56), (128, 64), (62, 56)], t=0.6), "#B8844F", stroke=dark("#B8844F", 0.4), sw=4))
    o.append(S(spline([(92, 44), (98, 6), (128, 14), (158, 6), (164, 44), (128, 50)], t=0.6), "#B8844F", stroke=dark("#B8844F", 0.4), sw=4))
    o.append(P(poly([(94, 36), (162, 36), (162, 44), (94, 44)]), fill="#6B3E26"))
    o += cuffs("#6B3E26", hands=False)
    return o


@item
def cheerleader(s, ids):
    c = "#E8404C"
    edge = dark(c, 0.4)
    o = [shadow(128, 244, 70, 8)]
    top = spline([(92, 40), (110, 48), (128, 64), (146, 48), (164, 40), (176, 70), (170, 134), (86, 134), (80, 70)], t=0.3)
    pleats = []
    for i in range(8):
        x0 = 86 + i * 10.5
        x1 = 44 + i * 21
        pleats.append(S(poly([(x0, 130), (x0 + 10.5, 130), (x1 + 21, 224), (x1, 224)]), "#FFFFFF" if i % 2 else c, stroke=edge, sw=3))
    o += pleats
    o.append(S(top, "#FFFFFF", stroke=edge))
    o.append(P(poly([(84, 84), (128, 118), (172, 84), (172, 100), (128, 134), (84, 100)]), fill=c))
    o.append(P(top, stroke=edge, sw=SW))
    o.append(S(rrect(84, 124, 88, 14, 6), "#FFD36E", stroke=edge, sw=3))
    o.append(S(star5(128, 84, 14, 0.45), "#FFD36E", stroke=edge, sw=2.5))
    return o


@item
def mermaidcostume(s, ids):
    tail = "#3FBFAE"
    edge = dark(tail, 0.42)
    o = [shadow(128, 244, 60, 8)]
    o.append(S(spline([(70, 116), (186, 116), (176, 176), (150, 212), (136, 224), (120, 224), (100, 200), (78, 160)], t=0.6), tail, stroke=edge))
    scale_g = []
    for row in range(5):
        for i in range(5 - row // 2):
            x = 92 + i * 18 + row * 5
            y = 132 + row * 17
            if x < 172 - row * 6:
                scale_g.append(curve([(x - 8, y), (x, y + 7), (x + 8, y)], stroke=dark(tail, 0.2), sw=3))
    o += scale_g
    o.append(S(spline([(128, 218), (168, 206), (214, 236), (178, 246), (128, 230), (78, 246), (42, 236), (88, 206)], t=0.5), light(tail, 0.2), stroke=edge))
    o.append(S(rrect(66, 104, 124, 22, 10), "#B58BE8", stroke=dark("#B58BE8", 0.4), sw=4))  # waistband
    for sx in (-1, 1):  # seashell top
        cx = 128 + sx * 30
        o.append(S(spline([(cx - 28, 84), (cx, 44), (cx + 28, 84), (cx, 92)], t=0.7), "#C9A6F5", stroke=dark("#C9A6F5", 0.4), sw=4))
        for dx in (-14, 0, 14):
            o.append(line((cx, 88), (cx + dx, 54 + abs(dx) * 0.9), stroke=dark("#C9A6F5", 0.3), sw=2.5))
    o.append(P(circle(128, 80, 7), fill="#FFF2F6", stroke="#C9A6F5", sw=2))
    return o


@item
def ghostcostume(s, ids):
    c = "#FBFAFF"
    edge = "#A9A2B4"
    o = [shadow(128, 244, 70, 8)]
    for x in (104, 152):  # sneakers peeking out from under the sheet
        o.append(S(ellipse(x, 234, 20, 10), "#F6A5C0", sw=4))
    sheet = spline([(128, 14), (190, 46), (204, 140), (222, 218), (196, 210), (176, 224), (152, 212), (128, 226), (104, 212), (80, 224), (60, 210), (34, 218), (52, 140), (66, 46)], t=0.7)
    o.append(S(sheet, c, stroke=edge))
    o.append(P(spline([(76, 60), (110, 30), (96, 80), (80, 140)], t=0.8), fill="#E9E6F2", op=0.9))
    for x in (104, 152):
        o.append(P(ellipse(x, 92, 12, 16), fill="#3B3540"))
    o.append(P(ellipse(128, 132, 10, 12), fill="#3B3540"))
    for pts in ([(150, 150), (160, 200)], [(100, 160), (96, 204)]):
        o.append(line(pts[0], pts[1], stroke="#E3DEEA", sw=5))
    return o


@item
def princessdress(s, ids):
    c = "#F6A5C0"
    edge = dark(c, 0.4)
    o = [shadow(128, 244, 90, 8)]
    skirt = spline([(100, 120), (156, 120), (200, 186), (230, 236), (128, 244), (26, 236), (56, 186)], t=0.45)
    o.append(S(skirt, c, stroke=edge))
    o.append(S(spline([(104, 126), (152, 126), (178, 176), (196, 226), (128, 232), (60, 226), (78, 176)], t=0.45), "#FBD3E0", stroke=edge, sw=4))
    for x in (70, 100, 128, 156, 186):
        o.append(S(star5(x, 232 - abs(x - 128) * 0.05, 6, 0.5), "#FFD36E", stroke="#D49A1E", sw=1.5))
    o.append(S(spline([(104, 56), (152, 56), (160, 90), (156, 126), (100, 126), (96, 90)], t=0.4), c, stroke=edge))
    for sx in (-1, 1):  # puff sleeves
        o.append(S(circle(128 + sx * 42, 64, 20), "#FBD3E0", stroke=edge, sw=4))
    o.append(S(rrect(96, 116, 64, 14, 6), "#FFD36E", stroke="#D49A1E", sw=3))
    o.append(S(poly([(128, 74), (136, 86), (128, 98), (120, 86)]), "#9CC3F5", stroke="#5F8FD0", sw=2.5))
    o.append(curve([(104, 56), (128, 70), (152, 56)], stroke=edge, sw=4))
    return o


@item
def bathrobe(s, ids):
    c = "#F7C6D4"
    edge = dark(c, 0.42)
    o = [shadow(128, 244, 80, 8)]
    robe = [(100, 34), (66, 44), (28, 160), (56, 168), (70, 120), (64, 236), (192, 236), (186, 120), (200, 168), (228, 160), (190, 44), (156, 34), (128, 60)]
    o.append(S(poly(robe), c, stroke=edge))
    o.append(S(poly([(100, 34), (128, 60), (156, 34), (150, 120), (128, 180), (106, 120)]), "#FFFFFF", stroke=edge, sw=4))  # shawl collar
    o.append(S(poly([(156, 34), (170, 44), (140, 150), (128, 180)]), light(c, 0.3), stroke=edge, sw=4))
    o.append(S(rrect(66, 150, 124, 16, 7), dark(c, 0.12), stroke=edge, sw=4))  # belt
    o.append(S(poly([(128, 160), (112, 206), (124, 208)]), dark(c, 0.12), stroke=edge, sw=3))
    o.append(S(poly([(136, 160), (152, 204), (140, 208)]), dark(c, 0.12), stroke=edge, sw=3))
    o.append(S(rrect(150, 180, 30, 28, 6), light(c, 0.2), stroke=edge, sw=3))
    for y in range(70, 232, 20):  # terry towelling
        o.append(P(circle(80 + (y * 7) % 20, y, 2), fill=WHITE, op=0.7))
    return o


@item
def jacket(s, ids):
    c = "#6FA38A"
    edge = dark(c, 0.45)
    o = [shadow(128, 240, 90, 8)]
    body = [(98, 36), (66, 46), (30, 110), (22, 200), (50, 206), (68, 130), (66, 222), (190, 222), (188, 130), (206, 206), (234, 200), (226, 110), (190, 46), (158, 36), (128, 52)]
    o.append(S(poly(body), c, stroke=edge))
    for x0, x1 in ((66, 190), (22, 50), (206, 234)):  # ribbed cuffs and hem
        pass
    o.append(S(rrect(64, 206, 128, 20, 6), dark(c, 0.15), stroke=edge, sw=4))
    o.append(S(rotate(rrect(18, 190, 34, 18, 6), 4, (35, 199)), dark(c, 0.15), stroke=edge, sw=4))
    o.append(S(rotate(rrect(204, 190, 34, 18, 6), -4, (221, 199)), dark(c, 0.15), stroke=edge, sw=4))
    o.append(S(poly([(98, 36), (128, 52), (158, 36), (170, 50), (128, 72), (86, 50)]), "#E9DCC8", stroke=edge, sw=4))  # collar
    o.append(line((128, 70), (128, 206), stroke=edge, sw=4))
    o.append(S(rrect(123, 76, 10, 18, 3), "#FFD36E", stroke=edge, sw=2.5))
    for x in (84, 146):
        o.append(S(rrect(x, 150, 28, 10, 3), dark(c, 0.1), stroke=edge, sw=3))
    return o


@item
def labcoat(s, ids):
    c = "#FFFFFF"
    edge = "#9FA9B8"
    o = [shadow(128, 244, 84, 8)]
    coat = [(98, 30), (64, 40), (28, 170), (54, 178), (70, 110), (60, 240), (196, 240), (186, 110), (202, 178), (228, 170), (192, 40), (158, 30), (128, 54)]
    o.append(S(poly(coat), c, stroke=edge))
    o.append(P(poly([(106, 36), (128, 54), (150, 36), (146, 120), (110, 120)]), fill="#BFDFFF"))  # shirt
    o.append(S(poly([(122, 56), (134, 56), (138, 110), (128, 122), (118, 110)]), "#4F86E8", stroke=dark("#4F86E8", 0.4), sw=3))  # tie
    for sx in (-1, 1):  # lapels
        o.append(S(poly([(128 + sx * 30, 30), (128 + sx * 6, 130), (128 + sx * 34, 100), (128 + sx * 26, 80)]), "#F4F6FA", stroke=edge, sw=4))
    o.append(line((128, 130), (128, 238), stroke=edge, sw=3))
    for y in (150, 184):
        o.append(S(circle(140, y, 4.5), "#E3E7EE", stroke=edge, sw=2))
    o.append(S(rrect(76, 176, 34, 30, 5), "#F4F6FA", stroke=edge, sw=3))
    o.append(S(rrect(154, 96, 28, 24, 4), "#F4F6FA", stroke=edge, sw=3))
    o.append(S(rrect(162, 80, 6, 22, 3), "#E8404C", sw=2))  # pens in the breast pocket
    o.append(S(rrect(170, 84, 6, 18, 3), "#4F86E8", sw=2))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
