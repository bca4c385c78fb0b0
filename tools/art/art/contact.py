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


def _dim(c):
    ov = Image.new("RGBA", c.size, (0, 0, 0, 150))
    c.alpha_composite(ov)


def compose_dialogs(hd, out, W=1920, H=1080):
    """The level dialog, the language dialog, the rating dialog, the score board, the other-games
    dialog and the loading screen, each laid out as the game lays it out, on one sheet."""
    shots = []
    # level dialog: frame at 90 % of the width, buttons 24 % of its height on the key grid
    for kind in ("level", "language"):
        c = _load(hd, "bg-title1.png").resize((W, H)).convert("RGBA")
        _dim(c)
        fr = _load(hd, "frame.png")
        s = 0.9 * W / fr.width
        panel = fr.copy()
        xs, ys = (0.10, 0.37, 0.63, 0.90), (0.80, 0.45, 0.10)
        big = Image.new("RGBA", (fr.width + 200, fr.height + 200), (0, 0, 0, 0))
        big.alpha_composite(panel, (100, 100))
        for i in range(12):
            x, y = xs[i % 4] * fr.width + 100, (1 - ys[i // 4]) * fr.height + 100
            if kind == "level":
                b = _load(hd, "level-%s-%d.png" % ("on" if i < 3 else "off", i + 1))
                k = 0.24 * fr.height / b.height
                b = b.resize((int(b.width * k), int(b.height * k)), Image.LANCZOS)
            else:
                from . import flags
                b = _load(hd, flags.FLAGS[i][0])
            big.alpha_composite(b, (int(x - b.width / 2), int(y - b.height / 2)))
        cl = _load(hd, "button-close.png")
        big.alpha_composite(cl, (int(fr.width + 100 - cl.width / 2), int(100 - cl.height / 2)))
        _put(c, big, W / 2, H / 2, s)
        shots.append(c)
    # rating dialog at 50 % of the height, five stars, two lit
    c = _load(hd, "Bg1.png").resize((W, H)).convert("RGBA")
    _dim(c)
    fr = _load(hd, "star-frame.png")
    on, off = _load(hd, "star-on.png"), _load(hd, "star-off.png")
    w, h = on.width, on.height
    big = fr.copy()
    cy = fr.height / 2 + 1.55 * h
    for i, cx in enumerate((0.75 * w, 1.925 * w, fr.width / 2, fr.width - 1.925 * w, fr.width - 0.75 * w)):
        st = on if i < 2 else off
        big.alpha_composite(st, (int(cx - w / 2), int(cy - h / 2)))
    cl = _load(hd, "close-small.png")
    pad = Image.new("RGBA", (fr.width + 100, fr.height + 100), (0, 0, 0, 0))
    pad.alpha_composite(big, (50, 50))
    pad.alpha_composite(cl, (int(fr.width + 50 - cl.width / 2), int(50 - cl.height / 2)))
    _put(c, pad, W / 2, H / 2, 0.5 * H / fr.height)
    shots.append(c)
    # score board at 70 % of the height, placed at (0.5, 0.85), rank picture at (0.11, 0.165)
    c = _load(hd, "Bg4.png").resize((W, H)).convert("RGBA")
    fr = _load(hd, "frame-level.png")
    board = fr.copy()
    rk = _load(hd, "level2.png")
    k = 0.4 * fr.height / rk.height
    rk = rk.resize((int(rk.width * k), int(rk.height * k)), Image.LANCZOS)
    rx = 0.11 * fr.width - 0.11 * rk.width + rk.width / 2
    ry = 0.165 * fr.height - 0.165 * rk.height + rk.height / 2
    board.alpha_composite(rk, (int(rx - rk.width / 2), int(fr.height - ry - rk.height / 2)))
    s = 0.7 * H / fr.height
    bw, bh = fr.width * s, fr.height * s
    _put(c, board, 0.5 * W - (0.85 - 0.5) * bw * 0 , 0.85 * H - 0.35 * bh, s)
    btn = _load(hd, "button.png")
    _put(c, btn.resize((300, 130)), W / 2 - bw / 2, 0.85 * H - 0.35 * bh - bh / 2, 1, anchor=(0, 0.5))
    _put(c, btn.resize((360, 130)), W / 2 + bw / 2, 0.85 * H - 0.35 * bh - bh / 2, 1, anchor=(1, 0.5))
    box = _load(hd, "msg-box2.png")
    _put(c, box, W / 2, 0.1 * box.height * 0.5 * W / box.width + box.height * W / box.width / 4, 0.5 * W / box.width)
    shots.append(c)
    # other games at 80 % of the height
    c = _load(hd, "bg-title1.png").resize((W, H)).convert("RGBA")
    _dim(c)
    fr = _load(hd, "store-frame.png")
    big = fr.copy()
    mini = _load(hd, "store-miniframe.png")
    for i, g in enumerate(("bakeryrush", "candycastle", "pizzaparty")):
        row = mini.copy()
        ic = _load(hd, "icons/icon-%s.png" % g)
        k = 0.1 * H / ic.height
        ic = ic.resize((int(ic.width * k), int(ic.height * k)), Image.LANCZOS)
        row.alpha_composite(ic, (int(0.1 * ic.width), int(row.height / 2 - ic.height / 2 - 0.15 * ic.height)))
        top = (1 - 0.845) * fr.height + i * 1.35 * mini.height + 0.175 * mini.height
        big.alpha_composite(row, (int(fr.width / 2 - row.width / 2), int(top)))
    wb = _load(hd, "wb.png")
    k = 0.2 * W / wb.width
    wb2 = wb.resize((int(wb.width * k), int(wb.height * k)), Image.LANCZOS)
    big.alpha_composite(wb2, (int(fr.width / 2 - wb2.width / 2), max(0, int(wb.height / 2 - wb2.height / 2))))
    _put(c, big, W / 2, H / 2, 0.8 * H / fr.height)
    shots.append(c)
    # loading screen
    c = Image.new("RGBA", (W, H), (255, 255, 255, 255))
    grad = Image.new("RGBA", (1, H))
    for y in range(H):
        t = y / (H - 1)
        grad.putpixel((0, y), (int(46 + (255 - 46) * t), int(187 + (255 - 187) * t), int(209 + (255 - 209) * t), 255))
    c.alpha_composite(grad.resize((W, H)))
    logo = _load(hd, "loading-logo.png")
    bar_off, bar_on = _load(hd, "loading-barra-off.png"), _load(hd, "loading-barra-on.png")
    s = 0.6 * W / bar_on.width
    bw, bh = logo.width * s, logo.height * s
    bx, by = W / 2 - 0.012 * bw, H / 2 - 0.27 * bh
    _put(c, bar_off, bx, by, s)
    part = bar_on.crop((0, 0, int(bar_on.width * 0.6), bar_on.height))
    _put(c, part, bx - bar_on.width * s / 2, by, s, anchor=(0, 0.5))
    _put(c, logo, W / 2, H / 2, s)
    shots.append(c)
    sheet_im = Image.new("RGB", (W, H * 3), (0, 0, 0))
    for i, sh in enumerate(shots):
        small = sh.convert("RGB").resize((W // 2, H // 2), Image.LANCZOS)
        sheet_im.paste(small, ((i % 2) * W // 2, (i // 2) * H // 2))
    sheet_im.crop((0, 0, W, H * 3 // 2)).save(out)
