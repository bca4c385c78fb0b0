"""Backgrounds of the twelve levels, the festive bonus stage and the four title layers.

Backgrounds are painted soft and a little muted so that the bright, outlined foods read on top
of them; the game shows them at 1.2 times the screen, so the outer tenth on each side is rarely
seen and nothing important goes there."""

import functools
import math
import os
import random
import subprocess
import tempfile

from PIL import Image, ImageFilter, ImageChops, ImageEnhance

from .svg import Doc, catmull, poly_path, fmt, darken, lighten, mix, outline_of, rrect, rounded_star, star_pts, render
from . import foods

W, H = 1920, 1080


# ------------------------------------------------------------------ painting kit

def sky(doc, stops):
    doc.rect(0, 0, doc.w, doc.h, doc.lin(stops, 0, 0, 0, 1))


def sun(doc, x, y, r, col="#fff6b0", glow="#ffe680", rays=False):
    g = doc.rad([(0, glow, 0.8), (0.4, glow, 0.35), (1, glow, 0)], cx=0.5, cy=0.5, r=0.5)
    doc.circle(x, y, r * 4, fill=g)
    if rays:
        for i in range(16):
            a = 2 * math.pi * i / 16
            doc.poly([(x, y), (x + r * 5 * math.cos(a - 0.06), y + r * 5 * math.sin(a - 0.06)),
                      (x + r * 5 * math.cos(a + 0.06), y + r * 5 * math.sin(a + 0.06))], fill="#ffffff", opacity=0.12)
    doc.circle(x, y, r, fill=col)


def cloud(doc, x, y, s, col="#ffffff", op=0.9):
    blobs = [(-0.9, 0.15, 0.45), (-0.4, -0.15, 0.6), (0.2, -0.3, 0.7), (0.75, 0.0, 0.5), (0.0, 0.2, 0.55)]
    d = " ".join("M%s,%s a%s,%s 0 1 0 %s,0 a%s,%s 0 1 0 %s,0 Z" % (
        fmt(x + bx * s - r * s), fmt(y + by * s), fmt(r * s), fmt(r * s), fmt(2 * r * s), fmt(r * s), fmt(r * s),
        fmt(-2 * r * s)) for bx, by, r in blobs)
    doc.path(d, fill=darken(col, 0.1), opacity=op * 0.5, extra='transform="translate(0,%s)"' % fmt(s * 0.12))
    doc.path(d, fill=col, opacity=op)


def hills(doc, base, amp, col, seed, freq=2.0, top=None, outline=True, w=None, bottom=None):
    w = w or doc.w
    bottom = bottom or doc.h
    rng = random.Random(seed)
    ph = [rng.uniform(0, 6.28) for _ in range(3)]
    pts = []
    n = 48
    for i in range(n + 1):
        x = -40 + (w + 80) * i / n
        t = x / w
        y = base - amp * (0.6 * math.sin(t * math.pi * freq + ph[0]) + 0.3 * math.sin(t * math.pi * freq * 2.3 + ph[1])
                          + 0.1 * math.sin(t * math.pi * freq * 5.1 + ph[2]))
        pts.append((x, y))
    d = poly_path(pts + [(w + 40, bottom + 10), (-40, bottom + 10)])
    fill = doc.lin([(0, top or lighten(col, 0.2)), (1, darken(col, 0.15))], 0, 0, 0, 1)
    doc.path(d, fill=fill)
    if outline:
        doc.poly(pts, stroke=darken(col, 0.3), sw=5, opacity=0.5, closed=False)
    return pts


def hill_y(pts, x):
    for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
        if x1 <= x <= x2:
            return y1 + (y2 - y1) * (x - x1) / (x2 - x1)
    return pts[-1][1]


def tree_round(doc, x, y, s, leaf="#4caf50", trunk="#8d5a2b", fruit=None, seed=0):
    rng = random.Random(seed)
    doc.path(rrect(x - 0.09 * s, y - 0.55 * s, 0.18 * s, 0.6 * s, 0.05 * s), fill=trunk,
             stroke=darken(trunk, 0.4), sw=3)
    blobs = [(0, -0.9, 0.45), (-0.35, -0.7, 0.35), (0.35, -0.72, 0.36), (0, -0.55, 0.38)]
    for bx, by, r in blobs:
        doc.circle(x + bx * s, y + by * s, r * s, fill=darken(leaf, 0.25))
    for bx, by, r in blobs:
        doc.circle(x + bx * s - 0.03 * s, y + by * s - 0.04 * s, r * s * 0.92, fill=leaf)
    doc.circle(x - 0.12 * s, y - 1.0 * s, 0.16 * s, fill=lighten(leaf, 0.3), opacity=0.6)
    if fruit:
        for _ in range(6):
            a = rng.uniform(0, 6.28)
            rr = rng.uniform(0.1, 0.5) * s
            doc.circle(x + rr * math.cos(a), y - 0.75 * s + rr * math.sin(a) * 0.7, 0.06 * s, fill=fruit,
                       stroke=darken(fruit, 0.4), sw=2)


