"""Small SVG writing kit: a document that collects definitions and elements, colour
helpers and shape builders. Everything works in pixel coordinates, y down, as SVG does."""

import math
import subprocess

FONT = "Cherry Bomb"


# ---------------------------------------------------------------- colours

def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def outline_of(c):
    """The outline colour that goes with a fill: the same hue, very dark."""
    return mix(darken(c, 0.62), "#1a0f08", 0.35)


# ---------------------------------------------------------------- geometry

def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def poly_path(pts, closed=True):
    if not pts:
        return ""
    d = "M" + " L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts)
    return d + (" Z" if closed else "")


def catmull(pts, samples=10, closed=True):
    """Dense points of a Catmull-Rom spline through the control points."""
    out = []
    n = len(pts)
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        for s in range(samples):
            t = s / samples
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2
                       + (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2
                       + (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    if not closed:
        out.append(pts[-1])
    return out


def ellipse_pts(cx, cy, rx, ry, n=72, rot=0.0):
    c, s = math.cos(rot), math.sin(rot)
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def polar_pts(fn, n=120, cx=0.0, cy=0.0, sx=1.0, sy=1.0):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = fn(a)
        out.append((cx + sx * r * math.cos(a), cy + sy * r * math.sin(a)))
    return out


def star_pts(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / n
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_star(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2, samples=6):
    return catmull(star_pts(cx, cy, r_out, r_in, n, rot), samples)


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def transform(pts, fn):
    return [fn(x, y) for x, y in pts]


def rot_pts(pts, ang, cx, cy):
    c, s = math.cos(ang), math.sin(ang)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s,%s h%s a%s,%s 0 0 1 %s,%s v%s a%s,%s 0 0 1 %s,%s h%s a%s,%s 0 0 1 %s,%s v%s "
            "a%s,%s 0 0 1 %s,%s Z") % tuple(fmt(v) for v in (
                x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, -r, r, -(w - 2 * r), r, r, -r, -r,
                -(h - 2 * r), r, r, r, -r))


def circle_path(cx, cy, r):
    return "M%s,%s a%s,%s 0 1 0 %s,0 a%s,%s 0 1 0 %s,0 Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r), fmt(r), fmt(r), fmt(-2 * r))


# ---------------------------------------------------------------- document

_ids = [0]


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []

    def uid(self, prefix="i"):
        # unique across documents, so that one document can be pasted into another
        _ids[0] += 1
        return "%s%d" % (prefix, _ids[0])

    # paints
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                    for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" gradientUnits="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, units, fmt(x1), fmt(y1), fmt(x2), fmt(y2), s))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        gid = self.uid("g")
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (fmt(o), c, fmt(a))
                    for o, c, a in _stops(stops))
        fxy = ""
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="%s" cx="%s" cy="%s" r="%s"%s>%s'
                         '</radialGradient>' % (gid, units, fmt(cx), fmt(cy), fmt(r), fxy, s))
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, fmt(sd)))
        return "url(#%s)" % fid

    def clip(self, d, rule="nonzero"):
        cid = self.uid("c")
        self.defs.append('<clipPath id="%s"><path d="%s" clip-rule="%s"/></clipPath>' % (cid, d, rule))
        return "url(#%s)" % cid

    def mask_raw(self, inner):
        mid = self.uid("m")
        self.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">%s</mask>'
                         % (mid, self.w, self.h, inner))
        return "url(#%s)" % mid

    # elements
    def add(self, s):
        self.body.append(s)

    def path(self, d, fill="none", stroke=None, sw=0, opacity=1.0, extra="", rule=None, join="round"):
        a = ['d="%s"' % d, 'fill="%s"' % fill]
        if stroke:
            a.append('stroke="%s" stroke-width="%s" stroke-linejoin="%s" stroke-linecap="round"'
                     % (stroke, fmt(sw), join))
        if opacity != 1.0:
            a.append('opacity="%s"' % fmt(opacity))
        if rule:
            a.append('fill-rule="%s"' % rule)
        if extra:
            a.append(extra)
        self.body.append("<path %s/>" % " ".join(a))

    def poly(self, pts, fill="none", stroke=None, sw=0, opacity=1.0, extra="", closed=True):
        self.path(poly_path(pts, closed), fill, stroke, sw, opacity, extra)

    def circle(self, cx, cy, r, fill="none", stroke=None, sw=0, opacity=1.0, extra=""):
        a = 'cx="%s" cy="%s" r="%s" fill="%s"' % (fmt(cx), fmt(cy), fmt(r), fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw))
        if opacity != 1.0:
            a += ' opacity="%s"' % fmt(opacity)
        self.body.append("<circle %s %s/>" % (a, extra))

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, sw=0, opacity=1.0, extra="", rot=0):
        a = 'cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fill)
        if stroke:
            a += ' stroke="%s" stroke-width="%s"' % (stroke, fmt(sw))
        if opacity != 1.0:
            a += ' opacity="%s"' % fmt(opacity)
        if rot:
            a += ' transform="rotate(%s %s %s)"' % (fmt(rot), fmt(cx), fmt(cy))
        self.body.append("<ellipse %s %s/>" % (a, extra))

    def rect(self, x, y, w, h, fill, opacity=1.0, extra=""):
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s" opacity="%s" %s/>'
                         % (fmt(x), fmt(y), fmt(w), fmt(h), fill, fmt(opacity), extra))

    def text(self, x, y, s, size, fill, stroke=None, sw=0, anchor="middle", family=FONT, extra="",
             weight="normal"):
        st = ""
        if stroke:
            st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, fmt(sw))
        self.body.append('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" fill="%s" '
                         'text-anchor="%s"%s %s>%s</text>' % (fmt(x), fmt(y), family, fmt(size), weight, fill,
                                                            anchor, st, extra, _esc(s)))

    def group(self, extra=""):
        self.body.append("<g %s>" % extra)

    def end(self):
        self.body.append("</g>")

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>' % (self.w, self.h, self.w, self.h, "".join(self.defs),
                                             "".join(self.body)))


def _esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def _stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1.0))
        else:
            out.append(s)
    return out


def render(doc, out_png, scale=1.0):
    """Render a document with rsvg-convert; the PNG is doc size times scale."""
    w, h = int(round(doc.w * scale)), int(round(doc.h * scale))
    p = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", out_png],
                       input=doc.svg().encode("utf-8"), capture_output=True)
    if p.returncode != 0:
        raise RuntimeError("rsvg-convert failed for %s: %s" % (out_png, p.stderr.decode()[:400]))
