"""Store pictures of birds, sea creatures, reptiles, bugs and the pet rock (256 x 256), in the
pets' own style."""
from store_lib import *
from store_animals import smile
from store_pets import eye

ITEMS, item = item_registry()


def water(y=200, c="#9FD3F5"):
    """a pool of water with ripples, for animals that swim"""
    return [P(ellipse(128, y + 20, 120, 28), fill=c, op=0.7),
            curve([(40, y + 16), (64, y + 10), (88, y + 18)], stroke=WHITE, sw=4, op=0.8), curve([(160, y + 24), (186, y + 16), (212, y + 24)], stroke=WHITE, sw=4, op=0.8)]


def beak(x, y, w, h, c="#FF9F3A", sx=1):
    return S(poly([(x, y - h / 2), (x + sx * w, y), (x, y + h / 2)]), c, sw=3)


# ---------------------------------------------------------------- birds
@item
def duckling(s, ids):
    c = "#FFD93B"
    edge = "#C99A12"
    o = [shadow(128, 232, 70, 10)]
    for x in (104, 152):
        o.append(S(ellipse(x, 224, 20, 9), "#FF9F3A", sw=3))
    o.append(S(ellipse(128, 176, 62, 52), c, stroke=edge))
    for sx in (-1, 1):
        o.append(S(ellipse(128 + sx * 60, 166, 16, 28, sx * -30), dark(c, 0.05), stroke=edge, sw=4))
    o.append(S(circle(128, 96, 50), c, stroke=edge))
    for dx, dy in ((-8, -44), (4, -50), (14, -42)):  # a fluffy tuft
        o.append(S(ellipse(128 + dx, 96 + dy, 6, 14, dx * 3), c, stroke=edge, sw=3))
    o.append(S(ellipse(128, 114, 22, 10), "#FF9F3A", stroke="#C96A1A", sw=3))
    o += eye(108, 94, 7) + eye(148, 94, 7)
    o += cheeks((96, 160), 114)
    return o


@item
def duck(s, ids):
    o = water(196)
    body = "#E9DCC8"
    edge = "#8A7A66"
    o.append(S(spline([(40, 160), (70, 120), (170, 120), (224, 130), (236, 104), (226, 170), (150, 206), (70, 200)], t=0.7), body, stroke=edge))
    o.append(S(spline([(110, 140), (180, 130), (214, 150), (170, 176), (120, 170)], t=0.8), "#A8876A", stroke=edge, sw=4))  # wing
    o.append(P(rrect(176, 150, 26, 10, 4), fill="#4F86E8"))
    o.append(S(spline([(40, 160), (52, 130), (92, 132), (104, 168), (70, 192)], t=0.8), "#A0522D", stroke=edge))  # chest
    o.append(S(circle(76, 86, 36), "#2E8A5A", stroke="#1E5A3A"))
    o.append(S(rrect(50, 118, 52, 10, 5), "#FFFFFF", stroke=edge, sw=3))  # the white collar
    o.append(S(spline([(42, 88), (10, 92), (12, 106), (44, 104)], t=0.7), "#FFC629", stroke="#C99A12", sw=3))
    o += eye(70, 78, 6)
    return o


@item
def parrot(s, ids):
    red, edge = "#E8404C", "#8A1E28"
    o = [S(rrect(20, 192, 216, 16, 8), "#8A6A4A", stroke="#5A3A22")]  # the perch
    o.append(S(poly([(120, 196), (100, 250), (124, 248), (138, 198)]), "#4F86E8", sw=4))  # long tail
    o.append(S(poly([(138, 196), (150, 250), (166, 244), (150, 196)]), "#FFD36E", sw=4))
    o.append(S(spline([(90, 110), (150, 70), (186, 120), (170, 190), (112, 200), (92, 160)], t=0.8), red, stroke=edge))
    o.append(S(spline([(118, 120), (168, 120), (176, 170), (140, 200), (112, 172)], t=0.8), "#4FB06A", stroke="#2E6E3A", sw=4))  # wing
    o.append(P(spline([(130, 168), (170, 168), (152, 200), (134, 196)], t=0.8), fill="#4F86E8"))
    o.append(S(circle(132, 78, 42), red, stroke=edge))
    o.append(S(ellipse(112, 78, 20, 16), "#FFFFFF", stroke=edge, sw=3))  # the bare face patch
    o.append(S(spline([(90, 70), (64, 78), (66, 108), (84, 100), (94, 90)], t=0.7), "#3B3540", sw=3))
    o.append(S(spline([(90, 84), (70, 92), (80, 106), (94, 96)], t=0.7), "#F2EBDD", sw=3))
    o += eye(112, 76, 6)
    for x in (116, 150):
        o.append(S(ellipse(x, 194, 10, 7), "#9C8A7A", sw=3))
    return o


