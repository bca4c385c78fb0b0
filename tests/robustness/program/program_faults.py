#!/usr/bin/env python3
"""Faults and bad input given to the real program, one group of cases per CTest test:

  program_faults.py --program GRUBBIT --resources RESOURCES --work DIR GROUP

Groups: missing-resources, missing-asset, malformed-data, settings, kill, bad-flags.
Every run is headless with a fixed step and seed and a private data directory under DIR; every
run must be free of sanitizer reports. Exit code 0 when every case of the group holds."""
import argparse
import os
import plistlib
import random
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")
DATA_FILES = ("kravix-foods.xml", "levels.xml", "messages.xml", "theme.xml", "urls.xml", "other-games.xml")


def sanitizer_environment():
    env = dict(os.environ)
    env["SDL_AUDIODRIVER"] = "dummy"
    asan = "detect_leaks=1:abort_on_error=0"
    # The GL driver is loaded and unloaded by SDL; loaded up front it stays mapped, so that
    # LeakSanitizer does not take its still-referenced memory for leaks (see tests/soak/soak.sh).
    preload = [p for p in ("/usr/lib/x86_64-linux-gnu/libEGL.so.1", "/usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0",
                           "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so") if os.path.exists(p)]
    if preload:
        env["LD_PRELOAD"] = " ".join(preload + ([env["LD_PRELOAD"]] if env.get("LD_PRELOAD") else []))
        asan += ":verify_asan_link_order=0"
    env["ASAN_OPTIONS"] = asan
    env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
    return env


class Runner:
    def __init__(self, program, resources, work):
        self.program = program
        self.resources = Path(resources).resolve()
        self.work = Path(work)
        self.failures = []
        self.env = sanitizer_environment()
        self.count = 0

    def fresh(self, name):
        path = self.work / name
        shutil.rmtree(path, ignore_errors=True)
        path.mkdir(parents=True)
        return path

    def run(self, name, args, data=None, expect_rc=0):
        """Runs the program; returns (rc, output). Records a failure for a sanitizer report or
        an unexpected exit code."""
        self.count += 1
        if data is None:
            data = self.fresh(f"data-{self.count}")
        full = [self.program, "--headless", "--size", "320x180", "--data-dir", str(data)] + args
        result = subprocess.run(full, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=900)
        output = result.stdout.decode("utf-8", "replace")
        safe = "".join(c if c.isalnum() or c in "-_." else "_" for c in name)[:80]
        (self.work / f"{self.count}-{safe}.log").write_text(output)
        self.check(name, not any(mark in output for mark in SANITIZER_MARKS), "sanitizer report", output)
        if expect_rc is not None:
            ok = result.returncode == expect_rc if expect_rc >= 0 else result.returncode not in (0,) and result.returncode < 128
            self.check(name, ok, f"exit code {result.returncode}, expected {'non-zero' if expect_rc < 0 else expect_rc}", output)
        return result.returncode, output

    def check(self, name, condition, what, output=""):
        if not condition:
            tail = "\n".join(output.splitlines()[-15:])
            self.failures.append(f"{name}: {what}\n{tail}")

    def resource_copy(self, name, without=(), replace=None):
        """A resource tree of symbolic links to the shipped files, leaving out the files of
        `without` (names relative to the root) and writing `replace` {relative: text}."""
        root = self.fresh(name)
        for source in self.resources.rglob("*"):
            relative = source.relative_to(self.resources)
            if source.is_dir() or str(relative) in without or (replace and str(relative) in replace):
                continue
            target = root / relative
            target.parent.mkdir(parents=True, exist_ok=True)
            target.symlink_to(source)
        for relative, text in (replace or {}).items():
            (root / relative).write_text(text)
        return root


def settings_of(data):
    with open(data / "settings.xml", "rb") as f:
        values = plistlib.load(f, fmt=plistlib.FMT_XML)
    if not isinstance(values, dict):
        raise ValueError("no dict at the top")
    return values


def write_settings(data, values):
    with open(data / "settings.xml", "wb") as f:
        plistlib.dump(values, f, fmt=plistlib.FMT_XML)


# --- groups ---------------------------------------------------------------------------------

