"""Store pictures of food and drink that the emoji font has no glyph for (256 x 256)."""
from store_lib import *

ITEMS, item = item_registry()


def steam(xs, y, h=40, op=0.5):
    return [curve([(x, y), (x - 8, y - h * 0.35), (x + 6, y - h * 0.7), (x - 2, y - h)], stroke="#C9C2CC", sw=7, op=op) for x in xs]


def mug(body, liquid, y_top=92, handle=True):
    o = []
    if handle:
        o.append(P(ellipse(186, 150, 30, 36), stroke=dark(body, 0.38), sw=26))
        o.append(P(ellipse(186, 150, 30, 36), stroke=body, sw=16))
    o.append(S(spline([(58, y_top), (198, y_top), (192, 210), (172, 226), (84, 226), (64, 210)], t=0.35), body))
    o.append(S(ellipse(128, y_top, 70, 16), dark(body, 0.12)))
    o.append(P(ellipse(128, y_top + 3, 62, 11), fill=liquid))
    o.append(shine(82, 150, 9, 34, 0, 0.35))
    return o


@item
def hotcocoa(s, ids):
    o = steam((108, 148), 64)
    o += mug("#E45B5B", "#8A5435")
    for x, y, r in ((100, 92, 0), (124, 86, 20), (150, 93, -15), (136, 99, 40)):
        o.append(S(rotate(rrect(x - 11, y - 9, 22, 18, 6), r, (x, y)), "#FFF7F2", sw=4))
    o.append(shadow(128, 230, 70))
    return o


@item
def phmug(s, ids):
    o = steam((112, 146), 64)
    o += mug("#B9A3EE", "#6F4A33")
    o.append(S(heart(124, 160, 26), "#FFFFFF", sw=4))
    o.append(P(circle(124, 158, 7), fill="#F6A5C0"))
    o.append(shadow(128, 230, 70))
    return o


@item
def applecider(s, ids):
    glass = s.lin(ids("g"), 0, 90, 0, 226, [(0, "#F7C77A"), (1, "#D9872E")])
    o = [P(ellipse(190, 152, 28, 34), stroke="#E9D8C2", sw=22), P(ellipse(190, 152, 28, 34), stroke="#FFFFFF", sw=6, op=0.6)]
    o.append(S(spline([(62, 88), (194, 88), (188, 210), (170, 226), (86, 226), (68, 210)], t=0.35), glass, stroke="#B36A22"))
    o.append(S(ellipse(128, 88, 66, 14), "#F0B25A", stroke="#B36A22"))
    # cinnamon stick and apple slice on the rim
    o.append(S(rotate(rrect(112, 30, 18, 86, 7), 14, (121, 73)), "#A8653A"))
    o.append(S(spline([(150, 70), (188, 62), (204, 84), (178, 98), (150, 92)], t=0.8), "#F7E7B8", stroke="#C0392B", sw=6))
    o.append(P(circle(176, 80, 4), fill="#6B3E26"))
    o.append(shine(86, 150, 8, 36, 0, 0.4))
    o.append(shadow(128, 230, 68))
    return o


@item
def latte(s, ids):
    o = []
    glass = "#F3EEF2"
    layers = [(118, 226, "#FFF8EE"), (150, 180, "#B9835A"), (96, 120, "#F6E6D2")]
    o.append(S(spline([(72, 52), (184, 52), (176, 222), (80, 222)], t=0.1), glass, stroke="#BDB3C1"))
    # coffee layers inside the glass
    o.append(P(poly([(80, 86), (176, 86), (172, 150), (84, 150)]), fill="#F7EBDD"))
    o.append(P(poly([(84, 150), (172, 150), (169, 190), (86, 190)]), fill="#A36B44"))
    o.append(P(poly([(86, 190), (169, 190), (167, 214), (88, 214)]), fill="#FFF8EE"))
    o.append(S(ellipse(128, 56, 56, 10), "#FBF3EA", stroke="#BDB3C1"))
    o.append(S(heart(128, 58, 12), "#C99A7A", sw=0.01))
    o.append(shine(92, 130, 6, 50, 0, 0.55))
    o.append(shadow(128, 226, 60))
    return o


