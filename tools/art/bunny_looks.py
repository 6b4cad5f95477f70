"""The bunny's looks beyond the base layers: colour patterns for both poses, face and paw pieces,
study accessories, sparkle and aura effects, and the buddy bunnies' expressions.

Patterns sit on the bunny canvas (400 x 440) and stay inside the pose's silhouette, so they line up
with the fill and the outline. Skins that replace the body fill draw the whole silhouette in their
own colour. Only the normal study pose is drawn: the mirrored pose is the same picture mirrored."""
import random
from store_lib import *
import bunny as B

W, H = 400, 440


# ------------------------------------------------------------------ the two silhouettes
def front_geometry():
    p = B.front_parts()
    return dict(
        parts=p,
        order=["le", "re", "body", "lf", "rf", "head"],
        ears=[("le", "lei"), ("re", "rei")],
        hc=(190, 200, 160), bc=(196, 345, 150),
        face=((200, 246), 100, 52),
        neck=[(150, 296), (176, 318), (200, 322), (224, 318), (250, 296)], pendant=(200, 330),
        tummy=(200, 372),
        shine=[(150, 150, 40, 16, -25), (140, 330, 22, 40, 10), (128, 60, 6, 26, -8)],
    )


def study_geometry():
    p = dict(
        head=move(rotate(spline(B.S_HEAD), -9, (190, 240)), 0, 6),
        body=spline(B.S_BODY),
        eb=rotate(spline(B.S_EAR_BACK), -4, (240, 180)),
        ef=rotate(spline(B.S_EAR_FRONT), -2, (175, 180)),
        efi=rotate(spline(B.S_EAR_FRONT_IN), -2, (175, 180)),
        ebi=rotate(spline(B.S_EAR_BACK_IN), -4, (240, 180)),
        tail=spline([(318, 372), (336, 356), (358, 364), (362, 388), (344, 404), (322, 398)], t=1),
        fb=ellipse(288, 414, 50, 20, 4),
        ff=ellipse(132, 416, 48, 19, -4),
    )
    return dict(
        parts=p,
        order=["eb", "ef", "tail", "body", "fb", "ff", "head"],
        ears=[("ef", "efi"), ("eb", "ebi")],
        hc=(178, 220, 165), bc=(216, 350, 150),
        face=((164, 276), 92, 44),
        neck=[(132, 322), (160, 338), (190, 342), (220, 338), (246, 324)], pendant=(190, 346),
        tummy=(300, 360),
        shine=[(132, 186, 38, 15, -30), (110, 372, 14, 26, 10), (184, 66, 6, 24, 14)],
    )


POSES = {"": front_geometry(), "_study": study_geometry()}


def silhouette(g):
    return [polygon(g["parts"][k]) for k in g["order"]]


def inside_body(g, p, margin=0, face=True):
    sil = g.setdefault("_sil", silhouette(g))
    probes = [(0, 0)] + ([(margin, 0), (-margin, 0), (0, margin), (0, -margin),
                          (margin * .7, margin * .7), (-margin * .7, margin * .7),
                          (margin * .7, -margin * .7), (-margin * .7, -margin * .7)] if margin else [])
    for dx, dy in probes:
        if not any(inside((p[0] + dx, p[1] + dy), q) for q in sil):
            return False
    if face:
        (fx, fy), rx, ry = g["face"]
        if ((p[0] - fx) / rx) ** 2 + ((p[1] - fy) / ry) ** 2 <= 1:
            return False
    return True


def scatter(g, n, seed, margin=8, face=True):
    rnd = random.Random(seed)
    pts = []
    tries = 0
    while len(pts) < n and tries < 20000:
        tries += 1
        p = (rnd.uniform(60, 370), rnd.uniform(10, 436))
        if inside_body(g, p, margin, face):
            pts.append(p)
    return pts, rnd


def save(rel, items, w=W, h=H, setup=None):
    return draw("bunny/" + rel, items, w, h, setup)