def tree_pine(doc, x, y, s, col="#2e7d32", snow=False):
    doc.rect(x - 0.06 * s, y - 0.2 * s, 0.12 * s, 0.22 * s, "#6d4c2a")
    for k in range(3):
        yy = y - 0.15 * s - k * 0.3 * s
        ww = (0.5 - k * 0.12) * s
        pts = [(x - ww, yy), (x, yy - 0.5 * s), (x + ww, yy)]
        doc.poly(pts, fill=darken(col, 0.05 * k), stroke=darken(col, 0.35), sw=3)
        if snow:
            doc.poly([(x - ww * 0.5, yy - 0.25 * s), (x, yy - 0.5 * s), (x + ww * 0.5, yy - 0.25 * s),
                      (x + ww * 0.2, yy - 0.2 * s), (x, yy - 0.26 * s), (x - ww * 0.2, yy - 0.2 * s)], fill="#ffffff")


def palm(doc, x, y, s):
    pts = [(x + 0.25 * s * t * t, y - s * t) for t in [i / 10 for i in range(11)]]
    doc.poly(pts, stroke="#6d4c2a", sw=0.08 * s, closed=False)
    tx, ty = pts[-1]
    for a in (-160, -120, -70, -30, 10, 200):
        ar = math.radians(a)
        ex, ey = tx + 0.55 * s * math.cos(ar), ty + 0.55 * s * math.sin(ar) * 0.6 + 0.1 * s
        mx, my = tx + 0.3 * s * math.cos(ar), ty - 0.12 * s + 0.3 * s * math.sin(ar) * 0.5
        d = "M%s,%s Q%s,%s %s,%s" % (fmt(tx), fmt(ty), fmt(mx), fmt(my - 0.1 * s), fmt(ex), fmt(ey))
        doc.path(d, stroke="#2e7d32", sw=0.09 * s)
        doc.path(d, stroke="#66bb6a", sw=0.03 * s)
    for dx in (-0.04, 0.04):
        doc.circle(tx + dx * s, ty + 0.04 * s, 0.05 * s, fill="#7a5230")