@item
def owl(s, ids):
    c = "#A8764A"
    edge = dark(c, 0.42)
    o = [S(rrect(16, 208, 224, 18, 8), "#6B4A2A", stroke="#3B2A1A")]
    o.append(S(spline([(58, 210), (50, 120), (80, 50), (128, 40), (176, 50), (206, 120), (198, 210)], t=0.6), c, stroke=edge))
    for sx in (-1, 1):
        o.append(S(poly([(128 + sx * 30, 48), (128 + sx * 58, 18), (128 + sx * 62, 66)]), c, stroke=edge))
        o.append(S(spline([(128 + sx * 74, 120), (128 + sx * 86, 160), (128 + sx * 70, 204), (128 + sx * 50, 170)], t=0.8), dark(c, 0.12), stroke=edge, sw=4))
    o.append(S(spline([(90, 140), (128, 126), (166, 140), (160, 198), (96, 198)], t=0.7), "#F2D3B0", stroke=edge, sw=3))
    for y in (150, 168, 186):
        for x in (108, 128, 148):
            o.append(curve([(x - 6, y), (x, y + 5), (x + 6, y)], stroke="#C9A06A", sw=2.5))
    for sx in (-1, 1):
        o.append(S(circle(128 + sx * 30, 90, 28), "#FFFFFF", stroke=edge, sw=4))
        o += eye(128 + sx * 30, 92, 13)
    o.append(S(poly([(120, 106), (136, 106), (128, 124)]), "#FFB347", sw=3))
    for x in (104, 152):
        o.append(S(ellipse(x, 210, 12, 6), "#FFB347", sw=3))
    return o


@item
def chicken(s, ids):
    c = "#FFFFFF"
    edge = "#A9A2B4"
    o = [shadow(128, 232, 80, 10)]
    for x in (110, 146):
        o.append(line((x, 196), (x - 4, 226), stroke="#FF9F3A", sw=6))
        o.append(line((x - 16, 228), (x + 8, 228), stroke="#FF9F3A", sw=6))
    o.append(S(spline([(212, 70), (234, 110), (220, 150)], t=0.8) + spline([(220, 150), (214, 112)], closed=False), c, stroke=edge))
    o.append(S(spline([(56, 120), (90, 90), (170, 100), (222, 84), (214, 160), (170, 204), (90, 200), (54, 160)], t=0.8), c, stroke=edge))
    o.append(S(spline([(118, 132), (176, 126), (196, 154), (150, 180), (120, 162)], t=0.8), "#F4F1F6", stroke=edge, sw=4))
    o.append(S(circle(84, 88, 38), c, stroke=edge))
    for dx, r in ((-18, 12), (0, 14), (18, 12)):  # comb
        o.append(S(circle(84 + dx, 52 - (r - 12) * 2, r), "#E8404C", sw=3))
    o.append(beak(52, 92, -22, 18, "#FFB347", 1))
    o.append(S(ellipse(56, 112, 8, 12), "#E8404C", sw=3))  # wattle
    o += eye(78, 82, 6)
    return o


