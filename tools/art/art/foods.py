"""The sliceable foods: whole picture, two cut halves showing the flesh, a juice splash and an
adornment (leaf, stalk, calyx, crown, cherry) where one fits.

Each food is a silhouette in unit coordinates ([-1, 1] on both axes, y down) with paints and
small detail painters. Halves are the silhouette cut along its vertical middle: the skin part
stays as drawn, and the cut face (an oval, or the squeezed silhouette for pears and the like)
shows rind, flesh, seeds and core."""

import math
import random

from .svg import (Doc, catmull, ellipse_pts, polar_pts, poly_path, bbox, darken, lighten, mix,
                  outline_of, rounded_star, fmt)

PAD = 10          # transparent margin around every food picture
OUTLINE = 5.0     # outline width of foods in points


def _rng(name, extra=0):
    return random.Random(sum((i + 1) * ord(c) for i, c in enumerate(name)) * 7919 + extra)


class Food:
    def __init__(self, name, w, h, shape, skin, juice, face="ellipse", face_k=0.55, rind=None,
                 rind_t=0.06, pith=None, pith_t=0.05, flesh=("#fffbe0", "#f6e7a6"), whole_fx=None,
                 flesh_fx=None, leaf=None, holes=None, gloss=0.55, festive=False, scale=1.0):
        self.name, self.w, self.h = name, w, h
        self.shape = shape            # list of unit points
        self.holes = holes or []
        self.skin = skin              # (light, base, dark)
        self.outline = outline_of(skin[1])
        self.juice = juice
        self.face, self.face_k = face, face_k
        self.rind = rind or skin[1]
        self.rind_t, self.pith, self.pith_t = rind_t, pith, pith_t
        self.flesh = flesh
        self.whole_fx, self.flesh_fx = whole_fx, flesh_fx
        self.leaf = leaf              # (kind, (u, v) attach point, angle in degrees) or None
        self.gloss = gloss
        self.festive = festive
        self.scale = scale

    # canvas of the whole picture
    @property
    def cw(self):
        return int(math.ceil(self.w + 2 * PAD))

    @property
    def ch(self):
        return int(math.ceil(self.h + 2 * PAD))

    def M(self, u, v):
        return (self.cw / 2 + u * self.w / 2, self.ch / 2 + v * self.h / 2)

    def body(self):
        return [self.M(u, v) for u, v in self.shape]

    def hole_pts(self):
        return [[self.M(u, v) for u, v in hole] for hole in self.holes]

    def body_d(self):
        d = poly_path(self.body())
        for h in self.hole_pts():
            d += " " + poly_path(h)
        return d


# ------------------------------------------------------------------ whole picture

def draw_body(doc, f, rng):
    """Skin with shading, details, gloss and outline, in the whole picture's coordinates."""
    d = f.body_d()
    rule = "evenodd" if f.holes else None
    light, base, dark = f.skin
    m = min(f.w, f.h)
    fill = doc.rad([(0, light), (0.5, base), (1, dark)], cx=0.36, cy=0.3, r=0.78)
    doc.path(d, fill=fill, rule=rule)
    cp = doc.clip(d, "evenodd" if f.holes else "nonzero")
    doc.group('clip-path="%s"' % cp)
    if f.whole_fx:
        f.whole_fx(doc, f, rng)
    # roundness: dark rim, blurred, and a soft shade on the lower right
    doc.path(d, stroke=dark, sw=0.2 * m, opacity=0.38, extra='filter="%s"' % doc.blur(0.06 * m))
    cx, cy = f.M(0.45, 0.5)
    doc.ellipse(cx, cy, 0.55 * f.w, 0.5 * f.h, fill=dark, opacity=0.22, extra='filter="%s"' % doc.blur(0.12 * m))
    hx, hy = f.M(-0.36, -0.46)
    doc.ellipse(hx, hy, 0.26 * f.w, 0.15 * f.h, fill="#ffffff", opacity=f.gloss, rot=-32,
                extra='filter="%s"' % doc.blur(0.035 * m))
    doc.end()
    sx, sy = f.M(-0.5, -0.5)
    doc.ellipse(sx, sy, 0.06 * m, 0.035 * m, fill="#ffffff", opacity=0.85, rot=-40)
    doc.path(d, stroke=f.outline, sw=OUTLINE, rule=rule)


def whole_doc(f):
    doc = Doc(f.cw, f.ch)
    draw_body(doc, f, _rng(f.name))
    return doc


# ------------------------------------------------------------------ halves

