#!/usr/bin/env python3
"""Faults and bad input given to the real program, one group of cases per CTest test:

  program_faults.py --program GRUBBIT --resources RESOURCES --work DIR GROUP

Groups: missing-resources, missing-asset, malformed-data, settings, kill, bad-flags, write-failures.
Every run is headless with a fixed step and seed and a private data directory under DIR; every
run must be free of sanitizer reports. Exit code 0 when every case of the group holds."""
import argparse
import os
import plistlib
import random
import resource
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time
import zlib
from pathlib import Path

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")
DATA_FILES = ("kravix-foods.xml", "levels.xml", "messages.xml", "theme.xml", "urls.xml", "other-games.xml")
# Without these the game cannot be played: damaged, the program says where and exits 1. The
# others only switch their feature off.
NEEDED_DATA_FILES = ("kravix-foods.xml", "levels.xml", "messages.xml", "theme.xml")
SHIPPED_LEVELS = 12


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

    def run(self, name, args, data=None, expect_rc=0, cwd=None, file_size_limit=None, timeout=900):
        """Runs the program; returns (rc, output). Records a failure for a sanitizer report or
        an unexpected exit code. `file_size_limit` (bytes) stands for a disk that fills up: no
        file the program writes can grow past it. `self.peak_kb` is the run's peak memory."""
        self.count += 1
        if data is None:
            data = self.fresh(f"data-{self.count}")
        full = [self.program, "--headless", "--size", "320x180", "--data-dir", str(data)] + args
        safe = "".join(c if c.isalnum() or c in "-_." else "_" for c in name)[:80]
        log_path = self.work / f"{self.count}-{safe}.log"

        def limit_files():
            if file_size_limit is not None:
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a refused write fails, it does not kill
                resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))

        with open(log_path, "wb") as log:
            process = subprocess.Popen(full, env=self.env, stdout=log, stderr=subprocess.STDOUT, cwd=cwd,
                                       preexec_fn=limit_files)
            timer = threading.Timer(timeout, process.kill)
            timer.start()
            _, status, usage = os.wait4(process.pid, 0)
            timer.cancel()
            process.returncode = os.waitstatus_to_exitcode(status)
        self.peak_kb = usage.ru_maxrss
        output = log_path.read_bytes().decode("utf-8", "replace")
        self.check(name, not any(mark in output for mark in SANITIZER_MARKS), "sanitizer report", output)
        returncode = process.returncode
        if expect_rc is not None:
            ok = returncode == expect_rc if expect_rc >= 0 else returncode not in (0,) and returncode < 128
            self.check(name, ok, f"exit code {returncode}, expected {'non-zero' if expect_rc < 0 else expect_rc}", output)
        return returncode, output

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
            if isinstance(text, bytes):
                (root / relative).write_bytes(text)
            else:
                (root / relative).write_text(text)
        return root


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_claiming(width, height):
    """A PNG whose header, checksum and all, claims `width` x `height` pixels, with 1 KB of data."""
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = zlib.compress(bytes(range(256)) * 64)[:1024]
    return b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", data) + png_chunk(b"IEND", b"")