@item
def penguin(s, ids):
    black = "#3B4458"
    o = [shadow(128, 234, 70, 10)]
    for x in (106, 150):
        o.append(S(ellipse(x, 226, 22, 10), "#FF9F3A", sw=3))
    o.append(S(spline([(128, 24), (186, 56), (200, 150), (176, 220), (80, 220), (56, 150), (70, 56)], t=0.7), black, stroke="#1E2430"))
    for sx in (-1, 1):
        o.append(S(spline([(128 + sx * 62, 110), (128 + sx * 90, 170), (128 + sx * 76, 190), (128 + sx * 56, 150)], t=0.8), black, stroke="#1E2430"))
    o.append(S(spline([(128, 62), (166, 84), (172, 150), (156, 212), (100, 212), (84, 150), (90, 84)], t=0.8), "#FFFFFF", stroke="#A9A2B4", sw=4))
    o.append(P(spline([(96, 80), (128, 90), (160, 80), (150, 60), (106, 60)], t=0.8), fill=black))
    o += eye(110, 78, 6) + eye(146, 78, 6)
    o.append(S(poly([(116, 94), (140, 94), (128, 110)]), "#FF9F3A", sw=3))
    o += cheeks((100, 156), 100)
    return o


# ---------------------------------------------------------------- water animals
@item
def jellyfish(s, ids):
    c = "#F6A5C0"
    edge = dark(c, 0.38)
    o = []
    for i, x in enumerate((78, 102, 128, 154, 178)):
        o.append(curve([(x, 120), (x + (10 if i % 2 else -10), 160), (x, 196), (x + (-8 if i % 2 else 8), 236)], stroke=light(c, 0.1), sw=8))
    o.append(S(spline([(40, 124), (60, 54), (128, 30), (196, 54), (216, 124), (180, 136), (128, 132), (76, 136)], t=0.8), c, stroke=edge, op=0.95))
    o.append(P(spline([(70, 70), (110, 46), (100, 80)], t=0.8), fill=WHITE, op=0.5))
    for x, y in ((80, 108), (176, 108), (128, 118)):
        o.append(P(circle(x, y, 5), fill=light(c, 0.5)))
    o += eye(104, 90, 7) + eye(152, 90, 7)
    o.append(smile(128, 104, 7))
    return o


@item
def crab(s, ids):
    c = "#E8543C"
    edge = dark(c, 0.42)
    o = [shadow(128, 226, 100, 10)]
    for sx in (-1, 1):
        for k in range(3):
            leg = [(128 + sx * 50, 170 + k * 10), (128 + sx * (80 + k * 6), 176 + k * 12), (128 + sx * (96 + k * 6), 214 + k * 4)]
            o.append(curve(leg, stroke=edge, sw=9))  # outline, then the leg's colour inside it
            o.append(curve(leg, stroke=c, sw=4))
        o += band([(128 + sx * 56, 150), (128 + sx * 86, 120), (128 + sx * 88, 88)], c, 10, edge)
        claw = [(128 + sx * 88, 90), (128 + sx * 110, 70), (128 + sx * 104, 30), (128 + sx * 86, 56), (128 + sx * 70, 36), (128 + sx * 68, 72)]
        o.append(S(spline(claw, t=0.7), c, stroke=edge))
    o.append(S(ellipse(128, 164, 70, 46), c, stroke=edge))
    for sx in (-1, 1):
        o.append(line((128 + sx * 18, 124), (128 + sx * 22, 96), stroke=edge, sw=6))
        o += [S(circle(128 + sx * 22, 92, 12), "#FFFFFF", stroke=edge, sw=3)] + eye(128 + sx * 22, 93, 6)
    o.append(smile(128, 168, 10))
    return o


@item
def dolphin(s, ids):
    c = "#7FA8D8"
    edge = dark(c, 0.42)
    o = water(206)
    body = spline([(40, 170), (70, 100), (130, 60), (190, 66), (224, 96), (238, 106), (222, 114), (196, 112), (150, 118), (100, 150), (70, 194)], t=0.7)
    o.append(S(poly([(64, 186), (28, 196), (48, 214), (76, 204)]), c, stroke=edge))  # tail flukes
    o.append(S(body, c, stroke=edge))
    o.append(P(spline([(150, 116), (196, 110), (222, 114), (196, 124), (150, 128), (110, 148)], t=0.7), fill="#E6F0FA"))
    o.append(S(poly([(120, 76), (130, 34), (152, 70)]), c, stroke=edge))  # dorsal fin
    o.append(S(poly([(138, 122), (120, 160), (160, 124)]), dark(c, 0.1), stroke=edge, sw=4))
    o += eye(192, 88, 6)
    o.append(curve([(204, 104), (214, 108), (224, 106)], stroke=edge, sw=3))
    for x, y in ((60, 84), (40, 60)):
        o.append(P(circle(x, y, 6), stroke="#9FD3F5", sw=3))
    return o


