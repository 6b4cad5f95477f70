"""Store pictures of furry pets and farm and forest animals (256 x 256), in the pets' own style:
flat fills outlined in a darker shade, round eyes with a highlight, a soft ground shadow."""
from store_lib import *
from store_accessories import bow
from store_pets import eye

ITEMS, item = item_registry()


def nose(x, y, w=8, c=EYE):
    return P(spline([(x - w, y - w * 0.4), (x + w, y - w * 0.4), (x, y + w * 0.6)], t=0.7), fill=c)


def smile(x, y, w=8, c=EYE, sw=3.5):
    return curve([(x - w, y), (x - w / 2, y + w * 0.5), (x, y), (x + w / 2, y + w * 0.5), (x + w, y)], stroke=c, sw=sw)


def legs(xs, y0, y1, c, w=22):
    return [S(rrect(x - w / 2, y0, w, y1 - y0, w / 2.4), c) for x in xs]


@item
def sheep(s, ids):
    wool, face = "#FFFFFF", "#5A5062"
    o = [shadow(128, 230, 96, 10)]
    o += legs((84, 112, 150, 176), 170, 228, face, 18)
    puffs = [(70, 130, 34), (100, 104, 36), (140, 100, 38), (178, 118, 34), (190, 152, 30), (150, 170, 34), (104, 172, 34), (66, 160, 30)]
    o += [P(circle(x, y, r + 4), fill="#B9B2BC") for x, y, r in puffs]
    o += [P(circle(x, y, r), fill=wool) for x, y, r in puffs]
    o.append(S(ellipse(68, 110, 30, 36, -10), face))
    for sx in (-1, 1):
        o.append(S(ellipse(68 + sx * 34, 96, 16, 8, sx * 20), face))
    o += [P(circle(x, y, 12), fill=wool) for x, y in ((56, 74), (74, 70), (88, 80))]
    o += eye(56, 110, 6) + eye(82, 110, 6)
    o.append(P(ellipse(68, 130, 6, 4), fill="#F2B8C6"))
    return o


@item
def sloth(s, ids):
    c = "#A8876A"
    edge = dark(c, 0.4)
    o = [S(rotate(rrect(6, 30, 244, 26, 12), -6, (128, 43)), "#8A6A4A")]  # the branch it hangs from
    o += leaf(40, 66, 36, 16, 30, "#62B57A", sw=2.5) + leaf(214, 40, 36, 16, -30, "#62B57A", sw=2.5)
    for x0, x1 in ((80, 70), (176, 186)):
        o += band([(x0, 140), (x1, 50)], c, 26, edge)
        for dx in (-8, 0, 8):
            o.append(curve([(x1 + dx, 44), (x1 + dx + 2, 30)], stroke="#F2EBDD", sw=4))
    o.append(S(ellipse(128, 170, 62, 58), c, stroke=edge))
    o.append(S(circle(128, 132, 48), c, stroke=edge))
    o.append(S(ellipse(128, 138, 38, 30), "#F2E2C8", stroke=edge, sw=3))
    for sx in (-1, 1):  # the dark bands over its eyes
        o.append(P(rotate(ellipse(128 + sx * 16, 134, 14, 8), sx * -20, (128 + sx * 16, 134)), fill="#6B4A2A"))
        o += eye(128 + sx * 15, 133, 4.5)
    o.append(nose(128, 146, 6))
    o.append(curve([(118, 154), (128, 160), (138, 154)], stroke=EYE, sw=3))
    return o


@item
def hedgehog(s, ids):
    spines, face = "#8A5A3A", "#F2D3B0"
    o = [shadow(128, 222, 100, 10)]
    back = []
    for i in range(13):
        a = math.radians(200 + i * 12)
        back += [(128 + 96 * math.cos(a), 150 + 90 * math.sin(a)), (128 + 70 * math.cos(a + 0.1), 150 + 66 * math.sin(a + 0.1))]
    back += [(214, 168), (200, 206), (60, 206), (36, 172)]
    o.append(S(poly(back), spines, stroke=dark(spines, 0.4)))
    o += legs((82, 168), 196, 222, "#C99A6A", 20)
    o.append(S(spline([(30, 170), (62, 120), (110, 140), (112, 200), (50, 204)], t=0.8), face, stroke=dark(face, 0.4)))
    o.append(S(ellipse(88, 96, 12, 10), face, stroke=dark(face, 0.4), sw=3))
    o += eye(60, 158, 6)
    o.append(P(circle(26, 176, 8), fill=EYE))
    o.append(P(ellipse(70, 182, 10, 6), fill=BLUSH, op=0.6))
    o.append(S(circle(180, 100, 14), "#E8404C", sw=3))  # an apple on its spines
    o += leaf(190, 84, 18, 8, -30, "#62B57A", sw=2)
    return o


