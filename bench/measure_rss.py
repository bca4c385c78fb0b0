#!/usr/bin/env python3
"""Peak resident memory of one run of the program, sampled from /proc every second.

    measure_rss.py [--interval S] -- PROGRAM ARGS...

Prints one line per sample (seconds, VmRSS MiB, VmHWM MiB) to stderr with --verbose, and at
the end: real time, RSS after the warm-up (the first quarter of the run), RSS at the end, the
largest RSS sampled, VmHWM (the kernel's own peak) and the growth from warm-up to end.
The program's own output is discarded.
"""
import argparse
import subprocess
import sys
import time


def status_kib(pid, key):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--interval", type=float, default=1.0)
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program given")

    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples = []  # (seconds, rss KiB)
    hwm = 0
    while process.poll() is None:
        rss = status_kib(process.pid, "VmRSS")
        peak = status_kib(process.pid, "VmHWM")
        if rss is not None:
            samples.append((time.monotonic() - start, rss))
            hwm = max(hwm, peak or 0)
            if args.verbose:
                print(f"{samples[-1][0]:8.1f} s  RSS {rss / 1024:7.1f} MiB  HWM {(peak or 0) / 1024:7.1f} MiB",
                      file=sys.stderr)
        time.sleep(args.interval)
    elapsed = time.monotonic() - start
    if not samples:
        print(f"exit code {process.returncode}; the run ended before the first sample ({elapsed:.1f} s)")
        return 1
    warm = samples[len(samples) // 4][1]
    end = samples[-1][1]
    largest = max(rss for _, rss in samples)
    mib = lambda kib: kib / 1024.0
    print(f"exit code {process.returncode}; real time {elapsed:.1f} s; {len(samples)} samples")
    print(f"RSS after warm-up {mib(warm):.1f} MiB, at the end {mib(end):.1f} MiB, largest sample "
          f"{mib(largest):.1f} MiB, VmHWM {mib(hwm):.1f} MiB; growth warm-up to end "
          f"{(end - warm) * 100.0 / warm:+.1f} %  (goal: flat, under 200 MB)")
    return 0 if process.returncode == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
