"""Tiny vector toolkit: bezier shapes, masking of hidden outlines, SVG writer."""
import math, os

# The pictures folder of the tree the script is in (VT_PICTURES can point elsewhere).
OUT = os.environ.get("VT_PICTURES", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pictures"))
INK = "#4A3B47"      # outline
TEXT = "#3D3340"
EYE = "#2E2530"
WHITE = "#FFFFFF"
CREAM = "#FDF6EC"
PINKBG = "#FCE1E4"
MINT = "#E8F3F1"
SKY = "#DDEBFF"
TEAL = "#7BC8A4"
TEAL_D = "#5AAE8A"
TEAL_L = "#BDE5D1"
PINK = "#F6A5C0"
PINK_D = "#E88AAA"
PINK_L = "#FBD3E0"
GOLD = "#FFD36E"
GOLD_D = "#F2B24B"
GOLD_L = "#FFE9A8"
BLUE = "#9CC3F5"
BLUE_D = "#7AA8E6"
BLUE_L = "#CFE2FF"
LAV = "#C9B8F0"
LAV_D = "#A995E0"
LAV_L = "#E6DDFA"
PEACH = "#FFC8A2"
PEACH_D = "#F5A877"
CARROT = "#FF9F5A"
CARROT_D = "#F08237"
LEAF = "#8FD19E"
LEAF_D = "#62B57A"
BROWN = "#C99A7A"
BROWN_D = "#A9795A"
GREY = "#E9E6EA"
GREY_D = "#CFC9D1"
SHADE = "#EEEAEE"
BLUSH = "#FF9EB9"

K = 0.5522847498


def f(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pt(p):
    return f(p[0]) + " " + f(p[1])


# ---------------------------------------------------------------- shapes
# A shape is a list of cubic segments (p0, c1, c2, p3); closed if last p3 == first p0.

def ellipse(cx, cy, rx, ry, rot=0.0):
    pts = []
    segs = []
    for i in range(4):
        a0 = i * math.pi / 2
        a1 = a0 + math.pi / 2
        p0 = (cx + rx * math.cos(a0), cy + ry * math.sin(a0))
        p3 = (cx + rx * math.cos(a1), cy + ry * math.sin(a1))
        c1 = (p0[0] - K * rx * math.sin(a0), p0[1] + K * ry * math.cos(a0))
        c2 = (p3[0] + K * rx * math.sin(a1), p3[1] - K * ry * math.cos(a1))
        segs.append((p0, c1, c2, p3))
    if rot:
        segs = rotate(segs, rot, (cx, cy))
    return segs


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def spline(pts, closed=True, t=1.0):
    """Catmull-Rom spline through pts -> cubic segments."""
    n = len(pts)
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[n - 1]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 6, p1[1] + (p2[1] - p0[1]) * t / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 6, p2[1] - (p3[1] - p1[1]) * t / 6)
        segs.append((p1, c1, c2, p2))
    return segs


def poly(pts, closed=True):
    """straight segments as cubics"""
    segs = []
    n = len(pts)
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        a = pts[i]
        b = pts[(i + 1) % n]
        segs.append((a, lerp(a, b, 1 / 3), lerp(a, b, 2 / 3), b))
    return segs


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    k = K * r
    s = []
    def L(a, b):
        s.append((a, lerp(a, b, 1 / 3), lerp(a, b, 2 / 3), b))
    def C(a, c1, c2, b):
        s.append((a, c1, c2, b))
    L((x + r, y), (x + w - r, y))
    C((x + w - r, y), (x + w - r + k, y), (x + w, y + r - k), (x + w, y + r))
    L((x + w, y + r), (x + w, y + h - r))
    C((x + w, y + h - r), (x + w, y + h - r + k), (x + w - r + k, y + h), (x + w - r, y + h))
    L((x + w - r, y + h), (x + r, y + h))
    C((x + r, y + h), (x + r - k, y + h), (x, y + h - r + k), (x, y + h - r))
    L((x, y + h - r), (x, y + r))
    C((x, y + r), (x, y + r - k), (x + r - k, y), (x + r, y))
    # drop zero-length segments
    return [q for q in s if dist(q[0], q[3]) > 1e-6]


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def xform(segs, fn):
    return [tuple(fn(p) for p in s) for s in segs]


def rotate(segs, deg, c=(0, 0)):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    def fn(p):
        x, y = p[0] - c[0], p[1] - c[1]
        return (c[0] + x * ca - y * sa, c[1] + x * sa + y * ca)
    return xform(segs, fn)


def rotp(p, deg, c=(0, 0)):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def move(segs, dx, dy):
    return xform(segs, lambda p: (p[0] + dx, p[1] + dy))


def scale(segs, sx, sy=None, c=(0, 0)):
    sy = sx if sy is None else sy
    return xform(segs, lambda p: (c[0] + (p[0] - c[0]) * sx, c[1] + (p[1] - c[1]) * sy))


def mirror(segs, cx):
    """mirror horizontally about x=cx (also reverses direction)"""
    m = xform(segs, lambda p: (2 * cx - p[0], p[1]))
    return [(s[3], s[2], s[1], s[0]) for s in reversed(m)]


def mirror_pts(pts, cx):
    return [(2 * cx - x, y) for x, y in pts]


def d(segs, closed=None):
    if not segs:
        return ""
    if closed is None:
        closed = dist(segs[0][0], segs[-1][3]) < 1e-3
    out = []
    cur = None
    for s in segs:
        if cur is None or dist(cur, s[0]) > 1e-3:
            if cur is not None and closed:
                out.append("Z")
            out.append("M" + pt(s[0]))
        out.append("C" + pt(s[1]) + " " + pt(s[2]) + " " + pt(s[3]))
        cur = s[3]
    if closed:
        out.append("Z")
    return "".join(out)


def bez(s, t):
    p0, c1, c2, p3 = s
    u = 1 - t
    a, b, c, e = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
    return (a * p0[0] + b * c1[0] + c * c2[0] + e * p3[0], a * p0[1] + b * c1[1] + c * c2[1] + e * p3[1])


def split(s, t):
    p0, c1, c2, p3 = s
    a = lerp(p0, c1, t); b = lerp(c1, c2, t); c = lerp(c2, p3, t)
    e = lerp(a, b, t); g = lerp(b, c, t); m = lerp(e, g, t)
    return (p0, a, e, m), (m, g, c, p3)


def subseg(s, t0, t1):
    if t1 < 1:
        s, _ = split(s, t1)
    if t0 > 0:
        _, s = split(s, t0 / t1 if t1 > 0 else 0)
    return s


def sample(segs, n=24):
    pts = []
    for s in segs:
        for i in range(n):
            pts.append(bez(s, i / n))
    return pts


def inside(p, polyg):
    x, y = p
    pts, bb = polyg
    if x < bb[0] or x > bb[2] or y < bb[1] or y > bb[3]:
        return False
    c = False
    n = len(pts)
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y):
            if x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
        j = i
    return c


