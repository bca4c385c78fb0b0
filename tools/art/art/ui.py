"""Interface pictures: buttons, dialog frames, stars, lives, rank medals, level buttons, the
blender show, ice panes, flash, badges, countdown faces, blade textures, loading screen, logos
and the other games' icons."""

import functools
import math
import random

from .svg import (Doc, FONT, render, catmull, poly_path, fmt, darken, lighten, mix, outline_of, rrect, rounded_star,
                  star_pts, ellipse_pts, circle_path)
from . import specials
from . import foods

INK = "#3a1d0c"          # the dark outline of the interface
CREAM = "#fff7e3"
BORDER = ("#ffb53d", "#ff7a1a", "#d9480f")   # light, base, dark of frame borders


# ------------------------------------------------------------------ round candy buttons

def round_button(doc, cx, cy, r, colour, icon=None, grey=False):
    if grey:
        colour = "#9aa0a8"
    doc.ellipse(cx, cy + r * 0.1, r * 0.98, r * 0.98, fill="#000000", opacity=0.28,
                extra='filter="%s"' % doc.blur(r * 0.05))
    doc.circle(cx, cy + r * 0.07, r * 0.96, fill=darken(colour, 0.35))
    g = doc.rad([(0, lighten(colour, 0.45)), (0.6, colour), (1, darken(colour, 0.18))], cx=0.5, cy=0.3, r=0.7)
    doc.circle(cx, cy, r * 0.92, fill=g)
    doc.circle(cx, cy, r * 0.82, stroke=lighten(colour, 0.5), sw=r * 0.04, opacity=0.55)
    hl = doc.lin([(0, "#ffffff", 0.75), (1, "#ffffff", 0.05)], 0, 0, 0, 1)
    doc.ellipse(cx, cy - r * 0.45, r * 0.62, r * 0.36, fill=hl)
    if icon:
        icon(doc, cx, cy + r * 0.03, r * 0.55)
    doc.path(circle_path(cx, cy + r * 0.035, r * 0.955), stroke=INK, sw=r * 0.065)


def _icon_paint(doc, d, s, rule=None):
    doc.path(d, fill="none", stroke=INK, sw=s * 0.22, rule=rule)
    doc.path(d, fill="#ffffff", rule=rule)


def icon_play(doc, cx, cy, s):
    pts = catmull([(cx - 0.55 * s, cy - 0.85 * s), (cx + 0.95 * s, cy), (cx - 0.55 * s, cy + 0.85 * s)], 1)
    pts = [(cx - 0.5 * s, cy - 0.9 * s), (cx + 0.95 * s, cy), (cx - 0.5 * s, cy + 0.9 * s)]
    d = poly_path(pts)
    doc.path(d, stroke=INK, sw=s * 0.42)
    doc.path(d, fill="#ffffff", stroke="#ffffff", sw=s * 0.2)


