"""Shared helpers for the store's item pictures: a 256-unit square canvas, outlined flat shapes,
striped fills made from hard-stop gradients (nanosvg has no patterns or clip paths), and digits
drawn as strokes (nanosvg cannot draw text)."""
from lib import *

N = 256      # item canvas
SW = 5       # outline width on the item canvas


def item_registry():
    """A script's item pictures by name, and the decorator that adds a drawing function to them."""
    items = {}

    def item(fn):
        items[fn.__name__] = fn
        return fn
    return items, item


def save_items(items, skip=(), rename=lambda name: name):
    """Draws every registered item picture into store/items/."""
    for name, fn in items.items():
        if name in skip:
            continue
        ids = Ids()
        save_item("items/" + rename(name), [], setup=lambda s, fn=fn, ids=ids: fn(s, ids))


def save_item(rel, items, w=N, h=N, setup=None):
    return draw("store/" + rel, items, w, h, setup)


def S(segs, fill, sw=SW, stroke=None, op=None):
    """a shape outlined in a darker shade of its own colour: soft edges that sit beside the bunny's dark line"""
    if stroke is None:
        stroke = dark(fill if fill.startswith("#") else "#888888", 0.38)
    return P(segs, fill=fill, stroke=stroke, sw=sw, op=op)


def dashed(pts, stroke, sw, dash, gap, offset=0, t=1.0):
    """a stroke of dashes along a smooth curve through pts"""
    dd = d(spline(pts, closed=False, t=t), closed=False)
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-dasharray="%s %s" stroke-dashoffset="%s"/>' % (
        dd, stroke, f(sw), f(dash), f(gap), f(offset))


def shine(x, y, rx, ry, rot=-30, op=0.45):
    return P(ellipse(x, y, rx, ry, rot), fill=WHITE, op=op)


def shadow(cx, cy, rx, ry=None, op=0.12):
    return P(ellipse(cx, cy, rx, ry or rx * 0.16), fill=INK, op=op)


def cheeks(xs, y, rx=8, ry=5):
    """the pink blush under an animal's eyes, one oval at each x"""
    return [P(ellipse(x, y, rx, ry), fill=BLUSH, op=0.6) for x in xs]


class Ids:
    """unique gradient ids within one picture"""
    def __init__(self):
        self.n = 0

    def __call__(self, base):
        self.n += 1
        return "%s%d" % (base, self.n)


def stripes(svg, ids, x1, y1, x2, y2, colors, widths=None, ops=None):
    """a hard-stop gradient of bands along (x1,y1)->(x2,y2); colors repeat over the bands"""
    n = len(widths) if widths else len(colors)
    widths = widths or [1] * n
    total = float(sum(widths))
    stops = []
    acc = 0.0
    for i, w in enumerate(widths):
        c = colors[i % len(colors)]
        a = None if ops is None else ops[i % len(ops)]
        stops.append((acc / total, c, a))
        acc += w
        stops.append((acc / total, c, a))
    return svg.lin(ids("st"), x1, y1, x2, y2, stops)


def bands(svg, ids, x1, y1, x2, y2, colors, count):
    return stripes(svg, ids, x1, y1, x2, y2, colors, [1] * count)


# ---------------------------------------------------------------- digits as strokes
# Each glyph is a list of polylines on a 0..1 (x) by 0..1.6 (y, down) grid.
_G = {
    "0": [[(0, .35), (0, 1.25), (.2, 1.6), (.8, 1.6), (1, 1.25), (1, .35), (.8, 0), (.2, 0), (0, .35)]],
    "1": [[(.15, .35), (.6, 0), (.6, 1.6)], [(.15, 1.6), (1, 1.6)]],
    "2": [[(0, .35), (.2, 0), (.8, 0), (1, .35), (1, .6), (0, 1.6), (1, 1.6)]],
    "3": [[(0, .2), (.2, 0), (.8, 0), (1, .3), (1, .5), (.75, .78), (.3, .78)], [(.75, .78), (1, 1.05), (1, 1.3), (.8, 1.6), (.2, 1.6), (0, 1.4)]],
    "4": [[(.8, 1.6), (.8, 0), (0, 1.1), (1.05, 1.1)]],
    "5": [[(1, 0), (.1, 0), (0, .75), (.75, .65), (1, .95), (1, 1.3), (.8, 1.6), (.2, 1.6), (0, 1.4)]],
    "6": [[(.9, .1), (.6, 0), (.3, 0), (0, .4), (0, 1.25), (.2, 1.6), (.8, 1.6), (1, 1.25), (1, 1), (.8, .7), (.2, .7), (0, 1)]],
    "7": [[(0, 0), (1, 0), (.4, 1.6)]],
    "8": [[(.5, .75), (.15, .6), (.05, .35), (.25, 0), (.75, 0), (.95, .35), (.85, .6), (.5, .75), (.05, 1.0), (0, 1.3), (.2, 1.6), (.8, 1.6), (1, 1.3), (.95, 1.0), (.5, .75)]],
    "9": [[(1, .6), (.8, .9), (.2, .9), (0, .6), (0, .35), (.2, 0), (.8, 0), (1, .35), (1, 1.2), (.7, 1.6), (.4, 1.6), (.1, 1.5)]],
    "k": [[(0, 0), (0, 1.6)], [(.9, .55), (0, 1.2)], [(.3, 1.0), (1, 1.6)]],
    ".": [[(.5, 1.6), (.5, 1.6)]],
}
_ADV = {".": 0.55, "1": 0.9}


