"""UI icons, 128x128 unless noted."""
from lib import *

S = 6  # outline width


def save(name, items, w=128, h=128, setup=None):
    draw("ui/" + name.removesuffix(".svg"), items, w, h, setup)


def shine(x, y, rx, ry, rot=-30, op=0.55):
    return P(ellipse(x, y, rx, ry, rot), fill=WHITE, op=op)


def round_button(c, cd):
    return [P(circle(64, 64, 55), fill=cd, stroke=INK, sw=S),
            P(ellipse(64, 60, 51, 48), fill=c),
            shine(40, 36, 12, 7, -35, 0.5)]


def hamburger():
    o = []
    for i, y in enumerate((30, 58, 86)):
        o.append(P(rrect(20, y, 88, 16, 8), fill=TEAL if i != 1 else PINK, stroke=INK, sw=S))
        o.append(P(rrect(28, y + 3, 30, 4, 2), fill=WHITE, op=0.6))
    return o


def study():
    o = []
    # book
    o.append(P(poly([(12, 56), (64, 68), (116, 56), (116, 104), (64, 116), (12, 104)]), fill=TEAL, stroke=INK, sw=S))
    o.append(P(spline([(18, 48), (42, 46), (64, 58), (64, 104), (42, 94), (18, 96)], t=0.5), fill="#FFFDF7", stroke=INK, sw=S))
    o.append(P(spline([(110, 48), (86, 46), (64, 58), (64, 104), (86, 94), (110, 96)], t=0.5), fill="#FFFDF7", stroke=INK, sw=S))
    for y in (64, 76):
        o.append(curve([(28, y), (42, y), (54, y + 4)], stroke=GREY_D, sw=4))
    # pencil
    o.append(group([P(rrect(0, -9, 58, 18, 3), fill=GOLD, stroke=INK, sw=S),
                    P(rrect(-10, -9, 14, 18, 5), fill=PINK, stroke=INK, sw=S),
                    P(poly([(58, -9), (76, 0), (58, 9)]), fill="#FBE3C8", stroke=INK, sw=S),
                    P(poly([(69, -3.5), (76, 0), (69, 3.5)]), fill=INK, stroke=INK, sw=2)],
                   transform="translate(72 86) rotate(-60)"))
    return o


def shop():
    o = []
    o.append(P(rrect(22, 54, 84, 60, 8), fill="#FFFDF7", stroke=INK, sw=S))
    o.append(P(rrect(50, 76, 28, 38, 5), fill=TEAL, stroke=INK, sw=S))
    o.append(P(circle(71, 96, 2.5), fill=INK))
    # awning: scallops
    n = 4
    x0, x1, y0, y1 = 12, 116, 26, 54
    w = (x1 - x0) / n
    o.append(P(rrect(18, 16, 92, 14, 6), fill=PINK_D, stroke=INK, sw=S))
    for i in range(n):
        a = x0 + i * w
        c = PINK if i % 2 == 0 else WHITE
        seg = spline([(a, y0), (a + w, y0), (a + w, y1 - 4), (a + w / 2, y1 + 6), (a, y1 - 4)], t=0.45)
        seg = [((a, y0), (a + w / 3, y0), (a + 2 * w / 3, y0), (a + w, y0)),
               ((a + w, y0), (a + w, y0 + 8), (a + w, y1 - 12), (a + w, y1 - 4)),
               ((a + w, y1 - 4), (a + w, y1 + 8), (a, y1 + 8), (a, y1 - 4)),
               ((a, y1 - 4), (a, y1 - 12), (a, y0 + 8), (a, y0))]
        o.append(P(seg, fill=c, stroke=INK, sw=S))
    return o


def stats():
    o = [line((16, 110), (112, 110), sw=S)]
    for x, h, c in ((22, 40, PINK), (50, 66, TEAL), (78, 86, GOLD)):
        o.append(P(rrect(x, 104 - h, 24, h + 6, 7), fill=c, stroke=INK, sw=S))
        o.append(P(rrect(x + 5, 104 - h + 6, 5, h - 14, 2.5), fill=WHITE, op=0.55))
    return o