@item
def icedcoffee(s, ids):
    o = [S(rotate(rrect(140, 10, 14, 120, 6), 12, (147, 70)), "#7BC8A4")]
    o.append(S(poly([(70, 62), (186, 62), (172, 226), (84, 226)]), "#E8F1F6", stroke="#A9BCC8"))
    o.append(P(poly([(76, 110), (180, 110), (173, 218), (84, 218)]), fill="#9C6541"))
    o.append(P(poly([(77, 100), (179, 100), (178, 112), (77, 112)]), fill="#E8CDB2"))
    for x, y, r in ((100, 132, 10), (142, 126, -14), (122, 162, 20), (150, 176, 5)):
        o.append(P(rotate(rrect(x - 15, y - 15, 30, 30, 6), r, (x, y)), fill="#FFFFFF", op=0.45))
    o.append(S(ellipse(128, 62, 62, 12), "#F4F8FB", stroke="#A9BCC8"))
    o.append(shine(90, 160, 6, 40, 4, 0.55))
    o.append(shadow(128, 228, 56))
    return o


@item
def water(s, ids):
    o = [S(poly([(72, 48), (184, 48), (170, 226), (86, 226)]), "#EEF6FB", stroke="#A9C4D6")]
    o.append(P(poly([(77, 104), (179, 104), (171, 218), (86, 218)]), fill="#9FD3F5", op=0.85))
    o.append(S(ellipse(128, 104, 51, 9), "#C8E8FB", stroke="#8DBFE0", sw=3))
    o.append(S(ellipse(128, 48, 56, 11), "#F7FBFE", stroke="#A9C4D6"))
    for x, y, r in ((112, 150, 5), (140, 176, 4), (124, 196, 3), (150, 134, 3)):
        o.append(P(circle(x, y, r), fill="#FFFFFF", op=0.8))
    o.append(shine(92, 150, 6, 44, 4, 0.6))
    o.append(P(spline([(196, 150), (204, 166), (196, 176), (188, 166)], t=0.8), fill="#9FD3F5"))
    o.append(shadow(128, 228, 56))
    return o


@item
def smoothie(s, ids):
    o = [S(rotate(rrect(136, 8, 14, 110, 6), 16, (143, 63)), "#F6A5C0")]
    o.append(S(spline([(74, 60), (182, 60), (166, 190), (146, 204), (110, 204), (90, 190)], t=0.3), "#F8E9F1", stroke="#C7A7B9"))
    o.append(P(spline([(80, 86), (176, 86), (163, 184), (144, 197), (112, 197), (93, 184)], t=0.3), fill="#F06C95"))
    o.append(S(rrect(120, 200, 16, 18, 3), "#F8E9F1", stroke="#C7A7B9"))
    o.append(S(ellipse(128, 224, 44, 10), "#F8E9F1", stroke="#C7A7B9"))
    o.append(S(ellipse(128, 60, 54, 10), "#FBD3E0", stroke="#C7A7B9"))
    # strawberry on the rim
    o.append(S(spline([(64, 40), (92, 40), (90, 66), (78, 80), (66, 66)], t=0.8), "#E84A5F"))
    o.append(S(poly([(66, 40), (78, 30), (90, 40), (78, 46)]), "#62B57A", sw=3))
    for x, y in ((72, 54), (84, 54), (78, 66)):
        o.append(P(circle(x, y, 2), fill="#FFE9A8"))
    o.append(shine(100, 130, 6, 34, 8, 0.45))
    return o


