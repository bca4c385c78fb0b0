#!/usr/bin/env python3
"""Runs the game once for an end-to-end case, then its check script.

The work directory is emptied first; the run's settings live in <work>/data, its log in
<work>/log.txt, and screenshots named with relative paths in the replay land in <work>.

As in the unit tests, an error-level line in the log ("[error] ...") fails the case unless the
case declares it with --expect-error TEXT (the text it contains); a declared line that never
comes fails it too.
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
    parser.add_argument("--expect-error", action="append", default=[], dest="expected_errors")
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
    if not errors_as_declared(log_path, options.expected_errors):
        return 1
    return subprocess.run([sys.executable, options.check, options.work] + options.check_args, check=False).returncode


def errors_as_declared(log_path, expected):
    """Whether the run's error-level lines are exactly the declared ones (each seen, no other)."""
    with open(log_path, encoding="utf-8", errors="replace") as log:
        errors = [line.rstrip("\n") for line in log if line.startswith("[error] ")]
    undeclared = [line for line in errors if not any(text in line for text in expected)]
    missing = [text for text in expected if not any(text in line for line in errors)]
    for line in undeclared:
        print(f"error-level log line the case did not declare (--expect-error): {line}")
    for text in missing:
        print(f"--expect-error {text!r} was declared, but no error-level line contains it")
    return not undeclared and not missing


if __name__ == "__main__":
    sys.exit(main())
