"""Store pictures of the limited edition's animated items and room effects (256 x 256), and the
particles the room moves about for them (src/store/RoomParticles.cpp, assets/data/room_effects.json)."""
from store_lib import *
from store_pets import eye

ITEMS, item = item_registry()

# Right half of a maple leaf pointing up, unit size; the left half is its mirror.
MAPLE = [(0, -1.0), (0.12, -0.66), (0.34, -0.78), (0.3, -0.44), (0.74, -0.6), (0.62, -0.3), (0.92, -0.14), (0.52, 0.06), (0.6, 0.3),
         (0.22, 0.2), (0.06, 0.46)]


def maple(cx, cy, r, rot, fill, edge=None, sw=3):
    half = [(x * r, y * r) for x, y in MAPLE]
    pts = half + [(-x, y) for x, y in reversed(half[1:])]
    o = [S(rotate(move(poly(pts), cx, cy), rot, (cx, cy)), fill, stroke=edge, sw=sw)]
    for a, b in (((0, 0.9), (0, -0.7)), ((0, 0.1), (0.6, -0.36)), ((0, 0.1), (-0.6, -0.36))):
        o.append(line(rotp((cx + a[0] * r, cy + a[1] * r), rot, (cx, cy)), rotp((cx + b[0] * r, cy + b[1] * r), rot, (cx, cy)),
                      stroke=edge or dark(fill, 0.38), sw=max(1.5, sw * 0.7)))
    return o


def snowflake(cx, cy, r, c="#FFFFFF", edge="#7FAEE0", sw=6):
    o = []
    for k in range(6):
        a = k * 60
        tip = rotp((cx, cy - r), a, (cx, cy))
        o.append(line((cx, cy), tip, stroke=edge, sw=sw + 4))
        for t, l in ((0.55, 0.32), (0.8, 0.2)):
            m = rotp((cx, cy - r * t), a, (cx, cy))
            for side in (-1, 1):
                o.append(line(m, rotp((cx + side * r * l, cy - r * (t + l)), a, (cx, cy)), stroke=edge, sw=sw + 2))
    for k in range(6):  # a light core over the darker edge strokes
        a = k * 60
        o.append(line((cx, cy), rotp((cx, cy - r), a, (cx, cy)), stroke=c, sw=sw))
        for t, l in ((0.55, 0.32), (0.8, 0.2)):
            m = rotp((cx, cy - r * t), a, (cx, cy))
            for side in (-1, 1):
                o.append(line(m, rotp((cx + side * r * l, cy - r * (t + l)), a, (cx, cy)), stroke=c, sw=sw - 2))
    o.append(P(circle(cx, cy, sw), fill=c))
    return o


def cloud(cx, cy, k, c="#FFFFFF", edge="#B9B2BC"):
    puffs = [(-44, 10, 30), (-14, -14, 38), (26, -6, 34), (50, 14, 26), (0, 18, 30)]
    o = [P(circle(cx + dx * k, cy + dy * k, (r + 4) * k), fill=edge) for dx, dy, r in puffs]
    o += [P(circle(cx + dx * k, cy + dy * k, r * k), fill=c) for dx, dy, r in puffs]
    return o


def note(cx, cy, k, c, double=False):
    """an eighth note (or two beamed ones), head at the bottom left"""
    edge = dark(c, 0.38)
    o = []
    heads = [(cx, cy)] + ([(cx + 46 * k, cy - 12 * k)] if double else [])
    for x, y in heads:
        o.append(line((x + 13 * k, y - 4 * k), (x + 13 * k, y - 74 * k), stroke=edge, sw=9 * k))
    if double:
        o.append(S(poly([(cx + 9 * k, cy - 78 * k), (cx + 63 * k, cy - 90 * k), (cx + 63 * k, cy - 72 * k), (cx + 9 * k, cy - 60 * k)]), c, stroke=edge, sw=4 * k))
    else:
        o.append(S(spline([(cx + 9 * k, cy - 78 * k), (cx + 40 * k, cy - 52 * k), (cx + 34 * k, cy - 30 * k), (cx + 22 * k, cy - 50 * k)], t=0.8), c, stroke=edge, sw=4 * k))
    for x, y in heads:
        o.append(S(ellipse(x, y, 17 * k, 13 * k, -22), c, stroke=edge, sw=4 * k))
        o.append(P(ellipse(x - 5 * k, y - 4 * k, 5 * k, 3 * k, -22), fill=WHITE, op=0.6))
    for x, y in heads:
        o.append(line((x + 13 * k, y - 4 * k), (x + 13 * k, y - 74 * k), stroke=c, sw=4 * k))
    return o