@item
def smoothiebowl(s, ids):
    o = [S(spline([(30, 120), (226, 120), (206, 188), (170, 214), (86, 214), (50, 188)], t=0.45), "#FFFFFF", stroke="#B9B2BC")]
    o.append(S(ellipse(128, 120, 98, 34), "#C77DD1"))
    for x, y, r in ((86, 112, 14), (112, 104, 14), (138, 110, 14)):
        o.append(S(circle(x, y, r), "#FFF2C4", stroke="#E0C27A", sw=3))
        o.append(P(circle(x, y, r * 0.35), fill="#EADBA0"))
    for x, y in ((164, 112), (176, 124), (160, 128), (100, 132)):
        o.append(S(circle(x, y, 8), "#4F5FB8", sw=3))
    for x, y in ((186, 106), (70, 126), (128, 134), (148, 98)):
        o.append(S(ellipse(x, y, 9, 6, 20), "#E84A5F", sw=3))
    for i in range(14):
        x = 60 + (i * 37) % 140
        y = 104 + (i * 23) % 30
        o.append(P(ellipse(x, y, 4, 2.5, i * 30), fill="#D9A566"))
    o.append(shadow(128, 216, 80))
    return o


@item
def coffeepot(s, ids):
    o = [P(spline([(180, 80), (216, 90), (214, 170), (184, 184)], closed=False), stroke="#3B3540", sw=16)]
    o.append(S(spline([(86, 60), (170, 60), (176, 96), (200, 170), (182, 220), (74, 220), (56, 170), (80, 96)], t=0.4), "#EAF3F8", stroke="#9FB3C0"))
    o.append(P(spline([(64, 150), (192, 150), (196, 176), (180, 212), (76, 212), (60, 176)], t=0.4), fill="#6E3F22"))
    o.append(S(rrect(76, 34, 104, 30, 10), "#3B3540"))
    o.append(S(poly([(76, 40), (56, 52), (76, 60)]), "#3B3540"))
    o.append(shine(88, 120, 7, 40, 8, 0.55))
    o.append(shadow(128, 224, 80))
    return o


@item
def bowloffruits(s, ids):
    o = []
    o.append(S(spline([(150, 60), (176, 40), (200, 60), (210, 96), (196, 120), (140, 108), (130, 82)], t=0.6), "#FFD94A"))  # banana bunch hint
    for x, y in ((92, 86), (110, 72), (76, 100), (100, 104)):
        o.append(S(circle(x, y, 15), "#8E5BC8", sw=4))
    o.append(S(circle(150, 110, 34), "#E84A4A"))
    o.append(curve([(150, 78), (154, 64), (162, 58)], stroke="#6B3E26", sw=6))
    o.append(S(circle(102, 124, 30), "#FF9F3A"))
    o.append(S(circle(186, 124, 26), "#9CCB4A"))
    o.append(shine(140, 98, 8, 5, -30, 0.6))
    o.append(S(spline([(26, 128), (230, 128), (208, 196), (168, 220), (88, 220), (48, 196)], t=0.45), "#7FB6E8"))
    o.append(P(ellipse(128, 134, 100, 10), fill=dark("#7FB6E8", 0.2), op=0.5))
    o.append(shine(70, 170, 14, 8, -20, 0.4))
    o.append(shadow(128, 224, 80))
    return o


@item
def nachos(s, ids):
    o = [S(ellipse(128, 160, 110, 56), "#F4EFE6", stroke="#BDB3A6")]
    chips = [(70, 150, 0), (100, 128, 40), (138, 124, -20), (172, 140, 25), (110, 170, -35), (150, 172, 60), (190, 168, -10), (84, 182, 15)]
    for x, y, r in chips:
        o.append(S(rotate(poly([(x - 28, y + 18), (x + 28, y + 18), (x, y - 26)]), r, (x, y)), "#F7C45A", sw=4))
    o.append(P(spline([(70, 140), (100, 124), (120, 150), (150, 130), (180, 150), (160, 168), (120, 164), (90, 172)], t=0.9), fill="#FFB31A", op=0.9))
    for x, y in ((96, 140), (150, 148), (128, 166), (176, 158)):
        o.append(S(circle(x, y, 8), "#5FAF4A", sw=3))
        o.append(P(circle(x, y, 3), fill="#D8F0B0"))
    for x, y in ((118, 136), (164, 132), (104, 160)):
        o.append(S(circle(x, y, 6), "#E84A4A", sw=3))
    return o