def reward():
    o = []
    o.append(P(rrect(20, 58, 88, 56, 8), fill=PINK, stroke=INK, sw=S))
    o.append(P(rrect(14, 42, 100, 22, 7), fill=PINK_L, stroke=INK, sw=S))
    o.append(P(rrect(56, 42, 16, 72, 2), fill=GOLD, stroke=INK, sw=S))
    for sg in (-1, 1):
        loop = spline([(64, 40), (64 + sg * 14, 16), (64 + sg * 32, 18), (64 + sg * 30, 36)], t=1.0)
        o.append(P(loop, fill=GOLD, stroke=INK, sw=S))
    o.append(P(circle(64, 40, 8), fill=GOLD_D, stroke=INK, sw=S))
    o.append(P(rrect(26, 66, 6, 30, 3), fill=WHITE, op=0.5))
    return o


def gear_shape(cx, cy, r_out, r_in, n=8):
    pts = []
    for i in range(n * 4):
        a = math.radians(i * 360 / (n * 4) + 360 / (n * 8))
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return spline(pts, t=0.35)


def settings():
    return [P(gear_shape(64, 64, 54, 42), fill=TEAL, stroke=INK, sw=S),
            P(circle(64, 64, 30), fill=TEAL_L),
            P(circle(64, 64, 15), fill=WHITE, stroke=INK, sw=S),
            shine(44, 38, 9, 5)]


def account():
    o = [P(circle(64, 64, 54), fill=LAV_L, stroke=INK, sw=S)]
    body = [((26, 104), (28, 82), (46, 74), (64, 74)), ((64, 74), (82, 74), (100, 82), (102, 104)),
            ((102, 104), (90, 114), (78, 118), (64, 118)), ((64, 118), (50, 118), (38, 114), (26, 104))]
    o.append(P(body, fill=LAV, stroke=INK, sw=S))
    o.append(P(circle(64, 50, 20), fill=WHITE, stroke=INK, sw=S))
    # cloud badge
    cl = union([(ellipse(100, 104, 20, 11), WHITE), (circle(92, 98, 10), WHITE), (circle(106, 95, 12), WHITE)], S / 2)
    o.append(cl)
    o.append(P(ellipse(100, 104, 12, 3), fill=BLUE_L))
    return o


def announcement():
    o = []
    for r in (20, 34):
        p0 = (84 + r * math.cos(math.radians(-48)), 54 + r * math.sin(math.radians(-48)))
        p1 = (84 + r * math.cos(math.radians(48)), 54 + r * math.sin(math.radians(48)))
        o.append(P("M%sA%s %s 0 0 1 %s" % (pt(p0), f(r), f(r), pt(p1)), stroke=INK, sw=S))
    o.append(P(rrect(26, 62, 20, 40, 8), fill=PINK_D, stroke=INK, sw=S))
    o.append(P(spline([(14, 46), (66, 18), (80, 54), (66, 90), (14, 68)], t=0.25), fill=PINK, stroke=INK, sw=S))
    o.append(P(ellipse(72, 54, 10, 34), fill=GOLD, stroke=INK, sw=S))
    o.append(P(rrect(6, 44, 18, 26, 6), fill=GOLD, stroke=INK, sw=S))
    o.append(P(rrect(30, 42, 26, 5, 2.5), fill=WHITE, op=0.6))
    return o


def checkin():
    o = [P(rrect(14, 22, 100, 92, 14), fill=WHITE, stroke=INK, sw=S)]
    o.append(P([((14, 52), (14, 40), (14, 36), (14, 36))] and rrect(14, 22, 100, 30, 14), fill=PINK, stroke=INK, sw=S))
    o.append(P(rrect(14, 40, 100, 12, 0), fill=PINK))
    o.append(line((14, 52), (114, 52), sw=S))
    for x in (40, 88):
        o.append(P(rrect(x - 5, 10, 10, 24, 5), fill=GREY, stroke=INK, sw=S))
    o.append(P("M%sL%sL%s" % (pt((40, 82)), pt((58, 98)), pt((90, 66))), stroke=INK, sw=S * 2.6))
    o.append(P("M%sL%sL%s" % (pt((40, 82)), pt((58, 98)), pt((90, 66))), stroke=TEAL, sw=S * 1.3))
    return o


def todo():
    o = [P(rrect(20, 18, 88, 100, 12), fill=WHITE, stroke=INK, sw=S),
         P(rrect(44, 10, 40, 18, 7), fill=TEAL, stroke=INK, sw=S)]
    for i, y in enumerate((48, 72, 96)):
        done = i < 2
        o.append(P(rrect(32, y - 8, 16, 16, 4), fill=TEAL_L if done else WHITE, stroke=INK, sw=4.5))
        if done:
            o.append(P("M%sL%sL%s" % (pt((35, y)), pt((40, y + 5)), pt((50, y - 8))), stroke=TEAL_D, sw=5))
        o.append(line((58, y), (94 if i != 1 else 84, y), stroke=GREY_D if done else PINK, sw=6))
    return o


