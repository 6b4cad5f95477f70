"""Store pictures of hats, glasses, jewellery, badges and other things the bunny wears (256 x 256)."""
from store_lib import *

ITEMS, item = item_registry()


# ---------------------------------------------------------------- hats
def brim(cx, cy, rx, ry, c):
    return [S(ellipse(cx, cy, rx, ry), c), P(ellipse(cx, cy - ry * 0.25, rx * 0.82, ry * 0.55), fill=dark(c, 0.12), op=0.6)]


@item
def cowboyhat(s, ids):
    c = "#B8844F"
    o = [S(spline([(14, 150), (60, 176), (128, 184), (196, 176), (242, 150), (224, 190), (128, 214), (32, 190)], t=0.6), c)]
    o.append(S(spline([(70, 164), (76, 90), (104, 70), (128, 86), (152, 70), (180, 90), (186, 164), (128, 176)], t=0.6), c))
    o.append(S(spline([(74, 140), (128, 150), (182, 140), (184, 160), (128, 172), (72, 160)], t=0.5), "#6B3E26"))
    o.append(shine(94, 110, 8, 24, 10, 0.35))
    return o


@item
def witchhat(s, ids):
    c = "#4A3B6B"
    o = [S(ellipse(128, 196, 118, 28), c)]
    o.append(S(spline([(66, 192), (90, 120), (120, 60), (150, 20), (196, 30), (168, 52), (160, 110), (190, 192), (128, 204)], t=0.5), c))
    o.append(S(spline([(72, 170), (128, 180), (184, 170), (188, 190), (128, 202), (68, 190)], t=0.5), "#9B5FD0"))
    o.append(S(rrect(114, 168, 28, 28, 4), "#FFD36E", sw=4))
    o.append(P(rrect(121, 175, 14, 14, 2), fill="#9B5FD0"))
    o.append(S(star5(176, 96, 12, 0.45), "#FFD36E", sw=2))
    return o


@item
def chefhat(s, ids):
    o = [S(rrect(70, 150, 116, 60, 10), "#FFFFFF", stroke="#B9B2BC")]
    for x, y, r in ((80, 110, 42), (128, 84, 52), (176, 110, 42), (104, 132, 36), (152, 132, 36)):
        o.append(S(circle(x, y, r), "#FFFFFF", stroke="#B9B2BC"))
    for x, y, r in ((80, 110, 38), (128, 84, 48), (176, 110, 38), (104, 132, 32), (152, 132, 32)):
        o.append(P(circle(x, y, r), fill="#FFFFFF"))
    o.append(P(rrect(73, 150, 110, 56, 8), fill="#FFFFFF"))
    for x in (100, 128, 156):
        o.append(line((x, 162), (x, 200), stroke="#E3DEE5", sw=5))
    o.append(P(rrect(70, 150, 116, 60, 10), stroke="#B9B2BC", sw=SW))
    return o


@item
def plaidcap(s, ids):
    v = stripes(s, ids, 30, 0, 220, 0, ["#8A6E4B", "#5B4630", "#8A6E4B", "#D9C29A"], [5, 2, 5, 1] * 4)
    h = stripes(s, ids, 0, 70, 0, 190, ["#000000", "#000000", "#FFFFFF"], [5, 2, 1] * 4, ops=[0, 0.35, 0.3])
    cap = spline([(30, 170), (44, 110), (110, 78), (196, 90), (232, 140), (226, 170), (128, 186)], t=0.7)
    o = [P(cap, fill=v), P(cap, fill=h), P(cap, stroke="#4A3726", sw=SW)]
    o.append(S(spline([(24, 168), (128, 182), (222, 168), (204, 200), (128, 210), (40, 196)], t=0.6), "#6E5638", stroke="#4A3726"))
    o.append(S(circle(150, 84, 8), "#5B4630", stroke="#4A3726", sw=3))
    return o


@item
def buckethat(s, ids):
    c = "#F2C14E"
    o = [S(spline([(22, 188), (64, 150), (192, 150), (234, 188), (128, 212)], t=0.6), dark(c, 0.08))]
    o.append(S(spline([(64, 166), (76, 84), (128, 66), (180, 84), (192, 166), (128, 178)], t=0.6), c))
    o.append(S(spline([(68, 146), (128, 158), (188, 146), (190, 166), (128, 178), (66, 166)], t=0.5), "#7BC8A4"))
    for x, y in ((100, 100), (150, 96), (124, 124), (170, 124), (88, 128)):
        o += flower(x, y, 10, "#FFFFFF", "#F6A5C0", 5, 0, sw=2)
    return o


