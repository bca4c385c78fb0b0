#!/usr/bin/env python3
"""Checks one run about the window: log lines and how often they came, the size of screenshots,
pixels that must be plain bars or must show the game, and screenshots that must be the same
picture (a frozen game, a game that went on exactly where it stopped) or must differ.

Usage: check_window.py WORK [--line TEXT]... [--absent TEXT]... [--count TEXT=N]...
                            [--size NAME=WxH]... [--bar NAME=X,Y]... [--lit NAME=X,Y]...
                            [--same A=B]... [--differ A=B]...
Screenshot names are relative to WORK unless absolute.
"""
import argparse
import os
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "menus"))
from check_menus import png_pixel, png_size  # noqa: E402

TROUBLE = ("Assert failed", "Label:", "FontCache:", "Dialog: ")


def pixels_of(path):
    """The decoded image data of a PNG (its pixels, whatever else the file holds)."""
    with open(path, "rb") as png:
        data = png.read()
    chunks, offset = [], 8
    while offset < len(data):
        length = int.from_bytes(data[offset:offset + 4], "big")
        kind = data[offset + 4:offset + 8]
        if kind in (b"IHDR", b"IDAT"):
            chunks.append((kind, data[offset + 8:offset + 8 + length]))
        offset += 12 + length
    header = b"".join(body for kind, body in chunks if kind == b"IHDR")
    return header + zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("work")
    for option in ("--line", "--absent", "--count", "--size", "--bar", "--lit", "--same", "--differ"):
        parser.add_argument(option, action="append", default=[])
    options = parser.parse_args()
    here = lambda name: name if os.path.isabs(name) else os.path.join(options.work, name)

    with open(os.path.join(options.work, "log.txt"), encoding="utf-8", errors="replace") as log:
        lines = [line.rstrip("\n") for line in log]
    problems = []
    for text in options.line:
        if not any(text in line for line in lines):
            problems.append(f"no log line with {text!r}")
    for text in options.absent:
        if any(text in line for line in lines):
            problems.append(f"a log line with {text!r} should not be there")
    for item in options.count:
        text, expected = item.rsplit("=", 1)
        found = sum(1 for line in lines if text in line)
        if found != int(expected):
            problems.append(f"{text!r} logged {found} times, expected {expected}")
    for line in lines:
        if any(trouble in line for trouble in TROUBLE):
            problems.append(f"trouble in the log: {line}")

    for item in options.size:
        name, size = item.split("=")
        width, height = (int(v) for v in size.split("x"))
        if not os.path.exists(here(name)):
            problems.append(f"no screenshot {name}")
        elif png_size(here(name)) != (width, height):
            problems.append(f"{name} is {png_size(here(name))}, expected {(width, height)}")
    for item, want_bar in [(i, True) for i in options.bar] + [(i, False) for i in options.lit]:
        name, where = item.split("=")
        x, y = (int(v) for v in where.split(","))
        rgb, _ = png_pixel(here(name), x, y)
        is_bar = max(rgb) <= 8
        if is_bar != want_bar:
            problems.append(f"{name} at {x},{y} is {rgb}: expected {'a plain bar' if want_bar else 'the game'}")
    for item, want_same in [(i, True) for i in options.same] + [(i, False) for i in options.differ]:
        first, second = item.split("=")
        same = pixels_of(here(first)) == pixels_of(here(second))
        if same != want_same:
            problems.append(f"{first} and {second} should {'be the same picture' if want_same else 'differ'}")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
