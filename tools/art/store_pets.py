"""Store pictures of pets and pet things that the emoji font has no glyph for (256 x 256)."""
from store_lib import *

ITEMS, item = item_registry()


def eye(x, y, r=7):
    return [P(circle(x, y, r), fill=EYE), P(circle(x - r * 0.35, y - r * 0.4, r * 0.38), fill=WHITE)]


def closed_eye(x, y, w=11, sw=4.5):
    return curve([(x - w, y - 2), (x, y + 5), (x + w, y - 2)], stroke=EYE, sw=sw)


@item
def capybara(s, ids):
    c = "#B07A4F"
    o = [shadow(128, 214, 96)]
    for x in (70, 104, 160, 190):
        o.append(S(rrect(x - 13, 170, 26, 44, 12), dark(c, 0.15)))
    o.append(S(spline([(34, 140), (60, 92), (140, 80), (206, 96), (226, 140), (200, 184), (120, 192), (50, 182)], t=0.8), c))
    o.append(S(spline([(150, 92), (176, 56), (222, 54), (240, 84), (236, 118), (200, 130), (160, 124)], t=0.8), c))
    o.append(S(ellipse(188, 58, 11, 9), dark(c, 0.2)))
    o.append(P(ellipse(226, 96, 14, 20), fill=dark(c, 0.3)))
    o.append(P(ellipse(232, 88, 3, 4), fill=EYE))
    o += eye(198, 82, 6)
    o.append(shine(100, 104, 34, 10, -8, 0.25))
    return o


@item
def chinchilla(s, ids):
    c = "#A9A4AE"
    o = [shadow(128, 222, 80)]
    o.append(P(d(spline([(190, 190), (226, 170), (232, 120), (214, 90)], closed=False), closed=False), stroke=dark(c, 0.3), sw=30))
    o.append(P(d(spline([(190, 190), (226, 170), (232, 120), (214, 90)], closed=False), closed=False), stroke=light(c, 0.2), sw=22))
    o.append(S(spline([(56, 170), (70, 120), (128, 100), (190, 126), (200, 180), (170, 218), (86, 218)], t=0.8), c))
    for x, r in ((80, -20), (152, 20)):
        o.append(S(ellipse(x, 48, 26, 38, r), c))
        o.append(P(ellipse(x, 52, 15, 26, r), fill="#F2C4CF"))
    o.append(S(ellipse(116, 104, 62, 52), c))
    o.append(P(ellipse(116, 180, 44, 34), fill=light(c, 0.45)))
    o += eye(92, 98, 9)
    o += eye(140, 98, 9)
    o.append(P(ellipse(116, 120, 6, 4), fill="#E88AAA"))
    for dy in (-4, 4):
        o.append(line((100, 122 + dy), (64, 118 + dy * 2), stroke=dark(c, 0.4), sw=2))
        o.append(line((132, 122 + dy), (168, 118 + dy * 2), stroke=dark(c, 0.4), sw=2))
    return o


def songbird(c, beak, mask=None, crest=False, wing=None):
    o = [shadow(128, 226, 50)]
    o.append(S(poly([(84, 160), (30, 214), (60, 222), (104, 184)]), dark(c, 0.12)))
    o.append(S(spline([(70, 150), (96, 96), (150, 80), (190, 110), (188, 170), (150, 206), (96, 200)], t=0.8), c))
    if crest:
        o.append(S(poly([(130, 88), (142, 30), (170, 86)]), c))
    o.append(S(circle(156, 104, 40), c))
    if mask:
        o.append(P(spline([(150, 96), (196, 94), (192, 122), (160, 126)], t=0.6), fill=mask))
    o.append(S(poly([(188, 100), (226, 112), (188, 126)]), beak))
    o.append(S(spline([(96, 134), (150, 130), (160, 170), (120, 184), (84, 168)], t=0.8), wing or dark(c, 0.15)))
    o += eye(164, 98, 7)
    for x in (118, 140):
        o.append(line((x, 202), (x - 4, 226), stroke="#8A6A4A", sw=5))
    return o


@item
def cardinal(s, ids):
    return songbird("#D9343F", "#FF9F3A", mask="#3B2A2E", crest=True)


@item
def canary(s, ids):
    return songbird("#FFD93B", "#F59E3A", wing="#F5C21B")


