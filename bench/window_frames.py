#!/usr/bin/env python3
"""Frame times of the real program in a window, from its frame log.

    window_frames.py [--skip N] [--over MS] [--fps-from A --fps-to B] -- PROGRAM ARGS...

Runs the program once with GRUBBIT_FRAME_LOG set (one line a frame: start, interval including
the wait, logic and drawing times, scene switches so far) and prints:
- the frame rate over frames A to B (the whole run after --skip when not given);
- for each scene switch, the longest frame among the switching frame and the 30 after it;
- every frame after --skip longer than --over ms (default 25), with its scene.
Run it under a display (DISPLAY set: Xvfb or a desktop); headless frames do not wait.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def read_log(path):
    frames = []
    with open(path) as log:
        for line in log:
            if line.startswith("#"):
                continue
            index, start, interval, logic, draw, switches = line.split()
            frames.append((int(index), float(start), float(interval), float(logic), float(draw), int(switches)))
    return frames


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--skip", type=int, default=30, help="frames left out at the start (loading)")
    parser.add_argument("--over", type=float, default=25.0)
    parser.add_argument("--fps-from", type=int)
    parser.add_argument("--fps-to", type=int)
    parser.add_argument("--log", help="keep the program's log lines in this file")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program given")
    with tempfile.TemporaryDirectory(prefix="grubbit-frames-") as scratch:
        log_path = os.path.join(scratch, "frames.log")
        env = dict(os.environ, GRUBBIT_FRAME_LOG=log_path)
        if "--data-dir" not in command:
            command = command + ["--data-dir", os.path.join(scratch, "data")]
            os.makedirs(os.path.join(scratch, "data"))
        with open(args.log or os.devnull, "w") as log:
            result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=log)
        frames = read_log(log_path)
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
    switches = [f for prev, f in zip(frames, frames[1:]) if f[5] != prev[5]]
    for switch in switches:
        after = [f for f in frames if switch[0] <= f[0] <= switch[0] + 30]
        worst = max(after, key=lambda f: f[2])
        print(f"scene {switch[5]} from frame {switch[0]}: longest frame {worst[2]:.1f} ms at frame {worst[0]} "
              f"(logic {worst[3]:.1f}, drawing {worst[4]:.1f})")
    slow = [f for f in frames if f[0] >= args.skip and f[2] > args.over]
    print(f"{len(slow)} frame(s) after frame {args.skip} over {args.over:g} ms"
          + (": " + ", ".join(f"{f[2]:.0f}@{f[0]} (scene {f[5]})" for f in slow[:40]) if slow else ""))
    return result.returncode


if __name__ == "__main__":
    sys.exit(main())