def icon_gear(doc, cx, cy, s):
    pts = []
    for i in range(64):
        a = 2 * math.pi * i / 64
        tooth = 1.0 if (i // 4) % 2 == 0 else 0.78
        pts.append((cx + s * 0.95 * tooth * math.cos(a), cy + s * 0.95 * tooth * math.sin(a)))
    d = poly_path(pts) + " " + circle_path(cx, cy, s * 0.32)
    _icon_paint(doc, d, s * 0.5, "evenodd")


def icon_star(doc, cx, cy, s):
    d = poly_path(rounded_star(cx, cy + s * 0.05, s * 1.0, s * 0.45, samples=4))
    _icon_paint(doc, d, s * 0.5)


def icon_speaker(doc, cx, cy, s, on=True):
    d = "M%s,%s h%s l%s,%s v%s l%s,%s h%s Z" % (fmt(cx - 0.9 * s), fmt(cy - 0.32 * s), fmt(0.4 * s), fmt(0.5 * s),
                                                  fmt(-0.45 * s), fmt(1.54 * s), fmt(-0.5 * s), fmt(-0.45 * s),
                                                  fmt(-0.4 * s))
    _icon_paint(doc, d, s * 0.5)
    if on:
        for k, rr in enumerate((0.42, 0.78)):
            arc = "M%s,%s A%s,%s 0 0 1 %s,%s" % (fmt(cx + 0.2 * s + rr * s * math.cos(-0.8)),
                                                 fmt(cy + rr * s * math.sin(-0.8)), fmt(rr * s), fmt(rr * s),
                                                 fmt(cx + 0.2 * s + rr * s * math.cos(0.8)), fmt(cy + rr * s * math.sin(0.8)))
            doc.path(arc, stroke=INK, sw=s * 0.34)
            doc.path(arc, stroke="#ffffff", sw=s * 0.16)
    else:
        for a, b in (((0.25, -0.4), (0.95, 0.4)), ((0.25, 0.4), (0.95, -0.4))):
            d = "M%s,%s L%s,%s" % (fmt(cx + a[0] * s), fmt(cy + a[1] * s), fmt(cx + b[0] * s), fmt(cy + b[1] * s))
            doc.path(d, stroke=INK, sw=s * 0.36)
            doc.path(d, stroke="#ff5252", sw=s * 0.18)


def icon_globe(doc, cx, cy, s):
    doc.circle(cx, cy, s * 0.95, fill="#ffffff", stroke=INK, sw=s * 0.11)
    col = "#2f9fd8"
    for d in ("M%s,%s c%s,%s %s,%s %s,%s" % (fmt(cx - 0.6 * s), fmt(cy - 0.55 * s), fmt(0.3 * s), fmt(-0.2 * s),
                                             fmt(0.6 * s), fmt(0.1 * s), fmt(0.45 * s), fmt(0.45 * s)),):
        pass
    blobs = [[(-0.7, -0.4), (-0.2, -0.7), (0.1, -0.45), (-0.1, -0.05), (-0.45, 0.05)],
             [(0.2, -0.1), (0.75, -0.35), (0.8, 0.3), (0.35, 0.7), (0.15, 0.35)],
             [(-0.6, 0.35), (-0.3, 0.35), (-0.25, 0.7), (-0.55, 0.62)]]
    cp = doc.clip(circle_path(cx, cy, s * 0.9))
    doc.group('clip-path="%s"' % cp)
    doc.circle(cx, cy, s * 0.9, fill="#8fd8ff")
    for b in blobs:
        doc.poly(catmull([(cx + u * s, cy + v * s) for u, v in b], 6), fill="#5cc25a")
    for k in (-0.45, 0, 0.45):
        doc.path("M%s,%s h%s" % (fmt(cx - s), fmt(cy + k * s), fmt(2 * s)), stroke=col, sw=s * 0.05, opacity=0.6)
    doc.ellipse(cx, cy, s * 0.4, s * 0.9, stroke=col, sw=s * 0.05, opacity=0.6)
    doc.end()
    doc.circle(cx, cy, s * 0.95, stroke=INK, sw=s * 0.11)


def icon_cross(doc, cx, cy, s):
    for a in (45, -45):
        doc.group('transform="rotate(%d %s %s)"' % (a, fmt(cx), fmt(cy)))
        doc.path(rrect(cx - 0.95 * s, cy - 0.2 * s, 1.9 * s, 0.4 * s, 0.2 * s), fill="#ffffff", stroke=INK,
                 sw=s * 0.14)
        doc.end()
    doc.group('transform="rotate(45 %s %s)"' % (fmt(cx), fmt(cy)))
    doc.path(rrect(cx - 0.88 * s, cy - 0.14 * s, 1.76 * s, 0.28 * s, 0.14 * s), fill="#ffffff")
    doc.end()


def icon_podium(doc, cx, cy, s):
    for x, w, h, n in ((-0.95, 0.62, 0.7, "2"), (-0.32, 0.64, 1.05, "1"), (0.33, 0.62, 0.5, "3")):
        d = rrect(cx + x * s, cy + (0.8 - h) * s, w * s, h * s, 0.08 * s)
        _icon_paint(doc, d, s * 0.4)
        doc.text(cx + (x + w / 2) * s, cy + (0.8 - h + 0.42) * s, n, s * 0.36, "#8e44ad")
    doc.poly(rounded_star(cx, cy - 0.62 * s, 0.34 * s, 0.15 * s, samples=3), fill="#ffd54f", stroke=INK, sw=s * 0.07)


def icon_share(doc, cx, cy, s):
    pts = [(cx + 0.55 * s, cy - 0.6 * s), (cx - 0.55 * s, cy), (cx + 0.55 * s, cy + 0.6 * s)]
    d = "M%s,%s L%s,%s L%s,%s" % (fmt(pts[0][0]), fmt(pts[0][1]), fmt(pts[1][0]), fmt(pts[1][1]), fmt(pts[2][0]),
                                  fmt(pts[2][1]))
    doc.path(d, stroke=INK, sw=s * 0.34)
    doc.path(d, stroke="#ffffff", sw=s * 0.16)
    for x, y in pts:
        doc.circle(x, y, s * 0.3, fill="#ffffff", stroke=INK, sw=s * 0.1)


def button_doc(size, colour, icon, grey=False):
    doc = Doc(size, size)
    round_button(doc, size / 2, size / 2 - size * 0.02, size * 0.46, colour, icon, grey)
    return doc


def play_doc():
    S = 400
    doc = Doc(S, S)
    cx, cy, r = S / 2, S / 2 - 6, 186
    doc.ellipse(cx, cy + 18, r, r, fill="#000000", opacity=0.3, extra='filter="%s"' % doc.blur(8))
    doc.circle(cx, cy + 12, r, fill="#0f5a1f")
    g = doc.rad([(0, "#8be35f"), (0.7, "#2f9e3a"), (1, "#1a6b28")], cx=0.5, cy=0.3, r=0.7)
    doc.circle(cx, cy, r, fill=g)
    doc.circle(cx, cy, r * 0.86, fill="#eaf8c8")
    g2 = doc.rad([(0, "#ff8f8f"), (0.75, "#f3323f"), (1, "#c81e2c")], cx=0.5, cy=0.4, r=0.6)
    doc.circle(cx, cy, r * 0.8, fill=g2)
    rng = random.Random(5)
    for i in range(11):
        a = 2 * math.pi * i / 11 + 0.2
        rr = r * (0.58 if i % 2 else 0.66)
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        doc.ellipse(x, y, 7, 11, fill="#1b1410", rot=math.degrees(a) + 90)
    hl = doc.lin([(0, "#ffffff", 0.6), (1, "#ffffff", 0.0)], 0, 0, 0, 1)
    doc.ellipse(cx, cy - r * 0.5, r * 0.6, r * 0.3, fill=hl)
    icon_play(doc, cx + 14, cy, r * 0.42)
    doc.circle(cx, cy, r, stroke=INK, sw=10)
    return doc


def play_deco_doc():
    """A blade swoosh with sparkles that lies across the play button."""
    S = 260
    doc = Doc(S, S)
    outer = [(20 + 220 * t, 220 - 200 * t - 70 * math.sin(math.pi * t)) for t in [i / 30 for i in range(31)]]
    inner = [(20 + 220 * t, 220 - 200 * t - 40 * math.sin(math.pi * t)) for t in [i / 30 for i in range(31)]][::-1]
    g = doc.lin([(0, "#ffffff", 0.0), (0.5, "#e9fbff", 0.95), (1, "#ffffff", 0.2)], 0, 1, 1, 0)
    doc.poly(outer + inner, fill="#7fd8ff", opacity=0.55, extra='filter="%s"' % doc.blur(6))
    doc.poly(outer + inner, fill=g)
    for x, y, s in ((200, 40, 22), (60, 120, 14), (230, 110, 12)):
        doc.poly(rounded_star(x, y, s, s * 0.3, n=4, samples=3), fill="#ffffff", stroke="#5ab8e0", sw=2)
    return doc


# ------------------------------------------------------------------ panels

def panel(doc, x, y, w, h, r=56, border=BORDER, inner=CREAM, top=None, side=24, bottom=24, pattern=True):
    """A rounded frame: coloured border, cream inside, gloss on the border."""
    top = side if top is None else top
    light, base, dark = border
    doc.path(rrect(x, y, w, h, r), fill=dark)
    g = doc.lin([(0, light), (0.5, base), (1, dark)], 0, 0, 0, 1)
    doc.path(rrect(x, y, w, h - 8, r), fill=g)
    hl = doc.lin([(0, "#ffffff", 0.55), (1, "#ffffff", 0)], 0, 0, 0, 1)
    doc.path(rrect(x + 10, y + 6, w - 20, min(top, 60) * 0.7 + 6, r * 0.6), fill=hl)
    ix, iy, iw, ih = x + side, y + top, w - 2 * side, h - top - bottom
    ir = max(8, r - side * 0.6)
    doc.path(rrect(ix - 4, iy - 4, iw + 8, ih + 8, ir + 4), fill=darken(dark, 0.35))
    g2 = doc.rad([(0, lighten(inner, 0.5)), (0.7, inner), (1, darken(inner, 0.06))], cx=0.5, cy=0.4, r=0.75)
    doc.path(rrect(ix, iy, iw, ih, ir), fill=g2)
    if pattern:
        cp = doc.clip(rrect(ix, iy, iw, ih, ir))
        doc.group('clip-path="%s" opacity="0.09"' % cp)
        step = 46
        for yy in range(int(iy), int(iy + ih) + step, step):
            for xx in range(int(ix) + ((yy // step) % 2) * step // 2, int(ix + iw) + step, step):
                doc.circle(xx, yy, 6, fill=dark)
        doc.end()
    doc.path(rrect(ix, iy, iw, ih, ir), stroke="#000000", sw=10, opacity=0.08,
             extra='filter="%s"' % doc.blur(4))
    doc.path(rrect(x, y, w, h, r), stroke=INK, sw=7)
    return ix, iy, iw, ih


def frame_doc():
    """The frame of the level and language dialogs.

    Their title is placed with its top at 0.97 of the frame's height, so a title in a system
    face (Japanese, Arabic, ...) reaches about 116 points below the frame's top: the header band
    goes down to 126, past it, and the first row of buttons starts just below at 131. The close
    button covers the top right corner (about 130 x 120): the band's stars keep out of it."""
    W, H = 1600, 860
    doc = Doc(W, H)
    panel(doc, 0, 0, W, H, r=64, top=126, side=26, bottom=26)
    for x in (230, 340, W - 340, W - 230):
        doc.poly(rounded_star(x, 64, 22, 10, samples=3), fill="#fff3b0", stroke=INK, sw=3)
    return doc


def star_frame_doc():
    W, H = 744, 560
    doc = Doc(W, H)
    panel(doc, 0, 0, W, H, r=56, border=("#ff8ec2", "#f0509a", "#b8256a"), top=30, side=24, bottom=24)
    # a happy orange between the title (two lines in some languages) and the stars
    cx, cy, r = W / 2, H * 0.6, 56
    doc.circle(cx, cy + 6, r, fill="#000000", opacity=0.12, extra='filter="%s"' % doc.blur(6))
    g = doc.rad([(0, "#ffd08a"), (0.6, "#ff9800"), (1, "#c85a00")], cx=0.38, cy=0.3, r=0.75)
    doc.circle(cx, cy, r, fill=g, stroke=outline_of("#ff9800"), sw=5)
    for dx in (-22, 22):
        doc.ellipse(cx + dx, cy - 10, 7, 11, fill="#3a1d0c")
        doc.circle(cx + dx - 2, cy - 14, 3, fill="#ffffff")
    doc.path("M%s,%s q22,24 44,0" % (fmt(cx - 22), fmt(cy + 14)), stroke="#3a1d0c", sw=6)
    for dx in (-40, 40):
        doc.ellipse(cx + dx, cy + 12, 10, 6, fill="#ff5a7a", opacity=0.6)
    ldoc, _ = foods.leaf_doc("leaf", 80)
    doc.path("M%s,%s q6,-14 4,-22" % (fmt(cx), fmt(cy - r + 4)), stroke="#6b4a1c", sw=6)
    from .specials import heart_pts
    for hx, hy, hs in ((cx - 120, cy - 30, 18), (cx + 125, cy - 40, 22), (cx + 100, cy + 40, 13), (cx - 105, cy + 36, 12)):
        doc.poly(heart_pts(hx, hy, hs), fill="#ff4f86", stroke=INK, sw=3)
    return doc


# The score board is drawn at 1400 x 760 and rendered at 1.25 times that. The game fits it to
# 70 % of the screen height, so the picture's size decides how large the captions and numbers
# laid on it look: at 1750 x 950 they show at 0.8 of their font size on a 1080-line screen,
# which keeps "Score" clear of the "Game Over" title that stands over the board at (0.5, 0.85)
# in the screen's own size.
BOARD_SCALE = 1.25


def frame_level_doc():
    W, H = 1400, 760
    doc = Doc(W, H)
    ix, iy, iw, ih = panel(doc, 0, 0, W, H, r=60, border=("#6ed0ff", "#2b8fe0", "#1a5aa8"), top=28, side=28,
                           bottom=28)
    # two wells: the rank on the left, the score and best on the right
    for x0, x1 in ((0.035, 0.285), (0.31, 0.965)):
        doc.path(rrect(W * x0, H * 0.08, W * (x1 - x0), H * 0.84, 34), fill="#e9d9b8", opacity=0.55)
        doc.path(rrect(W * x0, H * 0.08, W * (x1 - x0), H * 0.84, 34), stroke="#c9a66b", sw=4, opacity=0.8)
    for yy in (0.5,):
        doc.path("M%s,%s H%s" % (fmt(W * 0.35), fmt(H * yy), fmt(W * 0.93)), stroke="#c9a66b", sw=4,
                 extra='stroke-dasharray="14 12"')
    return doc


def store_frame_doc():
    W, H = 1100, 1000
    doc = Doc(W, H)
    ix, iy, iw, ih = panel(doc, 0, 0, W, H, r=64, border=("#b68cff", "#7e4fe0", "#5026a8"), top=28, side=28,
                           bottom=28)
    # the well behind the list of games (0.08 to 0.845 of the height, 0.915 of the width)
    x0 = W * (1 - 0.93) / 2
    doc.path(rrect(x0, H * (1 - 0.85), W * 0.93, H * 0.775, 36), fill="#e7ddff", opacity=0.7)
    doc.path(rrect(x0, H * (1 - 0.85), W * 0.93, H * 0.775, 36), stroke="#a58ae0", sw=4)
    return doc


def store_miniframe_doc():
    """One row of the other-games list. The dialog puts the game's icon, 108 points high, 10.8
    points in from the left end and 16 points above the middle (its centre near (65, 72) from
    the top left), and the name centred 71 points from the top: the row is drawn around that
    line, with a slot for the icon at its left end; the lower part of the picture stays clear."""
    W, H = 960, 176
    top, h, cy = 2, 140, 72
    doc = Doc(W, H)
    doc.path(rrect(4, top + 7, W - 8, h, 40), fill="#5026a8", opacity=0.35)
    body = rrect(4, top, W - 8, h, 40)
    g = doc.lin([(0, "#ffffff"), (1, "#f1eaff")], 0, 0, 0, 1)
    doc.path(body, fill=g)
    # the icon's slot: the left end of the row, in the frame's own lavender, with a seam
    cp = doc.clip(body)
    doc.group('clip-path="%s"' % cp)
    doc.rect(4, top, 126, h, "#e2d6ff")
    doc.path("M130,%s V%s" % (fmt(top), fmt(top + h)), stroke="#b9a3ee", sw=4)
    doc.end()
    doc.path(body, stroke="#7e4fe0", sw=5)
    # a "go" arrow on the right end
    round_button(doc, W - 70, cy, 44, "#4caf50", icon_play)
    return doc


def msg_box_doc():
    """The box of the rising messages. The game shows it at half the screen width; the rating
    dialog puts it at 1.5 times its own size on its middle line, so its top lies 0.75 of its
    height above that line and has to stay below the question's drawn lines: they end at 0.55
    of the dialog's height in the system faces (Russian, Chinese, Japanese, Korean), higher in
    Lato. Hence 34 points of height, with the pill filling them, a little low, as the glyphs
    sit a little below the middle of the label that is centred on the picture. The label inside
    scales with the box either way; the theme's font size goes with this width (320 : 22, as
    390 : 28 did), so the half-screen box shows its text as large as before."""
    W, H = 320, 34
    doc = Doc(W, H)
    top, bh = 2.5, 29.5
    r = bh / 2
    doc.path(rrect(2, top + 1, W - 4, bh, r), fill="#000000", opacity=0.25, extra='filter="%s"' % doc.blur(0.6))
    g = doc.lin([(0, "#fff2a8"), (0.5, "#ffc93c"), (1, "#ff9f1a")], 0, 0, 0, 1)
    doc.path(rrect(2, top, W - 4, bh, r), fill=g)
    hl = doc.lin([(0, "#ffffff", 0.7), (1, "#ffffff", 0)], 0, 0, 0, 1)
    doc.path(rrect(12, top + 2, W - 24, 9, 4.5), fill=hl)
    doc.path(rrect(5.5, top + 3, W - 11, bh - 6, r - 3), stroke="#ffffff", sw=1.2, opacity=0.45)
    doc.path(rrect(2, top, W - 4, bh, r), stroke=INK, sw=3)
    return doc


def nine_button_doc():
    W, H = 240, 120
    doc = Doc(W, H)
    doc.path(rrect(3, 12, W - 6, H - 15, 36), fill="#1f7a2e")
    g = doc.lin([(0, "#9cf06a"), (0.5, "#4cc43c"), (1, "#2e9e2a")], 0, 0, 0, 1)
    doc.path(rrect(3, 3, W - 6, H - 15, 36), fill=g)
    hl = doc.lin([(0, "#ffffff", 0.65), (1, "#ffffff", 0.05)], 0, 0, 0, 1)
    doc.path(rrect(14, 8, W - 28, 38, 20), fill=hl)
    doc.path(rrect(3, 3, W - 6, H - 6, 36), stroke=INK, sw=6)
    return doc


# ------------------------------------------------------------------ stars, lives, ranks

def star_doc(on):
    W, H = 120, 116
    doc = Doc(W, H)
    pts = rounded_star(W / 2, H / 2 + 5, 56, 25, samples=5)
    if on:
        doc.poly([(x, y + 4) for x, y in pts], fill="#b86a00")
        g = doc.rad([(0, "#fff6a0"), (0.55, "#ffc61a"), (1, "#f08c00")], cx=0.4, cy=0.35, r=0.7)
        doc.poly(pts, fill=g)
        doc.ellipse(W / 2 - 12, H / 2 - 8, 16, 8, fill="#ffffff", opacity=0.75, rot=-30)
        doc.poly(pts, stroke=INK, sw=5)
    else:
        doc.poly(pts, fill="#ffffff", opacity=0.35)
        doc.poly(pts, fill="#c9b79a", opacity=0.55)
        doc.poly(rounded_star(W / 2, H / 2 + 5, 44, 19, samples=5), stroke="#ffffff", sw=3, opacity=0.6)
        doc.poly(pts, stroke="#8a6f4a", sw=5)
    return doc


def life_doc(on):
    doc = Doc(128, 118)
    specials.draw_heart(doc, 64, 62, 52, off=not on)
    if not on:
        doc.path("M58,18 L70,44 L56,62 L72,86 L62,108", stroke="#4a4a55", sw=5)
    return doc


def medal_doc(rank):
    S = 300
    doc = Doc(S, S)
    cx, cy = S / 2, S * 0.58
    metal = {1: ("#ffd3a8", "#cd7f32", "#7a4316"), 2: ("#ffffff", "#c0c7d0", "#6b7480"),
             3: ("#fff6a0", "#ffc61a", "#b07000")}[rank]
    ribbon = {1: "#2b8fe0", 2: "#e0303a", 3: "#8e44ad"}[rank]
    # ribbon
    for sgn in (-1, 1):
        pts = [(cx + sgn * 18, cy - 30), (cx + sgn * 80, 8), (cx + sgn * 124, 8), (cx + sgn * 60, cy - 10)]
        doc.poly(pts, fill=ribbon if sgn < 0 else darken(ribbon, 0.2), stroke=INK, sw=5)
    if rank == 3:
        # laurels
        for sgn in (-1, 1):
            for k in range(6):
                a = math.radians(200 - k * 26) if sgn < 0 else math.radians(-20 + k * 26)
                lx, ly = cx + 118 * math.cos(a), cy - 118 * math.sin(a) * -1
                doc.ellipse(lx, ly, 20, 9, fill="#5cbf34", stroke="#2a6e14", sw=3, rot=math.degrees(-a) + 90 * sgn)
    r = 100 if rank < 3 else 104
    doc.circle(cx, cy + 6, r, fill=metal[2])
    g = doc.rad([(0, metal[0]), (0.6, metal[1]), (1, metal[2])], cx=0.38, cy=0.3, r=0.75)
    doc.circle(cx, cy, r, fill=g)
    doc.circle(cx, cy, r * 0.78, stroke=metal[0], sw=6, opacity=0.8)
    doc.circle(cx, cy, r * 0.78, stroke=metal[2], sw=3, opacity=0.6)
    n = rank
    for i in range(n):
        off = (i - (n - 1) / 2) * 50
        sc = 1.0 if n < 3 or i == 1 else 0.8
        doc.poly(rounded_star(cx + off, cy + (8 if (n == 3 and i != 1) else 0), 30 * sc, 13 * sc, samples=4),
                 fill="#ffffff", stroke=metal[2], sw=4)
    hl = doc.lin([(0, "#ffffff", 0.6), (1, "#ffffff", 0)], 0, 0, 0, 1)
    doc.ellipse(cx - 20, cy - r * 0.55, r * 0.55, r * 0.25, fill=hl, rot=-15)
    doc.circle(cx, cy, r, stroke=INK, sw=6)
    if rank == 3:
        crown = [(cx - 50, cy - r - 6), (cx - 56, cy - r - 60), (cx - 26, cy - r - 30), (cx, cy - r - 70),
                 (cx + 26, cy - r - 30), (cx + 56, cy - r - 60), (cx + 50, cy - r - 6)]
        g = doc.lin([(0, "#fff6a0"), (1, "#f0a000")], 0, 0, 0, 1)
        doc.poly(crown, fill=g, stroke=INK, sw=5)
        for x, y in ((cx - 56, cy - r - 60), (cx, cy - r - 70), (cx + 56, cy - r - 60)):
            doc.circle(x, y, 9, fill="#e0303a", stroke=INK, sw=3)
    return doc


# ------------------------------------------------------------------ level buttons

LEVEL_COLOURS = ["#ff6b3d", "#ffb000", "#8bc34a", "#26c6da", "#42a5f5", "#7e57c2", "#ec407a", "#ef5350",
                 "#ff7043", "#66bb6a", "#29b6f6", "#ab47bc"]
LEVEL_FOODS = ["apple", "orange", "pear", "watermelon", "strawberry", "banana", "plum", "peach", "lemon", "kiwi",
               "coconut", "mango"]


def level_button_doc(n, on):
    S = 220
    doc = Doc(S, S)
    colour = LEVEL_COLOURS[(n - 1) % len(LEVEL_COLOURS)] if on else "#a3a7ae"
    doc.path(rrect(8, 16, S - 16, S - 20, 44), fill=darken(colour, 0.4))
    g = doc.lin([(0, lighten(colour, 0.45)), (0.55, colour), (1, darken(colour, 0.15))], 0, 0, 0, 1)
    doc.path(rrect(8, 8, S - 16, S - 24, 44), fill=g)
    hl = doc.lin([(0, "#ffffff", 0.6), (1, "#ffffff", 0)], 0, 0, 0, 1)
    doc.path(rrect(22, 14, S - 44, 70, 30), fill=hl)
    if on:
        # a little fruit of the level in the corner
        f = {x.name: x for x in foods.FOODS()}[LEVEL_FOODS[(n - 1) % len(LEVEL_FOODS)]]
        doc.group('transform="translate(%s,%s) scale(0.3)"' % (fmt(S - 88), fmt(S - 96)))
        foods.draw_body(doc, f, foods._rng(f.name))
        doc.end()
        # two digits a little smaller and to the left, so that the fruit still shows
        two = n >= 10
        doc.text(S / 2 - (16 if two else 4), S / 2 + (32 if two else 38), str(n), 100 if two else 118, "#ffffff",
                 stroke=INK, sw=12)
    else:
        # the number keeps to the upper left, the padlock to the bottom right corner, so that
        # two digits (levels 10 to 12) stay whole beside it
        two = n >= 10
        doc.text(S / 2 - (16 if two else 8), S / 2 + (20 if two else 24), str(n), 84 if two else 92, "#d7d9de",
                 stroke="#6d7079", sw=10)
        lx, ly = S - 48, S - 62
        doc.path("M%s,%s v-11 a13,13 0 0 1 26,0 v11" % (fmt(lx - 13), fmt(ly)), stroke=INK, sw=10)
        doc.path("M%s,%s v-11 a13,13 0 0 1 26,0 v11" % (fmt(lx - 13), fmt(ly)), stroke="#cfd3da", sw=5)
        g = doc.lin([(0, "#ffe27a"), (1, "#e0a100")], 0, 0, 0, 1)
        doc.path(rrect(lx - 23, ly - 2, 46, 36, 9), fill=g, stroke=INK, sw=5)
        doc.circle(lx, ly + 15, 5, fill=INK)
    doc.path(rrect(8, 8, S - 16, S - 16, 44), stroke=INK, sw=7)
    return doc


# ------------------------------------------------------------------ blender show

JAR_W, JAR_H = 600, 972
JAR_CX = 0.47 * JAR_W                 # the glass stands a little left of the middle: the handle is on the right
GLASS_TOP, GLASS_BOTTOM = 22, 712
MIX_CY = (1 - 0.598) * JAR_H          # where the game centres the contents


def glass_pts():
    tw, bw = 200, 150
    return [(JAR_CX - tw, GLASS_TOP), (JAR_CX + tw, GLASS_TOP), (JAR_CX + bw, GLASS_BOTTOM),
            (JAR_CX - bw, GLASS_BOTTOM)]


def blender_doc():
    doc = Doc(JAR_W, JAR_H)
    gl = glass_pts()
    # handle
    hx = JAR_CX + 178
    d = "M%s,%s C%s,%s %s,%s %s,%s" % (fmt(hx), fmt(150), fmt(hx + 150), fmt(150), fmt(hx + 130), fmt(560),
                                       fmt(hx - 20), fmt(560))
    doc.path(d, stroke=INK, sw=62)
    doc.path(d, stroke="#455a64", sw=48)
    doc.path(d, stroke="#78909c", sw=14, opacity=0.8)
    # glass
    g = doc.lin([(0, "#ffffff", 0.35), (0.3, "#d8f3ff", 0.18), (0.7, "#bfe9ff", 0.12), (1, "#ffffff", 0.4)], 0, 0, 1, 0)
    doc.poly(gl, fill=g)
    for k in range(1, 6):
        y = GLASS_TOP + (GLASS_BOTTOM - GLASS_TOP) * k / 6
        doc.path("M%s,%s h46" % (fmt(JAR_CX + 120 - k * 6), fmt(y)), stroke="#ffffff", sw=6, opacity=0.7)
    doc.path("M%s,%s L%s,%s" % (fmt(JAR_CX - 160), fmt(GLASS_TOP + 40), fmt(JAR_CX - 118), fmt(GLASS_BOTTOM - 40)),
             stroke="#ffffff", sw=22, opacity=0.55)
    doc.path("M%s,%s L%s,%s" % (fmt(JAR_CX - 118), fmt(GLASS_TOP + 40), fmt(JAR_CX - 92), fmt(GLASS_BOTTOM - 140)),
             stroke="#ffffff", sw=8, opacity=0.45)
    doc.poly(gl, stroke=INK, sw=10)
    doc.path("M%s,%s h%s" % (fmt(JAR_CX - 206), fmt(GLASS_TOP), fmt(412)), stroke="#cfd8dc", sw=14)
    doc.path("M%s,%s h%s" % (fmt(JAR_CX - 206), fmt(GLASS_TOP), fmt(412)), stroke=INK, sw=4, opacity=0.6)
    # blades seen through the bottom
    by = GLASS_BOTTOM - 26
    doc.path("M%s,%s l60,-18 l-20,22 l60,4 l-62,10 l22,20 l-60,-22" % (fmt(JAR_CX - 60), fmt(by)), fill="#b0bec5",
             stroke=INK, sw=4)
    # motor base
    base = [(JAR_CX - 190, GLASS_BOTTOM), (JAR_CX + 190, GLASS_BOTTOM), (JAR_CX + 235, JAR_H - 10),
            (JAR_CX - 235, JAR_H - 10)]
    g = doc.lin([(0, "#ff7a6b"), (0.5, "#e53935"), (1, "#a11b18")], 0, 0, 0, 1)
    doc.poly(base, fill=g)
    doc.path(rrect(JAR_CX - 200, GLASS_BOTTOM - 10, 400, 40, 14), fill="#37474f", stroke=INK, sw=6)
    hl = doc.lin([(0, "#ffffff", 0.5), (1, "#ffffff", 0)], 0, 0, 0, 1)
    doc.path(rrect(JAR_CX - 170, GLASS_BOTTOM + 44, 340, 50, 20), fill=hl)
    # dial and buttons
    doc.circle(JAR_CX, JAR_H - 120, 52, fill="#eceff1", stroke=INK, sw=7)
    doc.path("M%s,%s l0,-40" % (fmt(JAR_CX), fmt(JAR_H - 120)), stroke="#e53935", sw=10)
    for k, col in enumerate(("#ffeb3b", "#8bc34a")):
        doc.circle(JAR_CX - 140 + k * 280, JAR_H - 110, 22, fill=col, stroke=INK, sw=5)
    doc.poly(base, stroke=INK, sw=9)
    return doc


def lid_doc():
    W, H = 440, 96
    doc = Doc(W, H)
    g = doc.lin([(0, "#78909c"), (0.5, "#455a64"), (1, "#263238")], 0, 0, 0, 1)
    doc.path(rrect(6, 36, W - 12, H - 42, 20), fill=g, stroke=INK, sw=7)
    doc.path(rrect(W / 2 - 50, 6, 100, 40, 14), fill=g, stroke=INK, sw=7)
    doc.path(rrect(30, 44, W - 60, 14, 7), fill="#ffffff", opacity=0.35)
    return doc


def mix_doc(k):
    gl = glass_pts()
    x0 = min(p[0] for p in gl) - 10
    x1 = max(p[0] for p in gl) + 10
    half_h = max(MIX_CY - GLASS_TOP, GLASS_BOTTOM - MIX_CY) + 10
    cx = (x0 + x1) / 2
    W, H = int(2 * max(JAR_CX - x0, x1 - JAR_CX)), int(2 * half_h)
    ox, oy = JAR_CX - W / 2, MIX_CY - H / 2
    doc = Doc(W, H)
    inner = [(x - ox, y - oy) for x, y in [(gl[0][0] + 12, gl[0][1] + 10), (gl[1][0] - 12, gl[1][1] + 10),
                                             (gl[2][0] - 10, gl[2][1] - 6), (gl[3][0] + 10, gl[3][1] - 6)]]
    cp = doc.clip(poly_path(inner))
    doc.group('clip-path="%s"' % cp)
    rng = random.Random(40 + k)
    level = [0.55, 0.4, 0.3][k - 1]
    top = GLASS_TOP + (GLASS_BOTTOM - GLASS_TOP) * level - oy
    if k == 1:
        doc.rect(0, top, W, H, "#ffcf6b", opacity=0.75)
        cols = ["#e8232b", "#ff8c00", "#ffd21f", "#8bd63e", "#7b2fa8", "#f02d3c", "#ffb300"]
        for _ in range(60):
            x, y = rng.uniform(0, W), rng.uniform(top, H)
            r = rng.uniform(16, 34)
            c = rng.choice(cols)
            pts = [(x + r * math.cos(a) * rng.uniform(0.8, 1.1), y + r * math.sin(a) * rng.uniform(0.8, 1.1))
                   for a in [i * 2 * math.pi / 7 for i in range(7)]]
            doc.poly(catmull(pts, 4), fill=c, stroke=outline_of(c), sw=3)
    elif k == 2:
        g = doc.lin([(0, "#ff9a5a"), (0.5, "#ff6f91"), (1, "#c2409a")], 0, 0, 0, 1)
        doc.rect(0, top, W, H, g)
        for i in range(7):
            y0 = top + 40 + i * 80
            doc.path("M0,%s C%s,%s %s,%s %s,%s" % (fmt(y0), fmt(W * 0.3), fmt(y0 - 70), fmt(W * 0.7), fmt(y0 + 70),
                                                   fmt(W), fmt(y0)),
                     stroke=rng.choice(["#ffd21f", "#ffffff", "#8bd63e", "#e8232b"]), sw=16, opacity=0.55)
        for _ in range(20):
            doc.circle(rng.uniform(0, W), rng.uniform(top, H), rng.uniform(8, 20), fill="#e8232b", opacity=0.7)
    else:
        g = doc.lin([(0, "#ff8fb8"), (1, "#e0407a")], 0, 0, 0, 1)
        doc.rect(0, top, W, H, g)
        doc.path("M0,%s q%s,-40 %s,0 q%s,40 %s,0" % (fmt(top), fmt(W / 4), fmt(W / 2), fmt(W / 4), fmt(W / 2)),
                 fill="#ffd1e3")
        for _ in range(40):
            r = rng.uniform(4, 14)
            x, y = rng.uniform(0, W), rng.uniform(top + 20, H)
            doc.circle(x, y, r, fill="#ffffff", opacity=0.45)
            doc.circle(x, y, r, stroke="#ffffff", sw=2, opacity=0.8)
    doc.end()
    return doc


def twister_doc():
    W, H = 960, 540
    doc = Doc(W, H)
    cx, cy = W / 2, H / 2
    arms = 6
    for a_i in range(arms):
        pts_o, pts_i = [], []
        for k in range(60):
            t = k / 59
            ang = a_i * 2 * math.pi / arms + t * 4.2
            r = 10 + t * 560
            wdt = 10 + t * 70
            pts_o.append((cx + (r + wdt) * math.cos(ang), cy + (r + wdt) * math.sin(ang)))
            pts_i.append((cx + r * math.cos(ang + 0.12), cy + r * math.sin(ang + 0.12)))
        col = ["#ffffff", "#ffd6ec", "#d6f3ff"][a_i % 3]
        doc.poly(pts_o + pts_i[::-1], fill=col, opacity=0.42, extra='filter="%s"' % doc.blur(6))
    g = doc.rad([(0, "#ffffff", 0.8), (0.3, "#ffffff", 0.3), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
    doc.circle(cx, cy, 180, fill=g)
    return doc


# ------------------------------------------------------------------ refrigerator ice

def ice_doc(k):
    W, H = 960, 540
    doc = Doc(W, H)
    rng = random.Random(70 + k)
    depth = [0.22, 0.3, 0.4][k - 1]
    # frosted edges: a soft frame that fades towards the middle
    edge = doc.blur(40)
    fr = max(40, depth * H)
    d = rrect(0, 0, W, H, 0) + " " + rrect(fr, fr, W - 2 * fr, H - 2 * fr, fr)
    doc.path(d, fill="#e6f7ff", opacity=0.55 + 0.1 * k, rule="evenodd", extra='filter="%s"' % edge)
    # ice crystals along the edges
    for _ in range(80 + 50 * k):
        side = rng.randrange(4)
        t = rng.uniform(0, 1)
        dd = abs(rng.gauss(0, depth * H * 0.55))
        if side == 0:
            x, y = t * W, dd
        elif side == 1:
            x, y = t * W, H - dd
        elif side == 2:
            x, y = dd, t * H
        else:
            x, y = W - dd, t * H
        r = rng.uniform(6, 22) * (1.3 - min(1, dd / (depth * H)))
        if r < 3:
            continue
        rot = rng.uniform(0, math.pi / 3)
        for j in range(6):
            a = rot + j * math.pi / 3
            ex, ey = x + r * math.cos(a), y + r * math.sin(a)
            doc.path("M%s,%s L%s,%s" % (fmt(x), fmt(y), fmt(ex), fmt(ey)), stroke="#ffffff", sw=max(1.2, r * 0.12),
                     opacity=0.75)
            mx, my = x + r * 0.6 * math.cos(a), y + r * 0.6 * math.sin(a)
            for da in (-0.6, 0.6):
                doc.path("M%s,%s l%s,%s" % (fmt(mx), fmt(my), fmt(r * 0.3 * math.cos(a + da)),
                                           fmt(r * 0.3 * math.sin(a + da))), stroke="#ffffff",
                         sw=max(1, r * 0.08), opacity=0.7)
    # a few frost streaks
    for _ in range(10 * k):
        x, y = rng.uniform(0, W), rng.choice([rng.uniform(0, fr * 0.6), rng.uniform(H - fr * 0.6, H)])
        doc.ellipse(x, y, rng.uniform(30, 90), rng.uniform(4, 9), fill="#ffffff", opacity=0.35,
                    rot=rng.uniform(-20, 20))
    return doc


# ------------------------------------------------------------------ power-up flash, badges, clocks

def raio_doc():
    W, H = 1920, 1080
    doc = Doc(W, H)
    cx, cy = W / 2, H / 2
    n = 24
    R = 1300
    g = doc.rad([(0, "#ffffff", 0.85), (0.35, "#fff3a0", 0.45), (1, "#ffd000", 0.0)], cx=cx, cy=cy, r=R,
                units="userSpaceOnUse")
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        doc.poly([(cx, cy), (cx + R * math.cos(a0), cy + R * math.sin(a0)), (cx + R * math.cos(a1), cy + R * math.sin(a1))],
                 fill=g)
    g2 = doc.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
    doc.circle(cx, cy, 420, fill=g2)
    return doc


def badge_2x_doc():
    S = 860
    doc = Doc(S, S)
    c = S / 2
    pts = star_pts(c, c, 420, 330, n=16)
    g = doc.rad([(0, "#fff6a0"), (0.6, "#ffc61a"), (1, "#f08c00")], cx=0.4, cy=0.35, r=0.7)
    doc.poly(catmull(pts, 3), fill=g, stroke=INK, sw=16)
    doc.circle(c, c, 300, fill="#ff5a1f", stroke=INK, sw=12)
    doc.circle(c, c, 270, stroke="#ffd0a0", sw=8, opacity=0.8)
    hl = doc.lin([(0, "#ffffff", 0.5), (1, "#ffffff", 0)], 0, 0, 0, 1)
    doc.ellipse(c, c - 150, 220, 110, fill=hl)
    doc.text(c, c + 115, "2x", 330, "#ffffff", stroke=INK, sw=30)
    return doc


def badge_shield_doc():
    S = 860
    doc = Doc(S, S)
    c = S / 2
    g = doc.rad([(0, "#c8ffd8", 0.9), (1, "#3ccf7a", 0)], cx=0.5, cy=0.5, r=0.5)
    doc.circle(c, c, 420, fill=g)
    specials.draw_shield(doc, c, c + 10, 360, base="#2e9bf0")
    return doc


def clock_doc(kind):
    S = 256
    doc = Doc(S, S)
    c = S / 2
    rim = {"clock": ("#fff6a0", "#ffc61a", "#b07000"), "clock2": ("#b9ffd0", "#3ccf7a", "#16804a")}[kind]
    g = doc.rad([(0, rim[0]), (0.6, rim[1]), (1, rim[2])], cx=0.4, cy=0.35, r=0.7)
    doc.circle(c, c, 124, fill=g)
    doc.circle(c, c, 98, fill="#ffffff")
    for i in range(12):
        a = 2 * math.pi * i / 12
        r0 = 84 if i % 3 else 76
        doc.path("M%s,%s L%s,%s" % (fmt(c + r0 * math.cos(a)), fmt(c + r0 * math.sin(a)), fmt(c + 92 * math.cos(a)),
                                   fmt(c + 92 * math.sin(a))), stroke=INK, sw=6 if i % 3 == 0 else 3)
    if kind == "clock":
        specials.cleaver_inner(doc, c - 6, c + 4, 62)
    else:
        specials.draw_shield(doc, c, c + 4, 50)
    doc.circle(c, c, 98, stroke=rim[2], sw=5)
    doc.circle(c, c, 124, stroke=INK, sw=6)
    return doc


# ------------------------------------------------------------------ blade textures

def lamina_doc(core, glow):
    """Across the ribbon: clear edges, a strong coloured glow and a wide white core, so the trail
    reads on a pale sky as well as on a night background. Along it: constant."""
    W, H = 64, 64
    doc = Doc(W, H)
    g = doc.lin([(0, glow, 0), (0.12, glow, 0.45), (0.3, glow, 0.92), (0.4, core, 1), (0.6, core, 1),
                 (0.7, glow, 0.92), (0.88, glow, 0.45), (1, glow, 0)], 0, 0, 1, 0)
    doc.rect(0, 0, W, H, g)
    return doc


# ------------------------------------------------------------------ loading screen, logos

def logo_word(doc, x, y, size, text="Grubbit"):
    """The word mark: chunky letters, dark outline, warm gradient, a gloss line."""
    g = doc.lin([(0, "#fff36b"), (0.45, "#ffb020"), (1, "#ff5a1f")], 0, 0, 0, 1)
    doc.text(x, y + size * 0.05, text, size, "#7a2a00", stroke="#3a1200", sw=size * 0.2)
    doc.text(x, y, text, size, g, stroke=INK, sw=size * 0.12)
    doc.text(x, y, text, size, "none", stroke="#ffffff", sw=size * 0.025, extra='opacity="0.55"')


def logo_doc():
    W, H = 960, 480
    doc = Doc(W, H)
    # a watermelon slice behind the word, cut by a swoosh
    cx, cy, r = W * 0.5, H * 0.56, 210
    doc.path("M%s,%s A%s,%s 0 0 0 %s,%s Z" % (fmt(cx - r), fmt(cy - 40), fmt(r), fmt(r), fmt(cx + r), fmt(cy - 40)),
             fill="#2f9e3a", stroke=INK, sw=9, extra='transform="rotate(180 %s %s)"' % (fmt(cx), fmt(cy - 40)))
    doc.path("M%s,%s A%s,%s 0 0 0 %s,%s Z" % (fmt(cx - r + 22), fmt(cy - 40), fmt(r - 22), fmt(r - 22),
                                             fmt(cx + r - 22), fmt(cy - 40)),
             fill="#eaf8c8", extra='transform="rotate(180 %s %s)"' % (fmt(cx), fmt(cy - 40)))
    doc.path("M%s,%s A%s,%s 0 0 0 %s,%s Z" % (fmt(cx - r + 36), fmt(cy - 40), fmt(r - 36), fmt(r - 36),
                                             fmt(cx + r - 36), fmt(cy - 40)),
             fill="#f3323f", extra='transform="rotate(180 %s %s)"' % (fmt(cx), fmt(cy - 40)))
    for i in range(7):
        a = math.pi * (i + 0.5) / 7
        doc.ellipse(cx + 120 * math.cos(a), cy - 40 - 120 * math.sin(a), 8, 13, fill="#1b1410",
                    rot=90 - math.degrees(a))
    logo_word(doc, W / 2, H * 0.7, 250)
    # blade swoosh across the top
    pts_o = [(90 + 780 * t, 120 - 70 * math.sin(math.pi * t) + 30 * t) for t in [i / 30 for i in range(31)]]
    pts_i = [(90 + 780 * t, 120 - 40 * math.sin(math.pi * t) + 30 * t) for t in [i / 30 for i in range(31)]][::-1]
    g = doc.lin([(0, "#ffffff", 0), (0.5, "#ffffff", 0.95), (1, "#bfefff", 0.3)], 0, 0, 1, 0)
    doc.poly(pts_o + pts_i, fill=g)
    for x, y, s in ((820, 60, 26), (130, 150, 16), (470, 40, 14)):
        doc.poly(rounded_star(x, y, s, s * 0.3, n=4, samples=3), fill="#ffffff", stroke="#5ab8e0", sw=2)
    # a strawberry and a lemon tumbling at the ends
    for name, tx, ty, sc, rot in (("strawberry", 40, 300, 0.62, -20), ("lemon", W - 170, 300, 0.66, 25)):
        f = {x.name: x for x in foods.FOODS()}[name]
        doc.group('transform="translate(%s,%s) rotate(%s %s %s) scale(%s)"' % (fmt(tx), fmt(ty), fmt(rot),
                                                                           fmt(f.cw * sc / 2), fmt(f.ch * sc / 2), fmt(sc)))
        foods.draw_body(doc, f, foods._rng(f.name))
        doc.end()
    return doc


BAR_W, BAR_H = 1000, 64
LOGO_W, LOGO_H = 1100, 600


def loading_logo_doc():
    doc = Doc(LOGO_W, LOGO_H)
    # the bar shows through a window at 0.27 of the logo's height below its middle
    bx = LOGO_W * (0.5 - 0.012)
    by = LOGO_H * (0.5 + 0.27)
    fw, fh = BAR_W + 36, BAR_H + 36
    d = rrect(bx - fw / 2, by - fh / 2, fw, fh, fh / 2) + " " + rrect(bx - BAR_W / 2 + 2, by - BAR_H / 2 + 2, BAR_W - 4,
                                                                      BAR_H - 4, BAR_H / 2 - 2)
    g = doc.lin([(0, "#ffb53d"), (1, "#d9480f")], 0, 0, 0, 1)
    doc.path(d, fill=g, rule="evenodd", stroke=INK, sw=6)
    doc.path(rrect(bx - fw / 2 + 20, by - fh / 2 + 4, fw - 40, 10, 5), fill="#ffffff", opacity=0.45)
    logo_word(doc, LOGO_W / 2, 300, 270)
    for name, tx, ty, sc, rot in (("apple", 30, 40, 0.8, -15), ("banana", LOGO_W - 240, 50, 0.8, 20)):
        f = {x.name: x for x in foods.FOODS()}[name]
        doc.group('transform="translate(%s,%s) rotate(%s %s %s) scale(%s)"' % (fmt(tx), fmt(ty), fmt(rot),
                                                                           fmt(f.cw * sc / 2), fmt(f.ch * sc / 2), fmt(sc)))
        foods.draw_body(doc, f, foods._rng(f.name))
        doc.end()
    doc.text(LOGO_W / 2, 380, "slice the fruit!", 56, "#ffffff", stroke="#1a5aa8", sw=10)
    return doc


def bar_doc(on):
    doc = Doc(BAR_W, BAR_H)
    r = BAR_H / 2
    if on:
        g = doc.lin([(0, "#b6ff7a"), (0.5, "#4cc43c"), (1, "#23801f")], 0, 0, 0, 1)
        doc.path(rrect(0, 0, BAR_W, BAR_H, r), fill=g)
        cp = doc.clip(rrect(0, 0, BAR_W, BAR_H, r))
        doc.group('clip-path="%s"' % cp)
        for x in range(-40, BAR_W + 40, 56):
            doc.path("M%d,0 l28,0 l-40,%d l-28,0 Z" % (x, BAR_H), fill="#ffffff", opacity=0.18)
        doc.end()
        doc.path(rrect(14, 6, BAR_W - 28, BAR_H * 0.3, BAR_H * 0.15), fill="#ffffff", opacity=0.5)
    else:
        doc.path(rrect(0, 0, BAR_W, BAR_H, r), fill="#5a2a10", opacity=0.55)
        doc.path(rrect(4, BAR_H * 0.55, BAR_W - 8, BAR_H * 0.4, BAR_H * 0.2), fill="#ffffff", opacity=0.12)
    return doc


def wb_doc():
    """The maker's mark: a bee on the left, a ribbon for the caption on the right, the maker's
    name under the bee.

    The other-games dialog places its caption at (0.7, 0.5) of this picture before fitting it
    to 0.7 of the width, so the caption always spans 0.21 to 0.91 of the width, centred on the
    picture's middle line: the ribbon lies along that line, and the bee keeps to the first sixth
    so that no caption covers it. The dialog shows the picture at about 0.55 of its size at
    1080 lines, so the maker's name is drawn 44 points high to be read there; it sits below
    the tallest caption (a short Chinese one, scaled up), within the bottom 40 points."""
    W, H = 600, 226
    cy = H / 2
    doc = Doc(W, H)
    rib = [(96, cy - 50), (590, cy - 50), (560, cy), (590, cy + 50), (96, cy + 50)]
    doc.poly([(x, y + 6) for x, y in rib], fill="#000000", opacity=0.25)
    g = doc.lin([(0, "#ffd54f"), (1, "#ff9f1a")], 0, 0, 0, 1)
    doc.poly(rib, fill=g, stroke=INK, sw=6)
    doc.path("M116,%s H560" % fmt(cy - 38), stroke="#ffffff", sw=4, opacity=0.6)
    # the bee, drawn at its old size and shrunk about its centre
    cx = 100
    bee_x, bee_k = 54, 0.66
    doc.group('transform="translate(%s,%s) scale(%s) translate(%s,%s)"'
              % (fmt(bee_x), fmt(cy - 6), fmt(bee_k), fmt(-cx), fmt(-cy)))
    for sgn in (-1, 1):
        doc.ellipse(cx - 10 + sgn * 22, cy - 48, 30, 22, fill="#e3f6ff", stroke=INK, sw=5, rot=sgn * 25, opacity=0.95)
    g = doc.rad([(0, "#fff176"), (0.7, "#ffc61a"), (1, "#e09a00")], cx=0.4, cy=0.35, r=0.7)
    doc.ellipse(cx, cy, 74, 58, fill=g)
    cp = doc.clip("M%s,%s a74,58 0 1 0 148,0 a74,58 0 1 0 -148,0 Z" % (fmt(cx - 74), fmt(cy)))
    doc.group('clip-path="%s"' % cp)
    for dx in (-20, 14, 48):
        doc.path("M%s,%s v140" % (fmt(cx + dx), fmt(cy - 70)), stroke="#2b1a0c", sw=16)
    doc.end()
    doc.ellipse(cx, cy, 74, 58, stroke=INK, sw=6)
    doc.circle(cx - 44, cy - 8, 9, fill="#2b1a0c")
    doc.circle(cx - 47, cy - 11, 3, fill="#ffffff")
    doc.path("M%s,%s q10,10 22,0" % (fmt(cx - 60), fmt(cy + 14)), stroke="#2b1a0c", sw=4)
    doc.path("M%s,%s q-6,-34 -24,-40" % (fmt(cx - 40), fmt(cy - 44)), stroke=INK, sw=4)
    doc.circle(cx - 64, cy - 84, 7, fill=INK)
    doc.end()
    doc.text(6, H - 6, "Wobblebee", 44, "#ffffff", stroke=INK, sw=8, anchor="start")
    return doc


def icon_doc(key):
    S = 256
    doc = Doc(S, S)
    bg = {"bakeryrush": "#ffb74d", "candycastle": "#f48fb1", "pizzaparty": "#ef5350", "sushidash": "#4dd0e1",
          "frostyfloats": "#90caf9", "grubbit": "#81c784"}[key]
    doc.path(rrect(6, 10, S - 12, S - 12, 56), fill=darken(bg, 0.4))
    g = doc.lin([(0, lighten(bg, 0.4)), (1, darken(bg, 0.1))], 0, 0, 0, 1)
    doc.path(rrect(6, 6, S - 12, S - 16, 56), fill=g)
    cp = doc.clip(rrect(6, 6, S - 12, S - 16, 56))
    doc.group('clip-path="%s"' % cp)
    for i in range(8):
        a = i * math.pi / 4
        doc.poly([(S / 2, S / 2), (S / 2 + 300 * math.cos(a), S / 2 + 300 * math.sin(a)),
                  (S / 2 + 300 * math.cos(a + 0.35), S / 2 + 300 * math.sin(a + 0.35))], fill="#ffffff", opacity=0.12)
    doc.end()
    c = S / 2
    if key == "bakeryrush":
        doc.path("M60,150 Q60,80 128,78 Q196,80 196,150 Z", fill="#d98e4a", stroke=INK, sw=7)
        for x in (96, 128, 160):
            doc.path("M%d,96 q10,24 0,46" % x, stroke="#f6c487", sw=8)
        doc.path(rrect(52, 148, 152, 34, 14), fill="#f6c487", stroke=INK, sw=7)
        doc.text(c, 232, "BAKE", 38, "#ffffff", stroke=INK, sw=7)
    elif key == "candycastle":
        g = doc.lin([(0, "#ffe0f0"), (1, "#f06292")], 0, 0, 0, 1)
        doc.path("M60,200 V110 h24 v-20 h20 v20 h48 v-20 h20 v20 h24 V200 Z", fill=g, stroke=INK, sw=7)
        doc.path("M110,200 v-40 a18,18 0 0 1 36,0 v40 Z", fill="#8e44ad", stroke=INK, sw=5)
        for x in (72, 184):
            doc.path("M%d,110 l14,-50 l14,50 Z" % (x - 14), fill="#7e57c2", stroke=INK, sw=5)
        doc.circle(c, 70, 24, fill="#ffeb3b", stroke=INK, sw=6)
        doc.path("M%d,70 a10,10 0 0 1 20,0" % (c - 10), stroke="#e91e63", sw=5)
    elif key == "pizzaparty":
        doc.path("M128,210 L50,70 Q128,30 206,70 Z", fill="#ffd54f", stroke=INK, sw=7)
        doc.path("M50,70 Q128,30 206,70 L196,88 Q128,52 60,88 Z", fill="#d98e4a", stroke=INK, sw=5)
        for x, y in ((110, 100), (150, 110), (128, 150), (96, 130)):
            doc.circle(x, y, 13, fill="#e53935", stroke=INK, sw=4)
    elif key == "sushidash":
        doc.circle(c, 140, 78, fill="#263238", stroke=INK, sw=7)
        doc.circle(c, 140, 58, fill="#ffffff")
        doc.circle(c, 140, 30, fill="#ff8a65")
        doc.circle(c, 140, 12, fill="#8bc34a")
        doc.path("M40,60 L216,100", stroke="#a1672e", sw=10)
        doc.path("M40,80 L216,110", stroke="#a1672e", sw=10)
    elif key == "frostyfloats":
        doc.path("M84,120 L104,220 h48 l20,-100 Z", fill="#e3f6ff", stroke=INK, sw=7, opacity=0.95)
        doc.circle(c, 104, 42, fill="#fff3e0", stroke=INK, sw=6)
        doc.circle(c - 28, 90, 28, fill="#f8bbd0", stroke=INK, sw=6)
        doc.circle(c + 28, 90, 28, fill="#c5e1a5", stroke=INK, sw=6)
        doc.path("M150,120 L180,30", stroke="#ef5350", sw=10)
        doc.circle(c, 66, 12, fill="#e53935", stroke=INK, sw=4)
    elif key == "grubbit":
        f = {x.name: x for x in foods.FOODS()}["watermelon"]
        doc.group('transform="translate(30,52) scale(0.75)"')
        d2, _ = foods.half_doc(f, "a")
        foods.draw_body(doc, f, foods._rng(f.name))
        doc.end()
        doc.path("M30,200 Q128,120 230,40", stroke="#ffffff", sw=12, opacity=0.9)
        doc.text(c, 236, "Grubbit", 44, "#ffffff", stroke=INK, sw=8)
    hl = doc.lin([(0, "#ffffff", 0.4), (1, "#ffffff", 0)], 0, 0, 0, 1)
    doc.path(rrect(20, 12, S - 40, 80, 40), fill=hl)
    doc.path(rrect(6, 6, S - 12, S - 12, 56), stroke=INK, sw=7)
    return doc


GAMES = ["bakeryrush", "candycastle", "pizzaparty", "sushidash", "frostyfloats", "grubbit"]


def build(jobs, meta):
    jobs.append(("play1.png", play_doc()))
    jobs.append(("play3.png", play_deco_doc()))
    jobs.append(("button-quadro.png", button_doc(220, "#9b59d0", icon_podium)))
    jobs.append(("button-settings.png", button_doc(180, "#26a69a", icon_gear)))
    jobs.append(("button-rate-it.png", button_doc(170, "#ffb300", icon_star)))
    jobs.append(("button-sound-on.png", button_doc(170, "#42a5f5", lambda d, x, y, s: icon_speaker(d, x, y, s, True))))
    jobs.append(("button-sound-off.png", button_doc(170, "#78909c", lambda d, x, y, s: icon_speaker(d, x, y, s, False))))
    jobs.append(("language-button.png", button_doc(170, "#66bb6a", icon_globe)))
    jobs.append(("button-close.png", button_doc(120, "#f4433c", icon_cross)))
    jobs.append(("close-small.png", button_doc(92, "#f4433c", icon_cross)))
    jobs.append(("face.png", button_doc(150, "#3b6fd8", icon_share)))
    jobs.append(("button.png", nine_button_doc()))
    jobs.append(("frame.png", frame_doc()))
    jobs.append(("star-frame.png", star_frame_doc()))
    jobs.append(("frame-level.png", functools.partial(render, frame_level_doc(), scale=BOARD_SCALE)))
    jobs.append(("store-frame.png", store_frame_doc()))
    jobs.append(("store-miniframe.png", store_miniframe_doc()))
    jobs.append(("msg-box2.png", msg_box_doc()))
    jobs.append(("star-on.png", star_doc(True)))
    jobs.append(("star-off.png", star_doc(False)))
    jobs.append(("life.png", life_doc(True)))
    jobs.append(("life-off.png", life_doc(False)))
    for r in (1, 2, 3):
        jobs.append(("level%d.png" % r, medal_doc(r)))
    for n in range(1, 13):
        jobs.append(("level-on-%d.png" % n, level_button_doc(n, True)))
        jobs.append(("level-off-%d.png" % n, level_button_doc(n, False)))
    jobs.append(("blender.png", blender_doc()))
    jobs.append(("blender-up.png", lid_doc()))
    for k in (1, 2, 3):
        jobs.append(("mix%d.png" % k, mix_doc(k)))
        jobs.append(("ice%d.png" % k, ice_doc(k)))
    jobs.append(("twister.png", twister_doc()))
    jobs.append(("raio.png", raio_doc()))
    jobs.append(("2x.png", badge_2x_doc()))
    jobs.append(("shild.png", badge_shield_doc()))
    jobs.append(("clock.png", clock_doc("clock")))
    jobs.append(("clock2.png", clock_doc("clock2")))
    jobs.append(("lamina.png", lamina_doc("#ffffff", "#1f8fff")))
    jobs.append(("lamina2.png", lamina_doc("#fffbe0", "#ff8f00")))
    jobs.append(("logo-completa.png", logo_doc()))
    jobs.append(("loading-logo.png", loading_logo_doc()))
    jobs.append(("loading-barra-on.png", bar_doc(True)))
    jobs.append(("loading-barra-off.png", bar_doc(False)))
    jobs.append(("wb.png", wb_doc()))
    for g in GAMES:
        jobs.append(("icons/icon-%s.png" % g, icon_doc(g)))