def polygon(segs, n=30):
    pts = sample(segs, n)
    xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
    return (pts, (min(xs), min(ys), max(xs), max(ys)))


def visible(segs, front, N=48):
    """parts of segs not inside any of the front polygons -> list of segs"""
    if not front:
        return list(segs)
    out = []
    def vis(p):
        return not any(inside(p, q) for q in front)
    for s in segs:
        ts = [i / N for i in range(N + 1)]
        v = [vis(bez(s, t)) for t in ts]
        i = 0
        while i < N + 1:
            if not v[i]:
                i += 1
                continue
            j = i
            while j + 1 < N + 1 and v[j + 1]:
                j += 1
            # refine edges
            t0 = ts[i]
            if i > 0:
                lo, hi = ts[i - 1], ts[i]
                for _ in range(12):
                    m = (lo + hi) / 2
                    if vis(bez(s, m)): hi = m
                    else: lo = m
                t0 = hi
            t1 = ts[j]
            if j < N:
                lo, hi = ts[j], ts[j + 1]
                for _ in range(12):
                    m = (lo + hi) / 2
                    if vis(bez(s, m)): lo = m
                    else: hi = m
                t1 = lo
            if t1 - t0 > 1e-4:
                out.append(subseg(s, t0, t1))
            i = j + 1
    return out


