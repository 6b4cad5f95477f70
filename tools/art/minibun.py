"""Self-contained full-colour bunny for scenes; drawn in the 400x440 bunny space, placed with a transform."""
from lib import *
import bunny as B

BSW = 10  # outline width in bunny space (scaled down with the bunny)
EAR_IN = "#F9C9D6"
FACE_Y = 222


def ear_pair(al=-5, ar=8, dy=0):
    le = rotate(spline(B.L_EAR), al, (150, 160))
    re = rotate(mirror(spline(B.L_EAR), 200), ar, (250, 160))
    lei = rotate(spline(B.L_EAR_IN), al, (150, 160))
    rei = rotate(mirror(spline(B.L_EAR_IN), 200), ar, (250, 160))
    out = []
    for e, i in ((le, lei), (re, rei)):
        e = move(e, 0, dy); i = move(i, 0, dy)
        out.append(P(e, fill=WHITE, stroke=INK, sw=BSW))
        out.append(P(i, fill=EAR_IN))
    return out


def face(eyes="open", mouth="w", blush=True, cx=200, cy=FACE_Y, k=1.0, look=(0, 0)):
    """k scales feature size; look shifts pupils' highlights"""
    o = []
    el, er = cx - 50 * k, cx + 50 * k
    sw = 8 * k
    if blush:
        for x in (cx - 82 * k, cx + 82 * k):
            o.append(P(ellipse(x, cy + 34 * k, 24 * k, 14 * k), fill=BLUSH, op=0.6))
    for i, x in enumerate((el, er)):
        if eyes == "open":
            o.append(P(ellipse(x + look[0], cy + look[1], 15 * k, 19 * k), fill=EYE))
            o.append(P(circle(x + look[0] - 5 * k, cy + look[1] - 7 * k, 6.5 * k), fill=WHITE))
            o.append(P(circle(x + look[0] + 6 * k, cy + look[1] + 8 * k, 3 * k), fill=WHITE))
        elif eyes == "closed":   # peaceful
            o.append(curve([(x - 16 * k, cy), (x, cy + 9 * k), (x + 16 * k, cy)], sw=sw))
        elif eyes == "happy":
            o.append(curve([(x - 16 * k, cy + 7 * k), (x, cy - 10 * k), (x + 16 * k, cy + 7 * k)], sw=sw * 1.1))
        elif eyes == "wink":
            if i == 0:
                o.append(curve([(x - 16 * k, cy + 7 * k), (x, cy - 10 * k), (x + 16 * k, cy + 7 * k)], sw=sw * 1.1))
            else:
                o.append(P(ellipse(x, cy, 15 * k, 19 * k), fill=EYE))
                o.append(P(circle(x - 5 * k, cy - 7 * k, 6.5 * k), fill=WHITE))
        elif eyes == "sleep":
            o.append(curve([(x - 16 * k, cy + 2 * k), (x, cy + 10 * k), (x + 16 * k, cy + 2 * k)], sw=sw))
    mx, my = cx, cy + 30 * k
    nose = spline([(mx - 10 * k, my - 5 * k), (mx, my - 7 * k), (mx + 10 * k, my - 5 * k), (mx + 1.5 * k, my + 4 * k), (mx - 1.5 * k, my + 4 * k)], t=0.9)
    msw = 6.5 * k
    if mouth == "w":
        o.append(line((mx, my + 2 * k), (mx, my + 7 * k), sw=msw))
        o.append(curve([(mx - 15 * k, my + 6 * k), (mx - 7.5 * k, my + 14 * k), (mx, my + 6 * k)], sw=msw))
        o.append(curve([(mx, my + 6 * k), (mx + 7.5 * k, my + 14 * k), (mx + 15 * k, my + 6 * k)], sw=msw))
    elif mouth == "open":
        mo = spline([(mx - 16 * k, my + 8 * k), (mx, my + 7 * k), (mx + 16 * k, my + 8 * k), (mx + 11 * k, my + 24 * k), (mx, my + 29 * k), (mx - 11 * k, my + 24 * k)], t=0.8)
        tg = spline([(mx - 8 * k, my + 24 * k), (mx - 2 * k, my + 18 * k), (mx + 6 * k, my + 18 * k), (mx + 9 * k, my + 23 * k), (mx, my + 29 * k)])
        o.append(P(mo, fill="#7A4560", stroke=INK, sw=msw * 0.85))
        o.append(P(tg, fill="#FF8FAE"))
        o.append(P(mo, stroke=INK, sw=msw * 0.85))
    elif mouth == "small":
        o.append(line((mx, my + 2 * k), (mx, my + 7 * k), sw=msw))
        o.append(curve([(mx - 9 * k, my + 13 * k), (mx, my + 7 * k), (mx + 9 * k, my + 13 * k)], sw=msw))
    elif mouth == "o":
        o.append(P(ellipse(mx, my + 14 * k, 7 * k, 8 * k), fill="#7A4560", stroke=INK, sw=msw * 0.8))
    o.append(P(nose, fill=PINK, stroke=INK, sw=4.5 * k))
    return o