# ---------------------------------------------------------------- items
@item
def fallleaves(s, ids):
    o = []
    for pts in ([(40, 40), (70, 70), (50, 100), (80, 130)], [(200, 110), (170, 140), (196, 170)]):  # how they drift
        o.append(dashed(pts, "#D9C2A8", 4, 8, 8))
    o += maple(150, 74, 58, 20, "#E0642E")
    o += maple(80, 168, 48, -30, "#F2B23A")
    o += maple(190, 196, 38, 50, "#B5442E")
    return o


@item
def snow(s, ids):
    o = [P(spline([(10, 236), (60, 200), (128, 212), (200, 196), (246, 236)], t=0.7), fill="#FFFFFF", stroke="#B9C8DC", sw=SW)]
    o += snowflake(128, 96, 70)
    o += snowflake(46, 168, 26, sw=4)
    o += snowflake(214, 160, 30, sw=4)
    for x, y, r in ((40, 60, 6), (214, 50, 7), (180, 230, 5), (70, 222, 6)):
        o.append(P(circle(x, y, r), fill="#FFFFFF", stroke="#9CC3F5", sw=2))
    return o


@item
def rain(s, ids):
    o = []
    for i, (x, y) in enumerate(((70, 168), (110, 196), (150, 168), (190, 194), (90, 228), (170, 228))):
        o.append(S(spline([(x, y - 18), (x + 10, y + 2), (x, y + 12), (x - 10, y + 2)], t=0.8), "#7FB6E8", stroke="#4F86C4", sw=3))
    o += cloud(128, 84, 1.4, "#E6EAF2", "#8C96A6")
    o.append(P(ellipse(98, 70, 22, 9, -20), fill=WHITE, op=0.6))
    return o


@item
def bubbles(s, ids):
    o = [line((196, 150), (232, 236), stroke="#F6A5C0", sw=8)]  # a bubble wand
    o.append(P(circle(190, 136, 22), stroke="#F6A5C0", sw=7))
    for x, y, r in ((100, 100, 70), (190, 60, 36), (174, 190, 30), (44, 210, 22)):
        sheen = s.rad(ids("b"), x - r * 0.3, y - r * 0.3, r * 1.3, [(0, "#FFFFFF", 0.1), (0.6, "#CFEFFF", 0.25), (0.9, "#C9B8F0", 0.6), (1, "#F6A5C0", 0.7)])
        o.append(P(circle(x, y, r), fill=sheen, stroke="#8FC8E8", sw=4))
        o.append(P(ellipse(x - r * 0.4, y - r * 0.42, r * 0.22, r * 0.12, -35), fill=WHITE, op=0.9))
        o.append(P(circle(x + r * 0.45, y + r * 0.4, r * 0.08), fill=WHITE, op=0.8))
    return o


@item
def musicnotes(s, ids):
    o = note(54, 196, 1.1, "#F27BA5", double=True) + note(150, 150, 1.2, "#7BC8A4") + note(176, 226, 0.8, "#9B6FD8")
    o += twinkles(((200, 50, 14), (40, 66, 10), (118, 30, 9)))
    return o