def missing_resources(r):
    empty = r.fresh("empty-resources")
    not_a_dir = r.work / "resources-file"
    not_a_dir.write_text("not a directory")
    cases = [("no such directory", r.work / "no-such-dir", "no-such-dir"), ("empty directory", empty, "levels.xml"),
             ("a file, not a directory", not_a_dir, "resources-file")]
    for data_file in DATA_FILES:
        cases.append((f"without {data_file}", r.resource_copy(f"without-{data_file}", without=(data_file,)), data_file))
    for name, root, named in cases:
        rc, out = r.run(name, ["--frames", "30", "--resources", str(root)], expect_rc=1)
        r.check(name, "resources are missing" in out and named in out, f"the message does not name {named}", out)


def missing_asset(r):
    # One picture, sound, font and particle file of the title and the first level, each taken
    # away in turn: the game plays on and the log names the file.
    fonts = sorted(p.name for p in (r.resources / "ttf").glob("*.tt[fc]"))
    cases = [("picture", "hd/Bg1.png", "Bg1.png"), ("picture", "hd/play1.png", "play1.png"),
             ("sound", "audio/clickEffect.mp3", "clickEffect"), ("sound", "audio/title-music.mp3", "title-music"),
             ("particle", "hd/more-games-emitter.plist", "more-games-emitter.plist"),
             ("particle", "hd/confetti.plist", "confetti.plist")]
    cases += [("font", f"ttf/{name}", name) for name in fonts[:2]]
    for kind, relative, named in cases:
        if not (r.resources / relative).exists():
            r.check(relative, False, f"the shipped {kind} {relative} no longer exists; update this case")
            continue
        root = r.resource_copy(f"without-{Path(relative).name}", without=(relative,))
        rc, out = r.run(f"without {relative}", ["--autoplay", "--seed", "5", "--frames", "2400", "--resources", str(root)])
        r.check(relative, named in out, f"the log does not name the missing {kind} {named}", out)
        r.check(relative, "Autoplay: pressing play" in out, "the game did not go on to the title's play button", out)


def malformed_data(r):
    for data_file in DATA_FILES:
        for label, text in (("truncated", "<root><a key=\"1\""), ("empty", ""), ("not xml", "\x00\xff garbage")):
            root = r.resource_copy(f"{label}-{data_file}", replace={data_file: text})
            name = f"{label} {data_file}"
            rc, out = r.run(name, ["--autoplay", "--seed", "7", "--frames", "1800", "--resources", str(root)])
            r.check(name, "There was an error while reading" in out and data_file in out,
                    "no log line naming the damaged file", out)


def settings(r):
    # Damaged: set aside, reported, the game starts from the defaults and saves a sound file.
    for label, content in (("garbage", b"\x00\x01garbage"), ("truncated", b"<plist><dict><key>best-kravix</key>"),
                           ("wrong top", b"<plist><array/></plist>"), ("empty", b"")):
        data = r.fresh(f"damaged-{label}")
        (data / "settings.xml").write_bytes(content)
        rc, out = r.run(f"damaged settings ({label})", ["--autoplay", "--seed", "11", "--frames", "2400"], data=data)
        if content:
            r.check(label, any(p.name.startswith("settings.xml.damaged-") for p in data.iterdir()),
                    "the damaged file was not set aside", out)
        try:
            settings_of(data)
        except Exception as error:  # noqa: BLE001 - any parse error fails the case
            r.check(label, False, f"settings.xml is not valid after the run: {error}", out)

    # Read-only settings file: it still loads, nothing stored is lost, and the game goes on.
    data = r.fresh("read-only-file")
    write_settings(data, {"best-kravix": 5000, "level2": True, "isSoundActive": False})
    os.chmod(data / "settings.xml", 0o444)
    rc, out = r.run("read-only settings.xml", ["--autoplay", "--seed", "12", "--frames", "2400"], data=data)
    values = settings_of(data)
    r.check("read-only file", values.get("best-kravix") == 5000 and values.get("level2") is True,
            f"stored values were lost: {values}", out)

    # Every save of the run fails, as on a full disk: the temporary file that each save writes
    # first is a directory here and cannot be opened for writing. The stored file stays as it
    # was and the game goes on.
    if True:
        data = r.fresh("full-disk")
        write_settings(data, {"best-kravix": 5000, "level2": True})
        before = (data / "settings.xml").read_bytes()
        (data / "settings.xml.tmp").mkdir()
        rc, out = r.run("full disk", ["--autoplay", "--seed", "13", "--frames", "2400"], data=data)
        r.check("full disk", (data / "settings.xml").read_bytes() == before, "the stored file changed", out)
        r.check("full disk", "Autoplay: game 1 over" in out or "Autoplay: pressing" in out, "the game did not go on", out)

    # Not root: a read-only data directory.
    if os.geteuid() != 0:
        data = r.fresh("read-only-dir")
        write_settings(data, {"best-kravix": 5000})
        os.chmod(data, 0o555)
        rc, out = r.run("read-only data directory", ["--autoplay", "--seed", "14", "--frames", "2400"], data=data)
        os.chmod(data, 0o755)
        r.check("read-only dir", settings_of(data).get("best-kravix") == 5000, "stored values were lost", out)