@item
def betafish(s, ids):
    c = "#6F6FE0"
    edge = dark(c, 0.42)
    o = []
    fins = spline([(150, 120), (210, 60), (250, 110), (236, 170), (250, 214), (196, 190), (150, 150)], t=0.8)
    o.append(S(fins, "#E8507A", stroke=dark("#E8507A", 0.4)))
    for k in range(5):
        o.append(curve([(156, 136), (196 + k * 10, 80 + k * 26), (230, 90 + k * 28)], stroke=light("#E8507A", 0.3), sw=3))
    o.append(S(spline([(110, 120), (150, 60), (176, 96)], t=0.8) + spline([(176, 96), (140, 130)], closed=False), "#9B5FD0", stroke=edge, sw=4))  # top fin
    o.append(S(spline([(110, 150), (140, 206), (96, 230), (86, 172)], t=0.8), "#9B5FD0", stroke=edge, sw=4))  # lower fin
    o.append(S(spline([(30, 130), (70, 100), (150, 108), (170, 134), (150, 162), (70, 166)], t=0.8), c, stroke=edge))
    o.append(P(spline([(60, 118), (110, 108), (140, 120), (100, 128)], t=0.8), fill=WHITE, op=0.35))
    o += eye(60, 128, 7)
    o.append(curve([(34, 142), (42, 146)], stroke=edge, sw=3))
    for x, y, r in ((40, 70, 7), (60, 44, 5), (30, 30, 4)):
        o.append(P(circle(x, y, r), stroke="#9FD3F5", sw=3))
    return o


@item
def turtle(s, ids):
    skin = "#8FD19E"
    skin_e = dark(skin, 0.42)
    shell = "#4F8A3A"
    o = [shadow(128, 222, 104, 10)]
    for x in (70, 176):
        o.append(S(ellipse(x, 198, 20, 16), skin, stroke=skin_e))
    o.append(S(poly([(218, 170), (246, 176), (218, 186)]), skin, stroke=skin_e, sw=4))
    o.append(S(spline([(30, 150), (40, 100), (70, 92), (80, 130), (70, 160)], t=0.8), skin, stroke=skin_e))
    o.append(S(circle(44, 112, 32), skin, stroke=skin_e))
    o += eye(40, 104, 6)
    o.append(curve([(20, 124), (30, 130), (40, 126)], stroke=skin_e, sw=3))
    o.append(S(spline([(56, 180), (72, 100), (128, 66), (184, 100), (224, 180)], closed=False, t=0.7) + poly([(224, 180), (56, 180)], closed=False), shell, stroke=dark(shell, 0.4)))
    for x, y, r in ((128, 108, 24), (86, 146, 20), (170, 146, 20), (128, 156, 18)):
        o.append(S(poly([(x + r * math.cos(math.radians(a)), y + r * 0.8 * math.sin(math.radians(a))) for a in range(0, 360, 60)]), "#7BC86A", stroke=dark(shell, 0.3), sw=3))
    o.append(S(rrect(50, 176, 180, 16, 8), "#E8D8A8", stroke="#A8946A", sw=4))
    return o


# ---------------------------------------------------------------- reptiles, bugs and the rock
@item
def snake(s, ids):
    c = "#7BC86A"
    edge = dark(c, 0.42)
    coil = [(70, 200), (128, 214), (196, 196), (196, 160), (128, 150), (68, 160), (80, 126), (140, 120), (176, 100), (150, 76)]
    o = [shadow(128, 226, 96, 10)] + band(coil, c, 32, edge)
    o.append(dashed(coil, "#FFD36E", 10, 8, 22))
    o.append(S(ellipse(128, 66, 36, 28, -10), c, stroke=edge))
    o += eye(116, 58, 6) + eye(142, 54, 6)
    o.append(P(d(spline([(104, 80), (90, 92)], closed=False), closed=False), stroke="#E8404C", sw=4))
    o.append(P(d(spline([(90, 92), (80, 90)], closed=False), closed=False), stroke="#E8404C", sw=3))
    o.append(P(d(spline([(90, 92), (84, 102)], closed=False), closed=False), stroke="#E8404C", sw=3))
    return o