@item
def sparkler(s, ids):
    o = [glow(s, ids, 170, 80, 90, "#FFE9A8", 0.7)]
    o.append(line((60, 240), (166, 86), stroke="#8C96A6", sw=6))
    o.append(S(rotate(rrect(52, 190, 18, 56, 6), 34, (61, 218)), "#C99A6A", stroke="#8A5A3A", sw=4))
    for i in range(14):  # sparks flying out from the burning tip
        a = math.radians(i * 360 / 14 + 8)
        r0, r1 = 16, 52 + (i % 3) * 14
        o.append(line((170 + r0 * math.cos(a), 80 + r0 * math.sin(a)), (170 + r1 * math.cos(a), 80 + r1 * math.sin(a)),
                      stroke="#FFB84D" if i % 2 else "#FFD36E", sw=4))
    o.append(S(circle(170, 80, 12), "#FFF6D6", stroke="#F2B24B", sw=3))
    o += twinkles(((226, 40, 12), (110, 40, 9), (226, 140, 10), (130, 130, 7)))
    return o


@item
def alarmclock(s, ids):
    c = "#E8404C"
    edge = dark(c, 0.42)
    o = [shadow(128, 236, 80, 8)]
    for sx in (-1, 1):
        o.append(line((128 + sx * 52, 196), (128 + sx * 70, 230), stroke=edge, sw=10))
        o.append(S(rotate(ellipse(128 + sx * 62, 46, 30, 20), sx * 35, (128 + sx * 62, 46)), "#FFD36E", stroke="#B8860B"))  # bells
    o.append(line((128, 26), (128, 44), stroke="#B8860B", sw=6))
    o.append(S(rrect(96, 18, 64, 12, 6), "#FFD36E", stroke="#B8860B", sw=4))
    o.append(S(circle(128, 132, 86), c, stroke=edge))
    o.append(S(circle(128, 132, 68), "#FFFDF8", stroke=edge, sw=4))
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 56 if k % 3 else 50
        o.append(line((128 + r0 * math.cos(a), 132 + r0 * math.sin(a)), (128 + 62 * math.cos(a), 132 + 62 * math.sin(a)), stroke=INK, sw=4 if k % 3 else 6))
    o.append(line((128, 132), (128, 86), stroke=INK, sw=7))
    o.append(line((128, 132), (162, 150), stroke=INK, sw=6))
    o.append(S(circle(128, 132, 7), "#FFD36E", stroke=INK, sw=3))
    o.append(shine(84, 90, 14, 8, -40, 0.5))
    return o


@item
def fire(s, ids):
    o = [glow(s, ids, 128, 150, 124, "#FFB84D", 0.55)]
    for a, b in (((30, 226), (220, 190)), ((36, 190), (226, 226))):  # crossed logs
        o.append(line(a, b, stroke="#5A3A22", sw=34))
        o.append(line(a, b, stroke="#A8653A", sw=26))
    for x, y in ((30, 226), (226, 226), (36, 190), (220, 190)):
        o.append(S(circle(x, y, 13), "#F2C98A", stroke="#5A3A22", sw=4))
    for pts, c in (([(128, 20), (184, 110), (184, 170), (128, 206), (72, 170), (72, 120), (100, 120), (104, 70)], "#E8543C"),
                   ([(128, 70), (162, 130), (158, 176), (128, 200), (98, 176), (96, 140), (114, 146)], "#FF9F3A"),
                   ([(128, 120), (146, 160), (128, 196), (110, 160)], "#FFE066")):
        o.append(S(spline(pts, t=0.7), c, stroke=dark(c, 0.3), sw=4))
    for x, y, r in ((60, 60, 5), (196, 40, 4), (180, 84, 3)):
        o.append(P(circle(x, y, r), fill="#FFB84D"))
    return o


@item
def comet(s, ids):
    head = (176, 84)
    tail_g = s.lin(ids("t"), 40, 220, head[0], head[1], [(0, "#C9B8F0", 0), (0.5, "#9CC3F5", 0.7), (1, "#FFF6D6", 1)])
    o = [P(spline([(head[0] - 30, head[1] - 20), (60, 170), (20, 236), (90, 200), (head[0] + 20, head[1] + 30)], t=0.5), fill=tail_g)]
    o.append(glow(s, ids, head[0], head[1], 70, "#FFF6D6", 0.8))
    o.append(S(circle(head[0], head[1], 30), "#FFE9A8", stroke="#F2B24B"))
    o.append(P(circle(head[0] - 8, head[1] - 8, 10), fill=WHITE))
    o += twinkles(((70, 60, 12), (226, 180, 10), (40, 130, 8), (130, 210, 7), (220, 30, 9)))
    return o