@item
def nightcap(s, ids):
    c = "#7E8FE0"
    o = [S(spline([(40, 196), (60, 110), (120, 54), (196, 40), (236, 84), (212, 110), (190, 92), (172, 120), (210, 196)], t=0.5), c)]
    for x, y in ((96, 130), (150, 100), (170, 160), (120, 170)):
        o.append(S(star5(x, y, 10, 0.5), "#FFF3B0", sw=2))
    o.append(S(rrect(30, 178, 196, 36, 16), "#FFFFFF", stroke="#B9B2BC"))
    o.append(S(circle(222, 108, 22), "#FFFFFF", stroke="#B9B2BC"))
    return o


@item
def princesshat(s, ids):
    c = "#F6A5C0"
    o = [P(spline([(140, 22), (200, 80), (226, 170), (206, 226), (190, 140), (150, 60)], t=0.5), fill="#E6DDFA", op=0.8)]
    o.append(S(poly([(72, 206), (136, 16), (184, 206)]), c))
    for y in (70, 110, 150):
        w = (y - 16) * 0.29
        o.append(line((136 - w * 0.98, y), (136 + w * 0.9, y + 10), stroke="#FFFFFF", sw=5))
    o.append(S(rrect(64, 194, 128, 24, 10), "#FFD36E"))
    for x in (86, 128, 170):
        o.append(S(circle(x, 206, 6), "#9CC3F5", sw=2))
    o.append(S(star5(136, 16, 12, 0.45), "#FFD36E", sw=2))
    return o


@item
def sombrero(s, ids):
    c = "#E8B45A"
    o = [S(ellipse(128, 170, 124, 44), c)]
    o.append(P(ellipse(128, 170, 106, 32), stroke="#E84A4A", sw=8))
    o.append(S(spline([(84, 168), (94, 90), (128, 70), (162, 90), (172, 168), (128, 180)], t=0.6), c))
    o.append(S(spline([(88, 140), (128, 150), (168, 140), (170, 158), (128, 168), (86, 158)], t=0.5), "#4FB06A"))
    for x in (100, 128, 156):
        o.append(S(circle(x, 152, 5), "#E84A4A", sw=2))
    return o


@item
def beret(s, ids):
    c = "#D23B45"
    o = [S(spline([(24, 140), (60, 88), (150, 70), (230, 100), (222, 150), (150, 170), (60, 168)], t=0.8), c)]
    o.append(S(spline([(66, 160), (128, 176), (190, 160), (192, 180), (128, 194), (64, 180)], t=0.6), dark(c, 0.2)))
    o.append(S(poly([(140, 74), (146, 50), (154, 74)]), dark(c, 0.2), sw=4))
    o.append(shine(90, 104, 28, 10, -12, 0.3))
    return o


@item
def winterhat(s, ids):
    knit = stripes(s, ids, 0, 40, 0, 180, ["#7BC8A4", "#FFFFFF", "#F6A5C0", "#FFFFFF"], [4, 1, 4, 1] * 2)
    cap = spline([(50, 176), (60, 90), (128, 52), (196, 90), (206, 176)], t=0.7)
    o = [S(circle(128, 40, 28), "#FFFFFF", stroke="#B9B2BC")]
    o += [P(cap, fill=knit), P(cap, stroke="#4E9A7A", sw=SW)]
    o.append(S(rrect(40, 168, 176, 48, 18), "#5AAE8A"))
    for x in range(56, 208, 16):
        o.append(line((x, 176), (x, 208), stroke="#4E9A7A", sw=4))
    return o


@item
def santahat(s, ids):
    c = "#D9343F"
    o = [S(spline([(44, 184), (76, 96), (150, 42), (214, 64), (232, 130), (206, 126), (190, 92), (170, 110), (212, 184)], t=0.5), c)]
    o.append(shine(104, 110, 12, 34, 30, 0.25))
    o.append(S(rrect(30, 170, 196, 44, 20), "#FFFFFF", stroke="#B9B2BC"))
    o.append(S(circle(222, 142, 24), "#FFFFFF", stroke="#B9B2BC"))
    return o


@item
def footballhelmet(s, ids):
    c = "#3E5BA9"
    o = [S(spline([(40, 150), (48, 80), (120, 40), (200, 60), (226, 130), (210, 196), (150, 204), (130, 170), (70, 190)], t=0.7), c)]
    o.append(P(spline([(120, 44), (150, 44), (180, 120), (200, 190), (176, 196), (150, 110)], t=0.6), fill="#FFFFFF", op=0.9))
    o.append(S(circle(92, 142, 16), dark(c, 0.25)))
    for pts in ([(140, 150), (230, 150)], [(146, 178), (226, 178)], [(160, 140), (170, 210)], [(200, 140), (206, 206)]):
        o.append(line(pts[0], pts[1], stroke="#B9B2BC", sw=9))
    o.append(shine(84, 90, 12, 26, 30, 0.35))
    return o