def kill(r):
    # The process killed at random moments of play (seeded, so the moments repeat): every next
    # start finds a complete settings file, and nothing that was stored goes back.
    chooser = random.Random(2024)
    data = r.fresh("killed")
    best = 0
    for round_number in range(8):
        r.count += 1
        log = open(r.work / f"{r.count}-kill-{round_number}.log", "w")
        process = subprocess.Popen([r.program, "--headless", "--size", "320x180", "--data-dir", str(data), "--autoplay",
                                    "--seed", str(100 + round_number)], env=r.env, stdout=log, stderr=subprocess.STDOUT)
        time.sleep(chooser.uniform(0.5, 8.0))
        process.send_signal(signal.SIGKILL)
        process.wait()
        log.close()
        if not (data / "settings.xml").exists():
            continue
        try:
            values = settings_of(data)
        except Exception as error:  # noqa: BLE001
            r.check(f"kill {round_number}", False, f"settings.xml incomplete after a kill: {error}")
            break
        stored = int(values.get("best-kravix", 0))
        r.check(f"kill {round_number}", stored >= best, f"best score went back from {best} to {stored}")
        best = max(best, stored)
    rc, out = r.run("start after the kills", ["--autoplay", "--seed", "9", "--frames", "600"], data=data)
    r.check("start after the kills", "is damaged" not in out, "the next start found damaged settings", out)


def bad_flags(r):
    cases = [["--frames", "0"], ["--frames", "-5"], ["--frames", "1e9"], ["--frames"], ["--size", "1x1"],
             ["--size", "99999x99999"], ["--size", "axb"], ["--seed", "-1"], ["--seed", "99999999999"],
             ["--start-level", "0"], ["--start-level", "x"], ["--renderer", "vulkan"], ["--nonsense"],
             ["--resources"], ["--resources="], ["--headless=yes"], ["--autoplay=1"],
             ["--replay", str(r.work / "no-such-replay.txt")], ["--record", str(r.work / "no-dir" / "rec.txt")],
             ["--replay", "same.txt", "--record", "same.txt"]]
    for args in cases:
        name = " ".join(args)
        rc, out = r.run(name, args + (["--frames", "5"] if "--frames" not in args else []), expect_rc=None)
        r.check(name, rc in (1, 2), f"exit code {rc}, expected a refusal (2) or a failure (1)", out)
        r.check(name, len(out.strip()) > 0, "no message", out)
    # Valid but extreme: far levels and the highest seed play on.
    for args in (["--start-level", "9999"], ["--start-level", "13"], ["--seed", "4294967295"]):
        r.run(" ".join(args), args + ["--autoplay", "--frames", "900"])


GROUPS = {"missing-resources": missing_resources, "missing-asset": missing_asset, "malformed-data": malformed_data,
          "settings": settings, "kill": kill, "bad-flags": bad_flags}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("group", choices=sorted(GROUPS))
    args = parser.parse_args()
    runner = Runner(args.program, args.resources, Path(args.work) / args.group)
    GROUPS[args.group](runner)
    for failure in runner.failures:
        print("FAIL", failure, "\n")
    print(f"{args.group}: {runner.count} runs, {len(runner.failures)} failures")
    return 1 if runner.failures else 0


if __name__ == "__main__":
    sys.exit(main())
