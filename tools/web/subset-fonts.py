#!/usr/bin/env python3
"""Makes the fonts of the browser build: the game's own two faces and the faces of the
non-Latin languages (which the desktop takes from the system through fontconfig), each cut down
to the characters the game's texts use, and the catalogue "fonts/fonts.xml" that the bundled
font locator reads.

    subset-fonts.py RESOURCES OUTPUT

writes OUTPUT/ttf/<the game's faces> and OUTPUT/fonts/<system faces> + fonts.xml. Each face gets the
characters of the data files' texts (RESOURCES/*.xml) in the languages it serves, plus printable
ASCII, since numbers and scores are put into texts at run time."""

import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

NOTO = pathlib.Path("/usr/share/fonts/truetype/noto")
NOTO_CJK = pathlib.Path("/usr/share/fonts/opentype/noto")

# (output name, source file, face index, languages served, bold)
SYSTEM_FACES = [
    ("NotoSans-Regular.ttf", NOTO / "NotoSans-Regular.ttf", 0, "latin ru el", False),
    ("NotoSans-Bold.ttf", NOTO / "NotoSans-Bold.ttf", 0, "latin ru el", True),
    ("NotoSansArabic-Regular.ttf", NOTO / "NotoSansArabic-Regular.ttf", 0, "ar", False),
    ("NotoSansArabic-Bold.ttf", NOTO / "NotoSansArabic-Bold.ttf", 0, "ar", True),
    # NotoSansCJK collections: face 0 is Japanese, 1 Korean, 2 Simplified Chinese.
    ("NotoSansJP-Regular.otf", NOTO_CJK / "NotoSansCJK-Regular.ttc", 0, "ja", False),
    ("NotoSansJP-Bold.otf", NOTO_CJK / "NotoSansCJK-Bold.ttc", 0, "ja", True),
    ("NotoSansKR-Regular.otf", NOTO_CJK / "NotoSansCJK-Regular.ttc", 1, "ko", False),
    ("NotoSansKR-Bold.otf", NOTO_CJK / "NotoSansCJK-Bold.ttc", 1, "ko", True),
    ("NotoSansSC-Regular.otf", NOTO_CJK / "NotoSansCJK-Regular.ttc", 2, "zh-cn", False),
    ("NotoSansSC-Bold.otf", NOTO_CJK / "NotoSansCJK-Bold.ttc", 2, "zh-cn", True),
]
GAME_FACES = ["CherryBomb-Regular.otf", "Lato-Bold.ttf"]


def in_ranges(c: str, ranges) -> bool:
    return any(low <= ord(c) <= high for low, high in ranges)


KANA = [(0x3040, 0x30FF), (0x31F0, 0x31FF), (0xFF66, 0xFF9F)]
HANGUL = [(0x1100, 0x11FF), (0x3130, 0x318F), (0xAC00, 0xD7AF)]
HAN = [(0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF)]
ARABIC = [(0x0600, 0x06FF), (0x0750, 0x077F), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF)]
CYRILLIC = [(0x0400, 0x04FF)]
GREEK = [(0x0370, 0x03FF)]


def language_of(text: str) -> str:
    """The language the game's font locator gives a text (SystemFontLocator::languageForText)."""
    if any(in_ranges(c, KANA) for c in text):
        return "ja"
    if any(in_ranges(c, HANGUL) for c in text):
        return "ko"
    if any(in_ranges(c, HAN) for c in text):
        return "zh-cn"
    for ranges, language in [(ARABIC, "ar"), (CYRILLIC, "ru"), (GREEK, "el")]:
        if any(in_ranges(c, ranges) for c in text):
            return language
    return "latin"


def characters_by_language(resources: pathlib.Path) -> dict:
    """Every character of the data files' texts, grouped by the language their text is shown in;
    printable ASCII for every language (numbers and scores are put into texts at run time)."""
    ascii_characters = set(chr(c) for c in range(0x20, 0x7F))
    languages = {}
    for path in sorted(resources.glob("*.xml")):
        for element in ElementTree.parse(path).iter():
            for text in [element.text, *element.attrib.values()]:
                if text and text.strip():
                    languages.setdefault(language_of(text), set(ascii_characters)).update(text)
    return languages


def subset(source: pathlib.Path, index: int, output: pathlib.Path, text_file: pathlib.Path) -> None:
    # Every layout feature stays: Arabic needs its joining forms, and HarfBuzz shapes with them.
    # Hinting goes (the labels are drawn large and smoothed); unrolled outlines compress better.
    subprocess.run(
        ["pyftsubset", str(source), f"--font-number={index}", f"--text-file={text_file}",
         "--layout-features=*", "--notdef-outline", "--name-IDs=*", "--no-hinting", "--desubroutinize",
         f"--output-file={output}"],
        check=True)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    resources, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    (output / "fonts").mkdir(parents=True, exist_ok=True)
    (output / "ttf").mkdir(parents=True, exist_ok=True)
    languages = characters_by_language(resources)

    def text_file_for(served: str) -> pathlib.Path:
        wanted = set(chr(c) for c in range(0x20, 0x7F))
        for language in served.split():
            wanted |= languages.get(language, set())
        path = output / f"characters-{served.replace(' ', '-')}.txt"
        path.write_text("".join(sorted(c for c in wanted if c >= " ")), encoding="utf-8")
        return path

    # The game's own faces draw the Latin-script languages.
    for name in GAME_FACES:
        subset(resources / "ttf" / name, 0, output / "ttf" / name, text_file_for("latin"))
    catalogue = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                 "<!-- Made by tools/web/subset-fonts.py: the faces for the system-font styles. -->",
                 "<fonts>"]
    for name, source, index, languages_served, bold in SYSTEM_FACES:
        if not source.exists():
            print(f"subset-fonts: {source} is missing (Debian packages fonts-noto-core, fonts-noto-cjk)",
                  file=sys.stderr)
            return 1
        subset(source, index, output / "fonts" / name, text_file_for(languages_served))
        catalogue.append(f"  <face file=\"fonts/{name}\" languages=\"{languages_served}\" bold=\"{str(bold).lower()}\"/>")
    catalogue.append("</fonts>")
    (output / "fonts" / "fonts.xml").write_text("\n".join(catalogue) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