def join_runs(segs):
    """d-string for possibly disconnected open segments"""
    return d(segs, closed=False)


# ---------------------------------------------------------------- svg writer
class SVG:
    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.body = []
        self.ids = set()

    def lin(self, id, x1, y1, x2, y2, stops):
        self.ids.add(id)
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (f3(o), c, (' stop-opacity="%s"' % f2(a)) if a is not None and a < 1 else "")
                    for o, c, a in norm_stops(stops))
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (id, f(x1), f(y1), f(x2), f(y2), s))
        return "url(#%s)" % id

    def rad(self, id, cx, cy, r, stops):
        self.ids.add(id)
        s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (f2(o), c, (' stop-opacity="%s"' % f2(a)) if a is not None and a < 1 else "")
                    for o, c, a in norm_stops(stops))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (id, f(cx), f(cy), f(r), s))
        return "url(#%s)" % id

    def add(self, s):
        self.body.append(s)
        return self

    def text(self):
        x, y, w, h = self.vb
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">' % (f(self.w), f(self.h), f(x), f(y), f(w), f(h))]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>\n")
        return "\n".join(out)

    def save(self, rel):
        p = os.path.join(OUT, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w") as fh:
            fh.write(self.text())
        return p


def f3(v):
    # gradient stops: bands of hard-stop stripes are often narrower than a tenth
    s = "%.3f" % v
    s = s.rstrip("0").rstrip(".")
    return s or "0"


def f2(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return s or "0"


def norm_stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], None))
        else:
            out.append(s)
    return out


def attrs(fill=None, stroke=None, sw=None, op=None, fop=None, cap="round", join="round", extra=""):
    a = ' fill="%s"' % (fill if fill else "none")
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="%s"' % (stroke, f(sw or 6), cap, join)
    if op is not None:
        a += ' opacity="%s"' % f2(op)
    if fop is not None:
        a += ' fill-opacity="%s"' % f2(fop)
    return a + extra


def P(segs_or_d, **kw):
    dd = segs_or_d if isinstance(segs_or_d, str) else d(segs_or_d)
    if not dd:
        return ""
    return '<path d="%s"%s/>' % (dd, attrs(**kw))


def draw(rel, items, w, h, setup=None):
    """Saves the items as a w x h picture at pictures/<rel>.svg; `setup` may add definitions to the
    picture (gradients, clip paths) and returns items to draw first."""
    s = SVG(w, h)
    if setup:
        items = setup(s) + list(items)
    for it in items:
        s.add(it)
    return s.save(rel + ".svg")


def line(a, b, stroke=INK, sw=6, op=None, cap="round"):
    return '<path d="M%sL%s"%s/>' % (pt(a), pt(b), attrs(stroke=stroke, sw=sw, op=op, cap=cap))


def curve(pts, stroke=INK, sw=6, t=1.0, op=None, fill=None):
    return P(d(spline(pts, closed=False, t=t), closed=False), stroke=stroke, sw=sw, op=op, fill=fill)


def hexrgb(c):
    c = c.lstrip("#")
    return int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)


def mix(a, b, t):
    ra, ga, ba = hexrgb(a)
    rb, gb, bb = hexrgb(b)
    return "#%02X%02X%02X" % (round(ra + (rb - ra) * t), round(ga + (gb - ga) * t), round(ba + (bb - ba) * t))


def dark(c, t=0.25):
    return mix(c, "#2E2530", t)


def light(c, t=0.35):
    return mix(c, "#FFFFFF", t)


