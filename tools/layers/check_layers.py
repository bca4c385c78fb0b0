#!/usr/bin/python3
"""Checks that includes point down the layers and that the game speaks only to the engine.

The layers, top to bottom: the hosts (platform/), the game (Classes/), the toolkit
(Classes/LibVantrel/), the engine (engine/), whose core (engine/core/) stands on nothing else
of it. Reported, one line each (path:line: rule: what):

  engine-up            an engine file includes something outside engine/
  core-up              an engine/core/ file includes another engine folder
  toolkit-up           a toolkit file includes the game, a host, a test or a benchmark
  game-up              a game file includes a host, a test or a benchmark
  private-header       a header of an engine folder's internal/ included from outside that folder
  library-in-header    an engine header outside internal/ includes a library the engine keeps
                       to itself (SDL, Box2D, libpng, fontconfig, FriBidi)
  library-include      a game or toolkit file includes one of those libraries
  library-call         a game or toolkit file names an SDL_, Mix_, TTF_, IMG_ or b2 symbol

Usage: /usr/bin/python3 tools/layers/check_layers.py [ROOT]
ROOT is the top of the tree (default: the tree this script is in). Exits 1 when anything was
reported. Comments and string literals are not read for symbols.
"""

import os
import re
import sys
from dataclasses import dataclass
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".inc", ".ipp", ".c", ".cc", ".cpp", ".cxx", ".mm"}
HEADER_SUFFIXES = {".h", ".hh", ".hpp", ".inc", ".ipp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# The libraries only the engine (and the hosts) may see.
LIBRARY_HEADER = re.compile(r"^(SDL2/|SDL\w*\.h$|box2d/|png\.h$|pngconf\.h$|fontconfig/|fribidi/|fribidi\.h$)")
LIBRARY_SYMBOL = re.compile(r"\b(?:(?:SDL|Mix|TTF|IMG)_\w+|b2(?:_|[A-Z])\w*)")


@dataclass(frozen=True)
class Finding:
    path: str
    line: int
    rule: str
    what: str

    def __str__(self):
        return f"{self.path}:{self.line}: {self.rule}: {self.what}"


def layer_of(rel):
    """The layer of a path relative to the root ("engine/core/Log.h" -> "core")."""
    parts = rel.split("/")
    if parts[0] == "engine":
        return "core" if len(parts) > 2 and parts[1] == "core" else "engine"
    if parts[0] == "Classes":
        return "toolkit" if len(parts) > 2 and parts[1] == "LibVantrel" else "game"
    if parts[0] in ("platform", "tests", "bench", "examples"):
        return parts[0]
    return "other"


def include_roots(layer):
    # The engine is reached from the root; the toolkit and the game also from Classes/.
    return ["", "Classes"] if layer in ("game", "toolkit") else [""]


def without_comments_and_strings(text):
    """`text` with comments, string and character literals blanked, line breaks kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append(' ""' + "\n" * text.count("\n", i, end))
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                out.append(c)  # a digit separator (1'000)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Checker:
    def __init__(self, root):
        self.root = Path(root).resolve()
        self.findings = []

    def report(self, rel, line, rule, what):
        self.findings.append(Finding(rel, line, rule, what))

    def resolve(self, rel, target, layer):
        """Where a quoted include lands, relative to the root, or None when nowhere in the tree."""
        source_dir = os.path.dirname(rel)
        for base in [source_dir] + include_roots(layer):
            candidate = os.path.normpath(os.path.join(base, target))
            if candidate.startswith(".."):
                continue
            if (self.root / candidate).is_file():
                return candidate.replace(os.sep, "/")
        return None

    def check_include(self, rel, layer, number, bracket, target):
        if bracket == "<" or LIBRARY_HEADER.match(target):
            if LIBRARY_HEADER.match(target):
                if layer in ("game", "toolkit"):
                    self.report(rel, number, "library-include", f"<{target}>: speak to the engine instead")
                elif layer in ("engine", "core") and Path(rel).suffix in HEADER_SUFFIXES \
                        and "/internal/" not in rel:
                    self.report(rel, number, "library-in-header",
                                f"<{target}> in a public engine header: forward-declare, or move it to the "
                                f".cpp or an internal/ header")
            return
        landed = self.resolve(rel, target, layer)
        if landed is None:
            return
        to = layer_of(landed)
        if "/internal/" in landed:
            owner = landed.split("/internal/", 1)[0] + "/"
            if not rel.startswith(owner):
                self.report(rel, number, "private-header", f'"{target}" is internal to {owner}')
        if layer in ("engine", "core") and to not in ("engine", "core"):
            self.report(rel, number, "engine-up", f'"{target}" ({landed}) is above the engine')
        elif layer == "core" and to != "core":
            self.report(rel, number, "core-up", f'"{target}" ({landed}) is above engine/core/')
        elif layer == "toolkit" and to not in ("toolkit", "engine", "core"):
            self.report(rel, number, "toolkit-up", f'"{target}" ({landed}) is above the toolkit')
        elif layer == "game" and to in ("platform", "tests", "bench", "examples"):
            self.report(rel, number, "game-up", f'"{target}" ({landed}) is above the game')

    def check_file(self, path):
        rel = path.relative_to(self.root).as_posix()
        layer = layer_of(rel)
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if match:
                self.check_include(rel, layer, number, match.group(1), match.group(2))
        if layer in ("game", "toolkit"):
            code = without_comments_and_strings(text)
            for number, line in enumerate(code.splitlines(), start=1):
                if INCLUDE.match(line):
                    continue
                for symbol in sorted(set(LIBRARY_SYMBOL.findall(line))):
                    self.report(rel, number, "library-call", f"{symbol}: speak to the engine instead")

    def run(self):
        for top in ("engine", "Classes"):
            for directory, dirs, files in os.walk(self.root / top):
                dirs.sort()
                for name in sorted(files):
                    path = Path(directory) / name
                    if path.suffix in SOURCE_SUFFIXES:
                        self.check_file(path)
        return self.findings


def main(argv):
    root = argv[1] if len(argv) > 1 else Path(__file__).resolve().parents[2]
    if not (Path(root) / "engine").is_dir():
        print(f"check_layers: {root} has no engine/ folder", file=sys.stderr)
        return 2
    findings = Checker(root).run()
    for finding in findings:
        print(finding)
    if findings:
        print(f"check_layers: {len(findings)} include(s) or call(s) against the layers", file=sys.stderr)
        return 1
    print("check_layers: the layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