@item
def chips(s, ids):
    bag = s.lin(ids("b"), 0, 30, 0, 230, [(0, "#FFD84A"), (1, "#F5A623")])
    o = [S(spline([(60, 40), (196, 40), (206, 130), (196, 222), (60, 222), (50, 130)], t=0.4), bag, stroke="#C07A12")]
    for x in range(62, 196, 12):
        o.append(line((x, 34), (x + 6, 46), stroke="#C07A12", sw=4))
        o.append(line((x, 216), (x + 6, 228), stroke="#C07A12", sw=4))
    o.append(S(ellipse(128, 126, 52, 40), "#E8493F"))
    for x, y, r in ((112, 124, -20), (142, 118, 15), (128, 140, 40)):
        o.append(S(rotate(ellipse(x, y, 20, 13), r, (x, y)), "#FFE7A0", sw=3))
    o.append(shine(82, 96, 8, 30, 0, 0.45))
    return o


@item
def cottoncandy(s, ids):
    o = [S(poly([(114, 150), (142, 150), (132, 240), (124, 240)]), "#F7F1E6", stroke="#CBBEA8")]
    for x, y, r in ((96, 92, 40), (150, 84, 44), (124, 56, 38), (128, 118, 42), (172, 116, 30), (84, 124, 28)):
        o.append(P(circle(x, y, r + 5), fill="#E9A5C8"))
    for x, y, r in ((96, 92, 40), (150, 84, 44), (124, 56, 38), (128, 118, 42), (172, 116, 30), (84, 124, 28)):
        o.append(P(circle(x, y, r), fill="#FBC8DF"))
    for x, y, r in ((110, 64, 14), (150, 70, 16), (90, 96, 12)):
        o.append(P(circle(x, y, r), fill="#FFFFFF", op=0.45))
    return o


@item
def traycookies(s, ids):
    o = [S(poly([(24, 196), (70, 90), (226, 90), (232, 196)]), "#C9CED6", stroke="#8C939E")]
    o.append(P(poly([(38, 186), (78, 100), (216, 100), (220, 186)]), fill="#DCE0E6"))
    for i, (x, y) in enumerate(((88, 116), (132, 116), (176, 116), (76, 150), (124, 150), (172, 150), (64, 178), (116, 178), (168, 178))):
        r = 17 + (y - 116) * 0.08
        o.append(S(ellipse(x + (y - 116) * -0.25, y, r, r * 0.7), "#E6A85C", sw=4))
        for dx, dy in ((-6, -2), (5, 3), (2, -5)):
            o.append(P(circle(x + (y - 116) * -0.25 + dx, y + dy, 2.6), fill="#5B3A25"))
    return o


@item
def candycane(s, ids):
    pts = [(104, 230), (104, 80), (112, 46), (140, 32), (168, 42), (180, 70), (180, 90)]
    dd = d(spline(pts, closed=False), closed=False)
    o = ['<path d="%s" fill="none" stroke="#B8343E" stroke-width="38" stroke-linecap="round" stroke-linejoin="round"/>' % dd,
         '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="28" stroke-linecap="round" stroke-linejoin="round"/>' % dd]
    o.append(dashed(pts, "#E8404C", 28, 16, 16))
    o.append(P(d(spline([(96, 220), (96, 84), (104, 52), (130, 40)], closed=False), closed=False), stroke="#FFFFFF", sw=5, op=0.5))
    return o


@item
def gingerbreadman(s, ids):
    c = "#C8864A"
    o = [P(union([(circle(128, 66, 40), c), ("cap", (82, 120), (174, 120), 22, c), (rrect(92, 98, 72, 90, 26), c),
                  ("cap", (112, 170), (88, 222), 22, c), ("cap", (144, 170), (168, 222), 22, c)], 3, ink="#8A542A"))]
    o.append(dashed([(60, 112), (64, 126)], "#FFFFFF", 6, 4, 4))
    for pts in ([(62, 110), (68, 124), (60, 134)], [(194, 110), (188, 124), (196, 134)], [(80, 214), (90, 206), (98, 216)], [(158, 216), (166, 206), (176, 214)]):
        o.append(curve(pts, stroke="#FFFFFF", sw=5))
    o.append(P(circle(114, 60, 6), fill="#3B2A22"))
    o.append(P(circle(142, 60, 6), fill="#3B2A22"))
    o.append(curve([(112, 80), (128, 90), (144, 80)], stroke="#FFFFFF", sw=5))
    for y, col in ((118, "#E8404C"), (140, "#5FAF4A"), (162, "#E8404C")):
        o.append(S(circle(128, y, 7), col, sw=3))
    return o


