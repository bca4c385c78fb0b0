#!/usr/bin/python3
"""The layer check against two small trees: fixtures/faulty breaks each rule once, at a known
place; fixtures/clean holds what the rules allow and looks close to a fault (libraries in engine
.cpp files and internal/ headers, forward declarations, library names in comments and strings,
a host including anything).

Usage: /usr/bin/python3 tools/layers/test_check_layers.py
"""

import io
import sys
import unittest
from contextlib import redirect_stdout
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import check_layers  # noqa: E402

FIXTURES = HERE / "fixtures"


def findings_of(tree):
    return {(f.path, f.line, f.rule) for f in check_layers.Checker(FIXTURES / tree).run()}


class CheckLayersTest(unittest.TestCase):
    def test_each_rule_is_reported_where_it_is_broken(self):
        self.assertEqual(findings_of("faulty"), {
            ("engine/render/Sprite.cpp", 3, "engine-up"),
            ("engine/core/Clock.cpp", 1, "core-up"),
            ("Classes/LibVantrel/Dialog.cpp", 1, "toolkit-up"),
            ("Classes/Board.cpp", 3, "game-up"),
            ("Classes/Physics.cpp", 1, "private-header"),
            ("engine/render/Sprite.h", 3, "library-in-header"),
            ("Classes/Sound.cpp", 1, "library-include"),
            ("Classes/Timer.cpp", 1, "library-call"),
        })

    def test_what_the_rules_allow_is_not_reported(self):
        self.assertEqual(findings_of("clean"), set())

    def test_exit_status_says_whether_the_layers_hold(self):
        with redirect_stdout(io.StringIO()):
            self.assertEqual(check_layers.main(["check_layers", str(FIXTURES / "clean")]), 0)
            self.assertEqual(check_layers.main(["check_layers", str(FIXTURES / "faulty")]), 1)

    def test_comments_and_strings_are_blanked_with_their_lines_kept(self):
        code = check_layers.without_comments_and_strings(
            'a = "SDL_Init";  // TTF_Init\n/* Mix_\n b2World */ b = SDL_Quit();\nc = 1\'000;\n')
        self.assertEqual(code.splitlines(), ['a = "";  ', "", " b = SDL_Quit();", "c = 1'000;"])


if __name__ == "__main__":
    unittest.main()
