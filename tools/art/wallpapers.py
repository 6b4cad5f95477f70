"""The store's 39 wallpapers (750 x 1334): calm flat scenes behind the bunny, who sits in the
middle (y about 470-910), and nine plain colours with a faint pattern."""
import random
from store_lib import *

W, H = 750, 1334
SCENES = {}


def scene(fn):
    SCENES[fn.__name__] = fn
    return fn


def rect(x, y, w, h, fill, op=None, r=0):
    return P(rrect(x, y, w, h, r), fill=fill, op=op)


def sky(s, top, bottom, y1=H):
    return rect(0, 0, W, H, s.lin("sky", 0, 0, 0, y1, [(0, top), (1, bottom)]))


def ground(pts, fill, op=None):
    """a shape from a top edge through pts down to the bottom of the picture"""
    segs = spline(pts, closed=False, t=0.8)
    p = d(segs, closed=False)
    return '<path d="%sL%s %sL0 %sZ" fill="%s"%s/>' % (p, f(W + 10), f(H + 10), f(H + 10), fill, (' opacity="%s"' % f2(op)) if op else "")


def cloud(cx, cy, w, fill=WHITE, op=0.9):
    k = w / 100
    return group([P(circle(cx - 30 * k, cy + 6 * k, 24 * k), fill=fill), P(circle(cx, cy - 8 * k, 32 * k), fill=fill),
                  P(circle(cx + 32 * k, cy + 4 * k, 26 * k), fill=fill), P(rrect(cx - 52 * k, cy + 4 * k, 104 * k, 28 * k, 14 * k), fill=fill)], op=op)


def tree(x, y, h, leaf_c, trunk="#9C6B4A", kind="round"):
    o = [rect(x - h * 0.05, y - h * 0.45, h * 0.1, h * 0.45, trunk)]
    if kind == "round":
        o += [P(circle(x, y - h * 0.62, h * 0.3), fill=leaf_c), P(circle(x - h * 0.18, y - h * 0.5, h * 0.2), fill=leaf_c),
              P(circle(x + h * 0.18, y - h * 0.5, h * 0.2), fill=leaf_c), P(circle(x - h * 0.08, y - h * 0.72, h * 0.12), fill=WHITE, op=0.12)]
    else:
        for k in range(3):
            w = h * (0.34 - k * 0.08)
            yy = y - h * (0.3 + k * 0.22)
            o.append(P(poly([(x - w, yy), (x + w, yy), (x, yy - h * 0.36)]), fill=leaf_c))
    return o


def hills(ys, cols):
    o = []
    for (y, amp, ph), c in zip(ys, cols):
        pts = [(x, y + amp * math.sin(x / 130 + ph)) for x in range(-20, W + 40, 60)]
        o.append(ground(pts, c))
    return o


def floor(y, c1, c2=None, boards=True):
    o = [rect(0, y, W, H - y, c1)]
    if boards:
        for i, yy in enumerate(range(y + 40, H, 70)):
            o.append(rect(0, yy, W, 4, c2 or dark(c1, 0.12), op=0.6))
    return o


def window(x, y, w, h, view_top, view_bottom, s, id_, frame=WHITE):
    g = s.lin(id_, 0, y, 0, y + h, [(0, view_top), (1, view_bottom)])
    return [rect(x - 12, y - 12, w + 24, h + 24, frame, r=10), rect(x, y, w, h, g, r=4),
            rect(x + w / 2 - 5, y, 10, h, frame), rect(x, y + h / 2 - 5, w, 10, frame)]


def books_row(x0, x1, y, rnd, h=(50, 80)):
    o = []
    cols = ["#E88A8A", "#8AB8E8", "#8FD19E", "#F2D06E", "#C9B8F0", "#F6A5C0", "#F5B27A"]
    x = x0
    while x < x1 - 14:
        w = rnd.randint(14, 24)
        hh = rnd.randint(*h)
        o.append(rect(x, y - hh, w, hh, rnd.choice(cols), r=2))
        x += w + 3
    return o


# ---------------------------------------------------------------- outdoors
@scene
def river(s):
    o = [sky(s, "#BFE1FF", "#EAF5FF", 700)]
    o += [cloud(160, 220, 150), cloud(560, 160, 120), cloud(420, 330, 90, op=0.7)]
    o += hills([(560, 40, 0), (640, 30, 2)], ["#B5DDB0", "#9FD19A"])
    o.append(ground([(0, 760), (375, 730), (750, 760)], "#8FCB8A"))
    o.append(P(spline([(250, 760), (500, 760), (560, 900), (720, 1120), (760, 1334), (-10, 1334), (80, 1120), (300, 920)], t=0.6), fill="#8FC8EE"))
    for x, y, w in ((330, 830, 60), (260, 980, 90), (420, 1100, 110), (180, 1220, 120)):
        o.append(rect(x, y, w, 6, WHITE, op=0.55, r=3))
    for x, y, h in ((80, 800, 200), (660, 820, 220), (40, 1000, 260), (710, 1040, 240)):
        o += tree(x, y, h, "#6FB873")
    for x, y in ((140, 1200), (620, 1240), (560, 1150)):
        o.append(P(circle(x, y, 7), fill="#FFFFFF"))
        o.append(P(circle(x, y, 3), fill="#FFD36E"))
    return o


