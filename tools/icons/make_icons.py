#!/usr/bin/python3
"""Draws the desktop application icon in the hicolor sizes from the game's own art.

The icon is a rounded tile with the sliced watermelon of the game (its two halves, the splash
and a blade stroke between them). Below 48 pixels the halves and the stroke turn to mush, so
the small sizes show the whole watermelon instead.

Usage: /usr/bin/python3 tools/icons/make_icons.py [output-dir]
The default output is platform/desktop/linux/icons/hicolor/<N>x<N>/apps/<id>.png. The same
art gives the same bytes (no timestamps, no randomness).
"""

import pathlib
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

APP_ID = "com.wobblebee.Grubbit"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SMALL_LIMIT = 48  # sizes below this get the simple picture
CANVAS = 1024     # everything is drawn here, then scaled down

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = ROOT / "Resources" / "hd"
DEFAULT_OUT = ROOT / "platform" / "desktop" / "linux" / "icons" / "hicolor"


def art(name):
    return Image.open(ART / name).convert("RGBA")


def vertical_gradient(size, top, bottom):
    column = Image.new("RGBA", (1, size))
    for y in range(size):
        t = y / (size - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((size, size))


def rounded_mask(size, inset, radius):
    mask = Image.new("L", (size, size), 0)
    ImageDraw.Draw(mask).rounded_rectangle((inset, inset, size - inset, size - inset), radius, fill=255)
    return mask


def tile():
    """The rounded background: a warm gradient with a dark rim and a soft drop shadow."""
    canvas = Image.new("RGBA", (CANVAS, CANVAS), (0, 0, 0, 0))
    inset, radius = 56, 200

    shadow_mask = rounded_mask(CANVAS, inset, radius).filter(ImageFilter.GaussianBlur(18))
    shadow = Image.new("RGBA", (CANVAS, CANVAS), (40, 20, 0, 0))
    shadow.putalpha(shadow_mask.point(lambda a: a * 90 // 255))
    canvas.alpha_composite(shadow, (0, 16))

    rim = Image.new("RGBA", (CANVAS, CANVAS), (74, 38, 14, 255))
    canvas.paste(rim, (0, 0), rounded_mask(CANVAS, inset, radius))
    face = vertical_gradient(CANVAS, (255, 232, 120, 255), (255, 140, 40, 255))
    canvas.paste(face, (0, 0), rounded_mask(CANVAS, inset + 22, radius - 22))

    # A glossy band across the top of the face.
    gloss = Image.new("L", (CANVAS, CANVAS), 0)
    ImageDraw.Draw(gloss).ellipse((-200, -640, CANVAS + 200, 420), fill=70)
    gloss = ImageChops.multiply(gloss, rounded_mask(CANVAS, inset + 22, radius - 22))
    white = Image.new("RGBA", (CANVAS, CANVAS), (255, 255, 255, 0))
    white.putalpha(gloss)
    canvas.alpha_composite(white)
    return canvas


def placed(canvas, picture, centre, height, angle=0.0):
    scale = height / picture.height
    picture = picture.resize((round(picture.width * scale), round(picture.height * scale)), Image.LANCZOS)
    if angle:
        picture = picture.rotate(angle, Image.BICUBIC, expand=True)
    canvas.alpha_composite(picture, (round(centre[0] - picture.width / 2), round(centre[1] - picture.height / 2)))


def blade_stroke(canvas):
    """A white stroke from lower left to upper right, fading at both ends, with a soft glow."""
    stroke = Image.new("L", (CANVAS, CANVAS), 0)
    draw = ImageDraw.Draw(stroke)
    start, end = (170, 800), (860, 210)
    steps = 60
    for i in range(steps):
        t0, t1 = i / steps, (i + 1) / steps
        width = round(10 + 34 * (1 - abs(2 * t0 - 1)))
        p0 = (start[0] + (end[0] - start[0]) * t0, start[1] + (end[1] - start[1]) * t0)
        p1 = (start[0] + (end[0] - start[0]) * t1, start[1] + (end[1] - start[1]) * t1)
        draw.line((p0, p1), fill=255, width=width)
    glow = stroke.filter(ImageFilter.GaussianBlur(16))
    for layer, colour in ((glow, (200, 240, 255)), (stroke, (255, 255, 255))):
        paint = Image.new("RGBA", (CANVAS, CANVAS), colour + (0,))
        paint.putalpha(layer)
        canvas.alpha_composite(paint)


def sliced_picture():
    canvas = tile()
    splash = art("watermelon-splash.png")
    splash.putalpha(splash.getchannel("A").point(lambda a: a * 150 // 255))
    placed(canvas, splash, (512, 540), 700)
    # The halves' cut faces lie along the stroke, the halves a little apart across it.
    placed(canvas, art("watermelon-a.png"), (395, 395), 500, angle=-49)
    placed(canvas, art("watermelon-b.png"), (635, 630), 500, angle=-49)
    blade_stroke(canvas)
    return canvas


def simple_picture():
    canvas = tile()
    placed(canvas, art("watermelon.png"), (512, 530), 640)
    return canvas


def write(picture, size, out_dir):
    path = out_dir / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
    path.parent.mkdir(parents=True, exist_ok=True)
    picture.resize((size, size), Image.LANCZOS).save(path, optimize=True)
    return path


def main():
    out_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_OUT
    sliced, simple = sliced_picture(), simple_picture()
    for size in SIZES:
        print(write(simple if size < SMALL_LIMIT else sliced, size, out_dir))


if __name__ == "__main__":
    main()