@item
def elephant(s, ids):
    c = "#A9B3C6"
    edge = dark(c, 0.4)
    o = [shadow(128, 230, 100, 10)]
    o += legs((82, 112, 152, 180), 170, 228, c, 28)
    o.append(S(ellipse(140, 156, 78, 58), c, stroke=edge))
    o.append(S(spline([(228, 130), (244, 150), (236, 156)], t=0.6), c, stroke=edge, sw=4))
    for sx, rx in ((-1, 44), (1, 40)):  # ears
        o.append(S(ellipse(98 + sx * 42, 96, rx, 50, sx * 10), c, stroke=edge))
        o.append(P(ellipse(98 + sx * 42, 98, rx - 14, 34, sx * 10), fill="#F2C4CF"))
    o.append(S(circle(98, 100, 50), c, stroke=edge))
    o += band([(98, 126), (90, 170), (60, 184), (44, 160)], c, 22, edge)  # trunk curling up
    o += eye(80, 92, 6) + eye(118, 92, 6)
    o += cheeks((70, 126), 112)
    for x in (70, 100, 166, 190):
        o.append(curve([(x - 8, 224), (x, 228), (x + 8, 224)], stroke=edge, sw=3))
    return o


@item
def squirrel(s, ids):
    c = "#D9844A"
    edge = dark(c, 0.4)
    o = [shadow(128, 230, 80, 10)]
    o.append(S(spline([(150, 210), (220, 200), (236, 130), (214, 60), (170, 40), (150, 80), (186, 110), (178, 170)], t=0.8), dark(c, 0.05), stroke=edge))  # bushy tail
    o.append(curve([(190, 70), (214, 110), (206, 170)], stroke=light(c, 0.3), sw=6))
    o.append(S(ellipse(112, 170, 48, 56), c, stroke=edge))
    o.append(S(ellipse(108, 182, 28, 36), "#F7E2C8", stroke=edge, sw=3))
    o.append(S(circle(104, 96, 42), c, stroke=edge))
    for x in (76, 128):
        o.append(S(poly([(x - 12, 70), (x, 38), (x + 12, 70)]), c, stroke=edge, sw=4))
    o += eye(90, 94, 6) + eye(120, 94, 6)
    o.append(nose(105, 110, 5))
    o.append(S(ellipse(106, 160, 20, 18), "#A8653A", stroke="#6B3E22", sw=3))  # an acorn in its paws
    o.append(S(ellipse(106, 148, 22, 9), "#8A5A3A", stroke="#6B3E22", sw=3))
    for x in (88, 124):
        o.append(S(circle(x, 156, 9), c, stroke=edge, sw=3))
    o += legs((88, 130), 208, 228, c, 24)
    return o


@item
def panda(s, ids):
    black, white = "#3B3540", "#FFFFFF"
    o = [shadow(128, 232, 90, 10)]
    o.append(S(rotate(rrect(170, 60, 16, 170, 6), 14, (178, 145)), "#7BC86A", stroke="#3E8A4A"))  # bamboo
    for y in (100, 150, 196):
        o.append(line((166 + (y - 145) * -0.25, y), (190 + (y - 145) * -0.25, y), stroke="#3E8A4A", sw=4))
    o += leaf(204, 84, 40, 14, -40, "#7BC86A", sw=2.5)
    o.append(S(ellipse(128, 176, 66, 56), white, stroke="#A9A2B4"))
    for x in (82, 174):
        o.append(S(ellipse(x, 206, 24, 20), black))
    for x, r in ((78, 30), (178, 30)):
        o.append(S(rotate(ellipse(x, 162, 20, 34), r if x > 128 else -r, (x, 162)), black))
    for x in (86, 170):
        o.append(S(circle(x, 48, 22), black))
    o.append(S(circle(128, 92, 58), white, stroke="#A9A2B4"))
    for sx in (-1, 1):
        o.append(P(rotate(ellipse(128 + sx * 24, 90, 15, 20), sx * -30, (128 + sx * 24, 90)), fill=black))
        o.append(P(circle(128 + sx * 23, 88, 6), fill=WHITE))
        o.append(P(circle(128 + sx * 23, 89, 3.5), fill=EYE))
    o.append(nose(128, 112, 7))
    o.append(smile(128, 122, 8))
    return o


