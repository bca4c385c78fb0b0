"""The special targets: the bomb and its fuse, the extra life and the four power-ups, each a
glossy bubble around a picture of what it does."""

import math

from .svg import Doc, catmull, poly_path, fmt, darken, lighten, outline_of, rounded_star, star_pts

SIZE = 212   # canvas of a special; the bubble is 196 across


def heart_pts(cx, cy, s):
    ctrl = [(0, -0.55), (0.35, -0.95), (0.85, -0.85), (1.0, -0.35), (0.7, 0.25), (0, 0.95), (-0.7, 0.25),
            (-1.0, -0.35), (-0.85, -0.85), (-0.35, -0.95)]
    return catmull([(cx + u * s, cy + v * s) for u, v in ctrl], 10)


def draw_heart(doc, cx, cy, s, base="#ff2d55", outline=None, off=False):
    pts = heart_pts(cx, cy, s)
    if off:
        g = doc.rad([(0, "#d8d8de"), (0.6, "#9a9aa6"), (1, "#5c5c68")], cx=0.35, cy=0.3, r=0.75)
    else:
        g = doc.rad([(0, lighten(base, 0.45)), (0.55, base), (1, darken(base, 0.45))], cx=0.35, cy=0.3, r=0.75)
    doc.poly(pts, fill=g)
    doc.ellipse(cx - 0.45 * s, cy - 0.45 * s, 0.28 * s, 0.16 * s, fill="#ffffff", opacity=0.7 if not off else 0.4,
                rot=-35)
    doc.circle(cx + 0.5 * s, cy - 0.5 * s, 0.07 * s, fill="#ffffff", opacity=0.8 if not off else 0.4)
    doc.poly(pts, stroke=outline or outline_of(base if not off else "#7a7a86"), sw=max(4, s * 0.07))


def bubble(doc, cx, cy, r, colour, inner):
    """A glossy bubble: rim colour, translucent body, the picture inside, gloss on top."""
    g = doc.rad([(0, lighten(colour, 0.75), 0.55), (0.7, lighten(colour, 0.35), 0.7), (1, colour, 0.95)],
                cx=0.5, cy=0.45, r=0.55)
    doc.circle(cx, cy, r, fill=g)
    inner(doc, cx, cy, r)
    doc.circle(cx, cy, r - 6, stroke=lighten(colour, 0.6), sw=5, opacity=0.6)
    hl = doc.lin([(0, "#ffffff", 0.85), (1, "#ffffff", 0.0)], 0, 0, 0, 1)
    doc.ellipse(cx - 0.05 * r, cy - 0.52 * r, 0.62 * r, 0.34 * r, fill=hl, rot=-12)
    doc.ellipse(cx + 0.55 * r, cy + 0.45 * r, 0.12 * r, 0.07 * r, fill="#ffffff", opacity=0.6, rot=-45)
    doc.circle(cx, cy, r, stroke=outline_of(colour), sw=6)


def bomb_doc():
    doc = Doc(SIZE, SIZE)
    cx, cy, r = 104, 116, 86
    # collar the fuse comes out of
    a = math.radians(-52)
    kx, ky = cx + r * 0.86 * math.cos(a), cy + r * 0.86 * math.sin(a)
    doc.group('transform="rotate(38 %s %s)"' % (fmt(kx), fmt(ky)))
    g = doc.lin([(0, "#6d7480"), (0.45, "#e6ebf0"), (1, "#59606b")], 0, 0, 1, 0)
    doc.path("M%s,%s h44 v34 h-44 Z" % (fmt(kx - 22), fmt(ky - 26)), fill=g, stroke="#1b1d22", sw=5)
    doc.end()
    g = doc.rad([(0, "#6a6f82"), (0.35, "#2c2f3a"), (1, "#07070b")], cx=0.35, cy=0.3, r=0.75)
    doc.circle(cx, cy, r, fill=g)
    # skull
    doc.group('opacity="0.92"')
    doc.path(poly_path(catmull([(cx - 30, cy - 2), (cx - 32, cy - 38), (cx, cy - 52), (cx + 32, cy - 38),
                                 (cx + 30, cy - 2), (cx + 16, cy + 10), (cx + 14, cy + 24), (cx - 14, cy + 24),
                                 (cx - 16, cy + 10)], 8)), fill="#f4f4f4")
    doc.ellipse(cx - 13, cy - 18, 10, 12, fill="#15151c")
    doc.ellipse(cx + 13, cy - 18, 10, 12, fill="#15151c")
    doc.path("M%s,%s l-6,10 h12 Z" % (fmt(cx), fmt(cy - 4)), fill="#15151c")
    for dx in (-8, 0, 8):
        doc.path("M%s,%s v12" % (fmt(cx + dx), fmt(cy + 12)), stroke="#15151c", sw=3)
    for sgn in (-1, 1):
        doc.path("M%s,%s L%s,%s" % (fmt(cx - 42 * sgn), fmt(cy + 34), fmt(cx + 42 * sgn), fmt(cy + 56)),
                 stroke="#f4f4f4", sw=11)
        for ex, ey in ((cx - 42 * sgn, cy + 34), (cx + 42 * sgn, cy + 56)):
            doc.circle(ex, ey - 4, 6, fill="#f4f4f4")
            doc.circle(ex, ey + 4, 6, fill="#f4f4f4")
    doc.end()
    hl = doc.lin([(0, "#ffffff", 0.6), (1, "#ffffff", 0.0)], 0, 0, 0, 1)
    doc.ellipse(cx - 30, cy - 48, 38, 20, fill=hl, rot=-30)
    doc.circle(cx - 52, cy - 30, 6, fill="#ffffff", opacity=0.8)
    doc.circle(cx, cy, r, stroke="#000000", sw=6)
    collar_top = (kx + 15 * math.cos(math.radians(-52)), ky + 15 * math.sin(math.radians(-52)))
    return doc, collar_top