@item
def toucan(s, ids):
    c = "#2E2A33"
    o = [shadow(118, 228, 50)]
    o.append(S(poly([(70, 170), (40, 226), (70, 230), (96, 190)]), c))
    o.append(S(spline([(60, 150), (80, 90), (130, 70), (160, 100), (156, 170), (120, 212), (76, 200)], t=0.8), c))
    o.append(S(spline([(100, 110), (128, 84), (160, 100), (152, 150), (116, 156)], t=0.8), "#FFFFFF", stroke="#C9C2CC"))
    o.append(S(spline([(146, 76), (200, 70), (240, 94), (226, 110), (150, 116)], t=0.5), "#FF9F1C"))
    o.append(P(spline([(228, 92), (240, 94), (226, 110), (214, 104)], t=0.5), fill="#E84A4A"))
    o.append(P(spline([(150, 100), (200, 96), (226, 108), (150, 114)], t=0.5), fill="#4FB06A", op=0.8))
    o += eye(134, 90, 7)
    o.append(P(circle(134, 90, 12), stroke="#4FA3E8", sw=4))
    return o


@item
def starfish(s, ids):
    o = [S(star5(128, 134, 104, 0.45, 0, 0.55), "#FF8A5B")]
    for i in range(5):
        a = math.radians(-90 + i * 72)
        for k in (0.35, 0.55, 0.75):
            o.append(P(circle(128 + 104 * k * math.cos(a), 134 + 104 * k * math.sin(a), 5 - k * 3), fill="#FFD0B5"))
    o += eye(114, 128, 6)
    o += eye(142, 128, 6)
    o.append(curve([(118, 146), (128, 152), (138, 146)], stroke=EYE, sw=4))
    return o


@item
def seahorse(s, ids):
    c = "#F6B53D"
    body = [(116, 36), (156, 40), (176, 66), (166, 92), (144, 100), (164, 128), (170, 168), (150, 200), (124, 214), (112, 236),
            (128, 248), (148, 236), (138, 226), (116, 232), (100, 210), (108, 176), (118, 140), (104, 110), (92, 84), (96, 54)]
    o = [S(spline(body, t=0.8), c)]
    o.append(S(poly([(166, 60), (222, 54), (222, 74), (166, 80)]), c))
    o.append(S(spline([(112, 120), (84, 128), (74, 156), (100, 164)], t=0.8), "#FFD98A"))
    for y in range(110, 206, 16):
        o.append(curve([(136, y), (150, y + 4), (162, y + 2)], stroke=dark(c, 0.3), sw=3))
    for x, y in ((110, 32), (100, 44), (92, 60)):
        o.append(S(poly([(x, y), (x - 14, y - 6), (x - 2, y + 8)]), "#E8963A", sw=3))
    o += eye(142, 62, 7)
    return o


def bowl(c, fill_pts, fill):
    o = [shadow(128, 206, 100, 12)]
    o.append(S(spline([(26, 130), (230, 130), (214, 196), (42, 196)], t=0.3), c))
    o.append(S(ellipse(128, 130, 102, 26), dark(c, 0.1)))
    o.append(P(ellipse(128, 134, 88, 18), fill=fill))
    o.append(shine(70, 160, 16, 6, -8, 0.45))
    return o


@item
def waterbowl(s, ids):
    o = bowl("#7FB6E8", None, "#BFE6FF")
    o.append(P(ellipse(104, 130, 26, 5), fill="#FFFFFF", op=0.7))
    o.append(P(spline([(128, 40), (146, 74), (138, 92), (118, 92), (110, 74)], t=0.8), fill="#7FC8F5"))
    o.append(shine(122, 72, 4, 8, 0, 0.7))
    return o


@item
def foodbowl(s, ids):
    o = bowl("#F6A5C0", None, "#B5773E")
    for x, y in ((84, 124), (104, 118), (126, 122), (150, 116), (170, 124), (116, 132), (142, 132), (96, 134), (162, 134)):
        o.append(S(circle(x, y, 10), "#B5773E", sw=3))
    # a bone on the side
    o.append(S(rrect(98, 160, 60, 14, 7), "#FFFFFF", sw=3))
    for x in (98, 158):
        for dy in (-5, 5):
            o.append(S(circle(x, 167 + dy, 8), "#FFFFFF", sw=3))
    o.append(P(rrect(98, 162, 60, 10, 5), fill="#FFFFFF"))
    return o


@item
def petbed(s, ids):
    o = [shadow(128, 212, 110, 16)]
    o.append(S(ellipse(128, 150, 112, 60), "#9C7BD8"))
    o.append(S(ellipse(128, 142, 86, 40), "#E6DDFA"))
    o.append(P(ellipse(128, 150, 74, 28), fill="#D4C6F4"))
    o.append(S(circle(100, 144, 12), "#FFFFFF", sw=3))
    for dx, dy in ((-12, -12), (0, -18), (12, -12)):
        o.append(S(circle(100 + dx * 0.9 + 0, 144 + dy, 6), "#FFFFFF", sw=3))
    o.append(shine(70, 116, 18, 7, -20, 0.5))
    return o