SIT_BODY = B.BODY
STAND_BODY = [(200, 282), (262, 292), (296, 330), (300, 368), (274, 396), (200, 404), (126, 396), (100, 368), (104, 330), (138, 292)]


def bunny(pose="sit", arms=(), paws=(), legs=(), feet=None, eyes="open", mouth="w", blush=True,
          ears=(-5, 8), ears_dy=0, behind=(), mid=(), front=(), tail=False, head_rot=0, face_k=1.0, look=(0, 0)):
    """arms: list of (shoulder, hand, r) capsules merged into the body silhouette.
    paws: list of (x, y, rx, ry, rot) ovals drawn on top (after props in `mid`).
    legs: list of (hip, foot, r) capsules (stand pose).  feet: list of (x,y,rx,ry,rot).
    behind: svg items under everything; mid: items between head and paws; front: items on top."""
    o = list(behind)
    o += ear_pair(*ears, dy=ears_dy)
    if tail:
        o.append(P(circle(*tail), fill=WHITE, stroke=INK, sw=BSW))
    body = spline(SIT_BODY if pose == "sit" else STAND_BODY)
    items = [(body, WHITE)]
    for a in arms:
        if len(a) == 3:
            items.append(("cap", a[0], a[1], a[2], WHITE))
        else:
            items.append(("capc", a[0], a[1], WHITE))
    for l in legs:
        items.append(("cap", l[0], l[1], l[2], WHITE))
    if feet is None and pose == "sit":
        feet = [(144, 414, 46, 19, -3), (256, 414, 46, 19, 3)]
    fitems = []
    if pose != "sit" and feet:
        for fx in feet:
            items.append((ellipse(*fx), WHITE))
    o.append(union(items, BSW))
    o.append(P(ellipse(200, 318, 90, 16), fill="#E9E4EA", op=0.7))
    if pose == "sit" and feet:
        for fx in feet:
            o.append(P(ellipse(*fx), fill=WHITE, stroke=INK, sw=BSW))
            x, y = fx[0], fx[1]
            for dx in (-13, 11):
                o.append(curve([(x + dx, y - 13), (x + dx + 1, y - 7), (x + dx, y - 2)], sw=6))
    head = spline(B.HEAD)
    hf = [P(head, fill=WHITE, stroke=INK, sw=BSW), P(ellipse(160, 160, 52, 26, -12), fill=WHITE, op=0.8)]
    hf += face(eyes, mouth, blush, k=face_k, look=look)
    if head_rot:
        o.append(group(hf, transform="rotate(%s 200 300)" % f(head_rot)))
    else:
        o += hf
    o += list(mid)
    for pw in paws:
        x, y, rx, ry, rot = pw
        o.append(P(ellipse(x, y, rx, ry, rot), fill=WHITE, stroke=INK, sw=BSW * 0.85))
    o += list(front)
    return o


def place(items, x, y, s, flip=False):
    """put bunny-space items so that the bunny's bottom centre (200,434) lands on (x,y) at scale s"""
    if flip:
        tr = "translate(%s %s) scale(%s %s) translate(-200 -434)" % (f(x), f(y), f2(-s), f2(s))
    else:
        tr = "translate(%s %s) scale(%s) translate(-200 -434)" % (f(x), f(y), f2(s))
    return group(items, transform=tr)