def _intervals(f, x):
    """Vertical intervals where the line at x crosses the food (holes taken out)."""
    ys = []
    for poly in [f.body()] + f.hole_pts():
        n = len(poly)
        for i in range(n):
            (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
            if (x1 <= x < x2) or (x2 <= x < x1):
                t = (x - x1) / (x2 - x1)
                ys.append(y1 + t * (y2 - y1))
    ys.sort()
    return [(ys[i], ys[i + 1]) for i in range(0, len(ys) - 1, 2)]


class Face:
    """One cut face: its outline polygon and the map from unit coordinates onto it."""

    def __init__(self, pts_fn, cx, cy, sx, sy):
        self.pts_fn, self.cx, self.cy, self.sx, self.sy = pts_fn, cx, cy, sx, sy

    def M(self, u, v):
        return (self.cx + u * self.sx, self.cy + v * self.sy)

    def pts(self, inset=1.0):
        return [self.M(u * inset, v * inset) for u, v in self.pts_fn()]


def faces_of(f):
    cx = f.cw / 2
    if f.face == "shape":
        shape = f.shape
        return [Face(lambda: shape, cx, f.ch / 2, f.w / 2 * f.face_k, f.h / 2 + 1.5)]
    out = []
    circle = [(math.cos(2 * math.pi * i / 90), math.sin(2 * math.pi * i / 90)) for i in range(90)]
    for y0, y1 in _intervals(f, cx):
        ry = (y1 - y0) / 2 + OUTLINE / 2 + 1
        out.append(Face(lambda: circle, cx, (y0 + y1) / 2, ry * f.face_k, ry))
    return out


def draw_face(doc, f, face, rng, side):
    light, base = f.flesh
    outer = face.pts()
    doc.poly(outer, fill=f.rind)
    t = f.rind_t
    if f.pith:
        doc.poly(face.pts(1 - t), fill=f.pith)
        t += f.pith_t
    inner = face.pts(1 - t)
    fl = doc.rad([(0, light), (0.75, base), (1, darken(base, 0.08))], cx=0.5, cy=0.45, r=0.6)
    doc.poly(inner, fill=fl)
    cp = doc.clip(poly_path(inner))
    doc.group('clip-path="%s"' % cp)
    if f.flesh_fx:
        f.flesh_fx(doc, f, face, rng, side, 1 - t)
    gx, gy = face.M(-0.25, -0.45)
    doc.ellipse(gx, gy, 0.35 * face.sx, 0.18 * face.sy, fill="#ffffff", opacity=0.32, rot=-20,
                extra='filter="%s"' % doc.blur(0.04 * face.sy))
    doc.end()
    doc.poly(outer, stroke=f.outline, sw=OUTLINE - 0.5)


def half_doc(f, side):
    """side 'a' keeps the left part (cut face on its right), 'b' the right part."""
    rng = _rng(f.name, 11 if side == "a" else 23)
    cx = f.cw / 2
    faces = faces_of(f)
    body = f.body()
    if side == "a":
        part = [p for p in body if p[0] <= cx]
    else:
        part = [p for p in body if p[0] >= cx]
    pts = part[:]
    for fc in faces:
        pts += fc.pts()
    x0, y0, x1, y1 = bbox(pts)
    pad = PAD - 2
    x0, y0, x1, y1 = x0 - pad, y0 - pad, x1 + pad, y1 + pad
    w, h = int(math.ceil(x1 - x0)), int(math.ceil(y1 - y0))
    doc = Doc(w, h)
    doc.group('transform="translate(%s,%s)"' % (fmt(-x0), fmt(-y0)))
    if side == "a":
        cp = doc.clip("M-10,-10 H%s V%s H-10 Z" % (fmt(cx), fmt(f.ch + 10)))
    else:
        cp = doc.clip("M%s,-10 H%s V%s H%s Z" % (fmt(cx), fmt(f.cw + 10), fmt(f.ch + 10), fmt(cx)))
    doc.group('clip-path="%s"' % cp)
    draw_body(doc, f, _rng(f.name))
    doc.end()
    for fc in faces:
        draw_face(doc, f, fc, rng, side)
    doc.end()
    radius = int(round(0.25 * (w + h) - pad))
    return doc, radius


# ------------------------------------------------------------------ splash

def splash_doc(f, colour=None):
    rng = _rng(f.name, 37)
    juice = colour or f.juice
    S = int(1.45 * max(f.w, f.h))
    doc = Doc(S, S)
    c = S / 2
    R = 0.27 * S
    p = [rng.uniform(0, 6.28) for _ in range(4)]

    def r(a):
        return R * (1 + 0.14 * math.sin(3 * a + p[0]) + 0.09 * math.sin(5 * a + p[1]) + 0.05 * math.sin(9 * a + p[2]))

    shapes = [polar_pts(r, 140, c, c)]
    n = rng.randint(7, 10)
    for i in range(n):
        a = 2 * math.pi * (i + rng.uniform(-0.3, 0.3)) / n
        L = R * rng.uniform(1.35, 1.75)
        wdt = R * rng.uniform(0.16, 0.26)
        ca, sa = math.cos(a), math.sin(a)
        ctrl = []
        for t, ww in ((0.3, 1.0), (0.7, 0.55), (0.92, 0.6), (1.0, 0.0)):
            ctrl.append((t * L, ww * wdt))
        pts = [(0.3 * L, -wdt)] + [(x, -y) for x, y in ctrl[1:-1]] + [ctrl[-1]] + [(x, y) for x, y in ctrl[-2:0:-1]] + [(0.3 * L, wdt)]
        pts = catmull(pts, 8)
        shapes.append([(c + x * ca - y * sa, c + x * sa + y * ca) for x, y in pts])
    drops = []
    for i in range(rng.randint(10, 14)):
        a = rng.uniform(0, 2 * math.pi)
        dd = R * rng.uniform(1.55, 2.2)
        rr = S * rng.uniform(0.012, 0.035)
        drops.append((c + dd * math.cos(a), c + dd * math.sin(a), rr))
    fill = doc.rad([(0, lighten(juice, 0.25)), (0.5, juice), (1, darken(juice, 0.18))], cx=0.5, cy=0.5, r=0.5)
    edge = darken(juice, 0.25)
    doc.group('opacity="0.92"')
    for s in shapes:
        doc.poly(s, fill=edge)
    for x, y, rr in drops:
        doc.circle(x, y, rr + 2, fill=edge)
    d = " ".join(poly_path(s) for s in shapes)
    doc.path(d, fill=fill)
    for x, y, rr in drops:
        doc.circle(x, y, rr, fill=juice)
        doc.circle(x - rr * 0.3, y - rr * 0.3, rr * 0.35, fill="#ffffff", opacity=0.5)
    doc.ellipse(c - 0.35 * R, c - 0.4 * R, 0.35 * R, 0.18 * R, fill="#ffffff", opacity=0.28, rot=-30,
                extra='filter="%s"' % doc.blur(0.05 * R))
    doc.end()
    return doc


# ------------------------------------------------------------------ adornments

LEAF_LIGHT, LEAF_BASE, LEAF_DARK = "#9be35a", "#4caf2a", "#2a6e14"


def _leaf_pts(x, y, length, width, ang):
    """Almond leaf from its base (x, y) pointing at angle ang (degrees, 0 right, y down)."""
    a = math.radians(ang)
    ca, sa = math.cos(a), math.sin(a)
    ctrl = [(0, 0), (0.25, -0.42), (0.6, -0.5), (0.88, -0.25), (1.0, 0), (0.88, 0.22), (0.6, 0.45),
            (0.25, 0.38)]
    pts = catmull([(u * length, v * width) for u, v in ctrl], 8)
    return [(x + u * ca - v * sa, y + u * sa + v * ca) for u, v in pts]


def _draw_leaf(doc, x, y, length, width, ang, light=LEAF_LIGHT, base=LEAF_BASE, dark=LEAF_DARK):
    pts = _leaf_pts(x, y, length, width, ang)
    g = doc.lin([(0, light), (0.6, base), (1, dark)], 0, 0, 1, 1)
    doc.poly(pts, fill=g)
    a = math.radians(ang)
    ex, ey = x + 0.9 * length * math.cos(a), y + 0.9 * length * math.sin(a)
    doc.path("M%s,%s Q%s,%s %s,%s" % (fmt(x), fmt(y), fmt((x + ex) / 2 - 0.06 * width * math.sin(a)),
                                     fmt((y + ey) / 2 + 0.06 * width * math.cos(a)), fmt(ex), fmt(ey)),
             stroke=lighten(base, 0.45), sw=max(2, width * 0.07), opacity=0.8)
    for t in (0.3, 0.5, 0.7):
        bx, by = x + t * length * math.cos(a), y + t * length * math.sin(a)
        for sgn in (-1, 1):
            vx = bx + 0.18 * length * math.cos(a) + sgn * 0.28 * width * -math.sin(a)
            vy = by + 0.18 * length * math.sin(a) + sgn * 0.28 * width * math.cos(a)
            doc.path("M%s,%s L%s,%s" % (fmt(bx), fmt(by), fmt(vx), fmt(vy)), stroke=lighten(base, 0.35),
                     sw=max(1.5, width * 0.04), opacity=0.6)
    doc.poly(pts, stroke=outline_of(base), sw=4)


def _stalk(doc, pts, w=9, colour="#8d5a2b"):
    d = poly_path(catmull(pts, 8, closed=False), closed=False)
    doc.path(d, stroke=outline_of(colour), sw=w + 8)
    doc.path(d, stroke=colour, sw=w)
    doc.path(d, stroke=lighten(colour, 0.35), sw=w * 0.3, opacity=0.7)


def leaf_doc(kind, size):
    """Returns (doc, attach point in the picture) for one adornment."""
    if kind == "stalk_leaf":
        W, H = int(size * 0.95), int(size * 0.75)
        doc = Doc(W, H)
        ax, ay = W * 0.3, H * 0.9
        _stalk(doc, [(ax, ay), (ax + 2, ay - H * 0.35), (ax + W * 0.1, ay - H * 0.72)], w=size * 0.07)
        _draw_leaf(doc, ax + 4, ay - H * 0.42, W * 0.62, H * 0.42, -22)
        return doc, (ax, ay)
    if kind == "leaf":
        W, H = int(size * 0.9), int(size * 0.6)
        doc = Doc(W, H)
        ax, ay = W * 0.32, H * 0.85
        _stalk(doc, [(ax, ay), (ax + 3, ay - H * 0.25)], w=size * 0.06)
        _draw_leaf(doc, ax + 2, ay - H * 0.2, W * 0.62, H * 0.5, -18)
        _draw_leaf(doc, ax, ay - H * 0.22, W * 0.34, H * 0.34, -150, light="#b5ec73", base="#5cbf34")
        return doc, (ax, ay)
    if kind == "stalk":
        W, H = int(size * 0.5), int(size * 0.7)
        doc = Doc(W, H)
        ax, ay = W * 0.35, H * 0.92
        _stalk(doc, [(ax, ay), (ax + 4, ay - H * 0.45), (ax + W * 0.3, ay - H * 0.82)], w=size * 0.06)
        _draw_leaf(doc, ax + 4, ay - H * 0.5, W * 0.55, H * 0.28, -35)
        return doc, (ax, ay)
    if kind == "calyx":
        W = H = int(size)
        doc = Doc(W, H)
        c = W / 2
        pts = rounded_star(c, c * 1.0, W * 0.46, W * 0.16, n=6, rot=-math.pi / 2 + 0.2, samples=5)
        g = doc.rad([(0, LEAF_LIGHT), (0.6, LEAF_BASE), (1, LEAF_DARK)], cx=0.45, cy=0.4, r=0.6)
        doc.poly(pts, fill=g)
        doc.poly(pts, stroke=outline_of(LEAF_BASE), sw=4)
        _stalk(doc, [(c, c), (c + 2, c - H * 0.2), (c + W * 0.08, c - H * 0.36)], w=size * 0.09, colour="#5a8f22")
        return doc, (c, c)
    if kind == "crown":
        W, H = int(size * 1.05), int(size * 1.0)
        doc = Doc(W, H)
        ax, ay = W / 2, H * 0.95
        crown_leaves = [(-58, 0.62), (-40, 0.8), (-22, 0.95), (-6, 1.0), (10, 0.92), (28, 0.82), (48, 0.62)]
        for i, (ang, ln) in enumerate(crown_leaves):
            a = math.radians(ang - 90)
            L = H * 0.9 * ln
            wdt = W * 0.1
            tipx, tipy = ax + L * math.cos(a), ay + L * math.sin(a)
            nx, ny = -math.sin(a), math.cos(a)
            pts = catmull([(ax - nx * wdt, ay - ny * wdt),
                           (ax + 0.5 * L * math.cos(a) - nx * wdt * 0.7, ay + 0.5 * L * math.sin(a) - ny * wdt * 0.7),
                           (tipx, tipy),
                           (ax + 0.5 * L * math.cos(a) + nx * wdt * 0.7, ay + 0.5 * L * math.sin(a) + ny * wdt * 0.7),
                           (ax + nx * wdt, ay + ny * wdt)], 8)
            shade = ["#3d9a2a", "#56b636", "#3d9a2a", "#6ccc40", "#48a830", "#5cbf34", "#3d9a2a"][i]
            g = doc.lin([(0, lighten(shade, 0.3)), (1, darken(shade, 0.2))], 0, 0, 1, 0)
            doc.poly(pts, fill=g)
            doc.path("M%s,%s L%s,%s" % (fmt(ax), fmt(ay), fmt(ax + 0.8 * L * math.cos(a)), fmt(ay + 0.8 * L * math.sin(a))),
                     stroke=lighten(shade, 0.4), sw=3, opacity=0.7)
            doc.poly(pts, stroke=outline_of(shade), sw=4)
        return doc, (ax, ay)
    if kind == "cherry":
        W, H = int(size * 0.7), int(size * 0.85)
        doc = Doc(W, H)
        r = W * 0.32
        cx, cy = W * 0.45, H - r - 8
        _stalk(doc, [(cx + 2, cy - r * 0.7), (cx + W * 0.1, cy - r * 1.5), (cx + W * 0.3, cy - r * 2.2)],
               w=size * 0.045, colour="#6b8e23")
        g = doc.rad([(0, "#ff7a85"), (0.55, "#e0102a"), (1, "#7a0010")], cx=0.35, cy=0.3, r=0.7)
        doc.circle(cx, cy, r, fill=g)
        doc.ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.18, fill="#ffffff", opacity=0.8, rot=-35)
        doc.circle(cx, cy, r, stroke=outline_of("#e0102a"), sw=4)
        return doc, (cx, cy + r * 0.6)
    raise ValueError(kind)