def starfield(doc, n, seed, top=0, bottom=None, col="#ffffff"):
    rng = random.Random(seed)
    bottom = bottom or doc.h * 0.7
    for _ in range(n):
        x, y = rng.uniform(0, doc.w), rng.uniform(top, bottom)
        r = rng.uniform(1, 3.2)
        doc.circle(x, y, r, fill=col, opacity=rng.uniform(0.4, 0.95))
    for _ in range(n // 12):
        x, y = rng.uniform(0, doc.w), rng.uniform(top, bottom)
        doc.poly(rounded_star(x, y, 10, 3, n=4, samples=3), fill=col, opacity=0.8)


def flowers(doc, pts_fn, n, seed, cols, y0, y1):
    rng = random.Random(seed)
    for _ in range(n):
        x = rng.uniform(0, doc.w)
        y = rng.uniform(y0, y1)
        c = rng.choice(cols)
        r = rng.uniform(5, 10)
        for k in range(5):
            a = 2 * math.pi * k / 5
            doc.circle(x + r * math.cos(a), y + r * math.sin(a), r * 0.7, fill=c, opacity=0.9)
        doc.circle(x, y, r * 0.5, fill="#ffeb3b")


# ------------------------------------------------------------------ the levels

def bg_meadow(doc):
    sky(doc, [(0, "#5ec2f5"), (0.6, "#a8e2ff"), (1, "#dff6ff")])
    sun(doc, 420, 230, 70)
    for x, y, s in ((700, 180, 110), (1350, 260, 140), (1650, 140, 80), (300, 420, 70)):
        cloud(doc, x, y, s)
    hills(doc, 700, 70, "#8ed16a", 1, 1.6)
    hills(doc, 820, 60, "#64b848", 2, 2.2)
    flowers(doc, None, 90, 3, ["#ff5c8a", "#ffffff", "#ffd54f", "#ba68c8"], 860, 1060)
    hills(doc, 960, 40, "#4ea23a", 4, 3.0)


def bg_orchard(doc):
    sky(doc, [(0, "#7cc8f5"), (0.65, "#cfeeff"), (1, "#fff3cf")])
    sun(doc, 1500, 200, 80, glow="#fff0a0")
    for x, y, s in ((400, 200, 120), (1000, 140, 90)):
        cloud(doc, x, y, s)
    p = hills(doc, 720, 50, "#9fd477", 11, 1.4)
    for i in range(9):
        x = 120 + i * 210
        tree_round(doc, x, hill_y(p, x) + 30, 190, "#5cb848", fruit="#e8232b", seed=i)
    p = hills(doc, 860, 40, "#7cc25c", 12, 2.0)
    for i in range(6):
        x = 40 + i * 370
        tree_round(doc, x, hill_y(p, x) + 50, 300, "#4caf50", fruit="#ff3d3d", seed=20 + i)
    hills(doc, 1000, 30, "#5fa844", 13, 2.6)


def bg_beach(doc):
    sky(doc, [(0, "#39b6ef"), (0.55, "#9fe2ff"), (1, "#e6fbff")])
    sun(doc, 1450, 190, 75)
    for x, y, s in ((500, 190, 100), (1100, 120, 70)):
        cloud(doc, x, y, s)
    doc.rect(0, 600, W, 250, doc.lin([(0, "#2fb7d6"), (1, "#14869e")], 0, 0, 0, 1))
    rng = random.Random(31)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(620, 830)
        doc.path("M%s,%s q20,-10 40,0 q20,10 40,0" % (fmt(x), fmt(y)), stroke="#ffffff", sw=4, opacity=0.5)
    p = hills(doc, 860, 25, "#ffe0a0", 32, 1.5, outline=False)
    for x, s in ((180, 420), (1750, 380)):
        palm(doc, x, hill_y(p, x) + 40, s)
    for _ in range(16):
        x, y = rng.uniform(100, W - 100), rng.uniform(920, 1060)
        doc.poly(rounded_star(x, y, 18, 8, samples=3), fill="#ff8a65", opacity=0.8)


def bg_sunset(doc):
    sky(doc, [(0, "#ff7e5f"), (0.45, "#ffb37a"), (1, "#ffe2b0")])
    sun(doc, 960, 640, 150, col="#fff1b0", glow="#ffd27a")
    for x, y, s in ((400, 250, 120), (1500, 200, 150)):
        cloud(doc, x, y, s, col="#ffd6c0", op=0.8)
    hills(doc, 680, 60, "#c98a5a", 41, 1.2, outline=False)
    p = hills(doc, 780, 50, "#9bb35a", 42, 1.8)
    bx, by = 1450, hill_y(p, 1450) + 10
    doc.path("M%s,%s v-120 l90,-70 l90,70 v120 Z" % (fmt(bx - 90), fmt(by)), fill="#d84336", stroke="#6b1c14", sw=5)
    doc.path("M%s,%s v-70 h60 v70 Z" % (fmt(bx - 30), fmt(by)), fill="#fff3e0", stroke="#6b1c14", sw=4)
    p = hills(doc, 900, 40, "#7ea14a", 43, 2.4)
    for k in range(8):
        y = 930 + k * 20
        doc.path("M0,%d H%d" % (y, W), stroke="#6b8f3a", sw=6, opacity=0.4)


def bg_kitchen(doc):
    doc.rect(0, 0, W, H, "#fff3dc")
    for j in range(0, 11):
        for i in range(0, 21):
            if (i + j) % 2 == 0:
                doc.rect(i * 96, j * 96, 96, 96, "#d7f0e4")
    for i in range(21):
        doc.path("M%d,0 V%d" % (i * 96, H), stroke="#ffffff", sw=4, opacity=0.7)
    for j in range(12):
        doc.path("M0,%d H%d" % (j * 96, W), stroke="#ffffff", sw=4, opacity=0.7)
    # window
    doc.path(rrect(700, 120, 520, 380, 30), fill=doc.lin([(0, "#7fd3ff"), (1, "#dff6ff")], 0, 0, 0, 1),
             stroke="#a0602c", sw=22)
    cloud(doc, 860, 260, 60)
    doc.path("M960,120 V500 M700,310 H1220", stroke="#a0602c", sw=14)
    # shelf with jars
    for sx in (140, 1380):
        doc.rect(sx, 420, 420, 24, "#a0602c")
        for k, col in enumerate(("#ff7043", "#ffca28", "#8bc34a", "#ec407a")):
            x = sx + 40 + k * 95
            doc.path(rrect(x, 300, 70, 120, 16), fill=col, opacity=0.85, stroke=darken(col, 0.4), sw=4)
            doc.path(rrect(x - 4, 290, 78, 22, 6), fill="#8d6e63", stroke="#4e342e", sw=3)
    # counter
    doc.rect(0, 820, W, 260, doc.lin([(0, "#d89a5a"), (1, "#a0602c")], 0, 0, 0, 1))
    doc.rect(0, 800, W, 36, "#e9b87a")
    for k in range(9):
        doc.path("M0,%d H%d" % (870 + k * 24, W), stroke="#8a5226", sw=2, opacity=0.35)


def bg_jungle(doc):
    sky(doc, [(0, "#2f7d4a"), (0.5, "#4fa35a"), (1, "#1f5a34")])
    for i in range(7):
        x = 150 + i * 280
        doc.poly([(x, 0), (x + 80, 0), (x + 300, H), (x + 160, H)], fill="#eaffc8", opacity=0.07)
    rng = random.Random(61)
    for layer, (col, n, sc) in enumerate((("#2e6b3c", 26, 1.0), ("#3d8a45", 20, 1.2), ("#4f9e4a", 14, 1.45))):
        for _ in range(n):
            x = rng.uniform(-100, W + 100)
            y = rng.choice([rng.uniform(-60, 250), rng.uniform(800, 1150)])
            L = rng.uniform(200, 360) * sc
            a = rng.uniform(0, 360)
            pts = foods._leaf_pts(x, y, L, L * 0.42, a)
            doc.poly(pts, fill=col, stroke=darken(col, 0.3), sw=4)
            doc.path("M%s,%s L%s,%s" % (fmt(x), fmt(y), fmt(x + 0.9 * L * math.cos(math.radians(a))),
                                       fmt(y + 0.9 * L * math.sin(math.radians(a)))),
                     stroke=lighten(col, 0.3), sw=4, opacity=0.6)
    for i in range(6):
        x = 200 + i * 320
        d = "M%s,0 Q%s,300 %s,%s" % (fmt(x), fmt(x + 80), fmt(x - 20), fmt(rng.uniform(300, 520)))
        doc.path(d, stroke="#2b5a2a", sw=10)
        doc.path(d, stroke="#6cb04a", sw=4)


def bg_desert(doc):
    sky(doc, [(0, "#ffb46b"), (0.5, "#ffd9a0"), (1, "#fff2d6")])
    sun(doc, 1500, 230, 90, glow="#fff0b0")
    doc.path("M120,700 V520 h60 l20,-40 h220 l20,40 h40 V700 Z", fill="#d9844a", opacity=0.8)
    doc.path("M1200,700 V560 h40 l30,-40 h160 l20,40 h50 V700 Z", fill="#cf7a44", opacity=0.8)
    hills(doc, 720, 40, "#f4c070", 71, 1.4, outline=False)
    p = hills(doc, 840, 50, "#eea85a", 72, 1.9)
    for x, s in ((380, 220), (1580, 260), (1000, 160)):
        y = hill_y(p, x) + 20
        doc.path(rrect(x - 0.12 * s, y - s, 0.24 * s, s, 0.12 * s), fill="#5ea84a", stroke="#2e6b2a", sw=5)
        doc.path("M%s,%s h-%s v-%s" % (fmt(x - 0.12 * s), fmt(y - 0.45 * s), fmt(0.18 * s), fmt(0.3 * s)),
                 stroke="#2e6b2a", sw=0.16 * s + 6)
        doc.path("M%s,%s h-%s v-%s" % (fmt(x - 0.12 * s), fmt(y - 0.45 * s), fmt(0.18 * s), fmt(0.3 * s)),
                 stroke="#5ea84a", sw=0.16 * s)
        doc.path("M%s,%s h%s v-%s" % (fmt(x + 0.12 * s), fmt(y - 0.6 * s), fmt(0.16 * s), fmt(0.22 * s)),
                 stroke="#2e6b2a", sw=0.14 * s + 6)
        doc.path("M%s,%s h%s v-%s" % (fmt(x + 0.12 * s), fmt(y - 0.6 * s), fmt(0.16 * s), fmt(0.22 * s)),
                 stroke="#5ea84a", sw=0.14 * s)
    hills(doc, 980, 30, "#e39a4c", 73, 2.5)


def bg_alpine(doc):
    sky(doc, [(0, "#4aa8ec"), (0.6, "#a8dcff"), (1, "#e8f7ff")])
    for x, y, s in ((350, 170, 90), (1550, 230, 120)):
        cloud(doc, x, y, s)
    for (x, h, w, col) in ((450, 430, 420, "#7a8fb5"), (1000, 520, 520, "#8aa0c4"), (1500, 400, 400, "#7088ad")):
        base = 720
        doc.poly([(x - w, base), (x, base - h), (x + w, base)], fill=col, stroke=darken(col, 0.3), sw=4)
        doc.poly([(x - w * 0.3, base - h * 0.7), (x, base - h), (x + w * 0.3, base - h * 0.7),
                  (x + w * 0.12, base - h * 0.62), (x, base - h * 0.72), (x - w * 0.14, base - h * 0.6)], fill="#ffffff")
    p = hills(doc, 760, 30, "#6cb85a", 81, 1.5)
    doc.rect(0, 800, W, 120, doc.lin([(0, "#5fc2e8"), (1, "#2f90c0")], 0, 0, 0, 1))
    for k in range(10):
        doc.path("M%d,%d h120" % (100 + k * 180, 830 + (k % 3) * 25), stroke="#ffffff", sw=4, opacity=0.5)
    p = hills(doc, 950, 30, "#4f9e48", 82, 2.2)
    for i in range(12):
        x = 40 + i * 170
        tree_pine(doc, x, hill_y(p, x) + 30, 200 + (i % 3) * 40, "#2e7d32")


def bg_autumn(doc):
    sky(doc, [(0, "#ffb870"), (0.6, "#ffe0b0"), (1, "#fff4e0")])
    sun(doc, 400, 230, 70, glow="#fff0c0")
    cloud(doc, 1300, 200, 120, col="#fff4e8")
    p = hills(doc, 720, 50, "#e0a050", 91, 1.3)
    for i in range(10):
        x = 80 + i * 200
        tree_round(doc, x, hill_y(p, x) + 30, 200, ["#ff8f00", "#e65100", "#ffb300"][i % 3], seed=i)
    p = hills(doc, 880, 40, "#c77d3a", 92, 2.0)
    for i in range(6):
        x = 100 + i * 360
        tree_round(doc, x, hill_y(p, x) + 50, 300, ["#d84315", "#f4511e", "#ffa000"][i % 3], seed=40 + i)
    hills(doc, 1000, 30, "#a8652e", 93, 2.6)
    rng = random.Random(94)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        doc.poly(foods._leaf_pts(x, y, 30, 14, rng.uniform(0, 360)), fill=rng.choice(["#ff8f00", "#e65100", "#ffca28"]),
                 opacity=0.8)


def bg_blossom(doc):
    sky(doc, [(0, "#ffc6df"), (0.6, "#ffe6f1"), (1, "#fff8fb")])
    sun(doc, 1500, 220, 70, col="#ffffff", glow="#fff0f6")
    p = hills(doc, 740, 50, "#b9e3a0", 101, 1.3)
    for i in range(8):
        x = 120 + i * 240
        tree_round(doc, x, hill_y(p, x) + 30, 220, ["#ff9ec7", "#ffb8d6", "#f48fb1"][i % 3], trunk="#6d4c41", seed=i)
    p = hills(doc, 900, 40, "#96d07a", 102, 2.1)
    for i in range(5):
        x = 200 + i * 400
        tree_round(doc, x, hill_y(p, x) + 50, 320, ["#ff8ab8", "#ffa6cb"][i % 2], trunk="#6d4c41", seed=30 + i)
    hills(doc, 1010, 28, "#7fc062", 103, 2.7)
    rng = random.Random(104)
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        doc.ellipse(x, y, 9, 5, fill="#ffc1dc", opacity=0.85, rot=rng.uniform(0, 180))


def bg_night(doc):
    sky(doc, [(0, "#0d1a45"), (0.6, "#23397a"), (1, "#3b5aa0")])
    starfield(doc, 220, 111)
    doc.circle(1450, 220, 90, fill="#fff7d6")
    doc.circle(1490, 200, 80, fill="#15265a")
    g = doc.rad([(0, "#fff7d6", 0.25), (1, "#fff7d6", 0)], cx=0.5, cy=0.5, r=0.5)
    doc.circle(1450, 220, 300, fill=g)
    hills(doc, 760, 60, "#2c4a8a", 112, 1.4)
    p = hills(doc, 880, 50, "#223d75", 113, 2.0)
    for i in range(8):
        x = 60 + i * 260
        tree_round(doc, x, hill_y(p, x) + 40, 230, "#1c3566", trunk="#141f3d", seed=i)
    hills(doc, 1000, 30, "#182f60", 114, 2.8)
    rng = random.Random(115)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(600, 1050)
        doc.circle(x, y, 12, fill="#fff59d", opacity=0.18)
        doc.circle(x, y, 3.5, fill="#fffde0")


def bg_candy(doc):
    sky(doc, [(0, "#d9c6ff"), (0.5, "#ffd1ea"), (1, "#fff0f7")])
    for k, col in enumerate(("#ff5c8a", "#ffa94d", "#ffe066", "#69db7c", "#4dabf7", "#9775fa")):
        r = 900 - k * 40
        doc.path("M%s,%s A%s,%s 0 0 1 %s,%s" % (fmt(960 - r), fmt(900), fmt(r), fmt(r), fmt(960 + r), fmt(900)),
                 stroke=col, sw=40, opacity=0.45)
    for x, y, s in ((400, 220, 100), (1500, 180, 120)):
        cloud(doc, x, y, s, col="#fff6fb")
    p = hills(doc, 760, 60, "#ff9ec7", 121, 1.6)
    for i in range(7):
        x = 150 + i * 280
        y = hill_y(p, x) + 20
        doc.path("M%s,%s V%s" % (fmt(x), fmt(y), fmt(y - 220)), stroke="#ffffff", sw=14)
        doc.circle(x, y - 260, 60, fill=["#ff5c8a", "#69db7c", "#4dabf7"][i % 3], stroke="#ffffff", sw=8)
        doc.path("M%s,%s a30,30 0 1 1 30,30" % (fmt(x - 30), fmt(y - 260)), stroke="#ffffff", sw=8)
    p = hills(doc, 900, 40, "#96e6c8", 122, 2.2)
    for k in range(14):
        x = k * 150
        doc.path("M%d,%d l80,200" % (x, hill_y(p, x) - 10), stroke="#ffffff", sw=18, opacity=0.45)
    hills(doc, 1010, 30, "#ffb3d1", 123, 2.8)


def bg_natal(doc):
    sky(doc, [(0, "#17285e"), (0.6, "#2e4f9a"), (1, "#5a7fc4")])
    starfield(doc, 120, 131)
    doc.circle(380, 200, 80, fill="#fffbe6")
    # garland of lights across the top
    rng = random.Random(132)
    for row, (y0, sag) in enumerate(((60, 120), (40, 90))):
        pts = [(x, y0 + sag * math.sin(math.pi * ((x % 960) / 960))) for x in range(0, W + 1, 20)]
        doc.poly(pts, stroke="#1b5e20", sw=8, closed=False)
        for i, (x, y) in enumerate(pts[::4]):
            c = ["#ff5252", "#ffeb3b", "#69f0ae", "#40c4ff", "#ff80ab"][(i + row) % 5]
            doc.circle(x, y + 16, 22, fill=c, opacity=0.25)
            doc.ellipse(x, y + 14, 9, 13, fill=c, stroke=darken(c, 0.4), sw=2)
    p = hills(doc, 760, 50, "#dfeaff", 133, 1.4)
    for i in range(9):
        x = 80 + i * 230
        tree_pine(doc, x, hill_y(p, x) + 30, 220 + (i % 2) * 60, "#2e7d32", snow=True)
    p = hills(doc, 900, 40, "#f2f7ff", 134, 2.2)
    # a little house with a warm window
    hx, hy = 1450, hill_y(p, 1450) + 20
    doc.path("M%s,%s v-140 h240 v140 Z" % (fmt(hx - 120), fmt(hy)), fill="#b5523b", stroke="#5a2218", sw=5)
    doc.path("M%s,%s l140,-110 l140,110 Z" % (fmt(hx - 140), fmt(hy - 140)), fill="#ffffff", stroke="#9fb4d8", sw=5)
    doc.rect(hx - 70, hy - 110, 60, 50, "#ffd54f")
    doc.rect(hx + 20, hy - 100, 60, 100, "#7a3a22")
    # presents on the snow
    for x, col in ((420, "#e53935"), (520, "#43a047"), (470, "#1e88e5")):
        y = hill_y(p, x) + 40
        doc.rect(x - 40, y - 70, 80, 70, col)
        doc.rect(x - 6, y - 70, 12, 70, "#ffeb3b")
        doc.rect(x - 40, y - 42, 80, 12, "#ffeb3b")
    hills(doc, 1010, 26, "#ffffff", 135, 2.8)
    for _ in range(140):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        doc.circle(x, y, rng.uniform(2, 6), fill="#ffffff", opacity=rng.uniform(0.5, 0.95))


LEVEL_BGS = [bg_meadow, bg_orchard, bg_beach, bg_sunset, bg_kitchen, bg_jungle, bg_desert, bg_alpine, bg_autumn,
             bg_blossom, bg_night, bg_candy]


def finish_background(png):
    """Soften the painting a little and darken the rim, so the foods stand out."""
    im = Image.open(png).convert("RGB")
    im = im.filter(ImageFilter.GaussianBlur(1.4))
    im = ImageEnhance.Color(im).enhance(0.9)
    vig = Image.new("L", (256, 144), 0)
    px = vig.load()
    for y in range(144):
        for x in range(256):
            dx, dy = (x - 127.5) / 128, (y - 71.5) / 72
            d = min(1.0, math.sqrt(dx * dx + dy * dy) / 1.25)
            px[x, y] = int(255 * (1 - 0.32 * d ** 2.2))
    vig = vig.resize(im.size, Image.BICUBIC)
    im = ImageChops.multiply(im, Image.merge("RGB", (vig, vig, vig)))
    im.save(png)


def _bg_render(fn, path):
    doc = Doc(W, H)
    fn(doc)
    render(doc, path)
    finish_background(path)


def bg_job(fn):
    return functools.partial(_bg_render, fn)


# ------------------------------------------------------------------ title layers

def title_back(doc):
    sky(doc, [(0, "#2fa8ef"), (0.55, "#7fd3ff"), (1, "#d6f4ff")])
    cx, cy = 960, 420
    for i in range(20):
        a0 = 2 * math.pi * i / 20
        a1 = a0 + math.pi / 20
        doc.poly([(cx, cy), (cx + 2400 * math.cos(a0), cy + 2400 * math.sin(a0)),
                  (cx + 2400 * math.cos(a1), cy + 2400 * math.sin(a1))], fill="#ffffff", opacity=0.1)
    g = doc.rad([(0, "#ffffff", 0.55), (1, "#ffffff", 0)], cx=0.5, cy=0.5, r=0.5)
    doc.circle(cx, cy, 520, fill=g)
    for x, y, s in ((260, 240, 110), (760, 130, 80), (1250, 300, 100), (1700, 180, 130), (520, 520, 70)):
        cloud(doc, x, y, s, op=0.85)


TITLE2_H = 1400


def title_middle(doc):
    p = hills(doc, 960, 90, "#9fd477", 201, 1.3, bottom=TITLE2_H)
    for i in range(10):
        x = 60 + i * 200
        tree_round(doc, x, hill_y(p, x) + 40, 200 + (i % 3) * 30,
                   ["#5cb848", "#4caf50", "#6cc24a"][i % 3], fruit=["#e8232b", "#ff8c00", "#ffd21f"][i % 3], seed=200 + i)
    p = hills(doc, 1110, 60, "#7cc25c", 202, 2.0, bottom=TITLE2_H)
    flowers(doc, None, 60, 203, ["#ff5c8a", "#ffffff", "#ffd54f"], 1140, 1380)


TITLE3_H = 380


def title_strip(doc):
    rng = random.Random(301)
    # grass tufts along the top edge, then the meadow
    pts = []
    for i in range(0, 193):
        x = i * 10
        y = 70 + 18 * math.sin(i * 0.35) + (rng.uniform(-40, -10) if i % 2 else rng.uniform(0, 12))
        pts.append((x, y))
    d = poly_path([(-10, TITLE3_H + 10)] + pts + [(W + 10, TITLE3_H + 10)])
    doc.path(d, fill=doc.lin([(0, "#7ed957"), (0.4, "#4caf3a"), (1, "#2e8a2a")], 0, 0, 0, 1),
             stroke="#1f5e1c", sw=5)
    for _ in range(120):
        x = rng.uniform(0, W)
        y = rng.uniform(110, TITLE3_H - 10)
        doc.path("M%s,%s q4,-18 2,-30" % (fmt(x), fmt(y)), stroke="#9be36a", sw=4, opacity=0.7)
    flowers(doc, None, 45, 302, ["#ff5c8a", "#ffffff", "#ffd54f", "#ba68c8"], 130, 360)
    # a few fruits lying in the grass
    fs = {f.name: f for f in foods.FOODS()}
    for name, x, y, sc, rot in (("apple", 380, 120, 0.7, -12), ("orange", 1500, 140, 0.65, 20),
                                ("strawberry", 1650, 180, 0.6, 35), ("pear", 250, 170, 0.55, -40)):
        f = fs[name]
        doc.group('transform="translate(%s,%s) rotate(%s %s %s) scale(%s)"' % (
            fmt(x - f.cw * sc / 2), fmt(y - f.ch * sc / 2), fmt(rot), fmt(f.cw * sc / 2), fmt(f.ch * sc / 2), fmt(sc)))
        foods.draw_body(doc, f, foods._rng(f.name))
        doc.end()


def title_front(doc):
    fs = {f.name: f for f in foods.FOODS()}
    # a leafy branch hangs into the top left corner (the picture's top 162 rows are above the screen)
    d = "M-20,200 C200,230 380,200 560,300"
    doc.path(d, stroke="#4e342e", sw=34)
    doc.path(d, stroke="#795548", sw=22)
    rng = random.Random(401)
    for i in range(11):
        t = i / 10
        x, y = -20 + 580 * t, 200 + 100 * t * t + 20 * math.sin(t * 3)
        a = rng.choice([60, 110, 140, 40, 90]) + rng.uniform(-15, 15)
        foods._draw_leaf(doc, x, y, rng.uniform(110, 160), rng.uniform(55, 70), a)
    for name, x, y, sc, rot in (("apple", 290, 330, 0.62, 8), ("apple", 450, 360, 0.52, -10)):
        f = fs[name]
        doc.path("M%s,%s v-50" % (fmt(x), fmt(y - f.ch * sc * 0.3)), stroke="#5d4037", sw=6)
        doc.group('transform="translate(%s,%s) rotate(%s %s %s) scale(%s)"' % (
            fmt(x - f.cw * sc / 2), fmt(y - f.ch * sc / 2), fmt(rot), fmt(f.cw * sc / 2), fmt(f.ch * sc / 2), fmt(sc)))
        foods.draw_body(doc, f, foods._rng(f.name))
        doc.end()
    # sliced fruit flying in from the sides, well clear of the play button and the logo
    for name, side, x, y, sc, rot in (("watermelon", "a", 150, 720, 0.8, -25), ("orange", "b", 1790, 760, 0.75, 30),
                                      ("kiwi", "a", 1660, 640, 0.6, -15)):
        f = fs[name]
        hd, _ = foods.half_doc(f, side)
        doc.group('transform="translate(%s,%s) rotate(%s %s %s) scale(%s)"' % (
            fmt(x - hd.w * sc / 2), fmt(y - hd.h * sc / 2), fmt(rot), fmt(hd.w * sc / 2), fmt(hd.h * sc / 2), fmt(sc)))
        doc.add("".join(hd.body))
        doc.defs.extend(hd.defs)
        doc.end()
    for x, y, s in ((640, 560, 26), (1300, 560, 20), (240, 560, 18), (1560, 880, 22)):
        doc.poly(rounded_star(x, y, s, s * 0.3, n=4, samples=3), fill="#ffffff", opacity=0.9)


def _title_render(fn, h, rgb, path):
    doc = Doc(W, h)
    fn(doc)
    render(doc, path)
    if rgb:
        Image.open(path).convert("RGB").save(path)


def title_job(fn, h, rgb=False):
    return functools.partial(_title_render, fn, h, rgb)


def build(jobs, meta):
    for i, fn in enumerate(LEVEL_BGS, 1):
        jobs.append(("Bg%d.png" % i, bg_job(fn)))
    jobs.append(("Bg-natal.png", bg_job(bg_natal)))
    jobs.append(("bg-title1.png", title_job(title_back, H, rgb=True)))
    jobs.append(("bg-title2.png", title_job(title_middle, TITLE2_H)))
    jobs.append(("bg-title3.png", title_job(title_strip, TITLE3_H)))
    jobs.append(("bg-title4.png", title_job(title_front, H)))
