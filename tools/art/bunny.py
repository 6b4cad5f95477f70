"""Layered main bunny, front pose and study pose (viewBox 0 0 400 440)."""
from lib import *

W, H = 400, 440
SW = 7  # body outline width


def limb(cpts, r0, r1, n=None):
    """closed tapered tube along centreline cpts (radius r0 at start -> r1 at end), round end.
    returns (closed segs for fill, open segs for outline without the base)."""
    m = len(cpts)
    left, right = [], []
    for i, p in enumerate(cpts):
        a = cpts[max(i - 1, 0)]; b = cpts[min(i + 1, m - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy)
        nx, ny = -dy / L, dx / L
        r = r0 + (r1 - r0) * i / (m - 1)
        left.append((p[0] + nx * r, p[1] + ny * r))
        right.append((p[0] - nx * r, p[1] - ny * r))
    # end cap point
    e = cpts[-1]; q = cpts[-2]
    dx, dy = e[0] - q[0], e[1] - q[1]
    L = math.hypot(dx, dy)
    tip = (e[0] + dx / L * r1 * 1.05, e[1] + dy / L * r1 * 1.05)
    outline_pts = left + [tip] + list(reversed(right))
    open_segs = spline(outline_pts, closed=False)
    closed = spline(outline_pts + [cpts[0]], closed=True)
    return closed, open_segs


# ------------------------------------------------------------------ front geometry
L_EAR = [(119, 160), (104, 106), (105, 58), (119, 24), (142, 12), (162, 30), (170, 80), (174, 152), (150, 172)]
L_EAR_IN = [(130, 140), (121, 98), (122, 60), (133, 36), (146, 34), (155, 66), (158, 132), (146, 150)]
HEAD = [(200, 118), (272, 123), (318, 160), (333, 220), (318, 274), (272, 306), (200, 316), (128, 306), (82, 274), (67, 220), (82, 160), (128, 123)]
BODY = [(200, 282), (268, 292), (310, 338), (320, 390), (294, 424), (200, 433), (106, 424), (80, 390), (90, 338), (132, 292)]


def front_parts():
    le = rotate(spline(L_EAR), -5, (150, 160))
    re = rotate(mirror(spline(L_EAR), 200), 8, (250, 160))
    lei = rotate(spline(L_EAR_IN), -5, (150, 160))
    rei = rotate(mirror(spline(L_EAR_IN), 200), 8, (250, 160))
    head = spline(HEAD)
    body = spline(BODY)
    lf = ellipse(144, 414, 46, 19, -3)
    rf = ellipse(256, 414, 46, 19, 3)
    return dict(le=le, re=re, lei=lei, rei=rei, head=head, body=body, lf=lf, rf=rf)


def fill_layer(parts, order, shade_items, name, extra_defs=None):
    s = SVG(W, H)
    gh = s.rad("gh", parts["hc"][0], parts["hc"][1], parts["hc"][2], [(0, WHITE), (0.62, WHITE), (1, "#EFEBEF")])
    gb = s.rad("gb", parts["bc"][0], parts["bc"][1], parts["bc"][2], [(0, WHITE), (0.55, WHITE), (1, "#ECE7EC")])
    ge = s.lin("ge", 0, 10, 0, 170, [(0, WHITE), (1, "#F4F1F4")])
    for key, kind in order:
        fill = {"head": gh, "body": gb, "ear": ge, "foot": WHITE, "plain": WHITE}[kind]
        s.add(P(parts[key], fill=fill))
        for si in shade_items.get(key, []):
            s.add(si)
    s.save("bunny/" + name)
    return s


def outline_layer(parts, order, inner_lines, name):
    """order: back-to-front keys; hidden outline parts removed."""
    s = SVG(W, H)
    polys = {k: polygon(parts[k]) for k, _ in order}
    keys = [k for k, _ in order]
    runs = []
    for i, k in enumerate(keys):
        front = [polys[j] for j in keys[i + 1:]]
        runs.extend(visible(parts[k], front))
    s.add(P(d(runs, closed=False), stroke=INK, sw=SW))
    for it in inner_lines:
        s.add(it)
    s.save("bunny/" + name)
    return s


def front():
    p = front_parts()
    p["hc"] = (190, 200, 160)
    p["bc"] = (196, 345, 150)
    order = [("le", "ear"), ("re", "ear"), ("body", "body"), ("lf", "foot"), ("rf", "foot"), ("head", "head")]
    shade = {
        "le": [P(p["lei"], fill="#F1EDF0")],
        "re": [P(p["rei"], fill="#F1EDF0")],
        "body": [P(ellipse(200, 318, 92, 18), fill="#E4DFE5", op=0.55),
                 P(ellipse(200, 392, 70, 30), fill=WHITE, op=0.9)],
        "lf": [P(ellipse(146, 424, 36, 7), fill="#EFEBEF")],
        "rf": [P(ellipse(254, 424, 36, 7), fill="#EFEBEF")],
        "head": [P(ellipse(160, 160, 52, 26, -12), fill=WHITE, op=0.8)],
    }
    fill_layer(p, order, shade, "body_fill.svg")
    toes = []
    for cx, sgn in ((144, -1), (256, 1)):
        for dx in (-13, 11):
            x = cx + dx
            toes.append(curve([(x, 400), (x + 1, 406), (x, 411)], sw=4.5))
    fur = [curve([(186, 122), (192, 113), (198, 121)], sw=5), curve([(198, 121), (205, 110), (212, 121)], sw=5)]
    inner = toes
    outline_layer(p, order, inner, "body_outline.svg")
    # optional pink inner ears (between fill and outline)
    s = SVG(W, H)
    head_poly = polygon(p["head"])
    for k in ("lei", "rei"):
        s.add(P(p[k], fill="#F9C9D6"))
        s.add(P(scale(p[k], 0.6, 0.72, c=center(p[k])), fill="#FBDCE4"))
    s.save("bunny/ears_inner.svg")
    return p


def center(segs):
    pts = sample(segs, 8)
    return (sum(x for x, _ in pts) / len(pts), sum(y for _, y in pts) / len(pts))


# ------------------------------------------------------------------ face (front)
EL, ER, EY = 150, 250, 222
MX, MY = 200, 252


def nose(cx=MX, cy=MY, s=1.0):
    segs = spline([(cx - 9 * s, cy - 5 * s), (cx, cy - 7 * s), (cx + 9 * s, cy - 5 * s), (cx + 1.5 * s, cy + 4 * s), (cx - 1.5 * s, cy + 4 * s)], t=0.9)
    return P(segs, fill=PINK, stroke=INK, sw=3.5)


def save_layer(name, items, w=W, h=H, setup=None):
    s = SVG(w, h)
    if setup:
        setup(s)
    for it in items:
        s.add(it)
    s.save("bunny/" + name)
    return s


def eye_open(cx, cy, rx=14, ry=18, look=(0, 0), shine=True):
    out = [P(ellipse(cx, cy, rx, ry), fill=EYE)]
    if shine:
        out += eye_shine(cx, cy, rx, ry, look)
    return out


def eye_shine(cx, cy, rx=14, ry=18, look=(0, 0)):
    return [P(circle(cx - rx * 0.3 + look[0], cy - ry * 0.38 + look[1], rx * 0.42), fill=WHITE),
            P(circle(cx + rx * 0.38 + look[0], cy + ry * 0.42 + look[1], rx * 0.2), fill=WHITE)]


def faces():
    # open eyes
    save_layer("eyes_open.svg", eye_open(EL, EY) + eye_open(ER, EY))
    save_layer("eyes_open_shine.svg", eye_shine(EL, EY) + eye_shine(ER, EY))
    # blink: gently curved closed lids with tiny lashes
    bl = []
    for cx, sg in ((EL, -1), (ER, 1)):
        bl.append(curve([(cx - 15, EY + 1), (cx, EY + 7), (cx + 15, EY + 1)], sw=6))
        bl.append(line((cx + sg * 15, EY + 1), (cx + sg * 21, EY - 3), sw=4.5))
    save_layer("eyes_closed.svg", bl)
    # happy ^ ^
    hp = [curve([(cx - 15, EY + 7), (cx, EY - 9), (cx + 15, EY + 7)], sw=7) for cx in (EL, ER)]
    save_layer("eyes_happy.svg", hp)
    # sad: looking down, glossy, worried brows
    sd = []
    for cx, sg in ((EL, -1), (ER, 1)):
        sd += [P(ellipse(cx, EY + 3, 13, 16), fill=EYE),
               P(circle(cx - 4, EY - 3, 6), fill=WHITE),
               P(circle(cx + 5, EY + 9, 3), fill=WHITE),
               curve([(cx - 9, EY + 15), (cx, EY + 19), (cx + 9, EY + 15)], stroke="#9FD3F7", sw=3.5)]
        sd.append(curve([(cx + sg * 18, EY - 24), (cx + sg * 6, EY - 27), (cx - sg * 8, EY - 35)], sw=5))
    save_layer("eyes_sad.svg", sd)
    # crying: squeezed > < with tears
    cr = []
    cr.append(P("M%sL%sL%s" % (pt((EL - 13, EY - 11)), pt((EL + 11, EY)), pt((EL - 13, EY + 11))), stroke=INK, sw=6.5))
    cr.append(P("M%sL%sL%s" % (pt((ER + 13, EY - 11)), pt((ER - 11, EY)), pt((ER + 13, EY + 11))), stroke=INK, sw=6.5))
    cr += tears()
    save_layer("eyes_crying.svg", cr)
    save_layer("tears.svg", tears())
    # mouths (nose included)
    w = lambda: curve([(MX - 14, MY + 6), (MX - 7, MY + 13), (MX, MY + 6)], sw=5) + curve([(MX, MY + 6), (MX + 7, MY + 13), (MX + 14, MY + 6)], sw=5)
    stem = line((MX, MY + 2), (MX, MY + 7), sw=4.5)
    save_layer("mouth_happy.svg", [stem, w(), nose()])
    # super happy: open smile with tongue
    mo = spline([(MX - 16, MY + 8), (MX, MY + 7), (MX + 16, MY + 8), (MX + 11, MY + 24), (MX, MY + 29), (MX - 11, MY + 24)], t=0.8)
    tongue = spline([(MX - 8, MY + 24), (MX - 2, MY + 18), (MX + 6, MY + 18), (MX + 9, MY + 23), (MX, MY + 29)], t=1)
    save_layer("mouth_superhappy.svg", [P(mo, fill="#7A4560", stroke=INK, sw=4.5), P(tongue, fill="#FF8FAE"),
                                         P(mo, stroke=INK, sw=4.5), stem, nose()])
    save_layer("mouth_neutral.svg", [stem, curve([(MX - 9, MY + 13), (MX, MY + 7), (MX + 9, MY + 13)], sw=5), nose()])
    save_layer("mouth_sad.svg", [stem, curve([(MX - 13, MY + 19), (MX, MY + 9), (MX + 13, MY + 19)], sw=5), nose()])
    # munch 1: mouth open on a carrot bite, cheeks puffed
    puffs = [curve([(92, 252), (86, 262), (90, 272)], sw=4.5), curve([(308, 252), (314, 262), (310, 272)], sw=4.5)]
    bite = spline([(MX - 10, MY + 10), (MX + 10, MY + 10), (MX + 8, MY + 22), (MX, MY + 25), (MX - 8, MY + 22)], t=0.9)
    carrot = rotate(rrect(MX + 2, MY + 12, 30, 12, 6), 15, (MX + 4, MY + 18))
    save_layer("mouth_munch1.svg", [P(bite, fill="#7A4560", stroke=INK, sw=4.5),
                                    P(carrot, fill=CARROT, stroke=INK, sw=4),
                                    line((MX + 14, MY + 17), (MX + 16, MY + 23), stroke=CARROT_D, sw=2.5),
                                    line((MX + 22, MY + 20), (MX + 24, MY + 26), stroke=CARROT_D, sw=2.5),
                                    stem, nose()] + puffs)
    # munch 2: closed chewing, wobbly mouth, crumbs, nose wiggle
    chew = curve([(MX - 15, MY + 13), (MX - 8, MY + 8), (MX, MY + 13), (MX + 8, MY + 8), (MX + 15, MY + 13)], sw=5)
    crumbs = [P(circle(MX + 24, MY + 24, 3.5), fill=CARROT, stroke=INK, sw=2),
              P(circle(MX - 22, MY + 28, 2.8), fill=CARROT, stroke=INK, sw=2)]
    puffs2 = [curve([(94, 248), (86, 260), (91, 274)], sw=4.5), curve([(306, 248), (314, 260), (309, 274)], sw=4.5)]
    save_layer("mouth_munch2.svg", [line((MX, MY), (MX, MY + 9), sw=4.5), chew, nose(MX, MY - 3, 1.05)] + crumbs + puffs2)
    # cheeks
    ch = []
    for cx in (118, 282):
        ch.append(P(ellipse(cx, 256, 23, 13), fill=BLUSH, op=0.55))
        ch.append(P(ellipse(cx - 6, 252, 6, 3.5), fill=WHITE, op=0.7))
    save_layer("cheeks.svg", ch)


def tears():
    out = []
    for cx, sg in ((EL, -1), (ER, 1)):
        x = cx + sg * 2
        stream = spline([(x - 6, EY + 12), (x + 6, EY + 12), (x + 7, EY + 44), (x, EY + 56), (x - 7, EY + 44)], t=0.8)
        out.append(P(stream, fill="#A9DBFA", op=0.85))
        drop = spline([(x + sg * 14, EY + 52), (x + sg * 22, EY + 70), (x + sg * 14, EY + 78), (x + sg * 6, EY + 70)], t=0.9)
        out.append(P(drop, fill="#A9DBFA", stroke="#6FB6E8", sw=3))
        out.append(P(circle(x + sg * 12, EY + 66, 2.5), fill=WHITE))
    return out


def hands():
    items = {}
    for name, cx, rot in (("hand_left.svg", 163, 18), ("hand_right.svg", 237, -18)):
        paw = ellipse(cx, 336, 19, 15, rot)
        sg = -1 if cx < 200 else 1
        it = [P(paw, fill="#000000", fop=0.04),
              P(paw, stroke=INK, sw=6),
              curve([(cx - sg * 3, 347), (cx - sg * 2, 342)], sw=3.5),
              curve([(cx + sg * 6, 346), (cx + sg * 6, 341)], sw=3.5)]
        save_layer(name, it)
    ARM = [(268, 352), (280, 322), (298, 296), (313, 272), (330, 252), (350, 250), (362, 268), (356, 292), (336, 308), (318, 330), (306, 360)]
    piv = (288, 350)
    for name, ang in (("hand_wave.svg", 0), ("hand_wave_b.svg", 12)):
        segs = rotate(spline(ARM), ang, piv)
        items = [P(segs, fill=WHITE), P(d(segs[:-1], closed=False), stroke=INK, sw=SW)]
        for dx, dy, r in ((-11, -3, 4), (-1, -10, 4.2), (10, -6, 4), (0, 6, 7)):
            q = rotp((345 + dx, 272 + dy), ang, piv)
            items.append(P(circle(q[0], q[1], r), fill=PINK_L))
        # motion marks above the paw
        c = rotp((346, 270), ang, piv)
        for r in (42, 54):
            pts = [(c[0] + r * math.cos(math.radians(a)), c[1] + r * math.sin(math.radians(a))) for a in ((-95, -65, -35) if ang == 0 else (-125, -95, -65))]
            items.append(curve(pts, sw=4.5, op=0.5))
        save_layer(name, items)


def sparkles_layer():
    it = []
    spots = [(60, 80, 22, GOLD), (345, 60, 16, PINK), (36, 250, 14, GOLD_L), (368, 190, 24, GOLD), (330, 360, 14, PINK),
             (70, 380, 18, GOLD), (200, 30, 12, GOLD_L), (365, 300, 9, WHITE)]
    for x, y, r, c in spots:
        it.append(sparkle(x, y, r, fill=c, stroke=INK, sw=3))
    for x, y, r in ((100, 40, 5), (300, 28, 4), (28, 160, 4), (380, 120, 5), (30, 320, 5), (372, 410, 4)):
        it.append(P(circle(x, y, r), fill=GOLD_L, stroke=INK, sw=2))
    save_layer("sparkles.svg", it)


# ------------------------------------------------------------------ study pose
# 3/4 view turned towards the viewer's left, head lowered to the book on the lap.
S_HEAD = [(176, 142), (246, 146), (298, 182), (316, 238), (302, 290), (256, 322), (186, 330), (118, 318), (76, 286), (64, 234), (84, 180), (124, 150)]
S_BODY = [(206, 296), (272, 300), (320, 340), (334, 388), (310, 424), (210, 434), (112, 426), (84, 392), (94, 344), (140, 304)]
S_EAR_BACK = [(214, 176), (236, 118), (262, 72), (294, 46), (318, 46), (318, 72), (294, 120), (260, 186)]
S_EAR_FRONT = [(150, 176), (146, 118), (156, 64), (176, 30), (200, 24), (212, 46), (206, 102), (196, 178)]
S_EAR_FRONT_IN = [(162, 160), (160, 112), (168, 70), (182, 46), (196, 44), (198, 80), (190, 150)]
S_EAR_BACK_IN = [(226, 160), (246, 112), (270, 80), (294, 60), (306, 62), (298, 92), (272, 138), (246, 172)]


def study():
    head = move(rotate(spline(S_HEAD), -9, (190, 240)), 0, 6)
    body = spline(S_BODY)
    eb = rotate(spline(S_EAR_BACK), -4, (240, 180))
    ef = rotate(spline(S_EAR_FRONT), -2, (175, 180))
    efi = rotate(spline(S_EAR_FRONT_IN), -2, (175, 180))
    ebi = rotate(spline(S_EAR_BACK_IN), -4, (240, 180))
    tail = spline([(318, 372), (336, 356), (358, 364), (362, 388), (344, 404), (322, 398)], t=1)
    fb = ellipse(288, 414, 50, 20, 4)     # far/back foot (haunch side)
    ff = ellipse(132, 416, 48, 19, -4)    # near front foot
    p = dict(head=head, body=body, eb=eb, ef=ef, tail=tail, fb=fb, ff=ff, efi=efi, ebi=ebi)
    p["hc"] = (178, 220, 165)
    p["bc"] = (216, 350, 150)
    order = [("eb", "ear"), ("ef", "ear"), ("tail", "plain"), ("body", "body"), ("fb", "foot"), ("ff", "foot"), ("head", "head")]
    shade = {
        "eb": [P(ebi, fill="#F1EDF0")],
        "ef": [P(efi, fill="#F1EDF0")],
        "body": [P(ellipse(200, 334, 110, 20, -4), fill="#E4DFE5", op=0.5)],
        "tail": [P(ellipse(344, 386, 12, 10), fill="#F0ECF0")],
        "ff": [P(ellipse(134, 426, 36, 7), fill="#EFEBEF")],
        "fb": [P(ellipse(290, 424, 38, 7), fill="#EFEBEF")],
        "head": [P(ellipse(140, 190, 46, 22, -18), fill=WHITE, op=0.8)],
    }
    fill_layer(p, order, shade, "study_fill.svg")
    tail_fluff = [curve([(344, 360), (350, 366), (356, 364)], sw=4)]
    toes = []
    for cx in (120, 142):
        toes.append(curve([(cx - 24, 404), (cx - 23, 410), (cx - 24, 415)], sw=4.5) if False else "")
    toes = [curve([(104, 404), (105, 410), (104, 415)], sw=4.5), curve([(124, 402), (125, 408), (124, 414)], sw=4.5)]
    outline_layer(p, order, toes, "study_outline.svg")
    s = SVG(W, H)
    for k in ("ebi", "efi"):
        s.add(P(p[k], fill="#F9C9D6"))
        s.add(P(scale(p[k], 0.6, 0.72, c=center(p[k])), fill="#FBDCE4"))
    s.save("bunny/study_ears_inner.svg")
    # book on the lap: open, tilted towards the bunny
    bk = []
    for sg in (-1, 1):
        bk.append(P(curvy_page(sg, 8, 6), fill=TEAL, stroke=INK, sw=6))
    bk.append(P(poly([(192, 356), (204, 356), (204, 396), (192, 396)]), fill=TEAL_D, stroke=INK, sw=5))
    for sg in (-1, 1):
        bk.append(P(curvy_page(sg, 4, 2), fill="#F3EEE6", stroke=INK, sw=4))
        bk.append(P(curvy_page(sg), fill="#FFFDF7", stroke=INK, sw=5))
        for i in range(4):
            y = 346 + i * 7
            x0, x1 = 198 + sg * 16, 198 + sg * 84
            bk.append(curve([(x0, y + 2), ((x0 + x1) / 2, y - 4 - i * 0.3), (x1, y - 8 + i * 1.2)], stroke="#CFC7D2", sw=3))
    bk.append(P(poly([(256, 334), (268, 333), (269, 358), (263, 352), (257, 359)]), fill=PINK, stroke=INK, sw=3.5))
    save_layer("study_book.svg", bk)
    # paws holding the book edges (white, tint with the body colour)
    pw = []
    for cx, cy, rot in ((106, 366, -30), (290, 366, 30)):
        paw = ellipse(cx, cy, 20, 15, rot)
        pw.append(P(paw, fill=WHITE, stroke=INK, sw=6))
        pw.append(curve([(cx - 4, cy + 4), (cx - 3, cy + 10)], sw=3.5))
        pw.append(curve([(cx + 5, cy + 4), (cx + 6, cy + 10)], sw=3.5))
    save_layer("study_paws.svg", pw)
    # study face: eyes looking down at the book
    ex1, ex2, ey = 122, 204, 258
    so = []
    for cx, rx in ((ex1, 11), (ex2, 13.5)):
        so += [P(ellipse(cx, ey + 6, rx, rx * 1.22), fill=EYE),
               P(circle(cx - rx * 0.25, ey + 10, rx * 0.38), fill=WHITE),
               P(circle(cx + rx * 0.4, ey + 1, rx * 0.18), fill=WHITE)]
    save_layer("study_eyes_open.svg", so)
    sc = [curve([(cx - rx, ey + 2), (cx, ey + 10), (cx + rx, ey + 2)], sw=6) for cx, rx in ((ex1, 12), (ex2, 15))]
    save_layer("study_eyes_closed.svg", sc)
    mx, my = 158, 290
    save_layer("study_mouth_happy.svg", [line((mx, my + 2), (mx, my + 7), sw=4.5),
                                         curve([(mx - 12, my + 6), (mx - 6, my + 12), (mx, my + 6)], sw=4.5),
                                         curve([(mx, my + 6), (mx + 6, my + 12), (mx + 12, my + 6)], sw=4.5),
                                         nose(mx, my, 0.9)])
    save_layer("study_cheeks.svg", [P(ellipse(90, 290, 16, 11), fill=BLUSH, op=0.55),
                                    P(ellipse(236, 292, 22, 13), fill=BLUSH, op=0.55),
                                    P(ellipse(230, 288, 6, 3.5), fill=WHITE, op=0.7)])
    return p


def curvy_page(sg, dy=0, grow=0):
    c = 198
    def X(x):
        return c + sg * x
    S = (X(0), 350 + dy); O = (X(102 + grow), 334 + dy - grow * 0.5); OB = (X(100 + grow), 368 + dy + grow); SB = (X(0), 380 + dy + grow)
    segs = [(S, (X(30), 336 + dy), (X(70), 328 + dy), O),
            (O, lerp(O, OB, 1 / 3), lerp(O, OB, 2 / 3), OB),
            (OB, (X(70), 360 + dy + grow), (X(30), 366 + dy + grow), SB),
            (SB, lerp(SB, S, 1 / 3), lerp(SB, S, 2 / 3), S)]
    if sg < 0:
        segs = [(s[3], s[2], s[1], s[0]) for s in reversed(segs)]
    return segs


if __name__ == "__main__":
    front()
    faces()
    hands()
    sparkles_layer()
    study()