@item
def puppy(s, ids):
    c = "#FFFFFF"
    edge = "#A9A2B4"
    brown = "#C9885A"
    o = [shadow(128, 234, 90, 10)]
    o += band([(170, 212), (204, 196), (214, 168)], brown, 14, dark(brown, 0.4))
    o.append(S(spline([(78, 232), (72, 160), (128, 136), (184, 160), (178, 232)], t=0.6), c, stroke=edge))
    o.append(P(ellipse(160, 190, 18, 22), fill=brown))
    for x in (102, 154):
        o.append(S(ellipse(x, 228, 20, 11), c, stroke=edge, sw=4))
    o.append(S(rrect(96, 140, 64, 12, 5), "#4F86E8", sw=3))  # collar and tag
    o.append(S(heart(128, 160, 9), "#FFD36E", stroke="#B8860B", sw=2))
    for sx in (-1, 1):  # floppy brown ears
        o.append(S(spline([(128 + sx * 30, 54), (128 + sx * 64, 62), (128 + sx * 70, 120), (128 + sx * 50, 128), (128 + sx * 36, 86)], t=0.8), brown, stroke=dark(brown, 0.4)))
    o.append(S(ellipse(128, 92, 48, 46), c, stroke=edge))
    o.append(P(ellipse(150, 80, 18, 16), fill=brown))  # a patch over one eye
    o.append(S(ellipse(128, 114, 22, 15), "#FFF4EA", stroke=edge, sw=3))
    o.append(P(ellipse(128, 106, 8, 6), fill=EYE))
    o.append(S(spline([(122, 120), (134, 120), (132, 134), (124, 134)], t=0.8), "#F27B8F", sw=2.5))
    o += eye(108, 86, 6) + eye(150, 84, 6)
    o.append(S(circle(212, 222, 18), "#E8404C"))  # a ball to play with
    o.append(curve([(196, 216), (212, 208), (228, 216)], stroke="#FFFFFF", sw=3))
    return o


# ---------------------------------------------------------------- particles
def particle(name, size, items):
    """items: the shapes, or a function of the picture and its gradient ids that draws them"""
    s = SVG(size, size)
    for it in items(s, Ids()) if callable(items) else items:
        s.add(it)
    s.save("store/effects/particles/%s.svg" % name)


def particles():
    # White, so that the room gives each leaf its own autumn colour.
    particle("leaf", 48, maple(24, 24, 20, -20, WHITE, edge="#D9C2B4", sw=2))
    # Glows fade out inside the picture, so a particle never shows as a disc.
    particle("firefly", 52, lambda s, ids: [glow(s, ids, 26, 26, 26, "#D9EE3A", 0.8), glow(s, ids, 26, 26, 11, "#FFE94A", 1.0),
                                                P(circle(26, 26, 3.5), fill="#FFFBD0")])
    # White, for the lights the room tints (string lights, fire, the lava lamp).
    particle("glow", 64, lambda s, ids: [glow(s, ids, 32, 32, 32, WHITE, 0.8)])
    particle("bubble", 48, [P(circle(24, 24, 21), fill="#CFEFFF", op=0.25, stroke="#9FD8F5", sw=3),
                            P(ellipse(16.5, 15.5, 5, 3, -30), fill=WHITE, op=0.8)])
    particle("snowflake", 24, lambda s, ids: [glow(s, ids, 12, 12, 12, WHITE, 1.0), P(circle(12, 12, 6), fill=WHITE, stroke="#DDE8F5", sw=1)])
    particle("raindrop", 48, [line((30, 3), (18, 45), stroke="#8FB8E8", sw=4, op=0.7)])
    particle("note", 48, [group(note(14, 42, 0.42, "#F27BA5"))])
    particle("notes", 48, [group(note(10, 40, 0.36, "#7BC8A4", double=True))])


def build():
    save_items(ITEMS)
    particles()


if __name__ == "__main__":
    build()