@scene
def hotairballoons(s):
    o = [sky(s, "#FFD9C2", "#FFF3E6", 1000)]
    o += [cloud(150, 300, 120, op=0.8), cloud(600, 520, 150, op=0.8), cloud(300, 1000, 140, op=0.7)]
    for x, y, r, c1, c2 in ((170, 520, 90, "#F6A5C0", "#FFFFFF"), (560, 260, 70, "#9CC3F5", "#FFD36E"), (600, 900, 60, "#7BC8A4", "#FFFFFF"), (120, 1060, 46, "#FFD36E", "#F08237")):
        g = s.lin("b%d" % x, x - r, 0, x + r, 0, [(0, c1), (0.2, c1), (0.2, c2), (0.4, c2), (0.4, c1), (0.6, c1), (0.6, c2), (0.8, c2), (0.8, c1), (1, c1)])
        o.append(P(spline([(x, y - r), (x + r, y - r * 0.1), (x + r * 0.5, y + r * 0.9), (x - r * 0.5, y + r * 0.9), (x - r, y - r * 0.1)], t=0.8), fill=g))
        o.append(line((x - r * 0.4, y + r * 0.95), (x - r * 0.2, y + r * 1.3), stroke="#9C6B4A", sw=3))
        o.append(line((x + r * 0.4, y + r * 0.95), (x + r * 0.2, y + r * 1.3), stroke="#9C6B4A", sw=3))
        o.append(rect(x - r * 0.24, y + r * 1.28, r * 0.48, r * 0.34, "#B8844F", r=4))
    o += hills([(1190, 30, 1), (1250, 24, 3)], ["#C9E3B8", "#B0D7A0"])
    return o


@scene
def paris(s):
    o = [sky(s, "#FCD3DA", "#FFF1E8", 1000)]
    o += [cloud(140, 240, 120, op=0.7), cloud(610, 180, 100, op=0.7)]
    c = "#8A7A9A"
    # the tower: four-sided frame drawn as flat shapes
    o.append(P(poly([(375, 120), (390, 120), (470, 1000), (420, 1000), (375, 640), (330, 1000), (280, 1000), (360, 120)]), fill=c))
    o.append(rect(312, 560, 126, 20, c))
    o.append(rect(290, 800, 170, 24, c))
    o.append(curve([(300, 1000), (375, 880), (450, 1000)], stroke="#FFF1E8", sw=28))
    o.append(line((375, 60), (375, 124), stroke=c, sw=6))
    o.append(ground([(0, 1000), (375, 990), (750, 1000)], "#B8D8A8"))
    for x in range(-20, 780, 110):
        o.append(rect(x, 940, 70, 60, "#E9DCE8", r=4))
        o.append(P(poly([(x - 6, 940), (x + 35, 900), (x + 76, 940)]), fill="#A595B5"))
    o += [P(ellipse(140, 1110, 90, 26), fill="#A8CF98"), P(ellipse(600, 1160, 110, 30), fill="#A8CF98")]
    o.append(rect(0, 1240, W, 94, "#E8D8C8"))
    return o


@scene
def artmuseum(s):
    o = [rect(0, 0, W, H, "#F3EDE6")]
    o.append(rect(0, 0, W, 80, "#E6DDD2"))
    o += floor(980, "#D9C4A8", boards=False)
    for x in range(0, W, 120):
        o.append(P(poly([(x, 980), (x + 60, 1334), (x + 70, 1334), (x + 10, 980)]), fill="#CDB596", op=0.6))
    frames = [(60, 200, 200, 260, "#9CC3F5", "sea"), (300, 160, 150, 190, "#F6A5C0", "flower"), (500, 220, 200, 240, "#FFD36E", "sun"),
              (60, 560, 130, 160, "#C9B8F0", "moon"), (560, 560, 140, 170, "#7BC8A4", "tree")]
    for x, y, w, h, c, kind in frames:
        o.append(rect(x - 14, y - 14, w + 28, h + 28, "#D9A441", r=4))
        o.append(rect(x, y, w, h, light(c, 0.4)))
        if kind == "sea":
            o.append(rect(x, y + h * 0.6, w, h * 0.4, c))
            o.append(P(circle(x + w * 0.7, y + h * 0.35, 24), fill="#FFF3B0"))
        elif kind == "flower":
            o += flower(x + w / 2, y + h * 0.45, 40, c, "#FFD36E", 6, 0, sw=0.1)
        elif kind == "sun":
            o.append(P(circle(x + w / 2, y + h / 2, 50), fill="#F2A33A"))
        elif kind == "moon":
            o.append(P(circle(x + w / 2, y + h / 2, 34), fill="#FFF3B0"))
            o.append(P(circle(x + w / 2 + 16, y + h / 2 - 10, 30), fill=light(c, 0.4)))
        else:
            o += tree(x + w / 2, y + h - 10, h * 0.8, c)
    o.append(rect(280, 1040, 190, 30, "#B9A58A", r=6))
    o.append(line((100, 960), (650, 960), stroke="#C9B8A0", sw=6))
    return o