# ------------------------------------------------------------------ detail painters

def fx_dimples(col_d, col_l, n=160, size=2.2):
    def fx(doc, f, rng):
        for _ in range(n):
            u, v = rng.uniform(-1, 1), rng.uniform(-1, 1)
            x, y = f.M(u, v)
            doc.circle(x, y, size * rng.uniform(0.6, 1.2), fill=col_d if rng.random() < 0.6 else col_l,
                       opacity=0.35)
    return fx


def fx_apple(doc, f, rng):
    for i in range(14):
        u = rng.uniform(-0.8, 0.8)
        x0, y0 = f.M(u, -0.7)
        x1, y1 = f.M(u * 1.1, 0.8)
        doc.path("M%s,%s Q%s,%s %s,%s" % (fmt(x0), fmt(y0), fmt(x0 + u * 30), fmt((y0 + y1) / 2), fmt(x1), fmt(y1)),
                 stroke="#ffd36b", sw=rng.uniform(3, 7), opacity=0.12)
    x, y = f.M(0, -0.74)
    doc.ellipse(x, y, f.w * 0.12, f.h * 0.06, fill="#5a0a10", opacity=0.45, extra='filter="%s"' % doc.blur(4))


def ffx_apple(doc, f, face, rng, side, s):
    core = rounded_star(0, 0, 0.42, 0.22, n=5, samples=6)
    doc.poly([face.M(u, v) for u, v in core], fill="#efd98f", opacity=0.6)
    for dv in (-0.12, 0.12):
        pts = [face.M(u * 0.09, dv + v * 0.16) for u, v in _teardrop()]
        doc.poly(pts, fill="#5b3414")
        x, y = face.M(-0.02, dv - 0.03)
        doc.circle(x, y, 1.5, fill="#ffffff", opacity=0.6)


def _teardrop():
    return catmull([(0, -1), (0.6, -0.2), (0.7, 0.45), (0, 1), (-0.7, 0.45), (-0.6, -0.2)], 6)


def fx_banana(doc, f, rng):
    for v in (-0.15, 0.2):
        pts = [f.M(u, _banana_mid(u) + v * _banana_thick(u)) for u in [i / 20 - 1 for i in range(41)]]
        doc.poly(pts, stroke="#d9a400", sw=4, opacity=0.5, closed=False)
    x, y = f.M(0.97, _banana_mid(0.97))
    doc.circle(x, y, 15, fill="#6b4a1c")
    x, y = f.M(-0.98, _banana_mid(-0.98))
    doc.circle(x, y, 10, fill="#3b2a12")
    for _ in range(14):
        u = rng.uniform(-0.8, 0.8)
        x, y = f.M(u, _banana_mid(u) + rng.uniform(-0.5, 0.5) * _banana_thick(u))
        doc.ellipse(x, y, rng.uniform(2, 4), rng.uniform(1.5, 3), fill="#8a6a1a", opacity=0.45)