def flashcard():
    o = [P(rotate(rrect(18, 30, 70, 88, 10), -14, (53, 74)), fill=BLUE, stroke=INK, sw=S),
         P(rotate(rrect(42, 14, 70, 88, 10), 10, (77, 58)), fill=GOLD_L, stroke=INK, sw=S)]
    g = []
    g.append(P(star5(77, 50, 16, 0.5, round_=0.6), fill=PINK, stroke=INK, sw=4.5))
    g.append(line((60, 78), (94, 78), stroke=GOLD_D, sw=6))
    g.append(line((64, 90), (90, 90), stroke=GOLD_D, sw=6))
    o.append(group(g, transform="rotate(10 77 58)"))
    return o


def music():
    o = []
    o.append(P(poly([(50, 36), (104, 22), (104, 40), (50, 54)]), fill=TEAL, stroke=INK, sw=S))
    o.append(line((50, 40), (50, 94), sw=S + 2))
    o.append(line((104, 26), (104, 80), sw=S + 2))
    for x, y in ((38, 96), (92, 82)):
        o.append(P(ellipse(x, y, 18, 14, -20), fill=TEAL, stroke=INK, sw=S))
        o.append(shine(x - 6, y - 4, 5, 3, -20, 0.6))
    return o


def share():
    o = [P(spline([(22, 62), (22, 108), (106, 108), (106, 62)], closed=False, t=0) and
           [((22, 64), (22, 80), (22, 100), (30, 106)), ((30, 106), (40, 110), (88, 110), (98, 106)), ((98, 106), (106, 100), (106, 80), (106, 64))],
           stroke=INK, sw=S * 3.2),
         P([((22, 64), (22, 80), (22, 100), (30, 106)), ((30, 106), (40, 110), (88, 110), (98, 106)), ((98, 106), (106, 100), (106, 80), (106, 64))],
           stroke=BLUE, sw=S * 1.6)]
    arrow = poly([(64, 12), (94, 42), (74, 42), (74, 84), (54, 84), (54, 42), (34, 42)])
    arrow = spline([(64, 12), (94, 42), (74, 42), (74, 84), (54, 84), (54, 42), (34, 42)], t=0.12)
    o.append(P(arrow, fill=TEAL, stroke=INK, sw=S))
    o.append(P(rrect(58, 48, 5, 28, 2.5), fill=WHITE, op=0.55))
    return o


def coin(cx=64, cy=64, r=54, sw=S):
    o = [P(circle(cx, cy + r * 0.08, r), fill=GOLD_D, stroke=INK, sw=sw),
         P(circle(cx, cy - r * 0.04, r * 0.9), fill=GOLD),
         P(circle(cx, cy - r * 0.04, r * 0.66), stroke=GOLD_D, sw=sw * 0.8)]
    o.append(P(star5(cx, cy - r * 0.04, r * 0.38, 0.5, round_=0.6), fill=GOLD_L, stroke=GOLD_D, sw=sw * 0.7))
    o.append(shine(cx - r * 0.45, cy - r * 0.45, r * 0.18, r * 0.1, -40, 0.7))
    return o


def carrot():
    o = []
    for ang, c in ((-30, LEAF_D), (0, LEAF), (30, LEAF_D)):
        leaf = spline([(64, 36), (56, 20), (64, 4), (72, 20)], t=1)
        o.append(P(rotate(leaf, ang + 10, (64, 38)), fill=c, stroke=INK, sw=S))
    body = spline([(38, 44), (64, 32), (90, 44), (84, 72), (70, 110), (62, 118), (56, 110), (44, 72)], t=0.8)
    body = rotate(body, 20, (64, 70))
    o.append(P(body, fill=CARROT, stroke=INK, sw=S))
    for y, w in ((56, 14), (76, 10), (94, 7)):
        p0 = rotp((54, y), 20, (64, 70)); p1 = rotp((54 + w, y + 3), 20, (64, 70))
        o.append(line(p0, p1, stroke=CARROT_D, sw=4.5))
    o.append(shine(*rotp((52, 50), 20, (64, 70)), 5, 10, 20, 0.5))
    return o


def heart_icon():
    return [P(heart(64, 66, 52), fill=PINK, stroke=INK, sw=S),
            P(heart(64, 66, 40), fill=PINK, stroke=None),
            shine(38, 44, 11, 7, -40, 0.65), P(circle(30, 58, 3.5), fill=WHITE, op=0.65)]