@scene
def island(s):
    o = [sky(s, "#9FDCF5", "#E6F7FF", 800)]
    o += [cloud(160, 200, 130), cloud(580, 300, 110)]
    o.append(rect(0, 800, W, H - 800, s.lin("sea", 0, 800, 0, H, [(0, "#5BC0DE"), (1, "#2E8FC0")])))
    for y in (880, 980, 1120, 1260):
        o.append(dashed([(0, y), (W, y)], WHITE, 5, 60, 80, offset=y))
    o.append(P(ellipse(375, 860, 260, 70), fill="#F5DFAE"))
    pts = [(380, 860), (400, 700), (430, 560), (470, 470)]
    o.append(P(d(spline(pts, closed=False), closed=False), stroke="#A8764A", sw=22))
    for a in (-160, -120, -60, -20, 20):
        o += leaf(470 + 80 * math.cos(math.radians(a)), 470 + 50 * math.sin(math.radians(a)), 170, 44, a, "#4FB06A", sw=0.1, vein=False)
    o.append(P(circle(470, 480, 16), fill="#8A5A3A"))
    o.append(P(circle(640, 140, 60), fill="#FFF3B0"))
    return o


@scene
def gamingroom(s):
    o = [rect(0, 0, W, H, "#2B2440")]
    o.append(rect(0, 0, W, H, s.rad("glow", 375, 500, 700, [(0, "#5A3C8A", 0.8), (1, "#2B2440", 0)])))
    for y, c in ((120, "#FF6FCF"), (160, "#5FE0F0")):
        o.append(rect(0, y, W, 8, c, op=0.8))
    o += floor(980, "#3A3050", boards=False)
    o.append(rect(90, 300, 570, 330, "#1E1A2E", r=20))
    o.append(rect(110, 320, 530, 290, s.lin("scr", 110, 320, 640, 610, [(0, "#4F86E8"), (1, "#C96FE8")]), r=8))
    for x, y, c in ((200, 420, "#FFD36E"), (520, 380, "#7BE06A"), (360, 500, "#FF6F91")):
        o.append(P(star5(x, y, 28, 0.5), fill=c))
    o.append(rect(345, 630, 60, 70, "#1E1A2E"))
    o.append(rect(260, 690, 230, 20, "#1E1A2E", r=8))
    o.append(rect(40, 880, 670, 24, "#4A3F66", r=8))
    for x in (60, 640):
        o.append(rect(x, 880, 24, 110, "#4A3F66"))
    o.append(rect(0, 975, W, 10, "#FF6FCF", op=0.6))
    return o


@scene
def clouds(s):
    o = [sky(s, "#A9D4FF", "#FCE6F0")]
    rnd = random.Random(3)
    for i in range(12):
        o.append(cloud(rnd.uniform(40, 710), 120 + i * 100, rnd.uniform(110, 200), op=0.85))
    return o


@scene
def icerink(s):
    o = [sky(s, "#C8DDF5", "#EAF2FB", 600)]
    for x in range(-40, W + 60, 150):
        o += tree(x, 600, 220, "#6F9FB8", kind="pine")
    for i in range(50):
        rnd = random.Random(i)
        o.append(P(circle(rnd.uniform(0, W), rnd.uniform(0, 560), rnd.uniform(2, 5)), fill=WHITE, op=0.8))
    o.append(rect(0, 600, W, 80, "#FFFFFF"))
    o.append(rect(0, 660, W, 12, "#E84A5F"))
    o.append(rect(0, 680, W, H - 680, s.lin("ice", 0, 680, 0, H, [(0, "#DFF1FB"), (1, "#BFE3F5")])))
    for y, x0 in ((780, 80), (920, 300), (1100, 120), (1240, 380)):
        o.append(curve([(x0, y), (x0 + 140, y - 30), (x0 + 300, y + 10)], stroke=WHITE, sw=5, op=0.8))
    o.append(P(ellipse(375, 1040, 120, 36), stroke="#E84A5F", sw=5, op=0.5))
    return o


@scene
def falltrail(s):
    o = [sky(s, "#FFE2C2", "#FFF4E6", 800)]
    o += hills([(640, 30, 1)], ["#E8C08A"])
    o.append(ground([(0, 760), (375, 740), (750, 760)], "#D9A86A"))
    o.append(P(poly([(330, 760), (420, 760), (640, 1334), (110, 1334)]), fill="#EAD2A8"))
    rnd = random.Random(4)
    for x, y, h in ((80, 900, 420), (670, 920, 440), (220, 780, 260), (540, 780, 260), (30, 1200, 480), (730, 1230, 500)):
        o += tree(x, y, h, rnd.choice(["#E8742E", "#F2B33A", "#C9502E"]))
    for i in range(30):
        o += leaf(rnd.uniform(0, W), rnd.uniform(800, H), 22, 12, rnd.uniform(0, 360), rnd.choice(["#E8742E", "#F2B33A", "#C9502E"]), sw=0.1, vein=False)
    return o