# ------------------------------------------------------------------ a whole body in a colour
def body(g, s, c, tag):
    """the silhouette filled in colour c with the same soft shading as the white fill"""
    p = g["parts"]
    gh = s.rad("h" + tag, g["hc"][0], g["hc"][1], g["hc"][2], [(0, light(c, 0.22)), (0.6, c), (1, dark(c, 0.16))])
    gb = s.rad("b" + tag, g["bc"][0], g["bc"][1], g["bc"][2], [(0, light(c, 0.16)), (0.55, c), (1, dark(c, 0.18))])
    ge = s.lin("e" + tag, 0, 10, 0, 170, [(0, light(c, 0.12)), (1, dark(c, 0.08))])
    o = []
    inner = dict(g["ears"])
    for k in g["order"]:
        fill = gh if k == "head" else gb if k == "body" else ge if k in inner else c
        o.append(P(p[k], fill=fill))
        if k in inner:
            o.append(P(p[inner[k]], fill=light(c, 0.3), op=0.85))
        if k == "body":
            cx = (g["neck"][0][0] + g["neck"][-1][0]) / 2
            o.append(P(ellipse(cx, g["neck"][0][1] + 22, 96, 18), fill=dark(c, 0.25), op=0.35))
    o.append(P(ellipse(*g["shine"][0]), fill=WHITE, op=0.35))
    return o


def facets(g, light_c, dark_c, seed, n=60, op=0.45, rmin=14, rmax=26):
    pts, rnd = scatter(g, n, seed, 4)
    o = []
    for x, y in pts:
        r = rnd.uniform(rmin, rmax)
        a = rnd.uniform(0, 120)
        tri = [(x + r * math.cos(math.radians(a + k * 120)), y + r * math.sin(math.radians(a + k * 120))) for k in range(3)]
        if all(inside_body(g, q) for q in tri):
            o.append(P(poly(tri), fill=light_c if rnd.random() < 0.5 else dark_c, op=op))
    return o


def glints(g, n, seed, col, r=9):
    pts, _ = scatter(g, n, seed, r + 4)
    return [sparkle(x, y, r, fill=col) for x, y in pts]


def highlights(g, op=0.5):
    return [P(ellipse(*e), fill=WHITE, op=op * (1 if i != 1 else 0.7)) for i, e in enumerate(g["shine"])]


# ------------------------------------------------------------------ the special colours
def spots(g, s, tag):
    o = []
    rnd = random.Random(8 if not tag else 18)
    placed = []
    tries = 0
    while len(placed) < 11 and tries < 4000:
        tries += 1
        r = rnd.uniform(10, 28)
        x, y = rnd.uniform(70, 360), rnd.uniform(20, 430)
        if any(dist((x, y), q) < r + qr + 14 for q, qr in placed):
            continue
        if not inside_body(g, (x, y), r + 3):
            continue
        placed.append(((x, y), r))
    for (x, y), r in placed:
        shape = spline([(x - r, y), (x - r * 0.3, y - r * 0.9), (x + r * 0.8, y - r * 0.7), (x + r, y + r * 0.2),
                        (x + r * 0.2, y + r * 0.9), (x - r * 0.8, y + r * 0.6)], t=0.9)
        o.append(P(rotate(shape, rnd.uniform(0, 360), (x, y)), fill="#7A5640", op=0.9))
    return o


def emerald(g, s, tag):
    return (body(g, s, "#2FA866", tag) + facets(g, "#B8F5D2", "#1E7A4C", 5, 70, 0.5)
            + highlights(g, 0.45) + glints(g, 4, 31, "#E8FFF2", 8))


def gold(g, s, tag):
    # Highlights only: the gold comes from the body fill underneath.
    o = highlights(g, 0.55)
    o += facets(g, "#FFF6C8", "#E0A800", 9, 26, 0.3, 10, 18)
    return o + glints(g, 10, 3, "#FFF6D0")


def diamond(g, s, tag):
    o = body(g, s, "#CDEFFF", tag) + facets(g, "#FFFFFF", "#8FD3F5", 7, 80, 0.6)
    return o + highlights(g, 0.6) + glints(g, 5, 41, WHITE, 10)