@item
def maltesedog(s, ids):
    c = "#FFFFFF"
    edge = "#B9B2BC"
    o = [shadow(128, 232, 84, 10)]
    o.append(S(spline([(70, 230), (60, 150), (128, 120), (196, 150), (186, 230)], t=0.6), c, stroke=edge))
    for x in (80, 100, 120, 140, 160, 180):  # the long coat
        o.append(curve([(x, 160), (x - 4, 200), (x + 2, 226)], stroke="#E3DEE5", sw=4))
    for sx in (-1, 1):  # long silky ears
        o.append(S(spline([(128 + sx * 40, 66), (128 + sx * 70, 90), (128 + sx * 74, 160), (128 + sx * 52, 170), (128 + sx * 40, 110)], t=0.8), c, stroke=edge))
    o.append(S(circle(128, 100, 50), c, stroke=edge))
    o += eye(108, 98, 7) + eye(148, 98, 7)
    o.append(P(ellipse(128, 118, 9, 7), fill=EYE))
    o.append(curve([(118, 128), (128, 134), (138, 128)], stroke=EYE, sw=3))
    o += cheeks((98, 158), 118)
    o += bow("#F6A5C0", 128, 48, 0.3)
    return o


@item
def brownbear(s, ids):
    c = "#8A5A3A"
    edge = dark(c, 0.42)
    muzzle = "#E8C9A0"
    o = [shadow(128, 232, 100, 10)]
    for x in (78, 178):
        o.append(S(ellipse(x, 212, 30, 22), c, stroke=edge))
        o.append(P(ellipse(x, 214, 16, 12), fill=muzzle))
    o.append(S(ellipse(128, 170, 72, 62), c, stroke=edge))
    o.append(P(ellipse(128, 180, 42, 40), fill=light(c, 0.25)))
    o.append(S(spline([(98, 150), (158, 150), (164, 206), (92, 206)], t=0.4), "#F2C14E", stroke="#B8860B"))  # a honey pot in its paws
    o.append(S(rrect(94, 142, 68, 16, 6), "#E8A63A", stroke="#B8860B", sw=4))
    o.append(P(spline([(110, 156), (126, 156), (122, 176), (116, 170)], t=0.8), fill="#E8A63A"))
    for x in (94, 162):
        o.append(S(circle(x, 166, 16), c, stroke=edge, sw=4))
    for x in (74, 182):
        o.append(S(circle(x, 48, 20), c, stroke=edge))
        o.append(P(circle(x, 50, 10), fill=muzzle))
    o.append(S(circle(128, 88, 56), c, stroke=edge))
    o.append(S(ellipse(128, 108, 26, 20), muzzle, stroke=edge, sw=3))
    o.append(P(ellipse(128, 100, 9, 7), fill=EYE))
    o.append(curve([(120, 114), (128, 118), (136, 114)], stroke=EYE, sw=3))
    o += eye(106, 82, 6) + eye(150, 82, 6)
    return o


@item
def cow(s, ids):
    c = "#FFFFFF"
    edge = "#8C8592"
    spot = "#3B3540"
    o = [shadow(128, 230, 100, 10)]
    o += legs((70, 100, 160, 190), 168, 228, c, 24)
    for x in (70, 100, 160, 190):
        o.append(S(rrect(x - 12, 214, 24, 16, 6), "#5A5062", sw=3))
    o.append(S(rrect(54, 100, 168, 90, 40), c, stroke=edge))
    for x, y, rx, ry in ((110, 124, 22, 16), (176, 150, 26, 18), (150, 108, 12, 9)):
        o.append(P(ellipse(x, y, rx, ry, 20), fill=spot))
    o.append(S(spline([(220, 120), (240, 150), (236, 180)], closed=False, t=0.8), c, stroke=edge, sw=4))
    o.append(P(circle(236, 184, 8), fill=spot))
    for sx in (-1, 1):  # horns and ears
        o.append(S(poly([(62 + sx * 16, 52), (62 + sx * 26, 26), (62 + sx * 30, 52)]), "#F2E2C8", stroke="#B8A07A", sw=3))
        o.append(S(ellipse(62 + sx * 42, 66, 16, 9, sx * 20), c, stroke=edge, sw=4))
    o.append(S(ellipse(62, 88, 38, 40), c, stroke=edge))
    o.append(P(ellipse(78, 74, 14, 12), fill=spot))
    o.append(S(ellipse(62, 118, 34, 22), "#F6B8C6", stroke=dark("#F6B8C6", 0.38), sw=4))
    o += [P(ellipse(50, 118, 4, 6), fill=dark("#F6B8C6", 0.4)), P(ellipse(74, 118, 4, 6), fill=dark("#F6B8C6", 0.4))]
    o += eye(46, 86, 5.5) + eye(78, 86, 5.5)
    o.append(S(circle(62, 148, 10), "#FFD36E", stroke="#B8860B", sw=3))  # a bell
    return o


