"""Contact sheets and composed previews, for checking the pictures by eye. Not shipped."""
import math
import os

from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def checker(w, h, a=(150, 150, 150), b=(165, 165, 165), step=16):
    im = Image.new("RGB", (w, h), a)
    d = ImageDraw.Draw(im)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, 2 * step):
            d.rectangle([x, y, x + step - 1, y + step - 1], fill=b)
    return im


def sheet(paths, out, cell=200, cols=10, title=None, max_scale=1.0):
    font = ImageFont.truetype(FONT_FILE, 12)
    rows = math.ceil(len(paths) / cols)
    top = 30 if title else 0
    W, H = cols * cell, rows * (cell + 18) + top
    im = checker(W, H)
    d = ImageDraw.Draw(im)
    if title:
        d.text((8, 6), title, fill=(20, 20, 20), font=ImageFont.truetype(FONT_FILE, 16))
    for i, p in enumerate(paths):
        x0, y0 = (i % cols) * cell, top + (i // cols) * (cell + 18)
        try:
            pic = Image.open(p).convert("RGBA")
        except Exception:
            continue
        s = min(max_scale, (cell - 8) / pic.width, (cell - 8) / pic.height)
        pw, ph = max(1, int(pic.width * s)), max(1, int(pic.height * s))
        pic = pic.resize((pw, ph), Image.LANCZOS)
        im.paste(pic, (x0 + (cell - pw) // 2, y0 + (cell - ph) // 2), pic)
        name = os.path.basename(p)
        label = "%s %dx%d" % (name, Image.open(p).width, Image.open(p).height)
        d.text((x0 + 3, y0 + cell + 1), label[:34], fill=(10, 10, 10), font=font)
    im.save(out)


def compose_food(model_png, leaf_png, pos):
    """The whole food with its adornment where the game puts it (fractions, y up)."""
    m = Image.open(model_png).convert("RGBA")
    if not leaf_png:
        return m
    lf = Image.open(leaf_png).convert("RGBA")
    cx, cy = pos[0] * m.width, (1 - pos[1]) * m.height
    x0 = int(round(cx - lf.width / 2))
    y0 = int(round(cy - lf.height / 2))
    minx, miny = min(0, x0), min(0, y0)
    maxx, maxy = max(m.width, x0 + lf.width), max(m.height, y0 + lf.height)
    c = Image.new("RGBA", (maxx - minx, maxy - miny), (0, 0, 0, 0))
    c.alpha_composite(m, (-minx, -miny))
    c.alpha_composite(lf, (x0 - minx, y0 - miny))
    return c


def _load(hd, name):
    return Image.open(os.path.join(hd, name)).convert("RGBA")


def _put(canvas, im, cx, cy, scale=1.0, rot=0.0, anchor=(0.5, 0.5)):
    """Paste im with its anchor point at (cx, cy) in y-up screen coordinates."""
    if scale != 1.0:
        im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.LANCZOS)
    if rot:
        im = im.rotate(-rot, resample=Image.BICUBIC, expand=True)
    x = int(round(cx - anchor[0] * im.width))
    y = int(round(canvas.height - cy - (1 - anchor[1]) * im.height))
    canvas.alpha_composite(im, (max(0, x), max(0, y)), (max(0, -x), max(0, -y)))


def compose_title(hd, out, W=1920, H=1080):
    """The title screen as the title scene lays it out."""
    c = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    b1 = _load(hd, "bg-title1.png").resize((W, H), Image.LANCZOS)
    c.alpha_composite(b1)
    b3 = _load(hd, "bg-title3.png")
    k = W / b3.width
    for name in ("bg-title2.png", "bg-title3.png", "bg-title4.png"):
        im = _load(hd, name)
        if name == "bg-title3.png":
            _put(c, im, W / 2, im.height * k / 2, k)
        else:
            _put(c, im, W / 2, H / 2 + 0.15 * H, k)
    play = _load(hd, "play1.png")
    s = 0.175 * W / play.width
    ps = 0.27 * H / play.height
    deco = _load(hd, "play3.png")
    item = play.copy()
    item.alpha_composite(deco, (int(0.6 * play.width - deco.width / 2), int((1 - 0.4) * play.height - deco.height / 2)))
    _put(c, item, 0.5 * W, 0.3 * H, ps)
    board = _load(hd, "button-quadro.png")
    _put(c, board, 0.08 * W, 0.85 * H, 0.8 * s, anchor=(0.5, 1))
    st = _load(hd, "button-settings.png")
    _put(c, st, W - st.width * s / 2, st.height * s / 2, s)
    icon = _load(hd, "icons/icon-bakeryrush.png")
    node = 0.2 * H
    _put(c, icon, 0.3 * node * s, 0.3 * node * s, 0.15 * H / icon.height * s)
    logo = _load(hd, "logo-completa.png")
    ls = 0.4 * H / logo.height
    _put(c, logo, W - 0.01 * W - logo.width * ls / 2, H - 0.03 * H - logo.height * ls / 2, ls)
    c.convert("RGB").save(out)


def compose_game(hd, meta, bg, picks, out, W=1920, H=1080):
    """A game screen: the level background at 1.2 x the screen, foods in flight, halves, a splash, lives."""
    import random
    rng = random.Random(len(picks) + len(bg))
    c = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    b = _load(hd, bg).resize((int(W * 1.2), int(H * 1.2)), Image.LANCZOS)
    c.alpha_composite(b, (0, 0), (int(W * 0.1), int(H * 0.1)))
    first = meta[picks[0]]
    if first.get("splash"):
        _put(c, _load(hd, first["splash"]), 0.3 * W, 0.35 * H, first["scale"], rng.uniform(0, 360))
    for i, name in enumerate(picks):
        m = meta[name]
        im = compose_food(os.path.join(hd, m["model"]), os.path.join(hd, m["adornment"][0]) if m.get("adornment")
                          else None, m["adornment"][1:] if m.get("adornment") else None)
        x = W * (0.12 + 0.76 * i / max(1, len(picks) - 1))
        y = H * (0.45 + 0.25 * math.sin(i * 1.7))
        _put(c, im, x, y, m["scale"], rng.uniform(-40, 40))
    if first.get("fragmentA"):
        _put(c, _load(hd, first["fragmentA"]), 0.3 * W - 40, 0.42 * H, 1, -20)
        _put(c, _load(hd, first["fragmentB"]), 0.3 * W + 50, 0.3 * H, 1, 25)
    life = _load(hd, "life.png")
    for i in range(3):
        _put(c, _load(hd, "life.png" if i else "life-off.png"), 0.9 * W - i * 0.1 * W, 0.9 * H, 0.1 * H / life.height)
    c.convert("RGB").save(out)
