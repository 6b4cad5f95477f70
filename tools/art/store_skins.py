"""Overlays for the special bunny skins, on the bunny's own canvas (400 x 440) so they stack on
body_fill and body_outline. Patterns stay inside the silhouette and off the face."""
import random
from store_lib import *
import bunny as B

W, H = 400, 440
PARTS = B.front_parts()
SIL = [polygon(PARTS[k]) for k in ("le", "re", "head", "body", "lf", "rf")]
FACE = ((200, 246), 100, 52)


def inside_bunny(p, margin=0):
    if not any(inside(p, q) for q in SIL):
        return False
    if margin:
        for dx, dy in ((margin, 0), (-margin, 0), (0, margin), (0, -margin)):
            if not any(inside((p[0] + dx, p[1] + dy), q) for q in SIL):
                return False
    (fx, fy), rx, ry = FACE
    return ((p[0] - fx) / rx) ** 2 + ((p[1] - fy) / ry) ** 2 > 1


def scatter(n, seed, margin=8):
    rnd = random.Random(seed)
    pts = []
    while len(pts) < n:
        p = (rnd.uniform(70, 330), rnd.uniform(10, 436))
        if inside_bunny(p, margin):
            pts.append(p)
    return pts, rnd


def save(name, items):
    draw("store/skins/" + name, items, W, H)


def sparkles_around(cols, seed):
    rnd = random.Random(seed)
    o = []
    for x, y, r in ((44, 120, 16), (356, 90, 20), (36, 300, 12), (364, 280, 14), (330, 400, 10), (60, 410, 9)):
        o.append(sparkle(x + rnd.uniform(-6, 6), y + rnd.uniform(-6, 6), r, fill=cols[rnd.randrange(len(cols))]))
    return o


def gold():
    o = [P(ellipse(150, 150, 40, 16, -25), fill=WHITE, op=0.55), P(ellipse(140, 330, 22, 40, 10), fill=WHITE, op=0.35),
         P(ellipse(128, 60, 6, 26, -8), fill=WHITE, op=0.5)]
    pts, _ = scatter(10, 3, 14)
    for x, y in pts:
        o.append(sparkle(x, y, 9, fill="#FFF6D0"))
    return o + sparkles_around(["#FFD36E", "#FFF3B0"], 1)


def facets(fill_light, fill_dark, seed, n=60, op=0.45):
    pts, rnd = scatter(n, seed, 4)
    o = []
    for x, y in pts:
        r = rnd.uniform(14, 26)
        a = rnd.uniform(0, 120)
        tri = [(x + r * math.cos(math.radians(a + k * 120)), y + r * math.sin(math.radians(a + k * 120))) for k in range(3)]
        if all(inside_bunny(p) for p in tri):
            o.append(P(poly(tri), fill=fill_light if rnd.random() < 0.5 else fill_dark, op=op))
    return o


def emerald():
    o = facets("#B8F5D2", "#1E8A55", 5)
    o.append(P(ellipse(150, 150, 36, 14, -25), fill=WHITE, op=0.45))
    return o + sparkles_around(["#B8F5D2", "#FFFFFF"], 2)


def diamond():
    o = facets("#FFFFFF", "#8FD3F5", 7, 70, 0.55)
    for x, y, r in ((130, 150, 12), (270, 330, 10), (150, 380, 8), (250, 150, 9)):
        if inside_bunny((x, y)):
            o.append(sparkle(x, y, r, fill=WHITE))
    return o + sparkles_around(["#CDEFFF", "#FFFFFF", "#F6C6E8"], 3)


def blackopal():
    pts, rnd = scatter(70, 11, 8)
    cols = ["#4FE0C8", "#6FA8F5", "#B388F5", "#F57FB8", "#8EF07A", "#FFB35A"]
    o = []
    for x, y in pts:
        o.append(P(ellipse(x, y, rnd.uniform(5, 12), rnd.uniform(3, 7), rnd.uniform(0, 180)), fill=rnd.choice(cols), op=0.85))
    return o + sparkles_around(["#4FE0C8", "#F57FB8", "#B388F5"], 4)


