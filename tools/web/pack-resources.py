#!/usr/bin/env python3
"""Packs the game's resources for the browser into two packages of emscripten's file packager:
title.data, what the loading screen and the title need, and game.data, what only a game shows,
which the page fetches while the title is up.

    pack-resources.py RESOURCES WEB_FONTS SITE LEVEL_PATTERNS FILE_PACKAGER

A file goes into the game's package when it matches a pattern of LEVEL_PATTERNS (one shell
pattern a line, relative to RESOURCES, '#' comments) or when it is a loose copy of a frame that a
sprite sheet holds (the game draws such frames from the sheet, so their loose copies are only a
fallback). Everything else goes into the title's package, with the fonts of WEB_FONTS (cut to
the game's texts) in place of RESOURCES/ttf's."""

import fnmatch
import pathlib
import plistlib
import subprocess
import sys


def sheet_frames(resources: pathlib.Path) -> set:
    frames = set()
    for sheet in resources.glob("hd/*.plist"):
        try:
            document = plistlib.loads(sheet.read_bytes())
        except Exception:  # particle files and anything else that is not a sheet
            continue
        if isinstance(document, dict) and isinstance(document.get("frames"), dict):
            frames.update(document["frames"].keys())
    return frames


def main() -> int:
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    resources, fonts, site = (pathlib.Path(a) for a in sys.argv[1:4])
    patterns = [line.strip() for line in pathlib.Path(sys.argv[4]).read_text().splitlines()
                if line.strip() and not line.startswith("#")]
    packager = sys.argv[5]
    frames = sheet_frames(resources)

    title, game = [], []
    for path in sorted(p for p in resources.rglob("*") if p.is_file()):
        relative = path.relative_to(resources).as_posix()
        if relative.startswith("ttf/") and path.suffix in (".ttf", ".otf"):
            continue  # the cut fonts take their place
        in_sheet = relative.startswith("hd/") and path.name in frames
        if in_sheet or any(fnmatch.fnmatchcase(relative, pattern) for pattern in patterns):
            game.append(f"{path}@/Resources/{relative}")
        else:
            title.append(f"{path}@/Resources/{relative}")
    for path in sorted(p for p in fonts.rglob("*") if p.is_file() and p.suffix != ".txt"):
        title.append(f"{path}@/Resources/{path.relative_to(fonts).as_posix()}")

    site.mkdir(parents=True, exist_ok=True)
    for name, files in (("title", title), ("game", game)):
        subprocess.run([sys.executable, packager, str(site / f"{name}.data"), "--no-node",
                        f"--js-output={site / (name + '.data.js')}", "--preload", *files],
                       check=True, stdout=subprocess.DEVNULL)
    print(f"pack-resources: {len(title)} files for the title, {len(game)} for the game")
    return 0


if __name__ == "__main__":
    sys.exit(main())