FUSE_W = FUSE_H = 112
FUSE_START = (0.3 * FUSE_W, 0.97 * FUSE_H)   # where the cord leaves the collar
FUSE_TIP = (0.6 * FUSE_W, 0.6 * FUSE_H)      # the burning end: the fire sits at (0.6, 0.4) from the bottom


def fuse_doc():
    doc = Doc(FUSE_W, FUSE_H)
    sx, sy = FUSE_START
    tx, ty = FUSE_TIP
    pts = catmull([(sx, sy), (sx - 6, sy - 38), (sx + 6, sy - 76), (sx + 40, sy - 92), (sx + 66, sy - 72),
                   (sx + 62, sy - 46), (tx, ty)], 10, closed=False)
    d = poly_path(pts, closed=False)
    doc.path(d, stroke="#2b1a0c", sw=20)
    doc.path(d, stroke="#c8945a", sw=12)
    doc.path(d, stroke="#8a5a2a", sw=12, extra='stroke-dasharray="5 7"')
    doc.path(d, stroke="#f0cf9a", sw=3, opacity=0.7)
    g = doc.rad([(0, "#ffffff"), (0.3, "#fff27a"), (0.7, "#ff9a1f", 0.8), (1, "#ff5a00", 0)])
    doc.circle(tx, ty, 15, fill=g)
    return doc


def bonus_inner(doc, cx, cy, r):
    draw_heart(doc, cx, cy + 4, r * 0.58)
    doc.text(cx + r * 0.42, cy + r * 0.74, "+1", r * 0.4, "#ffffff", stroke="#8a0a26", sw=8)


def blender_inner(doc, cx, cy, r):
    s = r / 100.0
    # base
    doc.path("M%s,%s h%s l%s,%s h%s Z" % (fmt(cx - 40 * s), fmt(cy + 38 * s), fmt(80 * s), fmt(10 * s), fmt(40 * s),
                                         fmt(-100 * s)), fill="#e53935", stroke="#5a0d0b", sw=5)
    doc.circle(cx, cy + 58 * s, 8 * s, fill="#ffeb3b", stroke="#5a0d0b", sw=3)
    # jar with fruit inside
    jar = [(cx - 46 * s, cy - 58 * s), (cx + 46 * s, cy - 58 * s), (cx + 32 * s, cy + 38 * s), (cx - 32 * s, cy + 38 * s)]
    doc.poly(jar, fill="#e3f6ff")
    for (dx, dy, rr, col) in ((-14, 18, 16, "#ff7043"), (14, 14, 15, "#8bc34a"), (0, -8, 16, "#ffca28"),
                              (-18, -20, 12, "#ec407a"), (18, -22, 12, "#ab47bc")):
        doc.circle(cx + dx * s, cy + dy * s, rr * s, fill=col, stroke=outline_of(col), sw=3)
    doc.path("M%s,%s q%s,%s %s,0 q%s,%s %s,0" % (fmt(cx - 30 * s), fmt(cy + 30 * s), fmt(15 * s), fmt(-14 * s),
                                                fmt(30 * s), fmt(15 * s), fmt(14 * s), fmt(30 * s)),
             stroke="#ffffff", sw=5)
    doc.poly(jar, fill="#bfeaff", opacity=0.35)
    doc.path("M%s,%s L%s,%s" % (fmt(cx - 34 * s), fmt(cy - 50 * s), fmt(cx - 24 * s), fmt(cy + 28 * s)),
             stroke="#ffffff", sw=6, opacity=0.8)
    doc.poly(jar, stroke="#1d3b56", sw=5)
    # lid
    doc.path("M%s,%s h%s v%s h%s Z" % (fmt(cx - 50 * s), fmt(cy - 72 * s), fmt(100 * s), fmt(14 * s), fmt(-100 * s)),
             fill="#455a64", stroke="#1a2328", sw=5)
    doc.path("M%s,%s h%s v%s h%s Z" % (fmt(cx - 12 * s), fmt(cy - 84 * s), fmt(24 * s), fmt(12 * s), fmt(-24 * s)),
             fill="#455a64", stroke="#1a2328", sw=4)


