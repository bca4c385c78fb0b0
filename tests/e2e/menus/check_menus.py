#!/usr/bin/env python3
"""Checks one menus run: log lines, how often a line came, screenshots written, no font or
assertion trouble, and the loading bar filled to its end.

Usage: check_menus.py WORK [--line TEXT]... [--count TEXT=N]... [--count-prefix TEXT=N]...
                            [--screenshot NAME]...
                            [--bar-full NAME]
"""
import argparse
import os
import struct
import sys
import zlib

# Lines that mean a text could not be drawn as asked, or a check failed.
TROUBLE = ("Assert failed", "Label:", "FontCache:", "SystemFontLocator:", "Dialog: ")


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def png_pixel(path, x, y):
    """The (red, green, blue) of one pixel of an 8-bit RGB or RGBA, non-interlaced PNG."""
    with open(path, "rb") as png:
        data = png.read()
    width, height = struct.unpack(">II", data[16:24])
    depth, colour, interlace = data[24], data[25], data[28]
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA pictures without interlacing are read")
    channels = 3 if colour == 2 else 4
    chunks, offset = [], 8
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        if kind == b"IDAT":
            chunks.append(data[offset + 8:offset + 8 + length])
        offset += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    previous = bytearray(stride)
    for row in range(y + 1):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 0xFF
        previous = line
    return tuple(previous[x * channels:x * channels + 3]), (width, height)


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
        path = os.path.join(options.work, options.bar_full)
        _, (width, height) = png_pixel(path, 0, 0)
        # The right end of the bar's inner part: green when full, grey while loading.
        (red, green, blue), _ = png_pixel(path, int(width * 0.78), int(height * 0.672))
        if not (green > red + 60 and green > blue + 60):
            problems.append(f"loading bar not full in {options.bar_full}: {(red, green, blue)} at its end")

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