@item
def crocodile(s, ids):
    c = "#5FA35A"
    edge = dark(c, 0.42)
    o = [shadow(128, 214, 116, 10)]
    for x in (70, 110, 170, 200):
        o.append(S(rrect(x - 12, 168, 24, 40, 10), c, stroke=edge))
    o.append(S(spline([(70, 130), (110, 110), (200, 116), (250, 150), (200, 168), (110, 180), (60, 176)], t=0.7), c, stroke=edge))
    for x in range(100, 236, 22):  # ridges down the back
        o.append(S(poly([(x - 8, 118 + (x - 100) * 0.15), (x, 100 + (x - 100) * 0.2), (x + 8, 118 + (x - 100) * 0.15)]), dark(c, 0.12), stroke=edge, sw=3))
    o.append(S(spline([(76, 130), (20, 136), (8, 156), (24, 170), (80, 176)], t=0.6), c, stroke=edge))  # snout
    for x in range(24, 74, 12):
        o.append(S(poly([(x, 152), (x + 5, 162), (x + 10, 152)]), "#FFFFFF", stroke="#B9B2BC", sw=1.5))
    o.append(line((14, 152), (80, 152), stroke=edge, sw=3))
    o.append(S(circle(74, 118, 16), c, stroke=edge))
    o += eye(76, 116, 6)
    o.append(P(circle(18, 140, 3.5), fill=edge))
    o.append(P(ellipse(132, 156, 60, 12), fill="#E8E0A8", op=0.8))
    return o


@item
def frog(s, ids):
    c = "#7BC86A"
    edge = dark(c, 0.42)
    o = [S(ellipse(128, 212, 116, 30), "#4F8A3A", stroke="#2F6E3A")]  # lily pad
    o.append(P(poly([(128, 212), (240, 196), (236, 224)]), fill="#FDF6EC"))
    o += [S(ellipse(x, 200, 26, 14), c, stroke=edge) for x in (70, 186)]
    o.append(S(ellipse(128, 160, 78, 52), c, stroke=edge))
    o.append(P(ellipse(128, 178, 44, 28), fill="#D8F0B0"))
    o.append(S(spline([(56, 140), (60, 90), (128, 78), (196, 90), (200, 140), (128, 150)], t=0.7), c, stroke=edge))
    for sx in (-1, 1):
        o.append(S(circle(128 + sx * 40, 80, 26), c, stroke=edge))
        o += [S(circle(128 + sx * 40, 80, 16), "#FFFFFF", stroke=edge, sw=3)] + eye(128 + sx * 40, 82, 9)
    o.append(curve([(92, 124), (128, 140), (164, 124)], stroke=EYE, sw=4))
    o += cheeks((78, 178), 124, 10, 6)
    return o


@item
def butterfly(s, ids):
    o = []
    for sx in (-1, 1):
        o.append(S(spline([(128, 118), (128 + sx * 40, 40), (128 + sx * 104, 30), (128 + sx * 110, 90), (128 + sx * 60, 130)], t=0.8), "#9B6FD8", stroke=dark("#9B6FD8", 0.4)))
        o.append(S(spline([(128, 130), (128 + sx * 80, 140), (128 + sx * 96, 200), (128 + sx * 50, 218), (128 + sx * 20, 180)], t=0.8), "#F6A5C0", stroke=dark("#F6A5C0", 0.4)))
        o.append(S(circle(128 + sx * 70, 76, 18), "#FFD36E", stroke=dark("#FFD36E", 0.4), sw=3))
        o.append(P(circle(128 + sx * 62, 180, 12), fill="#FFFFFF", op=0.8))
        o.append(curve([(128 + sx * 6, 58), (128 + sx * 16, 30), (128 + sx * 30, 22)], stroke="#3B3540", sw=4))
        o.append(P(circle(128 + sx * 30, 22, 6), fill="#3B3540"))
    o.append(S(rrect(118, 60, 20, 136, 10), "#5A5062"))
    o += eye(122, 72, 3.5) + eye(134, 72, 3.5)
    return o