def blackopal(g, s, tag):
    o = body(g, s, "#2E2A45", tag)
    pts, rnd = scatter(g, 80, 11, 8, face=False)
    cols = ["#4FE0C8", "#6FA8F5", "#B388F5", "#F57FB8", "#8EF07A", "#FFB35A"]
    (fx, fy), rx, ry = g["face"]
    for x, y in pts:
        near_face = ((x - fx) / rx) ** 2 + ((y - fy) / ry) ** 2 <= 1.1
        o.append(P(ellipse(x, y, rnd.uniform(5, 12), rnd.uniform(3, 7), rnd.uniform(0, 180)), fill=rnd.choice(cols),
                   op=0.35 if near_face else 0.85))
    return o + highlights(g, 0.25)


def cosmic(g, s, tag):
    o = body(g, s, "#3A2E7E", tag)
    pts, rnd = scatter(g, 9, 21, 30, face=False)
    for (x, y), c in zip(pts, ["#F57FB8", "#6FA8F5", "#B388F5"] * 3):
        o.append(P(circle(x, y, rnd.uniform(18, 28)), fill=c, op=0.35))
    pts, rnd = scatter(g, 70, 23, 4)
    for x, y in pts:
        o.append(P(circle(x, y, rnd.uniform(1.5, 3.5)), fill=WHITE, op=rnd.uniform(0.6, 1)))
    for x, y in scatter(g, 4, 29, 14)[0]:
        o.append(sparkle(x, y, 10, fill="#FFF3B0"))
    tx, ty = g["tummy"]
    o.append(P(circle(tx, ty, 18), fill="#FFB35A"))
    o.append(P(ellipse(tx, ty + 2, 34, 8, -14), stroke="#FFE1A8", sw=4))
    return o


MONTHS = {  # body colour (as the store shows it), birthstone colour
    "januarySkin": ("#C2475E", "#9B1B30"), "februarySkin": ("#A784D8", "#8E5BC8"),
    "marchSkin": ("#8FE3D6", "#5FD3C5"), "aprilSkin": ("#F2F6FF", "#E8F6FF"),
    "maySkin": ("#9BE0A8", "#2FA866"), "juneSkin": ("#F4EBDD", "#F6EEE0"),
    "julySkin": ("#E8546F", "#D8163F"), "augustSkin": ("#C9DC6A", "#A8C43A"),
    "septemberSkin": ("#5B7FD6", "#1F4FB8"), "octoberSkin": ("#F7C9DE", "#F5A3C7"),
    "novemberSkin": ("#F7B955", "#F2A33A"), "decemberSkin": ("#5CCFD0", "#2FC1C4"),
}