@item
def spacehelmet(s, ids):
    o = [S(circle(128, 122, 100), "#F2F1F5", stroke="#9C97A6")]
    visor = s.lin(ids("v"), 60, 60, 200, 190, [(0, "#6FA8F5"), (1, "#2B3F78")])
    o.append(S(ellipse(128, 116, 74, 62), visor, stroke="#4A4458"))
    o.append(shine(96, 92, 22, 12, -30, 0.6))
    o.append(P(circle(150, 140, 5), fill="#FFFFFF", op=0.7))
    o.append(S(rrect(56, 206, 144, 30, 12), "#D9D6DE", stroke="#9C97A6"))
    o.append(S(circle(200, 192, 10), "#E84A4A", sw=3))
    return o


@item
def tiara(s, ids):
    c = "#F2C14E"
    pts = [(36, 190), (48, 120), (84, 150), (104, 90), (128, 130), (152, 90), (172, 150), (208, 120), (220, 190)]
    o = [S(poly(pts), c)]
    o.append(S(spline([(30, 178), (128, 196), (226, 178), (226, 200), (128, 218), (30, 200)], t=0.6), dark(c, 0.1)))
    for x, y, col, r in ((128, 132, "#F6A5C0", 14), (104, 94, "#9CC3F5", 8), (152, 94, "#9CC3F5", 8), (48, 122, "#F6A5C0", 7), (208, 122, "#F6A5C0", 7)):
        o.append(S(poly([(x, y - r), (x + r * 0.8, y), (x, y + r), (x - r * 0.8, y)]), col, sw=3))
    o.append(shine(80, 170, 12, 5, 0, 0.5))
    return o


@item
def halo(s, ids):
    g = s.lin(ids("h"), 0, 80, 0, 170, [(0, "#FFF3B0"), (1, "#F2B24B")])
    o = [P(ellipse(128, 128, 110, 40), stroke="#F2B24B", sw=34, op=0.25)]
    o.append(P(ellipse(128, 128, 100, 34), stroke="#C98A1E", sw=30))
    o.append(P(ellipse(128, 128, 100, 34), stroke=g, sw=22))
    o.append(P(ellipse(128, 120, 84, 22), stroke="#FFFFFF", sw=4, op=0.7))
    for x, y, r in ((40, 70, 14), (214, 68, 11), (190, 196, 12)):
        o.append(sparkle(x, y, r, fill="#FFD36E"))
    return o


@item
def headband(s, ids):
    c = "#F6A5C0"
    band = ellipse(128, 150, 96, 90)[2:]  # the upper half only: its arc from the left round to the right
    o = [P(d(band, closed=False), stroke=dark(c, 0.35), sw=34, cap="butt")]
    o.append(P(d(band, closed=False), stroke=c, sw=26, cap="butt"))
    for x0 in (32, 224):
        o.append(S(circle(x0, 150, 15), c))
    o.append(dashed([(44, 116), (70, 80), (128, 60), (186, 80), (212, 116)], "#FFFFFF", 5, 6, 10))
    return o


def party_hat(s, ids, colors, year, dots):
    o = [S(poly([(54, 200), (128, 24), (202, 200)]), colors[0], stroke=dark(colors[0], 0.4))]
    for i, y in enumerate((70, 112, 154)):
        w0 = (y - 24) * 0.42
        w1 = (y + 16 - 24) * 0.42
        o.append(P(poly([(128 - w0, y), (128 + w0, y), (128 + w1, y + 16), (128 - w1, y + 16)]), fill=colors[1]))
    for x, y in dots:
        o.append(P(circle(x, y, 5), fill=colors[2]))
    o.append(P(poly([(54, 200), (128, 24), (202, 200)]), stroke=dark(colors[0], 0.4), sw=SW))
    o.append(S(circle(128, 24, 18), colors[2], stroke=dark(colors[2], 0.4)))
    o.append(S(rrect(52, 196, 152, 48, 16), "#FFFFFF", stroke=dark(colors[0], 0.4)))
    o += digits(year, 128, 220, 30, stroke=colors[3], sw=6)
    return o


PARTY = {
    "partyhat2020": (["#7BC8A4", "#FFFFFF", "#F6A5C0", "#3E8F6E"], "2020"),
    "partyhat2021": (["#9CC3F5", "#FFD36E", "#FF8FB0", "#3E5BA9"], "2021"),
    "partyhat2022": (["#C9B8F0", "#FFFFFF", "#FFD36E", "#6E4FB8"], "2022"),
    "partyhat2023": (["#FF8FB0", "#FFD36E", "#7BC8A4", "#B8345A"], "2023"),
}