def fridge_inner(doc, cx, cy, r):
    s = r / 100.0
    x, y, w, h = cx - 40 * s, cy - 68 * s, 80 * s, 136 * s
    g = doc.lin([(0, "#ffffff"), (0.6, "#cfefff"), (1, "#8fd3f4")], 0, 0, 1, 0)
    doc.path("M%s,%s h%s a14,14 0 0 1 14,14 v%s a10,10 0 0 1 -10,10 h%s a10,10 0 0 1 -10,-10 v%s a14,14 0 0 1 14,-14 Z"
             % (fmt(x + 14), fmt(y), fmt(w - 28), fmt(h - 24), fmt(-(w - 20)), fmt(-(h - 24))),
             fill=g, stroke="#1d4f73", sw=5)
    doc.path("M%s,%s h%s" % (fmt(x + 2), fmt(y + h * 0.36), fmt(w - 4)), stroke="#1d4f73", sw=4)
    for yy, hh in ((y + 14 * s, 24 * s), (y + h * 0.36 + 14 * s, 40 * s)):
        doc.path("M%s,%s v%s" % (fmt(x + w - 14 * s), fmt(yy), fmt(hh)), stroke="#607d8b", sw=7)
    # snowflake on the door
    fx, fy, fr = cx - 6 * s, cy + 22 * s, 22 * s
    for k in range(6):
        a = math.pi / 3 * k
        ex, ey = fx + fr * math.cos(a), fy + fr * math.sin(a)
        doc.path("M%s,%s L%s,%s" % (fmt(fx), fmt(fy), fmt(ex), fmt(ey)), stroke="#29a9e1", sw=4)
        for t in (0.55,):
            bx, by = fx + fr * t * math.cos(a), fy + fr * t * math.sin(a)
            for da in (-0.7, 0.7):
                doc.path("M%s,%s L%s,%s" % (fmt(bx), fmt(by), fmt(bx + 8 * s * math.cos(a + da)),
                                           fmt(by + 8 * s * math.sin(a + da))), stroke="#29a9e1", sw=3)
    # frost on top
    doc.path("M%s,%s q10,-10 20,0 q10,-12 22,0 q10,-10 20,0 q8,-8 18,0" % (fmt(x + 2), fmt(y + 3)),
             stroke="#ffffff", sw=7)


def cleaver_inner(doc, cx, cy, r):
    s = r / 100.0
    doc.group('transform="rotate(-28 %s %s)"' % (fmt(cx), fmt(cy)))
    bx, by, bw, bh = cx - 30 * s, cy - 46 * s, 92 * s, 70 * s
    g = doc.lin([(0, "#ffffff"), (0.35, "#cfd8dc"), (0.7, "#90a4ae"), (1, "#eceff1")], 0, 0, 0, 1)
    doc.path("M%s,%s h%s q8,0 8,8 v%s l-8,6 h%s Z" % (fmt(bx), fmt(by), fmt(bw - 8), fmt(bh - 14), fmt(-(bw)),),
             fill=g, stroke="#263238", sw=5)
    doc.circle(bx + bw - 20 * s, by + 16 * s, 8 * s, fill="#ffd54f", stroke="#263238", sw=3)
    doc.path("M%s,%s h%s" % (fmt(bx + 4), fmt(by + bh - 12 * s), fmt(bw - 12)), stroke="#ffffff", sw=4, opacity=0.9)
    hx, hy = bx - 58 * s, by + 14 * s
    g2 = doc.lin([(0, "#a1672e"), (0.5, "#d89a55"), (1, "#7a4a1e")], 0, 0, 0, 1)
    doc.path("M%s,%s h%s v%s h%s a10,10 0 0 1 0,-20 Z" % (fmt(hx + 10), fmt(hy), fmt(60 * s), fmt(22 * s), fmt(-60 * s)),
             fill=g2, stroke="#3e2412", sw=5)
    for k in range(2):
        doc.circle(hx + (24 + 22 * k) * s, hy + 11 * s, 3.5 * s, fill="#ffe082")
    doc.end()
    doc.poly(rounded_star(cx + 52 * s, cy - 52 * s, 18 * s, 6 * s, n=4, samples=3), fill="#ffffff")
    doc.text(cx + 40 * s, cy + 72 * s, "x2", 44 * s, "#ffeb3b", stroke="#6d4c00", sw=8)


