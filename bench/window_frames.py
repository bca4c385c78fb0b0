#!/usr/bin/env python3
"""Frame times of the real program in a window, from its frame log.

    window_frames.py [--skip N] [--over MS] [--fps-from A --fps-to B] [--keep-frames FILE] -- PROGRAM ARGS...

Runs the program once with GRUBBIT_FRAME_LOG set (one line a frame: start, interval including
the wait, logic and drawing times, scene switches so far, whether no scene ran) and prints:
- the frame rate over frames A to B (the whole run after --skip when not given);
- for each scene switch, the longest frame from the one that asked for it, through the frames
  with no running scene (the old one gone, the new one's pictures loading, its still layers
  composing), to 30 after the new scene's first frame;
- for each game over the autoplayer logged ("over with score N (frame F)"), the longest frame of
  that game scene from frame F-1 up to its tap on retry or back: the score board (a second later after a bomb), the new-best
  message and the rating dialog; beside it, the frames of play in the ten seconds before F (median, 95th
  percentile, longest), the yardstick where ordinary frames are slow themselves;
- the time from just before the program was started to the end of the first frame of scene 2
  (the title after the loading screen);
- every frame after --skip longer than --over ms (default 25), with its scene.
Run it under a display (DISPLAY set: Xvfb or a desktop); headless frames do not wait.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time


def read_log(path):
    frames = []
    with open(path) as log:
        for line in log:
            if line.startswith("#"):
                continue
            fields = line.split()
            index, start, interval, logic, draw, switches = fields[:6]
            between = len(fields) > 6 and fields[6] == "1"
            frames.append((int(index), float(start), float(interval), float(logic), float(draw), int(switches),
                           between))
    return frames


GAME_OVER = re.compile(rb"over with score (-?\d+) \(frame (\d+)\)")
PRESSED = re.compile(rb"Autoplay: pressing \w+ \(frame (\d+)\)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--skip", type=int, default=30, help="frames left out at the start (loading)")
    parser.add_argument("--over", type=float, default=25.0)
    parser.add_argument("--fps-from", type=int)
    parser.add_argument("--fps-to", type=int)
    parser.add_argument("--log", help="keep the program's log lines in this file")
    parser.add_argument("--keep-frames", help="keep the frame log in this file")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program given")
    with tempfile.TemporaryDirectory(prefix="grubbit-frames-") as scratch:
        log_path = args.keep_frames or os.path.join(scratch, "frames.log")
        env = dict(os.environ, GRUBBIT_FRAME_LOG=log_path)
        if "--data-dir" not in command:
            command = command + ["--data-dir", os.path.join(scratch, "data")]
            os.makedirs(os.path.join(scratch, "data"))
        program_log = args.log or os.path.join(scratch, "program.log")
        # The frame log's start times are SDL's performance counter: CLOCK_MONOTONIC_RAW here.
        started = time.clock_gettime(time.CLOCK_MONOTONIC_RAW) * 1000.0
        with open(program_log, "w") as log:
            result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=log)
        frames = read_log(log_path)
        with open(program_log, "rb") as log:
            text = log.read()
            games_over = [(int(m.group(1)), int(m.group(2))) for m in GAME_OVER.finditer(text)]
            presses = [int(m.group(1)) for m in PRESSED.finditer(text)]
    if not frames:
        print("no frame was logged", file=sys.stderr)
        return 1
    first = args.fps_from if args.fps_from is not None else args.skip
    last = args.fps_to if args.fps_to is not None else frames[-1][0]
    window = [f for f in frames if first <= f[0] <= last]
    if len(window) > 1:
        seconds = (window[-1][1] + window[-1][2] - window[0][1]) / 1000.0
        intervals = sorted(f[2] for f in window)
        print(f"frames {first}-{last}: {len(window) / seconds:.2f} frames a second "
              f"(interval median {intervals[len(intervals) // 2]:.2f} ms, longest {intervals[-1]:.2f} ms)")
    by_index = {f[0]: f for f in frames}
    switches = [f for prev, f in zip(frames, frames[1:]) if f[5] != prev[5]]
    for switch in switches:
        # The frames before the count moves belong to the switch too: the old scene leaving,
        # the next one's pictures loading, its still layers composing (no scene runs in them),
        # and the frame before those, which asked for the switch.
        begun = switch[0]
        while begun - 1 in by_index and by_index[begun - 1][6]:
            begun -= 1
        after = [f for f in frames if begun - 1 <= f[0] <= switch[0] + 30]
        worst = max(after, key=lambda f: f[2])
        print(f"scene {switch[5]} from frame {switch[0]} ({switch[0] - begun} between): "
              f"longest frame {worst[2]:.1f} ms at frame {worst[0]} "
              f"(logic {worst[3]:.1f}, drawing {worst[4]:.1f})")
    for game_score, frame in games_over:
        scene = by_index[frame][5] if frame in by_index else None
        # Up to the tap on retry or back: the switch's own frames are reported above.
        pressed = min((p for p in presses if p >= frame), default=frames[-1][0] + 1)
        after = [f for f in frames if frame - 1 <= f[0] < pressed and f[5] == scene]
        if after:
            worst = max(after, key=lambda f: f[2])
            print(f"game over (score {game_score}) at frame {frame}: longest frame {worst[2]:.1f} ms at frame "
                  f"{worst[0]} (logic {worst[3]:.1f}, drawing {worst[4]:.1f}), {len(after)} frames of that scene")
        play = sorted(f[2] for f in frames if frame - 600 <= f[0] < frame - 1 and f[5] == scene)
        if play:
            print(f"  frames of play in the 600 before it: median {play[len(play) // 2]:.1f} ms, "
                  f"95th percentile {play[int(0.95 * (len(play) - 1))]:.1f} ms, longest {play[-1]:.1f} ms")
    title = next((f for f in frames if f[5] >= 2), None)
    if title is not None:
        print(f"start to the end of the first title frame (frame {title[0]}): "
              f"{title[1] + title[3] + title[4] - started:.0f} ms (its start {title[1] - started:.0f} ms)")
    slow = [f for f in frames if f[0] >= args.skip and f[2] > args.over]
    print(f"{len(slow)} frame(s) after frame {args.skip} over {args.over:g} ms"
          + (": " + ", ".join(f"{f[2]:.0f}@{f[0]} (scene {f[5]})" for f in slow[:40]) if slow else ""))
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