@item
def labrador(s, ids):
    c = "#E8C27A"
    edge = dark(c, 0.42)
    o = [shadow(128, 232, 90, 10)]
    o += band([(176, 214), (212, 196), (226, 168)], c, 16, edge)
    o.append(S(spline([(74, 230), (70, 160), (128, 128), (186, 160), (182, 230)], t=0.6), c, stroke=edge))
    o.append(P(ellipse(128, 196, 30, 30), fill=light(c, 0.35)))
    for x in (100, 156):
        o.append(S(ellipse(x, 226, 20, 12), c, stroke=edge, sw=4))
    o.append(S(rrect(90, 132, 76, 14, 6), "#E8404C", sw=3))  # collar and tag
    o.append(S(circle(128, 152, 8), "#FFD36E", stroke="#B8860B", sw=3))
    for sx in (-1, 1):  # floppy ears
        o.append(S(spline([(128 + sx * 34, 56), (128 + sx * 62, 70), (128 + sx * 60, 124), (128 + sx * 44, 126), (128 + sx * 34, 90)], t=0.8), dark(c, 0.12), stroke=edge))
    o.append(S(ellipse(128, 88, 46, 44), c, stroke=edge))
    o.append(S(ellipse(128, 110, 26, 18), light(c, 0.3), stroke=edge, sw=3))
    o.append(P(ellipse(128, 100, 9, 7), fill=EYE))
    o.append(S(spline([(120, 116), (136, 116), (134, 132), (122, 132)], t=0.8), "#F27B8F", sw=2.5))  # tongue
    o += eye(110, 80, 6) + eye(146, 80, 6)
    return o


@item
def fox(s, ids):
    c = "#F08A3C"
    edge = dark(c, 0.42)
    cream = "#FFF4E6"
    o = [shadow(128, 232, 90, 10)]
    o.append(S(spline([(150, 220), (214, 214), (236, 170), (222, 130), (196, 150), (196, 196)], t=0.8), c, stroke=edge))  # tail
    o.append(S(spline([(214, 214), (236, 170), (228, 150), (214, 190), (196, 206)], t=0.8), cream, stroke=edge, sw=3))
    o.append(S(spline([(76, 230), (72, 160), (128, 130), (184, 160), (180, 230)], t=0.6), c, stroke=edge))
    o.append(S(spline([(100, 230), (104, 170), (128, 150), (152, 170), (156, 230)], t=0.6), cream, stroke=edge, sw=3))
    for sx in (-1, 1):
        o.append(S(poly([(128 + sx * 16, 56), (128 + sx * 50, 18), (128 + sx * 52, 72)]), c, stroke=edge))
        o.append(P(poly([(128 + sx * 26, 56), (128 + sx * 46, 32), (128 + sx * 46, 62)]), fill="#3B3540"))
    o.append(S(spline([(70, 84), (100, 52), (156, 52), (186, 84), (150, 126), (128, 134), (106, 126)], t=0.8), c, stroke=edge))
    o.append(P(spline([(76, 90), (104, 100), (128, 134), (152, 100), (180, 90), (150, 124), (128, 132), (106, 124)], t=0.6), fill=cream))
    o.append(nose(128, 126, 6))
    o += eye(108, 84, 6) + eye(148, 84, 6)
    return o


@item
def monkey(s, ids):
    c = "#9A6A44"
    edge = dark(c, 0.42)
    face = "#F2D3B0"
    o = [shadow(128, 232, 80, 10)]
    o += band([(170, 210), (220, 200), (230, 150), (206, 130), (196, 150)], c, 12, edge)
    o.append(S(ellipse(128, 180, 50, 50), c, stroke=edge))
    o.append(S(ellipse(128, 188, 30, 32), face, stroke=edge, sw=3))
    for sx in (-1, 1):
        o.append(S(circle(128 + sx * 58, 92, 22), c, stroke=edge))
        o.append(P(circle(128 + sx * 58, 92, 12), fill=face))
    o.append(S(circle(128, 92, 54), c, stroke=edge))
    o.append(S(spline([(84, 96), (104, 66), (128, 82), (152, 66), (172, 96), (160, 132), (128, 140), (96, 132)], t=0.8), face, stroke=edge, sw=3))
    o += eye(110, 90, 6) + eye(146, 90, 6)
    o.append(P(ellipse(122, 110, 3, 2.5), fill=EYE))
    o.append(P(ellipse(134, 110, 3, 2.5), fill=EYE))
    o.append(curve([(112, 120), (128, 130), (144, 120)], stroke=EYE, sw=3.5))
    o.append(S(spline([(60, 180), (74, 150), (96, 140), (92, 156), (78, 176), (70, 198)], t=0.8), "#FFD93B", stroke="#B8860B", sw=4))  # a banana
    o.append(S(circle(92, 162, 12), c, stroke=edge, sw=3))
    return o


