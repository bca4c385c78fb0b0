#!/usr/bin/env python3
"""Time from the start of the program to the first frame of the title scene.

    time_to_title.py [--runs N] -- PROGRAM ARGS...

Starts the program N times (default 7), each with a fresh data directory, and measures the wall
time from just before the process is started to the arrival of the debug log line
"Title scene shown", which the title writes in the frame in which it is first drawn. The
program is stopped once the line has arrived. Prints every run, the median and the range.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

MARK = b"Title scene shown"


def one_run(command):
    with tempfile.TemporaryDirectory(prefix="grubbit-title-") as data:
        start = time.monotonic()
        process = subprocess.Popen(command + ["--data-dir", data], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        seconds = None
        for line in process.stderr:
            if MARK in line:
                seconds = time.monotonic() - start
                break
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        return seconds


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program given")
    times = []
    for run in range(args.runs):
        seconds = one_run(command)
        if seconds is None:
            print(f"run {run + 1}: the title was never shown", file=sys.stderr)
            return 1
        times.append(seconds)
        print(f"run {run + 1}: {seconds * 1000.0:.0f} ms")
    print(f"time to the first title frame: median {statistics.median(times) * 1000.0:.0f} ms "
          f"(min {min(times) * 1000.0:.0f}, max {max(times) * 1000.0:.0f}, {len(times)} runs; goal: within 600 ms)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