def _banana_mid(u):
    return -0.42 + 0.62 * (1 - u * u) + 0.06 * u


def _banana_thick(u):
    return 0.5 * (1 - (abs(u) ** 2.4) * 0.78)


def banana_shape():
    top, bot = [], []
    us = [i / 24 - 1 for i in range(49)]
    for u in us:
        m, t = _banana_mid(u), _banana_thick(u)
        top.append((u, m - t))
        bot.append((u, m + t))
    return top + bot[::-1]


def ffx_banana(doc, f, face, rng, side, s):
    for i in range(3):
        a = i * 2 * math.pi / 3 + 0.3
        x0, y0 = face.M(0, 0)
        x1, y1 = face.M(0.5 * math.cos(a), 0.5 * math.sin(a))
        doc.path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), stroke="#e8d289", sw=3)
    for i in range(9):
        a = i * 2 * math.pi / 9
        x, y = face.M(0.28 * math.cos(a), 0.28 * math.sin(a))
        doc.circle(x, y, 2.2, fill="#7a5a22", opacity=0.8)


def ffx_segments(n, sep, juice_l, rad=0.95):
    def fx(doc, f, face, rng, side, s):
        cx, cy = face.M(0, 0)
        for i in range(n):
            a0 = 2 * math.pi * i / n + 0.05
            a1 = 2 * math.pi * (i + 1) / n - 0.05
            pts = [face.M(0.08 * math.cos((a0 + a1) / 2), 0.08 * math.sin((a0 + a1) / 2))]
            for k in range(9):
                a = a0 + (a1 - a0) * k / 8
                pts.append(face.M(rad * math.cos(a), rad * math.sin(a)))
            doc.poly(pts, fill=juice_l, opacity=0.55)
            doc.poly(pts, stroke=sep, sw=2.5, opacity=0.9)
        doc.ellipse(cx, cy, face.sx * 0.12, face.sy * 0.12, fill=sep)
        for _ in range(30):
            a = rng.uniform(0, 6.28)
            r = rng.uniform(0.25, 0.85)
            x, y = face.M(r * math.cos(a), r * math.sin(a))
            doc.ellipse(x, y, 2.5, 1.6, fill="#ffffff", opacity=0.35, rot=math.degrees(a))
    return fx


def fx_watermelon(doc, f, rng):
    n = 9
    for i in range(n):
        u0 = -1.05 + 2.1 * (i + 0.5) / n
        pts = []
        for k in range(31):
            v = -1 + 2 * k / 30
            wob = 0.05 * math.sin(v * 11 + i * 1.7) + 0.03 * math.sin(v * 23 + i)
            pts.append(f.M((u0 + wob) * math.sqrt(max(0.0, 1 - v * v * 0.92)), v))
        doc.poly(pts, stroke="#145a22", sw=13, opacity=0.85, closed=False)
        doc.poly(pts, stroke="#1d7a2e", sw=5, opacity=0.6, closed=False)


def ffx_watermelon(doc, f, face, rng, side, s):
    for ring, cnt in ((0.55, 9), (0.28, 4)):
        for i in range(cnt):
            a = 2 * math.pi * (i + 0.5 * (ring < 0.5)) / cnt + (0.2 if side == "b" else 0)
            x, y = face.M(ring * math.cos(a), ring * math.sin(a))
            rot = math.degrees(a) + 90
            pts = [(x + 4.5 * u * math.cos(math.radians(rot)) - 7.5 * v * math.sin(math.radians(rot)),
                    y + 4.5 * u * math.sin(math.radians(rot)) + 7.5 * v * math.cos(math.radians(rot)))
                   for u, v in _teardrop()]
            doc.poly(pts, fill="#1b1410")
            doc.circle(x - 1.5, y - 2, 1.4, fill="#ffffff", opacity=0.7)


def fx_strawberry(doc, f, rng):
    for j in range(9):
        v = -0.55 + j * 0.19
        cnt = 7 - abs(j - 3) // 2
        for i in range(cnt):
            u = (-1 + 2 * (i + 0.5 + 0.5 * (j % 2)) / cnt) * 0.85
            x, y = f.M(u, v)
            doc.ellipse(x, y + 1, 5, 7, fill="#9c0c1e", opacity=0.5)
            doc.ellipse(x, y, 2.6, 4, fill="#ffe45c", rot=u * 20)


def ffx_strawberry(doc, f, face, rng, side, s):
    pts = [face.M(u * 0.55, v * 0.7 + 0.05) for u, v in _teardrop()]
    doc.poly(pts, fill="#fff4f2", opacity=0.85, extra='filter="%s"' % doc.blur(3))
    for i in range(8):
        a = 2 * math.pi * i / 8
        x0, y0 = face.M(0.2 * math.cos(a), 0.25 * math.sin(a))
        x1, y1 = face.M(0.75 * math.cos(a), 0.8 * math.sin(a))
        doc.path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), stroke="#ffffff", sw=2, opacity=0.5)
    for i in range(14):
        a = 2 * math.pi * i / 14
        x, y = face.M(0.85 * math.cos(a), 0.85 * math.sin(a))
        doc.circle(x, y, 2.2, fill="#ffe45c")


def fx_pear(doc, f, rng):
    x, y = f.M(0.35, 0.45)
    doc.ellipse(x, y, f.w * 0.35, f.h * 0.25, fill="#ff7a3d", opacity=0.28, extra='filter="%s"' % doc.blur(14))
    for _ in range(60):
        x, y = f.M(rng.uniform(-0.9, 0.9), rng.uniform(-0.8, 0.9))
        doc.circle(x, y, rng.uniform(1, 2.2), fill="#7c6a1a", opacity=0.4)


def ffx_pear(doc, f, face, rng, side, s):
    pts = [face.M(u * 0.35, 0.35 + v * 0.35) for u, v in _teardrop()]
    doc.poly(pts, fill="#efe2a0", opacity=0.8)
    x0, y0 = face.M(0, -0.9)
    x1, y1 = face.M(0, 0.05)
    doc.path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), stroke="#eadc9a", sw=4)
    for dv in (0.25, 0.45):
        pts = [face.M(u * 0.08, dv + v * 0.08) for u, v in _teardrop()]
        doc.poly(pts, fill="#4a2c10")


def pear_shape():
    ctrl = [(0, -1.0), (0.26, -0.94), (0.36, -0.62), (0.44, -0.2), (0.82, 0.2), (0.98, 0.58), (0.82, 0.9),
            (0.4, 1.0), (0, 1.0), (-0.4, 1.0), (-0.82, 0.9), (-0.98, 0.58), (-0.82, 0.2), (-0.44, -0.2),
            (-0.36, -0.62), (-0.26, -0.94)]
    return catmull(ctrl, 8)