SVG_AS_PNG = (b'<svg xmlns="http://www.w3.org/2000/svg" width="30000" height="30000">'
              b'<rect width="30000" height="30000" fill="red"/></svg>')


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

    # A root relative to the working directory, from two different working directories: every
    # picture is found (it once gave a black screen, every picture "cannot be read").
    for cwd in (r.resources.parent, r.work):
        relative = os.path.relpath(r.resources, cwd)
        shot = r.work / f"relative-{r.count}.png"
        name = f"--resources {relative} from {cwd}"
        rc, out = r.run(name, ["--frames", "200", "--resources", relative, "--screenshot", str(shot)], cwd=cwd)
        r.check(name, "cannot read the picture" not in out and "cannot find the picture" not in out,
                "pictures were not found under the relative root", out)
        r.check(name, shot.exists() and shot.stat().st_size > 1000, "no screenshot", out)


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

    # Damaged pictures in place of the title's background: refused from their first bytes, at
    # normal memory (a lying header once took 14 GB, an SVG saved as .png 3.3 GB).
    baseline = None
    for label, content, said in (("shipped", None, None),
                                 ("header of 60000 x 60000", png_claiming(60000, 60000), "60000x60000"),
                                 ("an SVG saved as .png", SVG_AS_PNG, "not a PNG file"),
                                 ("empty", b"", "cannot read the picture")):
        replace = {} if content is None else {"hd/bg-title1.png": content}
        root = r.resource_copy(f"picture-{label}", replace=replace)
        name = f"bg-title1.png: {label}"
        rc, out = r.run(name, ["--autoplay", "--seed", "5", "--frames", "900", "--resources", str(root)])
        if content is None:
            baseline = r.peak_kb
            continue
        r.check(name, "bg-title1.png" in out and said in out, f"the log does not name the picture and say {said}", out)
        r.check(name, "Autoplay: pressing play" in out, "the game did not go on", out)
        r.check(name, r.peak_kb < baseline + 200 * 1024,
                f"peak memory {r.peak_kb // 1024} MB against {baseline // 1024} MB with the shipped picture", out)