@item
def goldfish(s, ids):
    o = [shadow(128, 234, 70, 10)]
    o.append(S(spline([(70, 60), (186, 60), (222, 130), (196, 206), (128, 226), (60, 206), (34, 130)], t=0.8), "#DDF1FB", stroke="#9CC3D6"))
    o.append(P(spline([(44, 120), (212, 120), (196, 200), (128, 218), (60, 200)], t=0.7), fill="#9FD3F5", op=0.8))
    o.append(S(ellipse(128, 60, 56, 10), "#EEF8FD", stroke="#9CC3D6"))
    o.append(S(poly([(150, 160), (186, 136), (180, 164), (188, 190)]), "#FF8A2B", sw=4))
    o.append(S(ellipse(126, 162, 34, 22), "#FF9F3A", sw=4))
    o.append(S(poly([(116, 142), (132, 128), (138, 146)]), "#FF8A2B", sw=3))
    o += eye(108, 156, 5)
    for x, y, r in ((96, 120, 5), (86, 98, 4), (100, 80, 3)):
        o.append(P(circle(x, y, r), stroke="#FFFFFF", sw=2.5))
    o.append(P(ellipse(128, 208, 60, 8), fill="#C9B896", op=0.8))
    o += leaf(168, 190, 44, 12, -70, "#62B57A", sw=2)
    o.append(shine(68, 110, 8, 26, 10, 0.6))
    return o


# ---------------------------------------------------------------- sleeping cats
CATS = {
    "browntabby": ("#A57B55", "#6E4C32", None),
    "orangetabby": ("#F4A24B", "#C96F22", None),
    "calico": ("#FFFFFF", None, [("#F4A24B", 186, 124, 30), ("#3B3338", 150, 112, 22), ("#F4A24B", 206, 168, 18)]),
    "cow": ("#FFFFFF", None, [("#3B3338", 160, 116, 26), ("#3B3338", 208, 164, 16), ("#3B3338", 196, 112, 10)]),
    "black": ("#3B3540", None, None),
    "gray": ("#9A97A3", "#7C7986", None),
    "white": ("#FFFFFF", None, None),
}


def sleeping_cat(fur, stripe, patches):
    stroke = dark(fur, 0.42) if fur != "#FFFFFF" else "#B9B2BC"
    ink = "#E6E0E8" if fur == "#3B3540" else EYE
    o = [shadow(128, 212, 104, 14)]
    body = spline([(28, 170), (40, 110), (110, 84), (196, 98), (232, 150), (212, 200), (120, 214), (48, 204)], t=0.8)
    o.append(S(body, fur, stroke=stroke))
    if stripe:
        for x in (110, 140, 170, 196):
            o.append(curve([(x, 92), (x + 8, 112), (x + 2, 130)], stroke=stripe, sw=8))
    for c, x, y, r in patches or ():
        o.append(P(ellipse(x, y, r, r * 0.8), fill=c))
    # tail curled around the front
    tail = [(212, 196), (184, 214), (120, 216), (70, 206)]
    o.append(P(d(spline(tail, closed=False), closed=False), stroke=stroke, sw=28))
    o.append(P(d(spline(tail, closed=False), closed=False), stroke=fur, sw=20))
    if stripe:
        o.append(dashed(tail, stripe, 20, 8, 14))
    # head resting on the left
    o.append(S(poly([(40, 120), (46, 76), (76, 102)]), fur, stroke=stroke))
    o.append(S(poly([(100, 104), (118, 66), (128, 112)]), fur, stroke=stroke))
    o.append(S(ellipse(86, 142, 52, 42), fur, stroke=stroke))
    if stripe:
        for dx in (-10, 0, 10):
            o.append(line((86 + dx, 104), (86 + dx, 116), stroke=stripe, sw=5))
    if patches and patches[0][0] != "#3B3338":
        o.append(P(ellipse(66, 128, 22, 20), fill=patches[0][0]))
    o.append(P(poly([(48, 112), (50, 88), (66, 104)]), fill="#F2B8C6"))
    o.append(P(poly([(104, 104), (116, 80), (120, 108)]), fill="#F2B8C6"))
    o.append(closed_eye(66, 142, 10, 4))
    o.append(closed_eye(104, 142, 10, 4))
    for x in (66, 104):
        pass
    o.append(P(poly([(80, 154), (92, 154), (86, 160)]), fill="#E88AAA"))
    o.append(curve([(78, 164), (86, 168), (94, 164)], stroke=ink, sw=3))
    # Zzz as strokes
    for i, (x, y, sz) in enumerate(((150, 60, 14), (176, 40, 18), (206, 16, 22))):
        o.append('<path d="M%sL%sL%sL%s" fill="none" stroke="#9CC3F5" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % (
            pt((x, y)), pt((x + sz, y)), pt((x, y + sz)), pt((x + sz, y + sz))))
    return o


def build():
    save_items(ITEMS)
    for name, (fur, stripe, patches) in CATS.items():
        save_item("items/sleepingcat_" + name, sleeping_cat(fur, stripe, patches))


if __name__ == "__main__":
    build()