def fx_pineapple(doc, f, rng):
    step = 0.28
    for k in range(-8, 9):
        for sgn in (-1, 1):
            u0 = k * step
            pts = [f.M(u0 + sgn * t, t * 1.6 - 1.0) for t in (-0.4, 1.6)]
            doc.poly(pts, stroke="#a86a0a", sw=4, opacity=0.75, closed=False)
    for j in range(-6, 7):
        for i in range(-6, 7):
            u = i * step + (j % 2) * step / 2
            v = j * step * 0.8
            x, y = f.M(u, v)
            doc.path("M%s,%s l5,-9 l4,10 Z" % (fmt(x - 4), fmt(y + 4)), fill="#6b8e23", opacity=0.9)
            doc.circle(x - 9, y - 2, 3, fill="#ffe58a", opacity=0.6)


def ffx_pineapple(doc, f, face, rng, side, s):
    for i in range(16):
        a = 2 * math.pi * i / 16
        x0, y0 = face.M(0.25 * math.cos(a), 0.25 * math.sin(a))
        x1, y1 = face.M(0.95 * math.cos(a), 0.95 * math.sin(a))
        doc.path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), stroke="#f6c933", sw=2.5, opacity=0.7)
    x, y = face.M(0, 0)
    doc.ellipse(x, y, face.sx * 0.24, face.sy * 0.24, fill="#fff6c2")
    doc.ellipse(x, y, face.sx * 0.24, face.sy * 0.24, stroke="#f3d25c", sw=2)
    for i in range(12):
        a = 2 * math.pi * i / 12
        x, y = face.M(0.85 * math.cos(a), 0.85 * math.sin(a))
        doc.circle(x, y, 2.5, fill="#b57a12", opacity=0.7)


def lemon_shape():
    def r(a):
        tip = 0.16 * (math.exp(-(a ** 2) / 0.03) + math.exp(-((a - math.pi) ** 2) / 0.03)
                      + math.exp(-((a + math.pi) ** 2) / 0.03))
        return 0.88 + tip
    pts = polar_pts(r, 140)
    return [(x, y * 0.95) for x, y in pts]


def fx_kiwi(doc, f, rng):
    for _ in range(520):
        u, v = rng.uniform(-1, 1), rng.uniform(-1, 1)
        x, y = f.M(u, v)
        a = rng.uniform(0, 6.28)
        L = rng.uniform(2, 5)
        doc.path("M%s,%s l%s,%s" % (fmt(x), fmt(y), fmt(L * math.cos(a)), fmt(L * math.sin(a))),
                 stroke="#d6b27a" if rng.random() < 0.5 else "#4f3418", sw=1.3, opacity=0.5)


def ffx_kiwi(doc, f, face, rng, side, s):
    for i in range(24):
        a = 2 * math.pi * i / 24
        x0, y0 = face.M(0.22 * math.cos(a), 0.3 * math.sin(a))
        x1, y1 = face.M(0.92 * math.cos(a), 0.92 * math.sin(a))
        doc.path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), stroke="#c8f07a", sw=2, opacity=0.6)
    x, y = face.M(0, 0)
    doc.ellipse(x, y, face.sx * 0.26, face.sy * 0.32, fill="#fbfbe6", extra='filter="%s"' % doc.blur(1.5))
    for i in range(22):
        a = 2 * math.pi * i / 22 + rng.uniform(-0.05, 0.05)
        r = 0.42 + 0.06 * (i % 2)
        x, y = face.M(r * math.cos(a), r * math.sin(a) * 1.05)
        rot = math.degrees(math.atan2(face.sy * math.sin(a), face.sx * math.cos(a))) + 90
        ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        pts = [(x + 2.4 * u * ca - 4.2 * v * sa, y + 2.4 * u * sa + 4.2 * v * ca) for u, v in _teardrop()]
        doc.poly(pts, fill="#16100a")


def fx_peach(doc, f, rng):
    x, y = f.M(0.3, 0.1)
    doc.ellipse(x, y, f.w * 0.45, f.h * 0.5, fill="#ff4e50", opacity=0.45, extra='filter="%s"' % doc.blur(22))
    pts = [f.M(-0.05 + 0.12 * math.sin(t * 2.8), -0.85 + 1.6 * t) for t in [i / 20 for i in range(21)]]
    doc.poly(pts, stroke="#d9534f", sw=6, opacity=0.5, closed=False)
    doc.poly([(x + 4, y) for x, y in pts], stroke="#ffe0c0", sw=3, opacity=0.5, closed=False)


def ffx_peach(doc, f, face, rng, side, s):
    for i in range(20):
        a = 2 * math.pi * i / 20
        x0, y0 = face.M(0.3 * math.cos(a), 0.4 * math.sin(a))
        x1, y1 = face.M(0.6 * math.cos(a), 0.7 * math.sin(a))
        doc.path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), stroke="#ff6f3c", sw=2.5, opacity=0.55)
    pts = [face.M(u * 0.3, v * 0.42) for u, v in _teardrop()]
    g = doc.rad([(0, "#c46a3a"), (1, "#7a3414")], cx=0.4, cy=0.35, r=0.7)
    doc.poly(pts, fill=g)
    for k in range(5):
        y0 = -0.3 + k * 0.15
        x0, yy0 = face.M(-0.15, y0)
        x1, yy1 = face.M(0.15, y0 + 0.05)
        doc.path("M%s,%s L%s,%s" % (fmt(x0), fmt(yy0), fmt(x1), fmt(yy1)), stroke="#5a2408", sw=2, opacity=0.6)
    doc.poly(pts, stroke="#5a2408", sw=2.5)


def peach_shape():
    def r(a):
        top = 0.07 * math.exp(-((a + math.pi / 2) ** 2) / 0.05)
        return 1 - top + 0.03 * math.sin(a)
    return polar_pts(r, 140)


def fx_coconut(doc, f, rng):
    for _ in range(240):
        u, v = rng.uniform(-1, 1), rng.uniform(-1, 1)
        x, y = f.M(u, v)
        a = rng.uniform(-0.6, 0.6) + math.atan2(v, u) + math.pi / 2
        L = rng.uniform(8, 20)
        doc.path("M%s,%s q%s,%s %s,%s" % (fmt(x), fmt(y), fmt(L * 0.5 * math.cos(a) + 3), fmt(L * 0.5 * math.sin(a)),
                                         fmt(L * math.cos(a)), fmt(L * math.sin(a))),
                 stroke="#c9a173" if rng.random() < 0.45 else "#3a2410", sw=rng.uniform(1.2, 2.6), opacity=0.55)
    for u, v in ((-0.2, -0.55), (0.2, -0.55), (0, -0.3)):
        x, y = f.M(u, v)
        doc.ellipse(x, y, 11, 13, fill="#2b180a")
        doc.ellipse(x - 2, y - 3, 4, 4, fill="#6b4a2a")


def ffx_coconut(doc, f, face, rng, side, s):
    x, y = face.M(0, 0)
    doc.ellipse(x, y, face.sx * 0.66, face.sy * 0.66, fill="#fdfbf2")
    g = doc.rad([(0, "#f8fbff", 0.9), (1, "#d9e4ea", 0.9)])
    doc.ellipse(x, y, face.sx * 0.5, face.sy * 0.5, fill=g)
    doc.ellipse(x, y, face.sx * 0.5, face.sy * 0.5, stroke="#e7e1cf", sw=2)


def fx_plum(doc, f, rng):
    x, y = f.M(-0.2, -0.4)
    doc.ellipse(x, y, f.w * 0.45, f.h * 0.3, fill="#e9d8ff", opacity=0.18, extra='filter="%s"' % doc.blur(12))
    pts = [f.M(0.15 + 0.1 * math.sin(t * 3), -0.9 + 1.7 * t) for t in [i / 20 for i in range(21)]]
    doc.poly(pts, stroke="#3f0f5e", sw=5, opacity=0.5, closed=False)