# ---------------------------------------------------------------- glasses and the face
def glasses_pair(frame, lens, shape, lw=10, lens2=None, bridge=True):
    o = []
    for i, x in enumerate((80, 176)):
        if shape == "round":
            g = circle(x, 128, 40)
        elif shape == "cat":
            g = spline([(x - 46, 104), (x + 44, 108), (x + 38, 150), (x - 30, 156)], t=0.6)
        else:
            g = rrect(x - 46, 96, 92, 64, 20)
        o.append(P(g, fill=(lens2 if (i and lens2) else lens), stroke=frame, sw=lw))
        o.append(P(ellipse(x - 14, 116, 12, 7, -30), fill=WHITE, op=0.45))
    if bridge:
        o.append(curve([(118, 118), (128, 110), (138, 118)], stroke=frame, sw=lw * 0.8))
    o.append(line((34 if shape != "round" else 40, 118), (10, 108), stroke=frame, sw=lw * 0.8))
    o.append(line((222 if shape != "round" else 216, 118), (246, 108), stroke=frame, sw=lw * 0.8))
    return o


@item
def whitesunglasses(s, ids):
    o = [P(rrect(30, 92, 100, 72, 24), stroke="#C9C2CC", sw=18), P(rrect(126, 92, 100, 72, 24), stroke="#C9C2CC", sw=18)]
    return o + glasses_pair("#FFFFFF", "#3B3540", "cat", lw=12)


@item
def roundglasses(s, ids):
    return glasses_pair("#B8844F", "#EAF4FB", "round", lw=7)


@item
def _3dglasses(s, ids):
    return glasses_pair("#FFFFFF", "#E84A4A", "rect", lw=12, lens2="#4FA3E8") + [P(rrect(30, 90, 196, 76, 20), stroke="#C9C2CC", sw=3)]


@item
def monocle(s, ids):
    o = [curve([(176, 176), (190, 206), (170, 232), (150, 226)], stroke="#F2B24B", sw=4)]
    o.append(P(circle(128, 118, 60), fill="#EAF4FB", op=0.7))
    o.append(P(circle(128, 118, 60), stroke="#C98A1E", sw=12))
    o.append(P(circle(128, 118, 60), stroke="#FFD36E", sw=6))
    o.append(P(ellipse(106, 96, 18, 9, -35), fill=WHITE, op=0.6))
    return o


@item
def eyepatch(s, ids):
    o = [curve([(20, 96), (90, 84), (166, 96), (236, 120)], stroke="#2E2530", sw=8)]
    o.append(S(spline([(70, 104), (164, 104), (170, 140), (128, 186), (78, 150)], t=0.7), "#2E2530", stroke="#14111A"))
    o.append(shine(96, 124, 12, 6, -20, 0.25))
    return o


@item
def sleepmask(s, ids):
    c = "#C9B8F0"
    o = [line((20, 122), (236, 122), stroke=dark(c, 0.3), sw=10)]
    o.append(S(spline([(30, 110), (80, 80), (128, 98), (176, 80), (226, 110), (216, 160), (170, 176), (128, 156), (86, 176), (40, 160)], t=0.6), c))
    for x in (82, 174):
        o.append(curve([(x - 26, 128), (x, 142), (x + 26, 128)], stroke=EYE, sw=5))
        for dx in (-18, 0, 18):
            o.append(line((x + dx, 137 + abs(dx) * -0.15), (x + dx * 1.3, 150), stroke=EYE, sw=3.5))
    o.append(S(heart(128, 112, 9), "#F6A5C0", sw=2))
    return o


@item
def mask(s, ids):
    c = "#BFE3F2"
    o = [curve([(44, 100), (14, 130), (44, 170)], stroke="#9CC3D6", sw=6), curve([(212, 100), (242, 130), (212, 170)], stroke="#9CC3D6", sw=6)]
    o.append(S(spline([(44, 92), (128, 80), (212, 92), (206, 166), (128, 196), (50, 166)], t=0.5), c, stroke="#7FAFC4"))
    for y in (112, 136, 160):
        o.append(curve([(56, y), (128, y - 6), (200, y)], stroke="#8FC4DA", sw=4))
    return o


@item
def moustache(s, ids):
    c = "#5B3A25"
    o = [S(spline([(128, 118), (100, 100), (60, 110), (24, 96), (34, 130), (76, 156), (116, 146), (128, 136), (140, 146), (180, 156),
                   (222, 130), (232, 96), (196, 110), (156, 100)], t=0.7), c)]
    o.append(shine(84, 122, 20, 6, -8, 0.25))
    return o


