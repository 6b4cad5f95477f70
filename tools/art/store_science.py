"""Store pictures of lab things, gadgets and instruments that measure (256 x 256)."""
from store_lib import *

ITEMS, item = item_registry()

METAL = "#D7DCE3"
METAL_E = "#8C96A6"


def bubbles(pts):
    return [P(circle(x, y, r), fill=WHITE, stroke=GLASS_E, sw=2, op=0.9) for x, y, r in pts]


@item
def flask(s, ids):
    o = [shadow(128, 236, 80, 8)]
    body = poly([(106, 40), (150, 40), (150, 100), (210, 214), (46, 214), (106, 100)])
    o.append(S(body, GLASS, stroke=GLASS_E))
    o.append(P(spline([(86, 150), (170, 150), (204, 206), (52, 206)], t=0.2), fill="#7FE0A8"))
    o.append(P(ellipse(128, 152, 42, 6), fill="#B8F2CF"))
    o.append(P(body, stroke=GLASS_E, sw=SW))
    o.append(S(rrect(100, 30, 56, 16, 5), "#F4F8FB", stroke=GLASS_E, sw=4))
    o.append(line((116, 60), (116, 104), stroke=WHITE, sw=5, op=0.8))
    o += bubbles(((120, 124, 7), (138, 96, 5), (124, 70, 4), (150, 170, 6), (104, 182, 5)))
    o += ruled_marks(160, 112, 4)
    return o


def ruled_marks(x, y, n):
    return [line((x, y + i * 14), (x + 12, y + i * 14), stroke=GLASS_E, sw=3) for i in range(n)]


@item
def testtubes(s, ids):
    o = [shadow(128, 236, 104, 8)]
    for x, c, level in ((80, "#F6A5C0", 110), (128, "#9CC3F5", 90), (176, "#FFD36E", 126)):
        o.append(S(rrect(x - 16, 40, 32, 170, 16), GLASS, stroke=GLASS_E))
        o.append(P(rrect(x - 12, level, 24, 206 - level, 12), fill=c))
        o.append(P(ellipse(x, level, 12, 3), fill=light(c, 0.4)))
        o.append(line((x - 7, 56), (x - 7, level - 6), stroke=WHITE, sw=4, op=0.9))
        o.append(S(rrect(x - 19, 34, 38, 12, 5), "#F4F8FB", stroke=GLASS_E, sw=3))
    o.append(S(rrect(26, 150, 204, 22, 6), "#C99A6A", stroke="#8A5A3A"))  # the rack
    for x in (34, 222):
        o.append(S(rrect(x - 6, 150, 12, 84, 4), "#C99A6A", stroke="#8A5A3A", sw=4))
    o.append(S(rrect(22, 220, 212, 16, 6), "#B8844F", stroke="#8A5A3A", sw=4))
    return o


@item
def microscope(s, ids):
    c = "#FFFFFF"
    edge = "#8C96A6"
    o = [shadow(128, 238, 90, 8)]
    o.append(S(rrect(44, 206, 168, 28, 10), "#7BC8A4", stroke=dark("#7BC8A4", 0.4)))
    o.append(S(spline([(150, 206), (196, 180), (200, 110), (170, 84), (156, 104), (176, 130), (170, 176), (130, 200)], t=0.6), "#7BC8A4", stroke=dark("#7BC8A4", 0.4)))
    o.append(S(rrect(58, 156, 120, 14, 4), "#5A5062", sw=3))  # the stage
    o.append(S(rrect(88, 150, 60, 8, 2), "#DCEEFB", stroke=edge, sw=2))
    o.append(S(rotate(rrect(82, 44, 38, 96, 10), -24, (101, 92)), c, stroke=edge))  # tube
    o.append(S(rotate(rrect(70, 20, 30, 34, 6), -24, (85, 37)), "#5A5062", sw=3))  # eyepiece
    o.append(S(rotate(rrect(108, 126, 18, 28, 4), -24, (117, 140)), METAL, stroke=edge, sw=3))  # objective
    o.append(S(circle(186, 126, 13), METAL, stroke=edge, sw=3))  # focus knob
    o.append(shine(90, 70, 5, 20, -24, 0.6))
    return o