@scene
def porch(s):
    o = [sky(s, "#CFE8FF", "#F4FAFF", 700)]
    o += [cloud(180, 220, 120), cloud(580, 160, 100)]
    o += hills([(640, 30, 1)], ["#A8D8A0"])
    o.append(rect(0, 0, W, 90, "#F2EBDD"))
    for x in (40, 670):
        o.append(rect(x, 80, 40, 900, "#FFFFFF"))
    o += floor(900, "#C99A6A")
    o.append(rect(0, 860, W, 30, "#FFFFFF"))
    for x in range(60, 700, 46):
        o.append(rect(x, 720, 14, 140, "#FFFFFF"))
    o.append(rect(0, 700, W, 24, "#FFFFFF"))
    for x in (120, 630):
        o.append(rect(x - 40, 820, 80, 60, "#E8A06A", r=8))
        o += flower(x - 16, 800, 24, "#F6A5C0", "#FFD36E", 5, 0, sw=0.1)
        o += flower(x + 18, 790, 22, "#FFFFFF", "#FFD36E", 5, 30, sw=0.1)
    return o


@scene
def kitchen(s):
    o = [rect(0, 0, W, H, "#FFF6EA")]
    for y in range(380, 900, 40):
        for x in range(0 if (y // 40) % 2 else 20, W, 40):
            o.append(rect(x + 2, y + 2, 36, 36, "#F2F7F5", r=4))
    o.append(rect(0, 60, W, 300, "#9FD3C0"))
    for x in range(20, W, 180):
        o.append(rect(x, 80, 160, 260, "#B5E0D0", r=10))
        o.append(rect(x + 70, 280, 20, 40, "#FFFFFF", r=6))
    o.append(rect(0, 860, W, 40, "#E8D8C8"))
    o.append(rect(0, 900, W, H - 900, "#9FD3C0"))
    for x in range(20, W, 180):
        o.append(rect(x, 930, 160, 340, "#B5E0D0", r=10))
        o.append(rect(x + 60, 960, 40, 14, "#FFFFFF", r=6))
    o += window(260, 420, 230, 220, "#BFE1FF", "#E6F4FF", s, "kw")
    o.append(rect(520, 780, 90, 80, "#F6A5C0", r=10))
    o.append(rect(120, 800, 40, 60, "#FFD36E", r=6))
    return o


@scene
def lofiroom(s):
    o = [rect(0, 0, W, H, "#4A3F6B")]
    o += window(180, 180, 390, 420, "#2B2F6B", "#C96FB8", s, "lw", frame="#6B5F8A")
    for x, y in ((240, 260), (480, 230), (400, 320), (300, 400)):
        o.append(P(circle(x, y, 3), fill=WHITE))
    o.append(P(circle(470, 300, 36), fill="#FFF3B0"))
    for i, x in enumerate(range(190, 570, 60)):
        h = 60 + (i * 37) % 90
        o.append(rect(x, 600 - h, 46, h, "#2E2850", op=0.8))
        o.append(rect(x + 10, 600 - h + 14, 10, 10, "#FFD36E", op=0.8))
    o += floor(960, "#3A3158", boards=False)
    o.append(rect(60, 860, 630, 26, "#8A6E5A", r=6))
    o.append(P(poly([(560, 860), (600, 740), (640, 860)]), fill="#FFB35A", op=0.25))
    o.append(rect(590, 730, 20, 130, "#C9B8F0"))
    o.append(P(poly([(560, 740), (640, 740), (620, 700), (580, 700)]), fill="#F6A5C0"))
    o.append(rect(90, 780, 70, 80, "#7BC8A4", r=10))
    o += leaf(110, 760, 70, 22, -70, "#62B57A", sw=0.1, vein=False)
    o += leaf(140, 760, 70, 22, -110, "#8FD19E", sw=0.1, vein=False)
    return o


@scene
def hauntedhouse(s):
    o = [sky(s, "#2E2550", "#6B4F8A", 1000)]
    o.append(P(circle(560, 220, 90), fill="#FFF3C4"))
    for x, y in ((140, 150), (300, 90), (640, 420), (90, 400)):
        o.append(P(circle(x, y, 3), fill=WHITE))
    c = "#3B2F55"
    o.append(rect(190, 520, 370, 420, c))
    o.append(P(poly([(160, 540), (375, 330), (590, 540)]), fill=c))
    o.append(rect(470, 360, 40, 120, c))
    for x, y in ((250, 600), (430, 600), (250, 760), (430, 760)):
        o.append(rect(x, y, 70, 90, "#FFD36E", op=0.85, r=6))
        o.append(rect(x + 32, y, 6, 90, c))
    o.append(rect(340, 820, 70, 120, "#2A2240", r=30))
    o.append(ground([(0, 940), (375, 920), (750, 940)], "#2A2240"))
    for x, y in ((120, 300), (200, 260), (620, 520)):
        o.append(P(spline([(x - 30, y), (x - 14, y - 10), (x, y), (x + 14, y - 10), (x + 30, y), (x, y + 10)], t=0.5), fill="#1E1730"))
    o.append(P(spline([(630, 860), (660, 780), (700, 860), (690, 900), (640, 900)], t=0.7), fill="#FFFFFF", op=0.85))
    o += [P(circle(655, 830, 5), fill=EYE), P(circle(678, 830, 5), fill=EYE)]
    return o


@scene
def laboratory(s):
    o = [rect(0, 0, W, H, "#EAF4F6")]
    for y in range(0, 900, 60):
        o.append(rect(0, y, W, 2, "#D8E8EC"))
    for y in (260, 500):
        o.append(rect(40, y, 670, 16, "#B9C8CE", r=4))
        for i, x in enumerate(range(70, 690, 80)):
            c = ["#7BE06A", "#9CC3F5", "#F6A5C0", "#FFD36E"][i % 4]
            o.append(P(spline([(x, y - 80), (x + 20, y - 80), (x + 22, y - 50), (x + 40, y), (x - 20, y), (x - 2, y - 50)], t=0.2), fill="#FFFFFF", op=0.9))
            o.append(P(poly([(x - 12, y - 24), (x + 32, y - 24), (x + 40, y), (x - 20, y)]), fill=c))
    o.append(rect(0, 880, W, 40, "#9FB3BA"))
    o += floor(920, "#CFDDE2", boards=False)
    for x in range(0, W, 100):
        o.append(rect(x, 920, 2, H - 920, "#B9C8CE"))
    return o


@scene
def underwater(s):
    o = [rect(0, 0, W, H, s.lin("sea", 0, 0, 0, H, [(0, "#7FD3F0"), (1, "#2E6FB8")]))]
    for x in (120, 330, 560):
        o.append(P(poly([(x, 0), (x + 80, 0), (x + 220, 900), (x + 120, 900)]), fill=WHITE, op=0.08))
    o.append(ground([(0, 1150), (375, 1110), (750, 1160)], "#F2D8A8"))
    rnd = random.Random(9)
    for x in (60, 150, 620, 700):
        pts = [(x, 1160)] + [(x + rnd.uniform(-20, 20), 1160 - k * 70) for k in range(1, 6)]
        o.append(P(d(spline(pts, closed=False), closed=False), stroke="#4FB06A", sw=16))
    for x, y, c in ((180, 300, "#FF9F3A"), (560, 500, "#FFD36E"), (130, 800, "#F6A5C0"), (620, 950, "#FF9F3A")):
        o.append(P(ellipse(x, y, 36, 22), fill=c))
        o.append(P(poly([(x + 30, y), (x + 60, y - 20), (x + 60, y + 20)]), fill=c))
        o.append(P(circle(x - 18, y - 4, 4), fill=EYE))
    for i in range(20):
        o.append(P(circle(rnd.uniform(0, W), rnd.uniform(0, 1100), rnd.uniform(5, 14)), stroke=WHITE, sw=3, op=0.5))
    o.append(P(star5(480, 1150, 34, 0.45, 10, 0.5), fill="#FF8A5B"))
    return o


@scene
def hospital(s):
    o = [rect(0, 0, W, H, "#F2FAF8")]
    o.append(rect(0, 560, W, 360, "#DFF1EC"))
    o += window(90, 160, 240, 280, "#CFE8FF", "#EAF5FF", s, "hw")
    o.append(rect(470, 180, 190, 190, "#FFFFFF", r=16))
    o.append(P(poly([(545, 210), (585, 210), (585, 255), (630, 255), (630, 295), (585, 295), (585, 340), (545, 340), (545, 295), (500, 295), (500, 255), (545, 255)]), fill="#F07A8A"))
    o.append(rect(0, 900, W, 20, "#C9E3DC"))
    o += floor(920, "#E6EEF0", boards=False)
    for x in range(0, W, 90):
        o.append(rect(x, 920, 2, H - 920, "#D6E2E6"))
    o.append(rect(40, 740, 260, 40, "#FFFFFF", r=12))
    o.append(rect(40, 780, 16, 140, "#B9C8CE"))
    o.append(rect(284, 700, 16, 220, "#B9C8CE"))
    o.append(rect(50, 720, 80, 30, "#9CC3F5", r=12))
    return o


@scene
def classroom(s):
    o = [rect(0, 0, W, H, "#FFF3DE")]
    o.append(rect(70, 150, 610, 330, "#8A6A4A", r=10))
    o.append(rect(86, 166, 578, 298, "#3E6B5A", r=6))
    o += digits("123", 210, 280, 70, stroke=WHITE, sw=8)
    o.append(curve([(360, 380), (440, 300), (520, 360), (600, 280)], stroke="#FFFFFF", sw=6, op=0.8))
    o.append(rect(70, 480, 610, 16, "#8A6A4A"))
    o.append(rect(0, 880, W, 30, "#E8C08A"))
    o += floor(910, "#E8C9A0")
    for x in (60, 500):
        o.append(rect(x, 560, 180, 120, "#9CC3F5", r=8))
    o.append(P(circle(375, 90, 40), fill=WHITE))
    o.append(P(circle(375, 90, 40), stroke="#8A6A4A", sw=6))
    o.append(line((375, 90), (375, 66), stroke=INK, sw=5))
    o.append(line((375, 90), (392, 98), stroke=INK, sw=5))
    return o


@scene
def campandlake(s):
    o = [sky(s, "#FFD9B8", "#FFF2E0", 700)]
    o += hills([(560, 60, 0.5), (620, 40, 2.5)], ["#B8A8D8", "#9F92C8"])
    o.append(rect(0, 700, W, 260, "#8FC8EE"))
    o.append(P(circle(560, 320, 70), fill="#FFE9A8"))
    o.append(rect(420, 720, 280, 6, WHITE, op=0.6, r=3))
    o.append(ground([(0, 950), (375, 930), (750, 950)], "#9FD19A"))
    for x in (60, 150, 690):
        o += tree(x, 980, 320, "#4F8F6A", kind="pine")
    o.append(P(poly([(420, 1180), (560, 960), (700, 1180)]), fill="#F28C5A"))
    o.append(P(poly([(540, 1180), (560, 1040), (580, 1180)]), fill="#9C4A2A"))
    o.append(P(ellipse(260, 1200, 60, 16), fill="#8A5A3A"))
    for k, c in ((0, "#F2A33A"), (1, "#FFD36E")):
        o.append(P(spline([(230 + k * 14, 1190), (260, 1110 + k * 30), (290 - k * 14, 1190)], t=0.8), fill=c))
    return o


@scene
def stadium(s):
    o = [sky(s, "#9FCBFF", "#DDEBFF", 500)]
    o.append(rect(0, 300, W, 260, "#C9C2D6"))
    rnd = random.Random(5)
    for y in range(320, 540, 30):
        for x in range(10, W, 26):
            o.append(P(circle(x + (y // 30 % 2) * 13, y, 9), fill=rnd.choice(["#F6A5C0", "#9CC3F5", "#FFD36E", "#7BC8A4", "#E6E1E8"])))
    for x in (80, 670):
        o.append(rect(x - 6, 60, 12, 260, "#8C939E"))
        o.append(rect(x - 50, 40, 100, 40, "#F2F1F5", r=6))
    o.append(rect(0, 560, W, H - 560, "#6FBF6A"))
    for i in range(0, 800, 100):
        o.append(rect(0, 560 + i, W, 50, "#7FCB7A"))
    o.append(P(ellipse(375, 960, 130, 80), stroke=WHITE, sw=6))
    o.append(rect(0, 956, W, 8, WHITE))
    return o


@scene
def arctic(s):
    o = [sky(s, "#1F2A5A", "#5A7FB8", 800)]
    for k, c in enumerate(("#7BF0B8", "#8FD8F5", "#C9A0F0")):
        o.append(P(d(spline([(-20, 260 + k * 40), (200, 180 + k * 40), (420, 300 + k * 40), (770, 200 + k * 40)], closed=False), closed=False), stroke=c, sw=40, op=0.35))
    rnd = random.Random(8)
    for i in range(40):
        o.append(P(circle(rnd.uniform(0, W), rnd.uniform(0, 600), rnd.uniform(1.5, 3.5)), fill=WHITE))
    o.append(P(poly([(0, 800), (160, 560), (300, 800)]), fill="#DDEBF8"))
    o.append(P(poly([(380, 800), (560, 520), (760, 800)]), fill="#EAF4FB"))
    o.append(rect(0, 800, W, H - 800, "#BFE3F5"))
    o.append(P(ellipse(375, 1000, 380, 120), fill="#FFFFFF"))
    o.append(P(ellipse(120, 1220, 160, 50), fill="#EAF4FB"))
    o.append(P(ellipse(640, 1260, 150, 44), fill="#EAF4FB"))
    return o


@scene
def cabin(s):
    o = [rect(0, 0, W, H, "#C08A5A")]
    for y in range(0, 900, 56):
        o.append(rect(0, y, W, 48, "#B57D4E", r=24))
    o += window(90, 180, 200, 220, "#2B3F78", "#6F8FC8", s, "cw", frame="#8A5A3A")
    for x, y in ((130, 230), (240, 270), (180, 320)):
        o.append(P(circle(x, y, 3), fill=WHITE))
    o.append(rect(430, 420, 260, 480, "#8C7A70", r=8))
    o.append(rect(470, 600, 180, 300, "#3B2F2A", r=60))
    for k, c in ((0, "#F28C28"), (1, "#FFD36E")):
        o.append(P(spline([(500 + k * 26, 890), (560, 720 + k * 60), (620 - k * 26, 890)], t=0.8), fill=c))
    o.append(rect(410, 400, 300, 28, "#6B4A3A", r=6))
    o += floor(900, "#8A5A3A")
    o.append(P(ellipse(375, 1120, 300, 90), fill="#C9504A", op=0.8))
    o.append(P(ellipse(375, 1120, 240, 64), stroke="#F2D08A", sw=8, op=0.8))
    return o


@scene
def rainforest(s):
    o = [rect(0, 0, W, H, s.lin("rf", 0, 0, 0, H, [(0, "#BFE8C0"), (1, "#5FAF6A")]))]
    rnd = random.Random(11)
    for i in range(40):
        x, y = rnd.uniform(-40, W + 40), rnd.uniform(-40, H + 40)
        if 250 < x < 500 and 450 < y < 950:
            continue
        o += leaf(x, y, rnd.uniform(140, 260), rnd.uniform(50, 90), rnd.uniform(0, 360), rnd.choice(["#3E9A5A", "#4FB06A", "#62B57A", "#2F8F4E"]), sw=0.1, vein=True)
    for x in (120, 640):
        o.append(P(d(spline([(x, 0), (x + 30, 300), (x - 20, 600), (x + 10, 900)], closed=False), closed=False), stroke="#6B8E3A", sw=8))
    o += flower(150, 1100, 40, "#FF6F91", "#FFD36E", 5, 10, sw=0.1)
    o += flower(620, 1000, 34, "#FF9F3A", "#FFD36E", 5, 40, sw=0.1)
    o.append(P(ellipse(600, 300, 30, 20), fill="#4F86E8"))
    return o


@scene
def farm(s):
    o = [sky(s, "#BFE1FF", "#F2FAFF", 800)]
    o += [cloud(150, 200, 120), cloud(600, 160, 100)]
    o += hills([(700, 40, 0.5)], ["#B8DDA0"])
    o.append(rect(430, 380, 260, 330, "#D9434F"))
    o.append(P(poly([(400, 400), (560, 260), (720, 400)]), fill="#B8343E"))
    o.append(rect(510, 540, 100, 170, "#FFFFFF"))
    o.append(line((510, 540), (610, 710), stroke="#D9434F", sw=10))
    o.append(line((610, 540), (510, 710), stroke="#D9434F", sw=10))
    o.append(rect(530, 420, 60, 50, "#FFFFFF"))
    o.append(ground([(0, 720), (375, 700), (750, 720)], "#9FD19A"))
    for y in range(820, H, 90):
        o.append(rect(0, y, W, 30, "#8FC88A"))
    for x in range(20, 400, 60):
        o.append(rect(x, 660, 10, 80, "#FFFFFF"))
    o.append(rect(0, 680, 400, 10, "#FFFFFF"))
    o += tree(150, 700, 260, "#6FB873")
    return o


@scene
def city(s):
    o = [sky(s, "#FFC9B8", "#FFEFE0", 900)]
    rnd = random.Random(12)
    for layer, (base, col) in enumerate(((780, "#C9B0C8"), (900, "#A890B0"))):
        x = -10
        while x < W:
            w, h = rnd.randint(70, 130), rnd.randint(200, 520) - layer * 80
            o.append(rect(x, base - h, w, h + 10, col))
            for wy in range(base - h + 20, base - 20, 40):
                for wx in range(x + 12, x + w - 16, 26):
                    if rnd.random() < 0.6:
                        o.append(rect(wx, wy, 12, 18, "#FFE9A8", op=0.8))
            x += w + 6
    o.append(rect(0, 900, W, H - 900, "#8C8296"))
    for x in range(30, W, 160):
        o.append(rect(x, 1110, 80, 10, "#FFFFFF", op=0.8))
    o.append(rect(0, 900, W, 40, "#B9B0C2"))
    return o


@scene
def cafe(s):
    o = [rect(0, 0, W, H, "#F7E8D6")]
    o.append(rect(0, 0, W, 520, "#E8D0B5"))
    for x in range(0, W, 50):
        o.append(rect(x, 0, 25, 520, "#EFDCC4"))
    o.append(rect(120, 120, 510, 260, "#3E3540", r=12))
    for y in (170, 230, 290):
        o.append(rect(160, y, 240, 10, "#F2EBDD", r=5))
        o.append(rect(480, y, 100, 10, "#FFD36E", r=5))
    for x in (150, 375, 600):
        o.append(line((x, 0), (x, 60), stroke="#3E3540", sw=4))
        o.append(P(poly([(x - 40, 100), (x + 40, 100), (x + 20, 60), (x - 20, 60)]), fill="#7BC8A4"))
        o.append(P(circle(x, 106, 12), fill="#FFE9A8"))
    o.append(rect(0, 780, W, 120, "#9C6B4A"))
    o.append(rect(0, 760, W, 30, "#C99A6A"))
    for x in (100, 240, 520):
        o.append(P(spline([(x, 700), (x + 60, 700), (x + 54, 760), (x + 6, 760)], t=0.2), fill="#FFFFFF"))
    o += floor(900, "#D9B48A")
    return o


@scene
def library(s):
    o = [rect(0, 0, W, H, "#F2E6D6")]
    rnd = random.Random(13)
    for x0, x1 in ((20, 250), (500, 730)):
        o.append(rect(x0, 80, x1 - x0, 820, "#A8764A"))
        for y in range(200, 900, 130):
            o.append(rect(x0 + 12, y - 110, x1 - x0 - 24, 110, "#6B4A3A"))
            o += books_row(x0 + 16, x1 - 16, y, rnd, (70, 100))
            o.append(rect(x0, y, x1 - x0, 14, "#8A5A3A"))
    o += window(290, 160, 170, 300, "#CFE8FF", "#F4FAFF", s, "lw", frame="#A8764A")
    o += floor(900, "#B5845A")
    o.append(P(ellipse(375, 1130, 300, 80), fill="#7B9FC8", op=0.7))
    return o


@scene
def beach(s):
    o = [sky(s, "#9FDCF5", "#E6F7FF", 700)]
    o.append(P(circle(600, 200, 70), fill="#FFF3B0"))
    o += [cloud(180, 260, 130), cloud(460, 140, 90, op=0.7)]
    o.append(rect(0, 700, W, 220, s.lin("sea", 0, 700, 0, 920, [(0, "#4FB8DE"), (1, "#8FD8EE")])))
    for y in (760, 830):
        o.append(dashed([(0, y), (W, y)], WHITE, 5, 70, 90, offset=y))
    o.append(ground([(0, 920), (200, 900), (550, 930), (750, 910)], "#F5DFAE"))
    o.append(P(d(spline([(0, 930), (200, 905), (550, 935), (750, 915)], closed=False), closed=False), stroke=WHITE, sw=10, op=0.8))
    o.append(line((640, 1250), (580, 860), stroke="#FFFFFF", sw=10))
    canopy = [(450, 900), (470, 840), (580, 790), (690, 840), (710, 900), (666, 884), (624, 900), (580, 884), (536, 900), (494, 884)]
    o.append(P(spline(canopy, t=0.35), fill="#F6A5C0"))
    o.append(P(poly([(580, 792), (540, 890), (620, 890)]), fill="#FFFFFF", op=0.5))
    for x, y in ((120, 1150), (260, 1240), (480, 1180)):
        o.append(P(star5(x, y, 20, 0.45, 10, 0.5), fill="#FF9F5A"))
    o.append(P(ellipse(160, 1020, 50, 30), fill="#F2C4D8"))
    return o


@scene
def mountains(s):
    o = [sky(s, "#B8D8FF", "#F2F7FF", 800)]
    o += [cloud(160, 200, 120, op=0.8)]
    o.append(P(poly([(-60, 820), (200, 320), (460, 820)]), fill="#8FA8C8"))
    o.append(P(poly([(200, 320), (250, 420), (215, 400), (190, 440), (150, 420)]), fill=WHITE))
    o.append(P(poly([(260, 820), (540, 240), (820, 820)]), fill="#7B94BA"))
    o.append(P(poly([(540, 240), (600, 360), (560, 340), (530, 380), (480, 360)]), fill=WHITE))
    o += hills([(800, 40, 1), (900, 30, 3)], ["#A8D8A0", "#8FCB8A"])
    for x in (60, 130, 620, 690):
        o += tree(x, 1000, 260, "#4F8F6A", kind="pine")
    return o


@scene
def moon(s):
    o = [rect(0, 0, W, H, s.lin("sp", 0, 0, 0, H, [(0, "#1A1838"), (1, "#3E3570")]))]
    rnd = random.Random(14)
    for i in range(70):
        o.append(P(circle(rnd.uniform(0, W), rnd.uniform(0, 900), rnd.uniform(1, 3.5)), fill=WHITE, op=rnd.uniform(0.5, 1)))
    o.append(P(circle(580, 240, 90), fill="#4F86E8"))
    o.append(P(spline([(520, 200), (580, 170), (620, 220), (580, 280), (530, 260)], t=0.8), fill="#7BC86A"))
    o.append(ground([(0, 920), (250, 880), (520, 910), (750, 880)], "#C9C2D6"))
    for x, y, r in ((120, 1050, 60), (480, 1000, 40), (600, 1200, 80), (260, 1240, 50)):
        o.append(P(ellipse(x, y, r, r * 0.35), fill="#A8A0BA"))
    o.append(line((220, 880), (220, 760), stroke="#F2F1F5", sw=6))
    o.append(P(poly([(222, 760), (290, 780), (222, 800)]), fill="#F6A5C0"))
    return o


@scene
def park(s):
    o = [sky(s, "#BFE1FF", "#F2FAFF", 760)]
    o += [cloud(150, 220, 130), cloud(600, 300, 110)]
    o.append(ground([(0, 740), (375, 720), (750, 740)], "#9FD19A"))
    o.append(P(spline([(300, 740), (450, 740), (560, 1000), (700, 1334), (100, 1334), (250, 1000)], t=0.5), fill="#EAD8B8"))
    for x, y, h in ((90, 820, 320), (660, 840, 340), (250, 760, 200), (520, 760, 200)):
        o += tree(x, y, h, "#6FB873")
    o.append(rect(40, 1060, 200, 20, "#A8764A", r=6))
    o.append(rect(40, 1010, 200, 20, "#A8764A", r=6))
    for x in (60, 220):
        o.append(rect(x, 1080, 10, 60, "#6B4A3A"))
    o.append(rect(600, 980, 14, 180, "#5A5062"))
    o.append(P(circle(607, 970, 24), fill="#FFE9A8"))
    for x, y in ((120, 1240), (640, 1260), (560, 1200)):
        o += flower(x, y, 16, "#F6A5C0", "#FFD36E", 5, 0, sw=0.1)
    return o


# ---------------------------------------------------------------- plain colours
PLAIN = {"bgWhite": "#FFFFFF", "bgBlack": "#2E2A33", "bgBlue": "#9CC3F5", "bgPurple": "#C2ABEE", "bgGreen": "#9FD8B4",
         "bgYellow": "#FFE48A", "bgOrange": "#FFBE85", "bgPink": "#F8BBD0", "bgRed": "#EE8080"}


def plain(c):
    o = [rect(0, 0, W, H, c)]
    # White's marks are a warm grey, so that the wall still shows on the store's cream tile.
    mark = light(c, 0.25) if c != "#FFFFFF" else "#E6DCD2"
    for row in range(20):
        for col in range(7):
            x = 54 + col * 107 + (53 if row % 2 else 0)
            y = 40 + row * 68
            if (row + col) % 3 == 0:
                o.append(P(heart(x, y, 9), fill=mark, op=0.7))
            else:
                o.append(P(circle(x, y, 5), fill=mark, op=0.7))
    return o


def build():
    for name, fn in SCENES.items():
        s = SVG(W, H)
        for it in fn(s):
            s.add(it)
        s.save("store/wallpapers/%s.svg" % name)
    for name, c in PLAIN.items():
        s = SVG(W, H)
        for it in plain(c):
            s.add(it)
        s.save("store/wallpapers/%s.svg" % name)


if __name__ == "__main__":
    build()