# ---------------------------------------------------------------- jewellery and accessories
def wreath(leafc, flowers, bow=None, berries=None):
    o = [P(circle(128, 128, 84), stroke=dark(leafc, 0.3), sw=42), P(circle(128, 128, 84), stroke=leafc, sw=34)]
    for i in range(16):
        a = math.radians(i * 22.5)
        x, y = 128 + 84 * math.cos(a), 128 + 84 * math.sin(a)
        o += leaf(x, y, 40, 18, math.degrees(a) + 60, light(leafc, 0.1) if i % 2 else dark(leafc, 0.1), sw=2.5, vein=False)
    for i, (c, cc) in enumerate(flowers):
        a = math.radians(-90 + i * 360 / len(flowers) + 20)
        o += flower(128 + 84 * math.cos(a), 128 + 84 * math.sin(a), 22, c, cc, 5, i * 17, sw=2.5)
    for i in range(berries or 0):
        a = math.radians(i * 360 / berries + 8)
        o.append(S(circle(128 + 86 * math.cos(a), 128 + 86 * math.sin(a), 7), "#D9343F", sw=2))
    if bow:
        o.append(S(poly([(128, 214), (84, 190), (88, 236)]), bow))
        o.append(S(poly([(128, 214), (172, 190), (168, 236)]), bow))
        o.append(S(poly([(120, 218), (100, 252), (116, 252), (128, 226), (140, 252), (156, 252), (136, 218)]), bow))
        o.append(S(circle(128, 214, 11), dark(bow, 0.1)))
    return o


@item
def flowerwreath(s, ids):
    return wreath("#8FD19E", [("#FFFFFF", "#FFD36E"), ("#F6A5C0", "#FFF3B0"), ("#C9B8F0", "#FFD36E"), ("#FFFFFF", "#F6A5C0"), ("#FFD36E", "#F08237"), ("#F6A5C0", "#FFFFFF")])


@item
def lei(s, ids):
    o = []
    cols = ["#FF6F91", "#FFD36E", "#FF9F5A", "#C9B8F0", "#FFFFFF"]
    for i in range(15):
        t = i / 14
        a = math.radians(200 - t * 220)
        x, y = 128 + 98 * math.cos(a), 96 - 108 * math.sin(a)
        o += flower(x, y, 24, cols[i % len(cols)], "#F2B24B" if i % 5 != 1 else "#F08237", 5, i * 23, sw=2.5)
    return o


def bow(c, cx=128, cy=128, w=1.0, knot=None, tails=False, dots=None):
    o = []
    if tails:
        o.append(S(poly([(cx - 6, cy + 6), (cx - 40 * w, cy + 100 * w), (cx - 16 * w, cy + 96 * w), (cx, cy + 20)]), dark(c, 0.08)))
        o.append(S(poly([(cx + 6, cy + 6), (cx + 40 * w, cy + 100 * w), (cx + 16 * w, cy + 96 * w), (cx, cy + 20)]), dark(c, 0.08)))
    for sx in (-1, 1):
        o.append(S(spline([(cx, cy), (cx + sx * 60 * w, cy - 56 * w), (cx + sx * 104 * w, cy - 44 * w), (cx + sx * 104 * w, cy + 44 * w),
                           (cx + sx * 60 * w, cy + 56 * w)], t=0.5), c))
    if dots:
        for dx, dy in ((-70, -16), (-50, 20), (-84, 18), (70, -16), (50, 20), (84, 18), (-62, -36), (62, -36)):
            o.append(P(circle(cx + dx * w, cy + dy * w, 6 * w), fill=dots))
    o.append(S(rrect(cx - 20 * w, cy - 26 * w, 40 * w, 52 * w, 12 * w), knot or dark(c, 0.12)))
    return o


@item
def cheerbow(s, ids):
    o = bow("#4F86E8", 128, 100, 1.05, tails=True)
    o.append(P(spline([(40, 78), (70, 62), (108, 90), (70, 118), (38, 116)], t=0.6), fill="#FFFFFF", op=0.85))
    o.append(P(spline([(216, 78), (186, 62), (148, 90), (186, 118), (218, 116)], t=0.6), fill="#FFFFFF", op=0.85))
    o += [S(rrect(106, 74, 44, 52, 12), "#FFFFFF", stroke="#3561B8")]
    return o


@item
def bowtie(s, ids):
    return bow("#E8404C", 128, 128, 1.0, dots="#FFFFFF")


@item
def blackbowtie(s, ids):
    return bow("#3B3540", 128, 128, 1.0) + [shine(70, 110, 16, 6, -20, 0.25), shine(186, 110, 16, 6, 20, 0.25)]