def text_width(s, h):
    u = h / 1.6
    return sum((_ADV.get(ch, 1.0) + 0.35) * u for ch in s) - 0.35 * u


def digits(s, cx, cy, h, stroke=INK, sw=None, halo=None, halo_w=None):
    """draws s (digits, 'k' and '.') centred on (cx, cy), h tall, as round-capped strokes"""
    u = h / 1.6
    sw = sw or h * 0.2
    x = cx - text_width(s, h) / 2
    y0 = cy - h / 2
    paths = []
    dots = []
    for ch in s:
        adv = _ADV.get(ch, 1.0)
        off = (adv - 1.0) / 2 if ch in _ADV and ch != "." else 0
        for pl in _G[ch]:
            if ch == ".":
                dots.append((x + 0.5 * adv * u, y0 + 1.6 * u - sw * 0.1))
                continue
            pts = [(x + (px + off) * u * (adv if ch == "1" else 1), y0 + py * u) for px, py in pl]
            paths.append("M" + "L".join(pt(p) for p in pts))
        x += (adv + 0.35) * u
    d_ = "".join(paths)
    out = []
    if halo:
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (d_, halo, f(halo_w or sw * 2.2)))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (d_, stroke, f(sw)))
    for p in dots:  # a zero-length stroke draws nothing in nanosvg
        if halo:
            out.insert(0, P(circle(p[0], p[1], (halo_w or sw * 2.2) / 2), fill=halo))
        out.append(P(circle(p[0], p[1], sw * 0.62), fill=stroke))
    return out


GLASS = "#EEF6FB"
GLASS_E = "#A9C4D6"


def twinkles(spots, fill="#FFE9A8", stroke="#F2B24B"):
    """small outlined sparkles at (x, y, r) spots: the glint round something magic or new"""
    return [sparkle(x, y, r, fill=fill, stroke=stroke, sw=2) for x, y, r in spots]


def pot(cx, top, w=116, h=76, c="#E8A06A"):
    """a terracotta flower pot with its rim at `top`"""
    return [S(spline([(cx - w / 2, top + 10), (cx + w / 2, top + 10), (cx + w / 2 - 10, top + h), (cx - w / 2 + 10, top + h)], t=0.1), c),
            S(rrect(cx - w / 2 - 8, top, w + 16, 22, 8), dark(c, 0.08))]


def ring_of(n, cx, cy, r, fn, start=-90):
    out = []
    for i in range(n):
        a = math.radians(start + i * 360 / n)
        out += fn(cx + r * math.cos(a), cy + r * math.sin(a), i, math.degrees(a))
    return out


def flower(cx, cy, r, petal, centre=GOLD, n=5, rot=0, sw=3):
    o = []
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        px, py = cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a)
        o.append(S(ellipse(px, py, r * 0.5, r * 0.38, math.degrees(a)), petal, sw=sw))
    o.append(S(circle(cx, cy, r * 0.32), centre, sw=sw))
    return o


def leaf(cx, cy, length, width, rot, fill, sw=3, vein=True):
    pts = [(-length / 2, 0), (0, -width / 2), (length / 2, 0), (0, width / 2)]
    segs = rotate(move(spline(pts, t=0.9), cx, cy), rot, (cx, cy))
    o = [S(segs, fill, sw=sw)]
    if vein:
        a, b = rotp((cx - length * 0.35, cy), rot, (cx, cy)), rotp((cx + length * 0.35, cy), rot, (cx, cy))
        o.append(line(a, b, stroke=dark(fill, 0.3), sw=max(1.5, sw * 0.6)))
    return o


# ---------------------------------------------------------------- buddy bunnies (store pictures and the room)
BUDDIES = {"Brown": "#B58363", "White": "#FFFFFF", "Gray": "#A9A4AE", "Black": "#4E4953", "Orange": "#FFA85C", "Pink": "#F8AFCB"}


def buddy_body(fur, lop):
    edge = dark(fur, 0.4) if fur != "#FFFFFF" else "#A9A2AD"
    inner = "#F9C9D6"
    o = [shadow(128, 236, 70, 10)]
    if lop:
        for sx in (-1, 1):
            ear = spline([(128 + sx * 40, 70), (128 + sx * 78, 86), (128 + sx * 86, 150), (128 + sx * 70, 170), (128 + sx * 52, 120)], t=0.7)
            o.append(S(ear, fur, stroke=edge))
            o.append(P(spline([(128 + sx * 50, 88), (128 + sx * 72, 100), (128 + sx * 76, 146), (128 + sx * 64, 150), (128 + sx * 56, 116)], t=0.7), fill=inner, op=0.8))
    else:
        for sx in (-1, 1):
            ear = rotate(ellipse(128 + sx * 30, 48, 18, 46), sx * 10, (128 + sx * 30, 80))
            o.append(S(ear, fur, stroke=edge))
            o.append(P(rotate(ellipse(128 + sx * 30, 52, 9, 32), sx * 10, (128 + sx * 30, 80)), fill=inner, op=0.8))
    o.append(S(spline([(78, 230), (74, 170), (128, 150), (182, 170), (178, 230)], t=0.6), fur, stroke=edge))
    o.append(S(ellipse(128, 120, 70, 58), fur, stroke=edge))
    for x in (100, 156):
        o.append(S(ellipse(x, 230, 22, 10), fur, stroke=edge, sw=4))
    return o