def malformed_data(r):
    # Not XML at all: a file the game needs stops the start with a line naming the file and
    # the line; one it can do without only switches its feature off, and the game plays.
    for data_file in DATA_FILES:
        for label, text in (("truncated", "<root><a key=\"1\""), ("empty", ""), ("not xml", "\x00\xff garbage")):
            root = r.resource_copy(f"{label}-{data_file}", replace={data_file: text})
            name = f"{label} {data_file}"
            if data_file in NEEDED_DATA_FILES:
                rc, out = r.run(name, ["--autoplay", "--seed", "7", "--frames", "1800", "--resources", str(root)],
                                expect_rc=1)
                r.check(name, f"{data_file} line 1: " in out and "cannot be played" in out,
                        "no error line naming the damaged file and its line", out)
            else:
                rc, out = r.run(name, ["--autoplay", "--seed", "7", "--frames", "1800", "--resources", str(root)])
                r.check(name, "There was an error while reading" in out and data_file in out,
                        "no log line naming the damaged file", out)
                r.check(name, f"{data_file} line 1: " in out and ("switched off" in out or "not shown" in out),
                        "no error line saying which feature is off", out)

    # Well-formed files with a value no one meant: one line per fault, naming file, line and
    # attribute, and no game.
    levels = (r.resources / "levels.xml").read_text()
    foods = (r.resources / "kravix-foods.xml").read_text()
    level_line = next(n for n, line in enumerate(levels.splitlines(), 1) if 'key="2"' in line)
    food_line = next(n for n, line in enumerate(foods.splitlines(), 1) if 'name="apple"' in line)
    cases = [
        ("levels.xml", levels.replace('key="2" spriteON="level-on-2.png" spriteOFF="level-off-2.png" page="1"',
                                      'key="2" spriteON="level-on-2.png" spriteOFF="level-off-2.png" page="one"'),
         f'levels.xml line {level_line}: attribute "page" of <level> is not a whole number'),
        ("levels.xml", levels.replace('key="2" spriteON', 'key="-2" spriteON'),
         f'levels.xml line {level_line}: attribute "key" of <level> is out of range (-2; from 1 to 100000)'),
        ("levels.xml", levels.replace('<level key="2" spriteON="level-on-2.png" spriteOFF="level-off-2.png" page="1" '
                                      'minFoodsOnEachSpawn="1" maxFoodsOnEachSpawn="2"/>',
                                      '<level key="2" spriteON="level-on-2.png" spriteOFF="level-off-2.png" page="1" '
                                      'minFoodsOnEachSpawn="1" maxFoodsOnEachSpawn="99999999999999999999"/>'),
         f'levels.xml line {level_line}: attribute "maxFoodsOnEachSpawn" of <level> is out of range'),
        ("levels.xml", "<levels/>", 'levels.xml line 1: <levels> holds no level'),
        ("kravix-foods.xml", foods.replace('name="apple" scale="1"', 'name="apple" scale="NaN"', 1),
         f'kravix-foods.xml line {food_line}: attribute "scale" of <food> is not a number'),
        ("kravix-foods.xml", foods.replace('name="apple" scale="1"', 'name="apple" scale="1e40"', 1),
         f'kravix-foods.xml line {food_line}: attribute "scale" of <food> is out of range (1e40; from 0.01 to 100)'),
        ("kravix-foods.xml", foods.replace('<physicsBody radius="80"/>', '<physicsBody radius="-80"/>', 1),
         f'kravix-foods.xml line {food_line + 1}: attribute "radius" of <physicsBody> is out of range'),
        ("kravix-foods.xml", foods.replace('<food model="apple.png" ', '<food ', 1),
         f'kravix-foods.xml line {food_line}: <food> has no attribute "model"'),
    ]
    for number, (data_file, text, expected) in enumerate(cases):
        root = r.resource_copy(f"value-{number}", replace={data_file: text})
        rc, out = r.run(f"{data_file}: {expected}", ["--frames", "60", "--resources", str(root)], expect_rc=1)
        r.check(expected, expected in out, "no such error line", out)

    # A level whose food group is missing: the game plays, and says so once when the level
    # starts, not at every wave.
    without_group = foods.replace('<level key="2">', '<level key="22">', 1)
    root = r.resource_copy("no-group-for-level-2", replace={"kravix-foods.xml": without_group})
    name = "no food group for level 2"
    rc, out = r.run(name, ["--start-level", "2", "--seed", "3", "--frames", "1500", "--resources", str(root)])
    said = sum(1 for line in out.splitlines() if '[error]' in line and 'has no food group with key "2"' in line)
    r.check(name, said == 1, f"the missing group was said {said} times at error level, not once", out)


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

    # Something other than a small file in its place: set aside with a warning, the game starts
    # on the defaults at once (a directory once aborted the start, a link to /dev/zero hung it
    # while memory grew) and saves a good file.
    for label, make, said in (("a directory", lambda p: (p / "inside").mkdir(parents=True), "a directory"),
                              ("a link to /dev/zero", lambda p: p.symlink_to("/dev/zero"), "not a regular file"),
                              ("a 200 MB file", lambda p: p.write_bytes(b"<plist><dict>" + b" " * (200 << 20)),
                               "larger than 1 MB")):
        data = r.fresh(f"settings-{label.replace(' ', '-').replace('/', '')}")
        make(data / "settings.xml")
        name = f"settings.xml is {label}"
        rc, out = r.run(name, ["--autoplay", "--seed", "11", "--frames", "600"], data=data, timeout=300)
        r.check(name, said in out and "settings.xml.damaged-1" in out, f"no warning saying it is {said}", out)
        r.check(name, r.peak_kb < 1500 * 1024, f"peak memory {r.peak_kb // 1024} MB", out)
        try:
            settings_of(data)
        except Exception as error:  # noqa: BLE001
            r.check(name, False, f"settings.xml is not valid after the run: {error}", out)

    # One value out of range costs that value, not the player's progress.
    data = r.fresh("best-out-of-range")
    (data / "settings.xml").write_text(
        '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict>\n'
        "<key>best-kravix</key><integer>99999999999999999999</integer>\n"
        "<key>level2</key><true/>\n<key>level3</key><true/>\n<key>isSoundActive</key><false/>\n</dict></plist>\n")
    name = "best-kravix out of range"
    rc, out = r.run(name, ["--frames", "120"], data=data)
    r.check(name, '"best-kravix"' in out and "the other settings are kept" in out, "no warning naming the key", out)
    r.check(name, not any(p.name.startswith("settings.xml.damaged-") for p in data.iterdir()),
            "the whole file was set aside", out)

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