@item
def pompoms(s, ids):
    o = []
    for cx, cy, c1, c2 in ((86, 120, "#E84A5F", "#FFFFFF"), (170, 132, "#4F86E8", "#FFD36E")):
        o.append(S(rrect(cx - 9, cy + 40, 18, 74, 6), "#3B3540"))
        for i in range(28):
            a = math.radians(i * 360 / 28)
            r = 66 if i % 2 else 54
            o.append(line((cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a) * 0.9), stroke=c1 if i % 3 else c2, sw=12))
        o.append(P(circle(cx, cy, 30), fill=c1))
    return o


@item
def wirelessearbuds(s, ids):
    o = [S(rrect(62, 130, 132, 96, 40), "#FFFFFF", stroke="#B9B2BC")]
    o.append(line((66, 164), (190, 164), stroke="#D9D5DC", sw=4))
    o.append(P(circle(128, 196, 5), fill="#7BC8A4"))
    for cx, rot in ((86, -20), (170, 20)):
        o.append(S(rotate(rrect(cx - 10, 40, 20, 76, 10), rot, (cx, 70)), "#FFFFFF", stroke="#B9B2BC"))
        o.append(S(circle(cx - (-12 if rot < 0 else 12) * 0.5, 52, 24), "#FFFFFF", stroke="#B9B2BC"))
        o.append(P(circle(cx - (-12 if rot < 0 else 12) * 0.5 + (8 if rot < 0 else -8), 50, 9), fill="#4A4458"))
    return o


@item
def friendshipbracelet(s, ids):
    cols = ["#FF6F91", "#FFD36E", "#7BC8A4", "#9CC3F5", "#C9B8F0"]
    o = [P(ellipse(128, 128, 90, 76), stroke="#B9B2BC", sw=8)]
    for i in range(22):
        a = math.radians(i * 360 / 22)
        o.append(S(circle(128 + 90 * math.cos(a), 128 + 76 * math.sin(a), 13), cols[i % len(cols)], sw=2.5))
    o.append(S(heart(128, 204, 18), "#E84A5F", sw=3))
    return o


def chain(pts, c):
    return [P(d(spline(pts, closed=False), closed=False), stroke=dark(c, 0.3), sw=7), dashed(pts, c, 5, 6, 4)]


@item
def locket(s, ids):
    o = chain([(40, 20), (60, 110), (128, 150), (196, 110), (216, 20)], "#F2C14E")
    o.append(S(heart(128, 182, 46), "#F2C14E", stroke="#B98416"))
    o.append(P(heart(128, 182, 32), stroke="#FFF3B0", sw=3))
    o.append(S(circle(128, 146, 7), "#F2C14E", sw=3))
    o.append(shine(108, 170, 10, 6, -30, 0.6))
    return o


@item
def necklace(s, ids):
    o = [P(d(spline([(40, 24), (58, 120), (128, 168), (198, 120), (216, 24)], closed=False), closed=False), stroke="#C9C2CC", sw=3)]
    for i in range(19):
        t = i / 18
        a = math.radians(180 - t * 180)
        x, y = 128 + 88 * math.cos(a), 40 + 128 * math.sin(a)
        o.append(S(circle(x, y, 11), "#FFFBF4", stroke="#C9C2CC", sw=2.5))
        o.append(P(circle(x - 3, y - 3, 3.5), fill=WHITE))
    o.append(S(poly([(128, 178), (148, 204), (128, 236), (108, 204)]), "#9CC3F5", stroke="#4F86E8"))
    o.append(P(poly([(128, 184), (140, 204), (128, 204)]), fill=WHITE, op=0.6))
    return o


@item
def ovenmitt(s, ids):
    c = "#E8596B"
    g = stripes(s, ids, 0, 30, 0, 230, ["#FFFFFF", c], [1] * 10)
    mitt = spline([(70, 226), (60, 120), (86, 40), (150, 36), (172, 110), (206, 96), (226, 120), (186, 180), (180, 226)], t=0.6)
    o = [P(mitt, fill=g), P(mitt, stroke=dark(c, 0.4), sw=SW)]
    o.append(S(rrect(62, 200, 124, 36, 10), c))
    o.append(curve([(112, 34), (100, 6), (130, 6)], stroke=dark(c, 0.4), sw=5))
    return o


