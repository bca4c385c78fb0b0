#!/usr/bin/env python3
"""Checks a swiped game: slices scored one by one, the game ended, the best score stored.

Usage: check_game.py WORK (the run's work directory with log.txt, data/ and the screenshots).
"""
import os
import re
import sys
import xml.etree.ElementTree as ElementTree


def stored_settings(path):
    """The settings file as a dictionary of key to text value."""
    values = {}
    entries = list(ElementTree.parse(path).getroot().find("dict"))
    for key, value in zip(entries[0::2], entries[1::2]):
        values[key.text] = value.text if value.tag not in ("true", "false") else value.tag
    return values


def main(work):
    failures = []
    with open(os.path.join(work, "log.txt"), encoding="utf-8", errors="replace") as log:
        lines = log.read().splitlines()

    scores = [int(m.group(1)) for m in (re.search(r"\] Score (\d+)$", line) for line in lines) if m]
    if len(scores) < 10:
        failures.append(f"only {len(scores)} slices scored; the swipes should cut at least 10 foods")
    steps = [b - a for a, b in zip([0] + scores, scores)]
    if any(step not in (1, 2) for step in steps):
        failures.append(f"each slice adds 1 (2 with the cleaver); the scores went {scores}")
    if not any("Fruit will be removed" in line for line in lines):
        failures.append("no food fell through after the swipes stopped")
    if any("Assert failed" in line for line in lines):
        failures.append("a check failed during the game: " + next(l for l in lines if "Assert failed" in l))

    settings_path = os.path.join(work, "data", "settings.xml")
    if not os.path.exists(settings_path):
        failures.append("no settings.xml was written")
    else:
        settings = stored_settings(settings_path)
        best = settings.get("best-kravix")
        if scores and best != str(scores[-1]):
            failures.append(f"best-kravix is {best}, the game scored {scores[-1]}")
        # The new best invites the player to rate the game; opening the dialog marks it asked.
        if settings.get("didYouRateMe") != "true":
            failures.append("the rating dialog did not open after the new best score")

    for picture in ("in-play.png", "score-board.png"):
        path = os.path.join(work, picture)
        if not os.path.exists(path) or os.path.getsize(path) < 1000:
            failures.append(f"{picture} was not written")

    for failure in failures:
        print(failure)
    if not failures:
        print(f"{len(scores)} slices, final score {scores[-1]}, best stored")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