def kill(r, rounds=8, chains=1, longest=8.0):
    # The process killed at random moments of play (seeded, so the moments repeat): every next
    # start finds a complete settings file, and nothing that was stored goes back: not the
    # best score (saved at game over), not a level reached nor a pick-up count (all three saved
    # in the background, beside the frames). With more rounds (the long form) the kills run in `chains`
    # data directories side by side, each killed again and again.
    stats = {"kills": 0, "no file yet": 0, "broken": 0, "missing": 0, "best went back": 0, "level lost": 0,
             "count went back": 0, "during game over": 0, "games over": 0}
    lock = threading.Lock()

    def chain(number, count):
        chooser = random.Random(2024 + number)
        data = r.fresh("killed" if chains == 1 else f"killed-{number}")
        best, levels, counts, existed = 0, set(), {}, False
        for round_number in range(count):
            with lock:
                r.count += 1
                log_path = r.work / f"{r.count}-kill-{number}-{round_number}.log"
            seed = 100 + round_number + 100000 * number
            with open(log_path, "w") as log:
                process = subprocess.Popen([r.program, "--headless", "--size", "320x180", "--data-dir", str(data),
                                            "--autoplay", "--seed", str(seed)], env=r.env, stdout=log,
                                           stderr=subprocess.STDOUT)
                time.sleep(chooser.uniform(0.5, longest))
                process.send_signal(signal.SIGKILL)
                process.wait()
            output = log_path.read_text(errors="replace")
            moves = [line for line in output.splitlines() if "Autoplay: " in line]
            found = {"kills": 1, "games over": sum(1 for line in moves if " over with score " in line)}
            if moves and " over with score " in moves[-1]:
                found["during game over"] = 1
            problem = None
            if not (data / "settings.xml").exists():
                if existed:
                    found["missing"] = 1
                    problem = "settings.xml missing after a kill"
                else:
                    found["no file yet"] = 1
            else:
                existed = True
                try:
                    values = settings_of(data)
                except Exception as error:  # noqa: BLE001
                    found["broken"] = 1
                    problem = f"settings.xml incomplete after a kill: {error}"
                    values = None
                if values is not None:
                    stored = int(values.get("best-kravix", 0))
                    if stored < best:
                        found["best went back"] = 1
                        problem = f"best score went back from {best} to {stored}"
                    best = max(best, stored)
                    now_levels = {k for k, v in values.items() if k.startswith("level") and v is True}
                    if levels - now_levels:
                        found["level lost"] = 1
                        problem = f"levels reached went back: {sorted(levels - now_levels)}"
                    levels |= now_levels
                    for key, value in values.items():
                        if key.endswith("_10times") and isinstance(value, int):
                            if value < counts.get(key, 0):
                                found["count went back"] = 1
                                problem = f"{key} went back from {counts[key]} to {value}"
                            counts[key] = max(counts.get(key, 0), value)
            with lock:
                for key, value in found.items():
                    stats[key] += value
                if problem:
                    r.check(f"kill {number}-{round_number}", False, problem)
                else:
                    log_path.unlink()  # keep the logs of the kills that found something
            if problem and "incomplete" in problem:
                break
        return data

    per_chain = [rounds // chains + (1 if n < rounds % chains else 0) for n in range(chains)]
    threads = []
    results = {}
    for number, count in enumerate(per_chain):
        thread = threading.Thread(target=lambda n=number, c=count: results.__setitem__(n, chain(n, c)))
        thread.start()
        threads.append(thread)
    for thread in threads:
        thread.join()
    for number, data in sorted(results.items()):
        rc, out = r.run(f"start after the kills ({number})", ["--autoplay", "--seed", "9", "--frames", "600"], data=data)
        r.check("start after the kills", "is damaged" not in out, "the next start found damaged settings", out)
    print("kill: " + ", ".join(f"{key} {value}" for key, value in stats.items()))


def write_failures(r):
    # Every write is checked: a screenshot or recording that did not reach the disk is a
    # failed run (exit 1) with a message, never "written" and exit 0, and leaves no file cut
    # short behind. A full disk is /dev/full, or a limit on the size of any file written.
    r.work.mkdir(parents=True, exist_ok=True)
    shot = r.work / "cut-short.png"
    record = r.work / "cut-short.txt"
    replay = r.work / "many-swipes.txt"
    replay.write_text("".join(f"{frame} down {frame % 900 + 100} 500\n{frame} up {frame % 900 + 140} 520\n"
                              for frame in range(1, 200)))
    cases = [("screenshot to /dev/full", ["--frames", "10", "--screenshot", "/dev/full"], None,
              "Cannot write screenshot /dev/full"),
             ("screenshot on a full disk", ["--frames", "10", "--screenshot", str(shot)], 8192,
              f"Cannot write screenshot {shot}"),
             ("recording to /dev/full", ["--frames", "10", "--record", "/dev/full"], None,
              "Cannot write the recording /dev/full"),
             ("recording on a full disk", ["--frames", "220", "--replay", str(replay), "--record", str(record)], 2048,
              f"Cannot write the recording {record}")]
    for name, args, limit, said in cases:
        rc, out = r.run(name, args, expect_rc=1, file_size_limit=limit)
        r.check(name, said in out, f"no line saying {said!r}", out)
        r.check(name, "written to" not in out, "a failed write was reported as written", out)
    r.check("screenshot on a full disk", not shot.exists(), "a screenshot cut short was left behind")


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

    # Refused with exit code 2 and a message saying what is wrong: replays that are no file,
    # that go back in time or that hold a line of a megabyte (named by its start, not echoed),
    # and levels the game does not have (the message gives the range).
    backwards = r.work / "backwards.txt"
    backwards.write_text("5 down 100 100\n9 move 120 100\n3 up 140 100\n")
    long_line = r.work / "long-line.txt"
    long_line.write_text("1 down 1 2\n2 " + "z" * (1 << 20) + " 1 2\n")
    refused = [(["--replay", str(r.work)], "is a directory"),
               (["--replay", str(backwards)], "line 3: frame 3 comes after frame 9"),
               (["--replay", str(long_line)], 'line 2: unknown event "zzz'),
               (["--start-level", "9999"], f"(1 to {SHIPPED_LEVELS})"),
               (["--start-level", str(SHIPPED_LEVELS + 1)], f"(1 to {SHIPPED_LEVELS})"),
               (["--frames", "9" + "x" * 100000], "bytes)")]
    for args, said in refused:
        name = " ".join(a[:60] for a in args)
        rc, out = r.run(name, args + (["--frames", "5"] if "--frames" not in args else []), expect_rc=2)
        r.check(name, said in out, f"no message saying {said!r}", out)
        r.check(name, len(out) < 4000, f"{len(out)} characters of output: the bad input was echoed", out)

    # Valid but extreme: the last level and the highest seed play on.
    for args in (["--start-level", str(SHIPPED_LEVELS)], ["--seed", "4294967295"]):
        r.run(" ".join(args), args + ["--autoplay", "--frames", "900"])


GROUPS = {"missing-resources": missing_resources, "missing-asset": missing_asset, "malformed-data": malformed_data,
          "settings": settings, "kill": kill, "bad-flags": bad_flags, "write-failures": write_failures}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("group", choices=sorted(GROUPS))
    parser.add_argument("--rounds", type=int, default=8, help="kill: how many kills (the long form: 1000)")
    parser.add_argument("--chains", type=int, default=1, help="kill: data directories killed side by side")
    parser.add_argument("--longest", type=float, default=8.0, help="kill: latest moment of a kill, in seconds")
    args = parser.parse_args()
    runner = Runner(args.program, args.resources, Path(args.work) / args.group)
    if args.group == "kill":
        kill(runner, args.rounds, args.chains, args.longest)
    else:
        GROUPS[args.group](runner)
    for failure in runner.failures:
        print("FAIL", failure, "\n")
    print(f"{args.group}: {runner.count} runs, {len(runner.failures)} failures")
    return 1 if runner.failures else 0


if __name__ == "__main__":
    sys.exit(main())