def shield_pts(cx, cy, s):
    ctrl = [(0, -1.0), (0.5, -0.82), (0.92, -0.85), (0.88, -0.1), (0.62, 0.5), (0, 1.0), (-0.62, 0.5),
            (-0.88, -0.1), (-0.92, -0.85), (-0.5, -0.82)]
    return catmull([(cx + u * s, cy + v * s) for u, v in ctrl], 8)


def draw_shield(doc, cx, cy, s, base="#2e9bf0", inner_col="#5cd66a", mark=True):
    outer = shield_pts(cx, cy, s)
    g = doc.lin([(0, "#ffffff"), (0.5, "#dfe7ee"), (1, "#9fb2c2")], 0, 0, 1, 1)
    doc.poly(outer, fill=g)
    inner = shield_pts(cx, cy + s * 0.02, s * 0.8)
    g2 = doc.rad([(0, lighten(base, 0.4)), (0.6, base), (1, darken(base, 0.35))], cx=0.4, cy=0.3, r=0.8)
    doc.poly(inner, fill=g2)
    if mark:
        # a little bomb, crossed out
        bx, by, br = cx, cy + s * 0.02, s * 0.3
        doc.circle(bx, by, br, fill="#22232b", stroke="#000000", sw=max(2, s * 0.03))
        doc.path("M%s,%s q%s,%s %s,%s" % (fmt(bx + br * 0.6), fmt(by - br * 0.7), fmt(br * 0.2), fmt(-br * 0.6),
                                         fmt(br * 0.6), fmt(-br * 0.6)), stroke="#c8945a", sw=max(3, s * 0.05))
        doc.circle(bx + br * 1.2, by - br * 1.3, s * 0.07, fill="#ffeb3b")
        doc.path("M%s,%s L%s,%s" % (fmt(bx - br * 1.3), fmt(by - br * 1.3), fmt(bx + br * 1.3), fmt(by + br * 1.3)),
                 stroke="#ffffff", sw=max(6, s * 0.16))
        doc.path("M%s,%s L%s,%s" % (fmt(bx - br * 1.3), fmt(by - br * 1.3), fmt(bx + br * 1.3), fmt(by + br * 1.3)),
                 stroke="#ff1744", sw=max(4, s * 0.1))
    hl = doc.lin([(0, "#ffffff", 0.7), (1, "#ffffff", 0)], 0, 0, 0, 1)
    doc.ellipse(cx - s * 0.3, cy - s * 0.55, s * 0.35, s * 0.16, fill=hl, rot=-15)
    doc.poly(outer, stroke="#14304a", sw=max(5, s * 0.06))


def immunity_inner(doc, cx, cy, r):
    draw_shield(doc, cx, cy + 4, r * 0.66)


def power_doc(colour, inner):
    doc = Doc(SIZE, SIZE)
    bubble(doc, SIZE / 2, SIZE / 2, 98, colour, inner)
    return doc


def build(jobs, meta):
    bomb, collar = bomb_doc()
    jobs.append(("bum.png", bomb))
    jobs.append(("bum-fuse.png", fuse_doc()))
    # place the fuse so that its cord starts at the collar
    fcx = collar[0] + (FUSE_W / 2 - FUSE_START[0])
    fcy = collar[1] + (FUSE_H / 2 - FUSE_START[1])
    meta["bomb"] = {"model": "bum.png", "name": "bomb", "scale": 1.0, "w": SIZE, "h": SIZE, "radius": 90,
                    "adornment": ("bum-fuse.png", round(fcx / SIZE, 3), round(1 - fcy / SIZE, 3))}
    for name, pic, colour, inner in (("extra life", "bonus.png", "#ff5c8a", bonus_inner),
                                     ("blender", "power1.png", "#ff8a3d", blender_inner),
                                     ("refrigerator", "power2.png", "#3fb8f0", fridge_inner),
                                     ("cleaver", "power3.png", "#f5b800", cleaver_inner),
                                     ("immunity", "power4.png", "#3ccf7a", immunity_inner)):
        jobs.append((pic, power_doc(colour, inner)))
        meta[name] = {"model": pic, "name": name, "scale": 1.0, "w": SIZE, "h": SIZE, "radius": 90}
