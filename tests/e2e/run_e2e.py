#!/usr/bin/env python3
"""Runs the game once for an end-to-end case, then its check script.

The work directory is emptied first; the run's settings live in <work>/data, its log in
<work>/log.txt, and screenshots named with relative paths in the replay land in <work>.
"""
import argparse
import os
import shutil
import subprocess
import sys


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--check", required=True)
    parser.add_argument("--settings")
    parser.add_argument("--check-arg", action="append", default=[], dest="check_args")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    args = [a for a in options.args if a != "--"]

    shutil.rmtree(options.work, ignore_errors=True)
    data = os.path.join(options.work, "data")
    os.makedirs(data)
    if options.settings:
        shutil.copyfile(options.settings, os.path.join(data, "settings.xml"))

    command = [options.program, "--headless", "--data-dir", data, "--resources", options.resources] + args
    log_path = os.path.join(options.work, "log.txt")
    with open(log_path, "w", encoding="utf-8") as log:
        result = subprocess.run(command, cwd=options.work, stdout=log, stderr=subprocess.STDOUT, check=False)
    if result.returncode != 0:
        print(f"{' '.join(command)} exited with {result.returncode}; see {log_path}")
        with open(log_path, encoding="utf-8", errors="replace") as log:
            print("".join(log.readlines()[-40:]))
        return 1
    return subprocess.run([sys.executable, options.check, options.work] + options.check_args, check=False).returncode


if __name__ == "__main__":
    sys.exit(main())