@item
def spider(s, ids):
    c = "#4A4458"
    o = [shadow(128, 228, 90, 10)]
    for sx in (-1, 1):
        for k, (a, b) in enumerate((((60, 110), (40, 70)), ((70, 140), (26, 130)), ((70, 168), (30, 196)), ((66, 192), (56, 230)))):
            knee = (128 + sx * (128 - a[0]) * 1.0, a[1])
            end = (128 + sx * (128 - b[0]), b[1])
            o.append(curve([(128 + sx * 30, 150), knee, end], stroke=c, sw=8))
    o.append(S(ellipse(128, 166, 52, 48), c, stroke="#2A252E"))
    o.append(S(circle(128, 112, 36), c, stroke="#2A252E"))
    for sx in (-1, 1):
        o.append(S(circle(128 + sx * 15, 108, 11), "#FFFFFF", stroke="#2A252E", sw=3))
        o += eye(128 + sx * 15, 110, 6)
    o.append(smile(128, 128, 7, "#FFFFFF", 3))
    o.append(S(heart(128, 170, 14), "#F6A5C0", sw=0.01))
    return o


@item
def bookworm(s, ids):
    c = "#9CD67A"
    edge = dark(c, 0.42)
    o = [shadow(128, 232, 110, 8)]
    o.append(S(poly([(16, 190), (128, 176), (240, 190), (240, 226), (128, 212), (16, 226)]), "#4F86E8", stroke="#2B4F98"))  # the book it lives in
    o.append(S(poly([(26, 184), (128, 170), (128, 206), (26, 218)]), "#FFF8EE", stroke="#B9B2BC", sw=3))
    o.append(S(poly([(128, 170), (230, 184), (230, 218), (128, 206)]), "#FFF8EE", stroke="#B9B2BC", sw=3))
    for k in range(3):
        o.append(line((40, 192 + k * 8), (112, 184 + k * 8), stroke="#C9C2CC", sw=2.5))
        o.append(line((144, 184 + k * 8), (216, 192 + k * 8), stroke="#C9C2CC", sw=2.5))
    for x, y, r in ((168, 176, 20), (150, 150, 22), (138, 120, 24)):  # segments rising from a hole in the page
        o.append(S(circle(x, y, r), c, stroke=edge))
    o.append(S(circle(128, 82, 36), c, stroke=edge))
    for sx in (-1, 1):
        o.append(curve([(128 + sx * 12, 50), (128 + sx * 18, 28), (128 + sx * 30, 22)], stroke=edge, sw=4))
        o.append(P(circle(128 + sx * 30, 22, 6), fill="#F6A5C0"))
        o.append(P(circle(128 + sx * 15, 80, 12), stroke="#5A5062", sw=4))  # reading glasses
        o += eye(128 + sx * 15, 80, 5)
    o.append(line((124, 80), (132, 80), stroke="#5A5062", sw=3))
    o.append(smile(128, 100, 7))
    return o


@item
def petrock(s, ids):
    c = "#A9A4AE"
    edge = dark(c, 0.42)
    o = [shadow(128, 222, 100, 12)]
    o.append(S(spline([(36, 190), (44, 120), (100, 70), (170, 74), (222, 130), (226, 194), (128, 212)], t=0.8), c, stroke=edge))
    o.append(P(spline([(70, 110), (110, 84), (150, 84), (120, 100)], t=0.8), fill=WHITE, op=0.35))
    for x, y, r in ((80, 170, 6), (190, 176, 8), (170, 110, 5)):
        o.append(P(circle(x, y, r), fill=dark(c, 0.15)))
    for x, y, r, dx in ((100, 128, 22, 6), (152, 124, 26, -6)):  # googly eyes
        o.append(S(circle(x, y, r), "#FFFFFF", stroke=INK, sw=4))
        o.append(P(circle(x + dx, y + r * 0.3, r * 0.5), fill=EYE))
    o.append(curve([(108, 166), (126, 178), (146, 166)], stroke=INK, sw=5))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