@item
def smore(s, ids):
    o = []
    crack = "#D9A05B"
    o.append(S(poly([(40, 150), (200, 170), (216, 196), (56, 176)]), crack))
    o.append(S(spline([(48, 130), (110, 112), (200, 140), (204, 168), (120, 172), (46, 150)], t=0.6), "#FFF8EE", stroke="#D9CBB8"))
    o.append(S(poly([(52, 122), (196, 136), (200, 150), (54, 138)]), "#6B3E26"))
    o.append(S(poly([(40, 84), (200, 100), (216, 126), (56, 110)]), crack))
    o.append(P(poly([(56, 110), (216, 126), (216, 134), (56, 118)]), fill=dark(crack, 0.25)))
    for x, y in ((80, 96), (110, 100), (140, 103), (170, 106), (96, 106), (156, 112)):
        o.append(P(circle(x, y, 3), fill=dark(crack, 0.3)))
    return o


@item
def cheesecake(s, ids):
    o = [S(poly([(40, 150), (176, 96), (216, 128), (216, 196), (40, 210)]), "#FFF1C9", stroke="#D9B66A")]
    o.append(P(poly([(40, 192), (216, 180), (216, 196), (40, 210)]), fill="#C88A4A"))
    o.append(S(poly([(40, 150), (176, 96), (216, 128), (80, 176)]), "#FFF6DA", stroke="#D9B66A"))
    o.append(P(spline([(60, 150), (170, 104), (206, 128), (190, 140), (184, 156), (170, 146), (150, 164), (138, 152), (100, 172), (84, 168)], t=0.7), fill="#D62F4A"))
    o.append(S(spline([(150, 100), (176, 92), (178, 118), (162, 128), (148, 118)], t=0.8), "#E84A5F"))
    o.append(shadow(128, 210, 94))
    return o


@item
def granolabar(s, ids):
    o = [S(rotate(rrect(26, 100, 204, 64, 14), -18, (128, 132)), "#D9A566")]
    import random
    rnd = random.Random(4)
    for i in range(40):
        x = 40 + rnd.random() * 170
        y = 132 + (x - 128) * -0.32 + (rnd.random() - 0.5) * 44
        o.append(P(ellipse(x, y, 5, 3, rnd.random() * 180), fill=rnd.choice(["#B5773E", "#F0D09A", "#8A542A", "#7A4A2A"])))
    wrap = rotate(poly([(120, 92), (236, 92), (236, 172), (120, 172), (132, 132)]), -18, (128, 132))
    o.append(S(wrap, "#7BC8A4"))
    o.append(P(rotate(rrect(150, 120, 70, 22, 8), -18, (128, 132)), fill="#FFFFFF", op=0.7))
    return o


@item
def grilledcheesesandwich(s, ids):
    bread = "#E8A65A"
    o = []
    for dx, rot in ((-28, -8), (34, 10)):
        cx = 128 + dx
        tri = rotate(spline([(cx - 70, 200), (cx + 64, 200), (cx + 56, 70), (cx + 20, 52), (cx - 14, 64)], t=0.3), rot, (cx, 140))
        o.append(S(tri, bread, stroke="#A96A2E"))
        inner = rotate(spline([(cx - 52, 188), (cx + 50, 188), (cx + 44, 80), (cx + 18, 68), (cx - 6, 76)], t=0.3), rot, (cx, 140))
        o.append(P(inner, fill="#F7D9A0"))
        drip = rotate(spline([(cx - 60, 196), (cx + 56, 196), (cx + 50, 214), (cx + 30, 206), (cx + 10, 222), (cx - 10, 206), (cx - 40, 216)], t=0.8), rot, (cx, 140))
        o.append(S(drip, "#FFC629", stroke="#E69A00", sw=4))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
