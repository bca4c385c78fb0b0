#!/usr/bin/env python3
"""CPU cost of a title frame against a frame of play, all threads counted.

    frame_cost.py [--frames N] [--size WxH] -- PROGRAM [ARGS...]

Runs the program headless three times with a fresh data directory: the loading screen alone
(its 26 frames), the title for N more frames, and a game (--start-level 1) for N more frames.
Each run's user + system CPU time (the driver's worker threads included) less the loading
run's, divided by N, is the cost of one frame. Prints both and their ratio; the goal is a title
frame at most 1.0 x a frame of play.
"""
import argparse
import os
import subprocess
import sys
import tempfile

LOADING_FRAMES = 26


def cpu_seconds(command):
    with tempfile.TemporaryDirectory(prefix="grubbit-cost-") as data:
        before = os.times()
        subprocess.run(command + ["--data-dir", data], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)
        after = os.times()
    return (after.children_user - before.children_user) + (after.children_system - before.children_system)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frames", type=int, default=600)
    parser.add_argument("--size", default="1920x1080")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program given")
    base = command + ["--headless", "--seed", "7", "--size", args.size]
    loading = cpu_seconds(base + ["--frames", str(LOADING_FRAMES)])
    title = cpu_seconds(base + ["--frames", str(LOADING_FRAMES + args.frames)]) - loading
    play = cpu_seconds(base + ["--start-level", "1", "--frames", str(LOADING_FRAMES + args.frames)]) - loading
    title_ms = title / args.frames * 1000.0
    play_ms = play / args.frames * 1000.0
    print(f"{args.size}, {args.frames} frames each: title {title_ms:.1f} ms of CPU a frame, play {play_ms:.1f} ms; "
          f"ratio title/play {title_ms / play_ms:.2f} (goal <= 1.0)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