def ear_slots(g, n):
    """up to n small places on the ears, ear by ear, top down"""
    out = []
    for ear, inner in g["ears"]:
        q = polygon(g["parts"][inner])
        pts = []
        for yy in range(0, 440, 20):
            for xx in range(0, 400, 16):
                p = (xx + (8 if (yy // 20) % 2 else 0), yy)
                probes = [(p[0] + dx, p[1] + dy) for dx, dy in ((0, 0), (7, 0), (-7, 0), (0, 8), (0, -8))]
                if all(inside(r, q) for r in probes):
                    pts.append(p)
        pts.sort(key=lambda p: p[1])
        out += pts[:6]
    return out[:n]


def month_gem(body_c, gem_c, month):
    def make(g, s, tag):
        o = body(g, s, body_c, tag)
        o += facets(g, light(body_c, 0.45), dark(body_c, 0.2), 50 + month, 30, 0.22, 12, 20)
        o.append(curve(g["neck"], stroke="#F2C14E", sw=4))
        x, y = g["pendant"]
        if month == 6:  # a pearl
            o.append(P(circle(x, y + 14, 20), fill=gem_c, stroke="#C9B8A0", sw=3))
            o.append(P(circle(x - 7, y + 7, 6), fill=WHITE, op=0.9))
        else:
            gem = [(x - 22, y), (x - 12, y - 10), (x + 12, y - 10), (x + 22, y), (x, y + 32)]
            o.append(P(poly(gem), fill=gem_c, stroke=dark(gem_c, 0.4), sw=3))
            o.append(P(poly([(x - 22, y), (x + 22, y), (x, y + 32)]), fill=dark(gem_c, 0.2), op=0.5))
            o.append(P(poly([(x - 12, y - 8), (x - 2, y - 8), (x - 8, y)]), fill=WHITE, op=0.7))
        edge = dark(gem_c, 0.45) if gem_c not in ("#E8F6FF", "#F6EEE0") else "#9AA8C0"
        for gx, gy in ear_slots(g, month):
            o.append(P(poly([(gx, gy - 7), (gx + 6, gy), (gx, gy + 7), (gx - 6, gy)]), fill=gem_c, stroke=edge, sw=2))
        return o
    return make


SKINS = dict(spotsBun=spots, emeraldBun=emerald, goldBun=gold, diamondBun=diamond, blackopalBun=blackopal,
             cosmicSkin=cosmic, **{k: month_gem(b, c, i + 1) for i, (k, (b, c)) in enumerate(MONTHS.items())})


def patterns():
    for name, fn in SKINS.items():
        for suffix, g in POSES.items():
            save("patterns/%s%s" % (name, suffix), [], setup=lambda s, fn=fn, g=g, t=suffix: fn(g, s, t or "_f"))


# ------------------------------------------------------------------ face, paws and study pieces
def face_pieces():
    EL, ER, EY = B.EL, B.ER, B.EY
    sq = [P("M%sL%sL%s" % (pt((EL - 13, EY - 11)), pt((EL + 11, EY)), pt((EL - 13, EY + 11))), stroke=INK, sw=6.5),
          P("M%sL%sL%s" % (pt((ER + 13, EY - 11)), pt((ER - 11, EY)), pt((ER + 13, EY + 11))), stroke=INK, sw=6.5)]
    save("eyes_squeezed", sq)
    sh = []
    for cx in (EL, ER):
        sh += [P(circle(cx - 4, EY - 3, 6), fill=WHITE), P(circle(cx + 5, EY + 9, 3), fill=WHITE),
               curve([(cx - 9, EY + 15), (cx, EY + 19), (cx + 9, EY + 15)], stroke="#9FD3F7", sw=3.5)]
    save("eyes_sad_shine", sh)


def study_pieces():
    # The paws hold the book's outer edges from the sides: the book lies over the bunny, so they
    # must show beside it, not on it.
    for name, cx, cy, sg in (("study_paw_left", 84, 368, -1), ("study_paw_right", 312, 368, 1)):
        paw = ellipse(cx, cy, 15, 20, sg * 12)
        save(name, [P(paw, fill=WHITE, stroke=INK, sw=6),
                    curve([(cx - sg * 6, cy - 6), (cx - sg * 1, cy - 7)], sw=3.5),
                    curve([(cx - sg * 7, cy + 3), (cx - sg * 2, cy + 2)], sw=3.5)])
    # round reading glasses over the lowered eyes
    gl = []
    for cx, cy, rx, ry in ((122, 266, 22, 21), (206, 266, 27, 24)):
        gl.append(P(ellipse(cx, cy, rx, ry), fill="#DDEBFF", op=0.35))
        gl.append(P(ellipse(cx - rx * 0.35, cy - ry * 0.4, rx * 0.28, ry * 0.16, -25), fill=WHITE, op=0.8))
        gl.append(P(ellipse(cx, cy, rx, ry), stroke=INK, sw=5))
    gl.append(curve([(144, 262), (162, 254), (179, 261)], sw=5))
    gl.append(curve([(233, 262), (262, 252), (288, 240)], sw=5))
    save("study_glasses", gl)
    # a pencil tucked in at the side of the head, under the back ear (never across an ear)
    a, b = (258, 214), (330, 186)
    ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
    L = dist(a, b)
    pc = []
    body_ = rotate(rrect(a[0], a[1] - 7, L - 16, 14, 3), ang, a)
    pc.append(P(rotate(poly([(a[0] + L - 16, a[1] - 7), (a[0] + L, a[1]), (a[0] + L - 16, a[1] + 7)]), ang, a), fill=PEACH, stroke=INK, sw=4))
    pc.append(P(rotate(poly([(a[0] + L - 5, a[1] - 2.2), (a[0] + L, a[1]), (a[0] + L - 5, a[1] + 2.2)]), ang, a), fill=INK))
    pc.append(P(body_, fill=GOLD, stroke=INK, sw=4))
    pc.append(P(rotate(rrect(a[0] - 12, a[1] - 7, 14, 14, 4), ang, a), fill=PINK, stroke=INK, sw=4))
    pc.append(P(rotate(rrect(a[0] + 1, a[1] - 7.5, 7, 15, 1), ang, a), fill=GREY_D, stroke=INK, sw=3))
    save("study_pencil", pc)


# ------------------------------------------------------------------ effects
def stars():
    for name, fill, stroke in (("star_gold", GOLD, GOLD_D), ("star_white", WHITE, "#9CC3F5"), ("star_pink", PINK_L, PINK_D),
                               ("star_ice", "#E6F7FF", "#8FD3F5")):
        s = SVG(64, 64)
        s.add(glow(s, lambda base: base, 32, 32, 30, fill, 0.7))
        s.add(sparkle(32, 32, 28, fill=fill, stroke=stroke, sw=3))
        s.add(P(circle(32, 32, 4), fill=WHITE, op=0.9))
        s.save("bunny/effects/%s.svg" % name)


def aura_glow(s, id, c, op=0.6):
    # The gradient fades out inside the shape, so no edge of the shape shows.
    return P(circle(200, 232, 198), fill=s.rad(id, 200, 232, 196, [(0, c, op), (0.55, c, op * 0.6), (1, c, 0)]))


def blob(s, id, cx, cy, r, c, op):
    return P(circle(cx, cy, r), fill=s.rad(id, cx, cy, r * 0.98, [(0, c, op), (1, c, 0)]))


def auras():
    rnd = random.Random(4)

    def save_aura(name, fn):
        s = SVG(W, H)
        for it in fn(s):
            s.add(it)
        s.save("bunny/effects/%s.svg" % name)

    def emerald_aura(s):
        o = [aura_glow(s, "g", "#5CE0A0", 0.55)]
        for x, y, r in ((40, 150, 16), (362, 120, 13), (30, 330, 12), (372, 300, 15), (84, 50, 10), (318, 40, 9)):
            gem = [(x, y - r * 1.3), (x + r, y), (x, y + r * 1.3), (x - r, y)]
            o.append(P(poly(gem), fill="#3FBF7F", stroke="#1E7A4C", sw=3))
            o.append(P(poly([(x, y - r * 1.3), (x + r, y), (x, y)]), fill="#B8F5D2", op=0.7))
        return o

    def diamond_aura(s):
        o = [aura_glow(s, "g", "#BFE8FF", 0.6)]
        for i in range(12):
            a = math.radians(i * 30 + 8)
            tip = (200 + 215 * math.cos(a), 240 + 220 * math.sin(a))
            l = (200 + 60 * math.cos(a - 0.09), 240 + 60 * math.sin(a - 0.09))
            r = (200 + 60 * math.cos(a + 0.09), 240 + 60 * math.sin(a + 0.09))
            o.append(P(poly([l, tip, r]), fill=WHITE, op=0.35))
        return o

    def cosmic_aura(s):
        o = [aura_glow(s, "g", "#7B5CE0", 0.65), blob(s, "p", 130, 150, 100, "#F57FB8", 0.35),
             blob(s, "b", 280, 320, 100, "#6FA8F5", 0.35)]
        for _ in range(60):
            a, r = rnd.uniform(0, 2 * math.pi), 190 * math.sqrt(rnd.uniform(0.05, 1))
            x, y = 200 + r * math.cos(a), 232 + r * math.sin(a)
            o.append(P(circle(x, y, rnd.uniform(1.2, 2.8)), fill=WHITE, op=rnd.uniform(0.5, 1)))
        o.append(P(circle(66, 96, 14), fill="#FFB35A", stroke="#F08237", sw=2.5))
        o.append(P(ellipse(66, 98, 26, 6, -14), stroke="#FFE1A8", sw=3))
        moon = [P(circle(350, 330, 14), fill="#FFF3B0"), P(circle(357, 324, 12), fill="#7B5CE0", op=0.9)]
        return o + moon

    def opal_aura(s):
        o = [aura_glow(s, "g", "#8A70C8", 0.5)]
        cols = ["#4FE0C8", "#B388F5", "#F57FB8", "#6FA8F5", "#8EF07A"]
        for i, c in enumerate(cols):
            o.append(P(ellipse(200, 240, 150 + i * 11, 170 + i * 11, i * 7 - 14), stroke=c, sw=5, op=0.35))
        return o

    save_aura("aura_emerald", emerald_aura)
    save_aura("aura_diamond", diamond_aura)
    save_aura("aura_cosmic", cosmic_aura)
    save_aura("aura_opal", opal_aura)


# ------------------------------------------------------------------ buddy bunnies
def buddy_face(kind, ink):
    cx, cy, k = 128, 118, 1.15
    o = []
    for dx in (-22 * k, 22 * k):
        if kind == "open":
            o.append(P(ellipse(cx + dx, cy, 7 * k, 9 * k), fill=ink))
            o.append(P(circle(cx + dx - 2.5 * k, cy - 3.5 * k, 3 * k), fill=WHITE if ink == EYE else "#4E4953"))
        elif kind == "blink":
            o.append(curve([(cx + dx - 8 * k, cy), (cx + dx, cy + 6 * k), (cx + dx + 8 * k, cy)], stroke=ink, sw=4 * k))
        else:  # studying: eyes lowered to the book
            o.append(curve([(cx + dx - 8 * k, cy + 3 * k), (cx + dx, cy + 7 * k), (cx + dx + 8 * k, cy + 3 * k)], stroke=ink, sw=4 * k))
        o.append(P(ellipse(cx + dx * 1.6, cy + 14 * k, 9 * k, 5 * k), fill=BLUSH, op=0.7))
    o.append(curve([(cx - 7 * k, cy + 12 * k), (cx - 3.5 * k, cy + 16 * k), (cx, cy + 12 * k), (cx + 3.5 * k, cy + 16 * k), (cx + 7 * k, cy + 12 * k)], stroke=ink, sw=3.5 * k))
    o.append(P(poly([(122, 128), (134, 128), (128, 134)]), fill="#E88AAA"))
    return o


def buddy_book():
    o = []
    for sg in (-1, 1):
        o.append(P(poly([(128, 196), (128 + sg * 52, 188), (128 + sg * 54, 214), (128, 220)]), fill=TEAL, stroke=INK, sw=4))
        o.append(P(poly([(128, 193), (128 + sg * 48, 184), (128 + sg * 50, 208), (128, 214)]), fill="#FFFDF7", stroke=INK, sw=3.5))
        for i in range(3):
            y = 195 + i * 6
            o.append(line((128 + sg * 10, y + 1), (128 + sg * 40, y - 4), stroke="#CFC7D2", sw=2.5))
    return o


def buddies():
    for colour, fur in BUDDIES.items():
        for lop in (True, False):
            save_item_rel = "buddies/buddy%s%s" % (colour, "Lop" if lop else "Normal")
            s = SVG(256, 256)
            for it in buddy_body(fur, lop):
                s.add(it)
            s.save("bunny/" + save_item_rel + ".svg")
    for ink, suffix in ((EYE, ""), ("#F4EEF6", "_light")):
        for kind in ("open", "blink", "study"):
            s = SVG(256, 256)
            for it in buddy_face(kind, ink):
                s.add(it)
            s.save("bunny/buddies/face_%s%s.svg" % (kind, suffix))
    s = SVG(256, 256)
    for it in buddy_book():
        s.add(it)
    s.save("bunny/buddies/book.svg")


def build():
    patterns()
    face_pieces()
    study_pieces()
    stars()
    auras()
    buddies()


if __name__ == "__main__":
    build()