@item
def spacetelescope(s, ids):
    o = []
    o += twinkles(((40, 40, 12), (200, 30, 9), (226, 90, 7), (70, 96, 7)), "#FFD36E", "#D49A1E")
    for a, b in (((128, 140), (70, 236)), ((128, 140), (186, 236)), ((128, 140), (128, 240))):
        o.append(line(a, b, stroke="#8A6A4A", sw=8))
    g = [S(rrect(-80, -18, 150, 36, 12), "#4F86E8"), S(rrect(62, -24, 36, 48, 8), "#3561B8"),
         S(rrect(-96, -12, 20, 24, 5), "#5A5062", sw=3), P(rrect(-70, -12, 120, 8, 4), fill=WHITE, op=0.35),
         S(rrect(-20, -28, 20, 10, 3), METAL, stroke=METAL_E, sw=2)]
    o.append(group(g, "translate(130 110) rotate(-30)"))
    o.append(S(circle(128, 140, 12), METAL, stroke=METAL_E, sw=3))
    return o


@item
def camera(s, ids):
    c = "#F6A5C0"
    edge = dark(c, 0.42)
    o = [shadow(128, 222, 104, 8)]
    o.append(S(rrect(62, 46, 52, 30, 8), "#5A5062", sw=4))
    o.append(S(rrect(22, 66, 212, 148, 24), c, stroke=edge))
    o.append(P(rrect(22, 104, 212, 70, 0), fill="#5A5062"))
    o.append(P(rrect(22, 66, 212, 148, 24), stroke=edge, sw=SW))
    o.append(S(circle(128, 140, 54), "#E9E6EA", stroke="#5A5062"))
    o.append(S(circle(128, 140, 38), "#3B3540"))
    o.append(P(circle(128, 140, 24), fill="#4F6FB8"))
    o.append(P(ellipse(116, 128, 10, 6, -30), fill=WHITE, op=0.7))
    o.append(S(rrect(176, 80, 36, 18, 5), "#FFF6D6", stroke=edge, sw=3))  # flash
    o.append(S(circle(52, 88, 8), "#E8404C", sw=3))
    return o