@item
def cane(s, ids):
    pts = [(116, 240), (116, 70), (120, 40), (146, 24), (172, 32), (180, 60)]
    dd = d(spline(pts, closed=False), closed=False)
    o = ['<path d="%s" fill="none" stroke="#1E1A22" stroke-width="24" stroke-linecap="round"/>' % dd,
         '<path d="%s" fill="none" stroke="#3B3540" stroke-width="16" stroke-linecap="round"/>' % dd]
    o.append(P(d(spline([(111, 230), (111, 80), (116, 50)], closed=False), closed=False), stroke="#FFFFFF", sw=4, op=0.35))
    o.append(S(rrect(106, 224, 20, 22, 5), "#F2C14E"))
    o.append(S(rrect(106, 90, 20, 14, 4), "#F2C14E"))
    return o


@item
def blanket(s, ids):
    v = stripes(s, ids, 30, 0, 226, 0, ["#9CC3F5", "#FFFFFF", "#F6A5C0", "#FFFFFF"], [5, 1, 5, 1] * 4)
    h = stripes(s, ids, 0, 60, 0, 220, ["#000000", "#FFFFFF", "#000000"], [5, 1, 5] * 3, ops=[0, 0.4, 0])
    top = spline([(30, 96), (120, 66), (226, 80), (222, 150), (130, 140), (34, 160)], t=0.5)
    body = poly([(34, 150), (222, 140), (226, 214), (30, 226)])
    o = [P(body, fill=v), P(body, fill=h), P(body, stroke="#6E7FB8", sw=SW)]
    o += [P(top, fill=v), P(top, fill="#FFFFFF", op=0.25), P(top, stroke="#6E7FB8", sw=SW)]
    for x in range(40, 222, 14):
        o.append(line((x, 224 - (x - 30) * 0.06), (x - 2, 240 - (x - 30) * 0.06), stroke="#9CC3F5", sw=4))
    return o


@item
def candybucket(s, ids):
    c = "#FF8A2B"
    o = [curve([(54, 110), (128, 14), (202, 110)], stroke="#3B3540", sw=8)]
    for x, y, col in ((96, 96, "#E84A5F"), (128, 84, "#7BC8A4"), (160, 98, "#9B5FD0")):
        o.append(S(rotate(rrect(x - 18, y - 10, 36, 20, 8), 20, (x, y)), col, sw=3))
    o.append(S(spline([(40, 108), (216, 108), (208, 190), (176, 230), (80, 230), (48, 190)], t=0.5), c))
    o.append(S(ellipse(128, 108, 88, 18), dark(c, 0.15)))
    o.append(P(poly([(92, 140), (110, 160), (74, 160)]), fill="#3B2A22"))
    o.append(P(poly([(164, 140), (182, 160), (146, 160)]), fill="#3B2A22"))
    o.append(P(poly([(86, 184), (102, 196), (116, 186), (128, 198), (140, 186), (154, 196), (170, 184), (160, 208), (96, 208)]), fill="#3B2A22"))
    return o


def sash_band(s, ids, c, trim):
    band = poly([(46, 24), (94, 24), (214, 232), (166, 232)])
    o = [S(band, c)]
    o.append(line((58, 40), (178, 236), stroke=trim, sw=4))
    o.append(line((84, 26), (204, 226), stroke=trim, sw=4))
    return o


@item
def sash(s, ids):
    o = sash_band(s, ids, "#F6A5C0", "#FFFFFF")
    o.append(S(star5(128, 128, 20, 0.5), "#FFD36E", sw=3))
    o += flower(86, 66, 24, "#FFFFFF", "#FFD36E", 6, 0, sw=2.5)
    return o


def medal(c, rim, symbol, ribbon=("#4F86E8", "#FFFFFF"), stars=0, gem=None, r=62):
    o = [S(poly([(90, 14), (122, 14), (140, 110), (110, 116)]), ribbon[0]), S(poly([(166, 14), (134, 14), (116, 110), (146, 116)]), ribbon[1])]
    o.append(S(star5(128, 160, r + 24, 0.82, 0, 0.3), rim) if stars == "burst" else S(circle(128, 160, r + 10), rim))
    o.append(S(circle(128, 160, r), c))
    o.append(P(circle(128, 160, r - 10), stroke=light(c, 0.3), sw=4))
    o += symbol
    o.append(shine(100, 128, 14, 8, -30, 0.5))
    return o


def star_symbol(fill, n=1, r=26):
    if n == 1:
        return [S(star5(128, 162, r, 0.48), fill, sw=3)]
    return [S(star5(128 + (i - (n - 1) / 2) * 30, 162, r * 0.6, 0.48), fill, sw=3) for i in range(n)]


def gem_symbol(fill):
    return [S(poly([(100, 146), (114, 130), (142, 130), (156, 146), (128, 190)]), fill, sw=3),
            line((100, 146), (156, 146), stroke=dark(fill, 0.3), sw=2.5), line((128, 190), (116, 146), stroke=dark(fill, 0.3), sw=2),
            line((128, 190), (140, 146), stroke=dark(fill, 0.3), sw=2), P(poly([(114, 132), (126, 132), (118, 144)]), fill=WHITE, op=0.7)]