def cosmic():
    o = []
    pts, rnd = scatter(9, 21, 30)
    for (x, y), c in zip(pts, ["#F57FB8", "#6FA8F5", "#B388F5"] * 3):
        o.append(P(circle(x, y, rnd.uniform(18, 28)), fill=c, op=0.35))
    pts, rnd = scatter(60, 23, 4)
    for x, y in pts:
        o.append(P(circle(x, y, rnd.uniform(1.5, 3.5)), fill=WHITE, op=rnd.uniform(0.6, 1)))
    for x, y, r in ((130, 360, 12), (270, 140, 10), (250, 390, 9), (124, 70, 8)):
        o.append(sparkle(x, y, r, fill="#FFF3B0"))
    # a ringed planet on the tummy
    o.append(P(circle(200, 370, 18), fill="#FFB35A"))
    o.append(P(ellipse(200, 372, 34, 8, -14), stroke="#FFE1A8", sw=4))
    return o + sparkles_around(["#C9B8F0", "#FFF3B0"], 5)


def spots():
    o = []
    rnd = random.Random(8)
    for x, y, r in ((120, 60, 16), (276, 80, 14), (120, 168, 26), (288, 180, 20), (150, 350, 30), (262, 376, 24), (214, 322, 14),
                    (236, 288, 10), (110, 410, 12), (296, 406, 12)):
        if inside_bunny((x, y)):
            o.append(P(spline([(x - r, y), (x - r * 0.3, y - r * 0.9), (x + r * 0.8, y - r * 0.7), (x + r, y + r * 0.2), (x + r * 0.2, y + r * 0.9), (x - r * 0.8, y + r * 0.6)], t=0.9), fill="#7A5640", op=0.9))
    return o


MONTHS = {  # birthstone colours
    "januarySkin": "#9B1B30", "februarySkin": "#8E5BC8", "marchSkin": "#5FD3C5", "aprilSkin": "#E8F6FF",
    "maySkin": "#2FA866", "juneSkin": "#F6EEE0", "julySkin": "#D8163F", "augustSkin": "#A8C43A",
    "septemberSkin": "#1F4FB8", "octoberSkin": "#F5A3C7", "novemberSkin": "#F2A33A", "decemberSkin": "#2FC1C4",
}


def month_gem(c, month):
    o = [curve([(150, 296), (176, 318), (200, 322), (224, 318), (250, 296)], stroke="#F2C14E", sw=4)]
    if c in ("#F6EEE0",):  # a pearl
        o.append(P(circle(200, 344, 20), fill=c, stroke="#C9B8A0", sw=3))
        o.append(P(circle(193, 337, 6), fill=WHITE, op=0.9))
    else:
        gem = [(178, 330), (188, 320), (212, 320), (222, 330), (200, 362)]
        o.append(P(poly(gem), fill=c, stroke=dark(c, 0.4), sw=3))
        o.append(P(poly([(178, 330), (222, 330), (200, 362)]), fill=dark(c, 0.2), op=0.5))
        o.append(P(poly([(188, 322), (198, 322), (192, 330)]), fill=WHITE, op=0.7))
    # the month's number of small gems on the ears: tells the twelve apart at a glance
    pts = [(140 + (i % 2) * 16, 40 + (i // 2) * 22) for i in range(6)] + [(246 + (i % 2) * 16, 40 + (i // 2) * 22) for i in range(6)]
    for x, y in pts[:month]:
        o.append(P(poly([(x, y - 7), (x + 6, y), (x, y + 7), (x - 6, y)]), fill=c, stroke=dark(c, 0.45), sw=2))
    return o + [sparkle(60, 110, 12, fill=light(c, 0.3)), sparkle(346, 300, 10, fill=light(c, 0.3))]


def build():
    save("goldBun", gold())
    save("emeraldBun", emerald())
    save("diamondBun", diamond())
    save("blackopalBun", blackopal())
    save("cosmicSkin", cosmic())
    save("spotsBun", spots())
    for i, (name, c) in enumerate(MONTHS.items()):
        save(name, month_gem(c, i + 1))


if __name__ == "__main__":
    build()