def ffx_plum(doc, f, face, rng, side, s):
    x, y = face.M(0, 0)
    doc.ellipse(x, y, face.sx * 0.95, face.sy * 0.95, stroke="#ff7043", sw=face.sx * 0.18, opacity=0.55,
                extra='filter="%s"' % doc.blur(3))
    pts = [face.M(u * 0.32, v * 0.45) for u, v in catmull([(0, -1), (0.8, -0.4), (0.8, 0.5), (0, 1), (-0.8, 0.5),
                                                             (-0.8, -0.4)], 6)]
    g = doc.rad([(0, "#d08a4a"), (1, "#8a4a1a")], cx=0.4, cy=0.35, r=0.7)
    doc.poly(pts, fill=g)
    doc.poly(pts, stroke="#5a2a08", sw=2.5)


def mango_shape():
    ctrl = [(-0.95, 0.1), (-0.85, -0.45), (-0.45, -0.8), (0.1, -0.92), (0.6, -0.85), (0.92, -0.5), (1.0, 0.0),
            (0.85, 0.5), (0.45, 0.85), (-0.1, 0.95), (-0.6, 0.8)]
    return catmull(ctrl, 10)


def fx_mango(doc, f, rng):
    x, y = f.M(-0.75, 0.45)
    doc.ellipse(x, y, f.w * 0.35, f.h * 0.45, fill="#7cb342", opacity=0.75, extra='filter="%s"' % doc.blur(20))
    x, y = f.M(0.45, -0.45)
    doc.ellipse(x, y, f.w * 0.4, f.h * 0.38, fill="#f4511e", opacity=0.65, extra='filter="%s"' % doc.blur(20))
    for _ in range(50):
        x, y = f.M(rng.uniform(-0.9, 0.9), rng.uniform(-0.8, 0.8))
        doc.circle(x, y, rng.uniform(0.8, 1.8), fill="#fff3c4", opacity=0.6)


def ffx_mango(doc, f, face, rng, side, s):
    pts = [face.M(u * 0.5, v * 0.62) for u, v in f.shape]
    doc.poly(pts, fill="#ffe08a", opacity=0.6)
    doc.poly(pts, stroke="#f6b532", sw=2.5)
    for i in range(18):
        a = 2 * math.pi * i / 18
        x0, y0 = face.M(0.5 * math.cos(a), 0.6 * math.sin(a))
        x1, y1 = face.M(0.95 * math.cos(a), 0.95 * math.sin(a))
        doc.path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), stroke="#ffc533", sw=2, opacity=0.6)


def tomato_shape():
    return polar_pts(lambda a: 1 + 0.012 * math.cos(5 * a) - 0.05 * math.exp(-((a + math.pi / 2) ** 2) / 0.06), 140)


def fx_tomato(doc, f, rng):
    for u in (-0.5, -0.2, 0.2, 0.5):
        x0, y0 = f.M(u * 0.3, -0.8)
        x1, y1 = f.M(u * 1.6, 0.3)
        x2, y2 = f.M(u * 0.8, 0.95)
        doc.path("M%s,%s Q%s,%s %s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1), fmt(x2), fmt(y2)),
                 stroke="#a8160c", sw=6, opacity=0.25)


def ffx_tomato(doc, f, face, rng, side, s):
    x, y = face.M(0, 0)
    n = 4 if side == "a" else 3
    for i in range(n):
        a = 2 * math.pi * (i + 0.5) / n
        cx, cy = face.M(0.5 * math.cos(a), 0.5 * math.sin(a))
        rot = math.degrees(math.atan2(face.sy * math.sin(a), face.sx * math.cos(a)))
        doc.ellipse(cx, cy, face.sx * 0.32, face.sy * 0.22, fill="#ffb199", opacity=0.85, rot=rot)
        for k in range(5):
            b = 2 * math.pi * k / 5
            sx, sy = cx + face.sx * 0.15 * math.cos(b), cy + face.sy * 0.1 * math.sin(b)
            doc.ellipse(sx, sy, 2.6, 3.8, fill="#ffe066", rot=rot + 90)
    doc.ellipse(x, y, face.sx * 0.2, face.sy * 0.2, fill="#ff8a75")


# --- festive

def ginger_shape():
    ctrl = [(0, -1.0), (0.3, -0.93), (0.38, -0.68), (0.28, -0.45), (0.72, -0.42), (0.95, -0.28), (0.9, -0.12),
            (0.5, -0.1), (0.46, 0.28), (0.66, 0.8), (0.58, 0.98), (0.3, 0.95), (0, 0.52), (-0.3, 0.95),
            (-0.58, 0.98), (-0.66, 0.8), (-0.46, 0.28), (-0.5, -0.1), (-0.9, -0.12), (-0.95, -0.28), (-0.72, -0.42),
            (-0.28, -0.45), (-0.38, -0.68), (-0.3, -0.93)]
    return catmull(ctrl, 7)


def fx_ginger(doc, f, rng):
    for u, v in ((-0.14, -0.74), (0.14, -0.74)):
        x, y = f.M(u, v)
        doc.circle(x, y, 6.5, fill="#2b1408")
        doc.circle(x - 2, y - 2, 2, fill="#ffffff")
    x0, y0 = f.M(-0.15, -0.6)
    x1, y1 = f.M(0.15, -0.6)
    doc.path("M%s,%s Q%s,%s %s,%s" % (fmt(x0), fmt(y0), fmt((x0 + x1) / 2), fmt(y0 + 14), fmt(x1), fmt(y1)),
             stroke="#ffffff", sw=4.5)
    for i, col in enumerate(("#e53935", "#43a047", "#e53935")):
        x, y = f.M(0, -0.25 + i * 0.2)
        doc.circle(x, y, 8, fill=col)
        doc.circle(x, y, 8, stroke=outline_of(col), sw=2)
        doc.circle(x - 2.5, y - 2.5, 2.5, fill="#ffffff", opacity=0.7)
    for (u, v, a) in ((0.82, -0.2, 90), (-0.82, -0.2, 90), (0.55, 0.78, 20), (-0.55, 0.78, -20)):
        x, y = f.M(u, v)
        pts = []
        for k in range(13):
            t = -1 + 2 * k / 12
            pts.append((x + math.cos(math.radians(a)) * 0 + t * 15 * math.sin(math.radians(a)) * 0 + 4 * math.sin(t * 9),
                        y + t * 15))
        if a != 90:
            pts = [(x + t * 16, y + 4 * math.sin(t * 9)) for t in [-1 + 2 * k / 12 for k in range(13)]]
        doc.poly(pts, stroke="#ffffff", sw=4, closed=False)


def cupcake_shape():
    ctrl = [(0, -1.0), (0.35, -0.95), (0.62, -0.72), (0.88, -0.5), (1.0, -0.22), (0.92, 0.02), (0.72, 0.12),
            (0.62, 1.0), (-0.62, 1.0), (-0.72, 0.12), (-0.92, 0.02), (-1.0, -0.22), (-0.88, -0.5), (-0.62, -0.72),
            (-0.35, -0.95)]
    return catmull(ctrl, 8)


