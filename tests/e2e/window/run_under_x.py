#!/usr/bin/env python3
"""Runs the program in a window of a virtual X display (1600x1200) under a light window manager
(openbox) or under none, then the check script on the run's work directory.

Usage: run_under_x.py --program P --resources R --work W --manager wm|none --check C
                      [--check-arg ARG]... -- [PROGRAM ARGS...]
"""
import argparse
import os
import shutil
import subprocess
import sys

# Started inside the display: the window manager first (when asked), then the program.
INSIDE = r'''
manager=$1; shift
if [ "$manager" = wm ]; then openbox >/dev/null 2>&1 & wm=$!; sleep 1; fi
"$@"; status=$?
if [ -n "${wm:-}" ]; then kill "$wm"; fi
exit $status
'''


def main() -> int:
    parser = argparse.ArgumentParser()
    for name in ("--program", "--resources", "--work", "--manager", "--check"):
        parser.add_argument(name, required=True)
    parser.add_argument("--check-arg", action="append", default=[], dest="check_args")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    args = [a for a in options.args if a != "--"]
    if options.manager == "wm" and shutil.which("openbox") is None:
        print("openbox is not installed (scripts/packages.txt lists it)")
        return 1

    shutil.rmtree(options.work, ignore_errors=True)
    data = os.path.join(options.work, "data")
    os.makedirs(data)
    command = ["xvfb-run", "-a", "-s", "-screen 0 1600x1200x24", "sh", "-c", INSIDE, "sh", options.manager,
               options.program, "--data-dir", data, "--resources", options.resources] + args
    log_path = os.path.join(options.work, "log.txt")
    with open(log_path, "w", encoding="utf-8") as log:
        result = subprocess.run(command, cwd=options.work, stdout=log, stderr=subprocess.STDOUT, check=False)
    if result.returncode != 0:
        print(f"{' '.join(command)} exited with {result.returncode}; see {log_path}")
        with open(log_path, encoding="utf-8", errors="replace") as log:
            print("".join(log.readlines()[-30:]))
        return 1
    return subprocess.run([sys.executable, options.check, options.work] + options.check_args,
                          check=False).returncode


if __name__ == "__main__":
    sys.exit(main())