@item
def ambsash(s, ids):
    o = sash_band(s, ids, "#4F86E8", "#FFD36E")
    o.append(S(circle(128, 128, 30), "#FFD36E"))
    o += [S(star5(128, 128, 18, 0.5), "#FFFFFF", sw=3)]
    return o


@item
def juniorambbadge(s, ids):
    return medal("#D99A5B", "#B5773E", star_symbol("#FFF1DE"), ribbon=("#7BC8A4", "#FFFFFF"))


@item
def seniorambbadge(s, ids):
    return medal("#D7DCE3", "#A6AEBA", star_symbol("#FFFFFF", 2), ribbon=("#4F86E8", "#FFFFFF"))


@item
def zenithgoldambbadge(s, ids):
    return medal("#FFD36E", "#E0A52A", star_symbol("#FFF6D6", 3), ribbon=("#E84A5F", "#FFD36E"), stars="burst")


@item
def zenithdiamondambbadge(s, ids):
    return medal("#CDEFFF", "#7FC3E8", gem_symbol("#9FE0FF"), ribbon=("#4F86E8", "#CDEFFF"), stars="burst")


@item
def zenitheliteambbadge(s, ids):
    crown = [S(poly([(92, 184), (88, 136), (110, 156), (128, 128), (146, 156), (168, 136), (164, 184)]), "#FFD36E", sw=3)]
    return medal("#6E4FB8", "#3B2A6B", crown, ribbon=("#2E2530", "#C9B8F0"), stars="burst")


@item
def discordmodbadge(s, ids):
    c = "#7289DA"
    o = [S(spline([(128, 20), (212, 46), (206, 140), (128, 236), (50, 140), (44, 46)], t=0.3), c)]
    o.append(P(spline([(128, 40), (192, 60), (188, 136), (128, 212), (68, 136), (64, 60)], t=0.3), fill=light(c, 0.2)))
    # a gavel
    o.append(S(rotate(rrect(84, 84, 70, 34, 8), -35, (119, 101)), "#FFFFFF", sw=4))
    o.append(S(rotate(rrect(122, 110, 16, 84, 6), -35, (130, 152)), "#FFFFFF", sw=4))
    o.append(shine(92, 70, 14, 8, -30, 0.5))
    return o


def wing(sx, k, fill, edge):
    """one wing reaching out and up from the shoulder, its lower edge scalloped by feather tips"""
    X = lambda x: 128 + sx * (6 + x * k * 0.86)
    Y = lambda y: 132 + (y - 124) * k * 0.86
    top = [(0, 120), (14, 76), (50, 42), (110, 26)]
    pts = [p for p in sample(spline(top, closed=False), 8)] + [top[-1]]
    a, c, b = (110, 26), (128, 190), (12, 206)
    q = lambda t: ((1 - t) ** 2 * a[0] + 2 * (1 - t) * t * c[0] + t * t * b[0], (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * c[1] + t * t * b[1])
    n = 6
    for i in range(n):
        p0 = q(i / n)
        p1 = q((i + 1) / n)
        m = lerp(p0, p1, 0.5)
        dx, dy = p1[0] - p0[0], p1[1] - p0[1]
        L = math.hypot(dx, dy)
        nx, ny = -dy / L, dx / L  # points away from the wing's inside
        r = L / 2
        for j in range(9):
            t = math.pi * j / 8
            pts.append((m[0] - dx / 2 * math.cos(t) - nx * r * 0.9 * math.sin(t), m[1] - dy / 2 * math.cos(t) - ny * r * 0.9 * math.sin(t)))
    pts.append((0, 150))
    return S(poly([(X(x), Y(y)) for x, y in pts]), fill, stroke=edge, sw=4)


@item
def wings(s, ids):
    o = []
    edge = "#A99FBE"
    for sx in (-1, 1):
        o.append(wing(sx, 1.0, "#ECE6F7", edge))
        o.append(wing(sx, 0.74, "#FFFFFF", edge))
        o.append(wing(sx, 0.48, "#F6F2FB", edge))
    return o


def build():
    save_items(ITEMS, rename=lambda name: name.lstrip("_"))
    for name, (colors, year) in PARTY.items():
        dots = [(110, 96), (146, 98), (98, 140), (158, 136), (128, 176), (112, 186), (150, 184)]
        ids = Ids()
        save_item("items/" + name, [], setup=lambda s, c=colors, y=year, ids=ids: party_hat(s, ids, c, y, dots))


if __name__ == "__main__":
    build()