def fx_cupcake(doc, f, rng):
    cup = [f.M(-0.8, 0.08), f.M(0.8, 0.08), f.M(0.64, 1.05), f.M(-0.64, 1.05)]
    g = doc.lin([(0, "#4fc3f7"), (1, "#0288d1")], 0, 0, 1, 0)
    doc.poly(cup, fill=g)
    for i in range(9):
        t = -0.8 + 1.6 * i / 8
        x0, y0 = f.M(t, 0.1)
        x1, y1 = f.M(t * 0.8, 1.0)
        doc.path("M%s,%s L%s,%s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)), stroke="#b3e5fc", sw=4, opacity=0.8)
    doc.poly(cup, stroke="#01579b", sw=3)
    for k, (v, rx) in enumerate(((0.02, 0.95), (-0.32, 0.8), (-0.62, 0.55))):
        x, y = f.M(0, v)
        doc.ellipse(x, y + 6, f.w / 2 * rx, f.h * 0.09, fill="#e91e63", opacity=0.35)
    for _ in range(26):
        x, y = f.M(rng.uniform(-0.8, 0.8), rng.uniform(-0.85, -0.05))
        col = rng.choice(["#ffeb3b", "#4caf50", "#ffffff", "#3f51b5", "#ff9800"])
        a = rng.uniform(0, 180)
        doc.ellipse(x, y, 6, 2.4, fill=col, rot=a)


def fx_donut(doc, f, rng):
    def r(a):
        return 0.86 + 0.06 * math.sin(7 * a + 1) + 0.04 * math.sin(13 * a)
    outer = [f.M(x, y) for x, y in polar_pts(r, 140)]
    inner = [f.M(x, y) for x, y in polar_pts(lambda a: 0.47 + 0.03 * math.sin(5 * a), 90)]
    d = poly_path(outer) + " " + poly_path(inner)
    g = doc.rad([(0, "#ffb3d9"), (0.6, "#ff6fae"), (1, "#d63384")], cx=0.4, cy=0.35, r=0.7)
    doc.path(d, fill=g, rule="evenodd")
    doc.path(d, stroke="#b0246a", sw=3, rule="evenodd")
    for _ in range(44):
        a = rng.uniform(0, 2 * math.pi)
        rr = rng.uniform(0.55, 0.8)
        x, y = f.M(rr * math.cos(a), rr * math.sin(a))
        col = rng.choice(["#ffeb3b", "#4caf50", "#ffffff", "#3f51b5", "#ff9800", "#00bcd4"])
        doc.ellipse(x, y, 6.5, 2.6, fill=col, rot=rng.uniform(0, 180))


def fx_cookie(doc, f, rng):
    for _ in range(12):
        x, y = f.M(rng.uniform(-0.7, 0.7), rng.uniform(-0.7, 0.7))
        pts = polar_pts(lambda a: 1 + 0.2 * math.sin(3 * a + x), 24, x, y, rng.uniform(9, 14), rng.uniform(8, 12))
        doc.poly(pts, fill="#4e2a12")
        doc.circle(x - 3, y - 3, 3, fill="#8d5a3a", opacity=0.8)
    for _ in range(6):
        x, y = f.M(rng.uniform(-0.6, 0.6), rng.uniform(-0.6, 0.6))
        doc.path("M%s,%s l%s,%s l%s,%s" % (fmt(x), fmt(y), fmt(rng.uniform(-14, 14)), fmt(rng.uniform(-10, 10)),
                                          fmt(rng.uniform(-10, 10)), fmt(rng.uniform(-10, 10))),
                 stroke="#b07434", sw=2.5, opacity=0.6)


def ffx_crumb(dark, chips=None):
    def fx(doc, f, face, rng, side, s):
        for _ in range(40):
            x, y = face.M(rng.uniform(-0.9, 0.9), rng.uniform(-0.9, 0.9))
            doc.circle(x, y, rng.uniform(1.5, 3.5), fill=dark, opacity=0.45)
        if chips:
            for _ in range(4):
                x, y = face.M(rng.uniform(-0.5, 0.5), rng.uniform(-0.6, 0.6))
                doc.ellipse(x, y, 5, 7, fill=chips)
    return fx


def ffx_orange_like(light_seg, sep, n):
    return ffx_segments(n, sep, light_seg)


# ------------------------------------------------------------------ catalogue

def circle_shape(wob=0.0, k=7):
    return polar_pts(lambda a: 1 + wob * math.sin(k * a), 140)


def apple_shape():
    ctrl = [(0, -0.72), (0.35, -0.97), (0.8, -0.78), (1.0, -0.2), (0.88, 0.5), (0.5, 0.94), (0.14, 0.9), (0, 0.82),
            (-0.14, 0.9), (-0.5, 0.94), (-0.88, 0.5), (-1.0, -0.2), (-0.8, -0.78), (-0.35, -0.97)]
    return catmull(ctrl, 10)


def strawberry_shape():
    ctrl = [(0, -0.8), (0.45, -0.96), (0.88, -0.72), (0.97, -0.22), (0.65, 0.42), (0.24, 0.9), (0, 1.0),
            (-0.24, 0.9), (-0.65, 0.42), (-0.97, -0.22), (-0.88, -0.72), (-0.45, -0.96)]
    return catmull(ctrl, 10)


def kiwi_shape():
    return polar_pts(lambda a: 1 + 0.04 * math.cos(a), 120)


def plum_shape():
    return polar_pts(lambda a: 1 - 0.05 * math.exp(-((a + math.pi / 2) ** 2) / 0.06) + 0.02 * math.sin(2 * a), 120)


def bumpy_circle():
    return polar_pts(lambda a: 0.97 + 0.03 * math.sin(11 * a) + 0.015 * math.sin(23 * a), 160)


def FOODS():
    F = Food
    return [
        F("apple", 196, 188, apple_shape(), ("#ff7a6b", "#e8232b", "#8e0c16"), "#f5c23a", face_k=0.55,
          rind="#d41c26", rind_t=0.05, flesh=("#fffbe6", "#f5e4a0"), whole_fx=fx_apple, flesh_fx=ffx_apple,
          leaf=("stalk_leaf", (0.0, -0.74), 0)),
        F("banana", 252, 150, banana_shape(), ("#fff38a", "#ffd21f", "#c48c00"), "#f8d95a", face_k=0.62,
          rind="#f2c014", rind_t=0.09, flesh=("#fffbe5", "#f8e6a8"), whole_fx=fx_banana, flesh_fx=ffx_banana),
        F("orange", 190, 190, circle_shape(0.008), ("#ffc470", "#ff8c00", "#b85400"), "#ffa21f", face_k=0.55,
          rind="#ff8400", rind_t=0.06, pith="#fff1d8", pith_t=0.05, flesh=("#ffd08a", "#ffa126"),
          whole_fx=fx_dimples("#c96800", "#ffd79a", 190, 2.0), flesh_fx=ffx_segments(10, "#fff1d8", "#ffc15a"),
          leaf=("leaf", (0.0, -0.97), 0)),
        F("watermelon", 250, 196, circle_shape(0.0), ("#86dc5c", "#2f9e3a", "#135c22"), "#ff4f5e", face_k=0.55,
          rind="#2a8f34", rind_t=0.06, pith="#eaf8c8", pith_t=0.07, flesh=("#ff8a8a", "#f02d3c"),
          whole_fx=fx_watermelon, flesh_fx=ffx_watermelon),
        F("strawberry", 168, 184, strawberry_shape(), ("#ff7070", "#e3172b", "#840816"), "#ff2f56", face="shape",
          face_k=0.55, rind="#e3172b", rind_t=0.07, flesh=("#fff3f1", "#ff8f9c"), whole_fx=fx_strawberry,
          flesh_fx=ffx_strawberry, leaf=("calyx", (0.0, -0.8), 0)),
        F("pear", 172, 222, pear_shape(), ("#eef58a", "#b9d33b", "#6a8a18"), "#cfdc5a", face="shape", face_k=0.5,
          rind="#a6c22e", rind_t=0.05, flesh=("#fffef0", "#f1ecbc"), whole_fx=fx_pear, flesh_fx=ffx_pear,
          leaf=("stalk_leaf", (0.0, -0.97), 0)),
        F("pineapple", 168, 212, circle_shape(0.0), ("#ffdc5e", "#f0a81c", "#a0620a"), "#ffd43a", face_k=0.55,
          rind="#c48514", rind_t=0.08, flesh=("#fff7ab", "#ffdc3a"), whole_fx=fx_pineapple,
          flesh_fx=ffx_pineapple, leaf=("crown", (0.0, -0.9), 0)),
        F("lemon", 184, 140, lemon_shape(), ("#fffab0", "#ffe11a", "#c09a00"), "#fff06a", face_k=0.55,
          rind="#ffd91a", rind_t=0.06, pith="#fffbe8", pith_t=0.05, flesh=("#fffbbd", "#ffeb5c"),
          whole_fx=fx_dimples("#c9a400", "#fff9c4", 120, 1.8), flesh_fx=ffx_segments(8, "#fffbe8", "#fff59d"),
          leaf=("leaf", (0.0, -0.86), 0)),
        F("kiwi", 182, 152, kiwi_shape(), ("#c39a62", "#8a6132", "#4a3016"), "#8fd63e", face_k=0.62,
          rind="#6f4b23", rind_t=0.05, flesh=("#e4f7a0", "#5fbf22"), whole_fx=fx_kiwi, flesh_fx=ffx_kiwi,
          gloss=0.25),
        F("peach", 190, 184, peach_shape(), ("#ffe0b8", "#ffa06b", "#d8533f"), "#ffb15e", face_k=0.55,
          rind="#ff8a62", rind_t=0.05, flesh=("#ffe7ad", "#ffb140"), whole_fx=fx_peach, flesh_fx=ffx_peach,
          leaf=("leaf", (0.05, -0.9), 0), gloss=0.4),
        F("coconut", 190, 184, circle_shape(0.012, 5), ("#a9804f", "#7a5230", "#3a2412"), "#f6f1e4", face_k=0.6,
          rind="#4e3017", rind_t=0.07, flesh=("#fffef8", "#f3eee0"), whole_fx=fx_coconut, flesh_fx=ffx_coconut,
          gloss=0.2),
        F("plum", 166, 178, plum_shape(), ("#c07ee0", "#7b2fa8", "#3b0c58"), "#b3449a", face_k=0.55,
          rind="#6a1f99", rind_t=0.05, flesh=("#fff0a0", "#ffb52e"), whole_fx=fx_plum, flesh_fx=ffx_plum,
          leaf=("stalk", (0.0, -0.92), 0)),
        F("mango", 232, 170, mango_shape(), ("#ffe680", "#ffb300", "#d84f00"), "#ffb000", face="shape", face_k=0.5,
          rind="#f57c00", rind_t=0.05, flesh=("#ffe07a", "#ffa000"), whole_fx=fx_mango, flesh_fx=ffx_mango,
          leaf=("leaf", (0.55, -0.86), 0)),
        F("tomato", 192, 168, tomato_shape(), ("#ff8a7a", "#e8291c", "#8c100a"), "#e8352e", face_k=0.55,
          rind="#e0261a", rind_t=0.07, flesh=("#ff9c85", "#e53a35"), whole_fx=fx_tomato, flesh_fx=ffx_tomato,
          leaf=("calyx", (0.0, -0.86), 0)),
        # festive foods of the bonus stage
        F("gingerbread", 184, 224, ginger_shape(), ("#e7ad6c", "#c77c3c", "#7a4420"), "#b8733a", face_k=0.2,
          rind="#9a5826", rind_t=0.09, flesh=("#f1c08a", "#dc9a5c"), whole_fx=fx_ginger,
          flesh_fx=ffx_crumb("#a0602c"), gloss=0.25, festive=True),
        F("cupcake", 196, 212, cupcake_shape(), ("#ffd1e6", "#ff8fc0", "#d84a8a"), "#ff7eb6", face_k=0.5,
          rind="#ff8fc0", rind_t=0.07, flesh=("#fff1c4", "#f5cf7a"), whole_fx=fx_cupcake,
          flesh_fx=ffx_crumb("#d9a64a"), leaf=("cherry", (0.0, -0.9), 0), festive=True),
        F("donut", 204, 204, circle_shape(0.0), ("#f6c487", "#d98e4a", "#8a5222"), "#ff7eb6", face_k=0.6,
          rind="#c47a38", rind_t=0.1, flesh=("#fff3d6", "#f4d49a"), whole_fx=fx_donut,
          flesh_fx=ffx_crumb("#e0b26a"), holes=[polar_pts(lambda a: 0.36, 90)], festive=True, gloss=0.35),
        F("cookie", 192, 192, bumpy_circle(), ("#f6cc86", "#dca058", "#8d5a24"), "#c68d4a", face_k=0.22,
          rind="#b27334", rind_t=0.07, flesh=("#f7d9a2", "#e6b46a"), whole_fx=fx_cookie,
          flesh_fx=ffx_crumb("#b98444", "#4e2a12"), gloss=0.3, festive=True),
    ]


def build(jobs, meta):
    """Adds the render jobs of every food and records sizes, radii and adornment positions."""
    for f in FOODS():
        w = whole_doc(f)
        jobs.append((f.name + ".png", w))
        ha, ra = half_doc(f, "a")
        hb, rb = half_doc(f, "b")
        jobs.append((f.name + "-a.png", ha))
        jobs.append((f.name + "-b.png", hb))
        jobs.append((f.name + "-splash.png", splash_doc(f)))
        m = {"model": f.name + ".png", "name": f.name, "scale": f.scale, "w": f.cw, "h": f.ch,
             "fragmentA": f.name + "-a.png", "fragmentB": f.name + "-b.png", "radius": min(ra, rb),
             "splash": f.name + "-splash.png", "festive": f.festive,
             "half": ((ha.w, ha.h), (hb.w, hb.h))}
        if f.leaf:
            kind, (u, v), _ = f.leaf
            size = {"crown": 112, "calyx": 96 if f.name == "strawberry" else 88, "cherry": 90}.get(kind, 110)
            ldoc, (lx, ly) = leaf_doc(kind, size)
            jobs.append((f.name + "-leaf.png", ldoc))
            ax, ay = f.M(u, v)
            cx = ax + (ldoc.w / 2 - lx)
            cy = ay + (ldoc.h / 2 - ly)
            m["adornment"] = (f.name + "-leaf.png", round(cx / f.cw, 3), round(1 - cy / f.ch, 3))
        meta[f.name] = m
