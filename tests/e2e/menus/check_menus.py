#!/usr/bin/env python3
"""Checks one menus run: log lines, how often a line came, screenshots written, no font or
assertion trouble, and (with PIL) the loading bar filled to its end.

Usage: check_menus.py WORK [--line TEXT]... [--count TEXT=N]... [--count-prefix TEXT=N]...
                            [--screenshot NAME]...
                            [--bar-full NAME]
"""
import argparse
import os
import struct
import sys

# Lines that mean a text could not be drawn as asked, or a check failed.
TROUBLE = ("Assert failed", "Label:", "FontCache:", "SystemFontLocator:", "Dialog: ")


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("work")
    parser.add_argument("--line", action="append", default=[])
    parser.add_argument("--count", action="append", default=[])
    parser.add_argument("--count-prefix", action="append", default=[])
    parser.add_argument("--screenshot", action="append", default=[])
    parser.add_argument("--bar-full")
    options = parser.parse_args()

    with open(os.path.join(options.work, "log.txt"), encoding="utf-8", errors="replace") as log:
        lines = [line.rstrip("\n") for line in log]
    # "[debug] text" -> "text"
    texts = [line.split("] ", 1)[1] if line.startswith("[") and "] " in line else line for line in lines]
    problems = []

    for wanted in options.line:
        if wanted not in texts:
            problems.append(f"log lacks the line {wanted!r}")
    for pair in options.count:
        text, _, number = pair.rpartition("=")
        seen = texts.count(text)
        if seen != int(number):
            problems.append(f"log has {text!r} {seen} times, expected {number}")
    for pair in options.count_prefix:
        text, _, number = pair.rpartition("=")
        seen = sum(1 for line in texts if line.startswith(text))
        if seen != int(number):
            problems.append(f"log has lines starting {text!r} {seen} times, expected {number}")
    for text in texts:
        if any(text.startswith(mark) or mark in text[:40] for mark in TROUBLE):
            problems.append(f"log reports trouble: {text!r}")

    for name in options.screenshot:
        path = os.path.join(options.work, name)
        if not os.path.exists(path):
            problems.append(f"screenshot {name} was not written")
            continue
        size = png_size(path)
        if size is None or size[0] < 100 or size[1] < 100 or os.path.getsize(path) < 20000:
            problems.append(f"screenshot {name} is not a full picture ({size}, {os.path.getsize(path)} bytes)")

    if options.bar_full:
        try:
            from PIL import Image  # optional: only this check needs it
        except ImportError:
            print("PIL missing: loading bar not checked")
        else:
            picture = Image.open(os.path.join(options.work, options.bar_full)).convert("RGB")
            width, height = picture.size
            # The right end of the bar's inner part: green when full, grey while loading.
            red, green, blue = picture.getpixel((int(width * 0.78), int(height * 0.672)))
            if not (green > red + 60 and green > blue + 60):
                problems.append(f"loading bar not full in {options.bar_full}: {(red, green, blue)} at its end")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