def close():
    o = round_button(PINK, PINK_D)
    for a, b in (((46, 44), (82, 80)), ((82, 44), (46, 80))):
        o.append(line(a, b, stroke=WHITE, sw=13))
    return o


def back():
    o = round_button(TEAL, TEAL_D)
    o.append(P("M%sL%sL%s" % (pt((66, 38)), pt((42, 62)), pt((66, 86))), stroke=WHITE, sw=13))
    o.append(line((44, 62), (88, 62), stroke=WHITE, sw=13))
    return o


def play():
    o = round_button(TEAL, TEAL_D)
    o.append(P(spline([(50, 36), (92, 62), (50, 88)], t=0.15), fill=WHITE, stroke=WHITE, sw=8))
    return o


def pause():
    o = round_button(GOLD, GOLD_D)
    for x in (46, 70):
        o.append(P(rrect(x, 38, 13, 48, 6), fill=WHITE))
    return o


def stop():
    o = round_button(PINK, PINK_D)
    o.append(P(rrect(42, 38, 44, 44, 9), fill=WHITE))
    return o


def check():
    o = round_button(TEAL, TEAL_D)
    o.append(P("M%sL%sL%s" % (pt((38, 62)), pt((56, 80)), pt((90, 44))), stroke=WHITE, sw=13))
    return o


def radio(on):
    o = [P(circle(64, 64, 44), fill=WHITE, stroke=INK, sw=S)]
    if on:
        o += [P(circle(64, 64, 26), fill=TEAL), shine(56, 55, 7, 4, -35, 0.6)]
    else:
        o += [P("M%sA34 34 0 0 0 %s" % (pt((34, 74)), pt((94, 74))), stroke=GREY, sw=6)]
    return o


def swatch_ring():
    # Drawn around a colour swatch: open in the middle so the chosen colour shows whole.
    return [P(circle(64, 64, 60), stroke=INK, sw=5), P(circle(64, 64, 55.5), stroke=WHITE, sw=4)]


def checkbox(on):
    if on:
        return [P(rrect(18, 18, 92, 92, 20), fill=TEAL, stroke=INK, sw=S),
                P("M%sL%sL%s" % (pt((40, 64)), pt((56, 80)), pt((88, 46))), stroke=WHITE, sw=13),
                shine(36, 32, 9, 5, -35, 0.5)]
    return [P(rrect(18, 18, 92, 92, 20), fill=WHITE, stroke=INK, sw=S), P(rrect(26, 84, 76, 16, 8), fill=GREY, op=0.6)]


def toggle(on):
    o = [P(rrect(6, 6, 116, 60, 30), fill=TEAL if on else GREY_D, stroke=INK, sw=S)]
    o.append(P(rrect(18, 14, 40, 6, 3) if on else rrect(70, 14, 40, 6, 3), fill=WHITE, op=0.4))
    cx = 92 if on else 36
    o.append(P(circle(cx, 38, 23), fill=INK, op=0.15))
    o.append(P(circle(cx, 36, 23), fill=WHITE, stroke=INK, sw=S))
    return o


def slider_handle():
    return [P(circle(32, 35, 26), fill=INK, op=0.15),
            P(circle(32, 32, 26), fill=WHITE, stroke=INK, sw=5),
            P(circle(32, 32, 11), fill=TEAL),
            shine(26, 26, 4, 2.5, -35, 0.7)]


def build():
    for name, fn in (("hamburger", hamburger), ("study", study), ("shop", shop), ("stats", stats), ("reward", reward),
                     ("settings", settings), ("account", account), ("announcement", announcement), ("checkin", checkin),
                     ("todo", todo), ("flashcard", flashcard), ("music", music), ("share", share), ("coin", coin),
                     ("carrot", carrot), ("heart", heart_icon), ("close", close), ("back", back), ("play", play),
                     ("pause", pause), ("stop", stop), ("check", check),
                     ("radio_on", lambda: radio(True)), ("radio_off", lambda: radio(False)),
                     ("checkbox_on", lambda: checkbox(True)), ("checkbox_off", lambda: checkbox(False)),
                     ("swatch_ring", swatch_ring)):
        save(name + ".svg", fn())
    save("toggle_on.svg", toggle(True), 128, 72)
    save("toggle_off.svg", toggle(False), 128, 72)
    save("slider_handle.svg", slider_handle(), 64, 64)


if __name__ == "__main__":
    build()
