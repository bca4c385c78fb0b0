"""The twelve flags of the language dialog: simplified, slightly waving, framed like buttons."""

import math

from .svg import Doc, fmt, rrect, star_pts, circle_path
from .ui import INK

W, H = 270, 176
FX, FY, FW, FH = 14, 14, 242, 142     # the cloth


def _cloth(doc, draw):
    doc.path(rrect(FX - 6, FY + 2, FW + 12, FH + 12, 22), fill="#000000", opacity=0.3,
             extra='filter="%s"' % doc.blur(3))
    cp = doc.clip(rrect(FX, FY, FW, FH, 18))
    doc.group('clip-path="%s"' % cp)
    draw(doc)
    # a gentle wave of light and shade across the cloth
    g = doc.lin([(0, "#ffffff", 0.0), (0.2, "#ffffff", 0.28), (0.4, "#000000", 0.12), (0.62, "#ffffff", 0.22),
                 (0.82, "#000000", 0.14), (1, "#ffffff", 0.05)], 0, 0, 1, 0.3)
    doc.rect(FX, FY, FW, FH, g)
    doc.end()
    doc.path(rrect(FX, FY, FW, FH, 18), stroke=INK, sw=6)


def stripes_h(cols, weights=None):
    weights = weights or [1] * len(cols)
    tot = sum(weights)

    def d(doc):
        y = FY
        for c, w in zip(cols, weights):
            h = FH * w / tot
            doc.rect(FX, y, FW, h + 0.5, c)
            y += h
    return d


def stripes_v(cols):
    def d(doc):
        for i, c in enumerate(cols):
            doc.rect(FX + FW * i / len(cols), FY, FW / len(cols) + 0.5, FH, c)
    return d


def star(doc, cx, cy, r, col, rot=-math.pi / 2):
    doc.poly(star_pts(cx, cy, r, r * 0.4, 5, rot), fill=col)


def usa(doc):
    for i in range(13):
        doc.rect(FX, FY + FH * i / 13, FW, FH / 13 + 0.5, "#b22234" if i % 2 == 0 else "#ffffff")
    doc.rect(FX, FY, FW * 0.42, FH * 7 / 13, "#3c3b6e")
    for j in range(5):
        for i in range(6 if j % 2 == 0 else 5):
            star(doc, FX + 12 + i * 17 + (8 if j % 2 else 0), FY + 9 + j * 15, 5, "#ffffff")


def china(doc):
    doc.rect(FX, FY, FW, FH, "#de2910")
    star(doc, FX + 44, FY + 40, 24, "#ffde00")
    for (x, y) in ((84, 16), (100, 32), (100, 56), (84, 72)):
        star(doc, FX + x, FY + y, 8, "#ffde00", math.atan2(40 - y, 44 - x))


def korea(doc):
    doc.rect(FX, FY, FW, FH, "#ffffff")
    cx, cy, r = FX + FW / 2, FY + FH / 2, 36
    doc.group('transform="rotate(34 %s %s)"' % (fmt(cx), fmt(cy)))
    doc.path("M%s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 1 %s,%s A%s,%s 0 0 0 %s,%s Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(cx + r), fmt(cy), fmt(r / 2), fmt(r / 2), fmt(cx), fmt(cy),
        fmt(r / 2), fmt(r / 2), fmt(cx - r), fmt(cy)), fill="#cd2e3a")
    doc.path("M%s,%s A%s,%s 0 0 0 %s,%s A%s,%s 0 0 0 %s,%s A%s,%s 0 0 1 %s,%s Z" % (
        fmt(cx - r), fmt(cy), fmt(r), fmt(r), fmt(cx + r), fmt(cy), fmt(r / 2), fmt(r / 2), fmt(cx), fmt(cy),
        fmt(r / 2), fmt(r / 2), fmt(cx - r), fmt(cy)), fill="#0047a0")
    doc.end()
    for (x, y, a) in ((-70, -40, 56), (70, 40, 56), (70, -40, -56), (-70, 40, -56)):
        doc.group('transform="rotate(%s %s %s)"' % (fmt(a), fmt(cx + x), fmt(cy + y)))
        for k in range(3):
            doc.rect(cx + x - 14, cy + y - 11 + k * 8, 28, 5, "#000000")
        doc.end()


def japan(doc):
    doc.rect(FX, FY, FW, FH, "#ffffff")
    doc.circle(FX + FW / 2, FY + FH / 2, 42, fill="#bc002d")


def spain(doc):
    stripes_h(["#aa151b", "#f1bf00", "#aa151b"], [1, 2, 1])(doc)
    x, y = FX + 64, FY + 56
    doc.path(rrect(x - 14, y - 8, 28, 36, 8), fill="#aa151b", stroke="#8a6a00", sw=3)
    doc.rect(x - 22, y - 14, 6, 44, "#c8c8c8")
    doc.rect(x + 16, y - 14, 6, 44, "#c8c8c8")


def brazil(doc):
    doc.rect(FX, FY, FW, FH, "#009b3a")
    cx, cy = FX + FW / 2, FY + FH / 2
    doc.poly([(cx, FY + 12), (FX + FW - 16, cy), (cx, FY + FH - 12), (FX + 16, cy)], fill="#fedf00")
    doc.circle(cx, cy, 36, fill="#002776")
    doc.path("M%s,%s Q%s,%s %s,%s" % (fmt(cx - 36), fmt(cy - 4), fmt(cx), fmt(cy - 20), fmt(cx + 35), fmt(cy + 10)),
             stroke="#ffffff", sw=7)
    for (x, y) in ((-12, 12), (8, 18), (18, 4), (-4, 26), (-20, 2)):
        star(doc, cx + x, cy + y, 3.5, "#ffffff")


def arab_league(doc):
    doc.rect(FX, FY, FW, FH, "#007a3d")
    cx, cy = FX + FW / 2, FY + FH / 2
    doc.circle(cx, cy, 40, stroke="#ffffff", sw=5)
    for k in range(14):
        a = math.pi * 0.15 + k * math.pi * 0.7 / 13
        for sgn in (-1, 1):
            x, y = cx + sgn * 30 * math.cos(a), cy + 30 * math.sin(a) - 2
            doc.ellipse(x, y, 6, 3, fill="#ffffff", rot=sgn * math.degrees(a) + 90)
    d = circle_path(cx, cy - 8, 18) + " " + circle_path(cx + 7, cy - 12, 15)
    doc.path(d, fill="#ffffff", rule="evenodd")


FLAGS = [
    ("USA.png", usa),
    ("china.png", china),
    ("france.png", stripes_v(["#002395", "#ffffff", "#ed2939"])),
    ("italy.png", stripes_v(["#009246", "#ffffff", "#ce2b37"])),
    ("Germany.png", stripes_h(["#000000", "#dd0000", "#ffce00"])),
    ("spain.png", spain),
    ("russia.png", stripes_h(["#ffffff", "#0039a6", "#d52b1e"])),
    ("South Korea.png", korea),
    ("japan.png", japan),
    ("Hungary.png", stripes_h(["#ce2939", "#ffffff", "#477050"])),
    ("brazil.png", brazil),
    ("Arab League.png", arab_league),
]


def build(jobs, meta):
    for name, fn in FLAGS:
        doc = Doc(W, H)
        _cloth(doc, fn)
        jobs.append((name, doc))