@item
def cellphone(s, ids):
    o = [shadow(128, 240, 70, 8)]
    o.append(S(rrect(66, 14, 124, 224, 24), "#3B3540"))
    screen = s.lin(ids("sc"), 0, 30, 0, 222, [(0, "#C9B8F0"), (1, "#9CC3F5")])
    o.append(P(rrect(76, 26, 104, 200, 14), fill=screen))
    o.append(S(rrect(110, 32, 36, 10, 5), "#3B3540", sw=1))
    cols = ["#F6A5C0", "#FFD36E", "#7BC8A4", "#FF9F5A", "#FFFFFF", "#4F86E8", "#E8404C", "#9CDCB4", "#FFC8A2", "#C9B8F0", "#FFFFFF", "#F6A5C0"]
    for i, col in enumerate(cols):
        x, y = 86 + (i % 3) * 30, 56 + (i // 3) * 34
        o.append(S(rrect(x, y, 24, 24, 7), col, sw=2.5))
    o.append(S(heart(98, 68, 6), "#E8404C", sw=0.01))
    o.append(P(rrect(80, 196, 96, 24, 10), fill=WHITE, op=0.5))
    o.append(shine(84, 36, 4, 14, 0, 0.3))
    return o


@item
def laptop(s, ids):
    o = [shadow(128, 230, 116, 8)]
    o.append(S(rrect(40, 28, 176, 134, 12), "#C9CED6", stroke=METAL_E))
    sky = s.lin(ids("w"), 0, 40, 0, 150, [(0, "#FCE1E4"), (1, "#E6DDFA")])
    o.append(P(rrect(52, 40, 152, 110, 4), fill=sky))
    o.append(P(spline([(52, 150), (90, 120), (140, 132), (204, 116), (204, 150)], t=0.5), fill="#BDE5D1"))
    for x in (118, 138):  # a bunny on the wallpaper
        o.append(S(ellipse(x, 82, 7, 18), "#FFFFFF", stroke="#A9A2AD", sw=3))
    o.append(S(circle(128, 110, 20), "#FFFFFF", stroke="#A9A2AD", sw=3))
    o += [P(circle(121, 108, 2.5), fill=EYE), P(circle(135, 108, 2.5), fill=EYE)]
    o.append(S(poly([(40, 162), (216, 162), (246, 214), (10, 214)]), "#D7DCE3", stroke=METAL_E))
    for r in range(3):
        y = 170 + r * 11
        x0, x1 = 40 - r * 6, 216 + r * 6
        for k in range(11):
            x = x0 + 10 + k * (x1 - x0 - 20) / 11
            o.append(P(rrect(x, y, (x1 - x0 - 20) / 11 - 4, 7, 2), fill="#F4F6FA"))
    o.append(S(rrect(104, 202, 48, 8, 3), "#C9CED6", stroke=METAL_E, sw=2))
    return o


@item
def hourglass(s, ids):
    o = [shadow(128, 238, 70, 8)]
    for y in (26, 212):
        o.append(S(rrect(54, y, 148, 22, 8), "#A8653A", stroke="#6B3E22"))
    for x in (70, 186):
        o.append(S(rrect(x - 6, 46, 12, 168, 4), "#C99A6A", stroke="#6B3E22", sw=4))
    glass = spline([(84, 48), (172, 48), (166, 100), (134, 130), (166, 160), (172, 212), (84, 212), (90, 160), (122, 130), (90, 100)], t=0.3)
    o.append(P(glass, fill=GLASS, op=0.9))
    o.append(P(poly([(104, 94), (152, 94), (130, 124), (126, 124)]), fill="#F2C14E"))
    o.append(line((128, 124), (128, 200), stroke="#F2C14E", sw=3))
    o.append(P(spline([(92, 210), (112, 184), (128, 178), (144, 184), (164, 210)], t=0.6), fill="#F2C14E"))
    o.append(P(glass, stroke=GLASS_E, sw=4))
    o.append(line((98, 60), (100, 92), stroke=WHITE, sw=4, op=0.8))
    return o


@item
def magnets(s, ids):
    c = "#E8404C"
    edge = dark(c, 0.42)
    arc = d(spline([(60, 210), (52, 110), (104, 50), (160, 62), (184, 110)], closed=False), closed=False)
    o = [P(arc, stroke=edge, sw=56), P(arc, stroke=c, sw=46)]
    o.append(S(rotate(rrect(36, 182, 48, 40, 6), 4, (60, 202)), METAL, stroke=METAL_E))
    o.append(S(rotate(rrect(162, 96, 44, 40, 6), -64, (184, 116)), METAL, stroke=METAL_E))
    o.append(P(d(spline([(70, 170), (68, 116), (104, 74)], closed=False), closed=False), stroke=WHITE, sw=6, op=0.4))
    o.append(S(heart(206, 200, 20), "#7BC8A4", sw=4))  # two fridge magnets beside it
    o.append(S(star5(214, 40, 22, 0.48, 0, 0.3), "#FFD36E", stroke="#D49A1E", sw=4))
    for a in (-20, 10, 40):
        o.append(line(on(194, 150, 22, a), on(194, 150, 34, a), stroke="#B9B2BC", sw=4))
    return o


def on(cx, cy, r, deg):
    return (cx + r * math.cos(math.radians(deg)), cy + r * math.sin(math.radians(deg)))


@item
def xray(s, ids):
    o = [shadow(128, 240, 96, 8)]
    o.append(S(rrect(24, 20, 208, 216, 12), "#F4F6FA", stroke="#9FA9B8"))
    o.append(P(rrect(38, 34, 180, 188, 6), fill="#2B3F78"))
    bone = "#DCEEFB"
    for x in (104, 152):  # a bunny's skull, ears and all
        o.append(P(ellipse(x, 70, 10, 28), stroke=bone, sw=5))
    o.append(P(ellipse(128, 112, 34, 26), stroke=bone, sw=5))
    o += [P(circle(116, 110, 6), fill=bone), P(circle(140, 110, 6), fill=bone)]
    o.append(line((128, 140), (128, 214), stroke=bone, sw=6))
    for i, y in enumerate((156, 172, 188)):
        w = 40 - i * 6
        o.append(curve([(128 - w, y + 8), (128 - w * 0.6, y - 4), (128, y)], stroke=bone, sw=5))
        o.append(curve([(128 + w, y + 8), (128 + w * 0.6, y - 4), (128, y)], stroke=bone, sw=5))
    o.append(S(rrect(104, 10, 48, 18, 6), "#C9CED6", stroke="#9FA9B8", sw=3))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