def band(shape, c, w, edge=None, rim=4, closed=False, cap="round"):
    """a stroke w wide in colour c with an outline `rim` wide round it: handles, straps, tubes and tails.
    shape: points of a smooth curve, or segments (an ellipse)"""
    if isinstance(shape[0][0], (int, float)):
        shape = spline(shape, closed=closed) if len(shape) > 2 else [(shape[0], shape[0], shape[1], shape[1])]
    dd = d(shape, closed=closed or None)
    return [P(dd, stroke=edge or dark(c, 0.38), sw=w + 2 * rim, cap=cap), P(dd, stroke=c, sw=w, cap=cap)]


def group(items, transform=None, op=None):
    a = ""
    if transform:
        a += ' transform="%s"' % transform
    if op is not None:
        a += ' opacity="%s"' % f2(op)
    return "<g%s>%s</g>" % (a, "".join(items))


def union(items, sw, ink=INK):
    """items: list of (segs, fill) or ('cap', a, b, r, fill).  Draws a merged silhouette:
    all items as wide ink strokes first, then all fills on top."""
    back, front = [], []
    for it in items:
        if it[0] == "cap":
            _, a, b, r, fill = it
            back.append('<path d="M%sL%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (pt(a), pt(b), ink, f(2 * r + 2 * sw)))
            front.append('<path d="M%sL%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (pt(a), pt(b), fill, f(2 * r)))
        elif it[0] == "capc":  # curved capsule through points
            _, pts, r, fill = it
            dd = d(spline(pts, closed=False), closed=False)
            back.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (dd, ink, f(2 * r + 2 * sw)))
            front.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (dd, fill, f(2 * r)))
        else:
            segs, fill = it
            back.append(P(segs, fill=ink, stroke=ink, sw=2 * sw))
            front.append(P(segs, fill=fill))
    return "".join(back) + "".join(front)


def glow(svg, ids, cx, cy, r, c="#FFE9A8", strength=0.6):
    """a soft glow: a radial gradient fading to nothing at r, so no edge shows (nanosvg has no blur);
    ids(name) gives the gradient an id of its own within the picture"""
    g = svg.rad(ids("glow"), cx, cy, r, [(0, c, strength), (0.45, c, strength * 0.45), (1, c, 0)])
    return P(circle(cx, cy, r), fill=g)


def sparkle(cx, cy, r, fill=GOLD, stroke=None, sw=3, thin=0.28, rot=0):
    """four-pointed star"""
    pts = []
    for i in range(8):
        a = math.radians(rot + i * 45 - 90)
        rr = r if i % 2 == 0 else r * thin
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    segs = []
    for i in range(8):
        a = pts[i]; b = pts[(i + 1) % 8]
        # concave curve towards centre
        m = lerp(a, b, 0.5)
        c = lerp(m, (cx, cy), 0.35)
        segs.append((a, lerp(a, c, 0.6), lerp(b, c, 0.6), b))
    return P(segs, fill=fill, stroke=stroke, sw=sw)


def heart(cx, cy, s):
    """heart shape centred at cx,cy with width ~2s"""
    pts = [(0, -0.45), (0.45, -0.95), (1.0, -0.6), (0.85, 0.05), (0, 0.85), (-0.85, 0.05), (-1.0, -0.6), (-0.45, -0.95)]
    segs = [((0, -0.45), (0.1, -0.8), (0.4, -1.0), (0.62, -0.98)),
            ((0.62, -0.98), (0.92, -0.95), (1.1, -0.6), (0.98, -0.25)),
            ((0.98, -0.25), (0.85, 0.15), (0.35, 0.5), (0, 0.85)),
            ((0, 0.85), (-0.35, 0.5), (-0.85, 0.15), (-0.98, -0.25)),
            ((-0.98, -0.25), (-1.1, -0.6), (-0.92, -0.95), (-0.62, -0.98)),
            ((-0.62, -0.98), (-0.4, -1.0), (-0.1, -0.8), (0, -0.45))]
    return xform(segs, lambda p: (cx + p[0] * s, cy + p[1] * s))


def star5(cx, cy, r, inner=0.5, rot=0, round_=0.0):
    pts = []
    for i in range(10):
        a = math.radians(rot - 90 + i * 36)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    if round_:
        return spline(pts, True, round_)
    return poly(pts)