@item
def pig(s, ids):
    c = "#F6B8C6"
    edge = dark(c, 0.42)
    o = [shadow(128, 230, 96, 10)]
    o += legs((84, 112, 154, 180), 170, 226, c, 24)
    o.append(S(ellipse(140, 146, 84, 58), c, stroke=edge))
    o.append(curve([(222, 130), (240, 124), (236, 110), (226, 116), (234, 100)], stroke=edge, sw=5))  # curly tail
    for sx in (-1, 1):
        o.append(S(poly([(78 + sx * 14, 76), (78 + sx * 34, 50), (78 + sx * 36, 84)]), c, stroke=edge, sw=4))
    o.append(S(circle(78, 118, 46), c, stroke=edge))
    o.append(S(ellipse(70, 134, 24, 17), light(c, 0.25), stroke=edge, sw=4))
    o += [P(ellipse(62, 134, 4, 6), fill=edge), P(ellipse(78, 134, 4, 6), fill=edge)]
    o += eye(60, 106, 6) + eye(94, 106, 6)
    return o


@item
def guineapig(s, ids):
    c = "#E8B27A"
    edge = dark(c, 0.42)
    o = [shadow(128, 222, 100, 10)]
    o.append(S(spline([(30, 170), (40, 110), (120, 84), (210, 104), (232, 160), (200, 206), (60, 208)], t=0.8), c, stroke=edge))
    o.append(P(spline([(120, 88), (180, 94), (214, 126), (190, 150), (140, 130)], t=0.8), fill="#FFFFFF"))
    o.append(P(spline([(150, 150), (200, 146), (222, 170), (196, 200), (150, 196)], t=0.8), fill="#8A5A3A"))
    o.append(P(spline([(30, 170), (40, 110), (120, 84), (210, 104), (232, 160), (200, 206), (60, 208)], t=0.8), stroke=edge, sw=SW))
    o.append(S(ellipse(84, 100, 16, 12, -20), "#F2B8C6", stroke=edge, sw=3))
    o += eye(62, 130, 6)
    o.append(P(circle(32, 160, 6), fill="#E88AAA"))
    o.append(P(ellipse(56, 166, 10, 6), fill=BLUSH, op=0.6))
    for x in (70, 180):
        o.append(S(ellipse(x, 210, 14, 8), "#F2B8C6", stroke=edge, sw=3))
    return o


@item
def mouse(s, ids):
    c = "#B4AEBA"
    edge = dark(c, 0.42)
    o = [shadow(128, 222, 100, 10)]
    o.append(curve([(196, 190), (232, 200), (240, 170), (222, 150)], stroke="#E8A0B0", sw=5))
    o.append(S(spline([(50, 180), (80, 120), (150, 110), (206, 150), (200, 204), (70, 206)], t=0.8), c, stroke=edge))
    o.append(S(circle(96, 92, 28), c, stroke=edge))
    o.append(P(circle(96, 94, 17), fill="#F6B8C6"))
    o.append(S(spline([(20, 170), (54, 136), (98, 138), (110, 176), (70, 200)], t=0.8), c, stroke=edge))
    o.append(P(circle(20, 168, 7), fill="#E88AAA"))
    o += eye(56, 156, 6)
    for dy in (-5, 5):
        o.append(line((30, 172 + dy), (6, 166 + dy * 2.2), stroke=edge, sw=2))
    o.append(S(poly([(150, 204), (226, 204), (226, 180), (170, 170)]), "#FFD36E", stroke="#C9A01A", sw=4))  # cheese
    for x, y, r in ((190, 192, 6), (212, 188, 4), (172, 196, 4)):
        o.append(P(circle(x, y, r), fill="#E8B83A"))
    return o


def build():
    save_items(ITEMS)


if __name__ == "__main__":
    build()
