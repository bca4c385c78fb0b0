"""Builds every picture, sprite sheet, particle file and the two data files of the game.

    /usr/bin/python3 tools/art/make_art.py [--no-optimise]

Pictures are drawn as SVG by the modules of art/, rendered with rsvg-convert into
tools/art/out/raw, packed and optimised into Resources/hd, and checked by eye on the contact
sheet tools/art/out/contact-sheet.png and the composed previews next to it."""

import os
import shutil
import subprocess
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from art import build, pack, data, contact, specials, ui  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "Resources")
HD = os.path.join(RES, "hd")
OUT = os.path.join(HERE, "out")
RAW = os.path.join(OUT, "raw")

# what goes into which sheet (everything also ships as a plain file)
FOOD_SUFFIXES = ("-a.png", "-b.png", "-splash.png", "-leaf.png")
# The large dialog frames (frame.png, star-frame.png, frame-level.png, store-frame.png,
# store-miniframe.png, msg-box2.png) stay plain files: only dialogs show them, and in the sheet
# they made "Decorate.png" twice as large, decoded while the game starts.
DECORATE = ["play1.png", "play3.png", "button-quadro.png", "button-settings.png", "button-rate-it.png",
            "button-sound-on.png", "button-sound-off.png", "language-button.png", "button-close.png",
            "close-small.png", "face.png", "button.png", "star-on.png", "star-off.png", "life.png",
            "life-off.png", "level1.png", "level2.png", "level3.png", "blender.png", "blender-up.png", "mix1.png",
            "mix2.png", "mix3.png", "clock.png", "clock2.png", "wb.png", "logo-completa.png"]
DECORATE += ["level-on-%d.png" % n for n in range(1, 13)] + ["level-off-%d.png" % n for n in range(1, 13)]
# nine-slice insets of the stretchable pictures: a third of each side, as for a plain file
INSETS = {"button.png": (80, 40, 80, 40)}

# pictures with many soft colours, written as palette images (lossy but deterministic)
QUANTISE = ("Bg", "bg-title", "raio.png", "twister.png", "ice", "Main.png", "Decorate.png")


def main():
    optimise = "--no-optimise" not in sys.argv
    jobs, meta = build.collect()
    if os.path.isdir(RAW):
        shutil.rmtree(RAW)
    os.makedirs(RAW)
    with Pool(os.cpu_count() or 2) as pool:
        pool.starmap(build.render_job, [(j, RAW) for j in jobs])
    names = [j[0] for j in jobs]
    print("rendered %d pictures" % len(names))

    # plain files
    os.makedirs(os.path.join(HD, "icons"), exist_ok=True)
    for old in os.listdir(HD):
        if old.endswith(".png") or old.endswith(".plist"):
            os.remove(os.path.join(HD, old))
    for old in os.listdir(os.path.join(HD, "icons")):
        os.remove(os.path.join(HD, "icons", old))
    for n in names:
        shutil.copyfile(os.path.join(RAW, n), os.path.join(HD, n))

    # sprite sheets
    main_pics = []
    for key, m in sorted(meta.items()):
        if key.startswith("_"):
            continue
        main_pics.append(m["model"])
        for k in ("fragmentA", "fragmentB", "splash"):
            if m.get(k):
                main_pics.append(m[k])
        if m.get("adornment"):
            main_pics.append(m["adornment"][0])
    sheets = (("Main", sorted(set(main_pics))), ("Decorate", DECORATE))
    for sheet, pics in sheets:
        im, plist = pack.pack([(p, os.path.join(RAW, p)) for p in pics], sheet + ".png", width=4096 if sheet ==
                              "Decorate" else 2048, insets=INSETS)
        im.save(os.path.join(HD, sheet + ".png"))
        with open(os.path.join(HD, sheet + ".plist"), "w") as f:
            f.write(plist)
        print("%s.png %dx%d with %d frames" % (sheet, im.width, im.height, len(pics)))

    # particle files
    for name, text in meta["_particles"].items():
        with open(os.path.join(HD, name), "w") as f:
            f.write(text)

    # data files
    with open(os.path.join(RES, "kravix-foods.xml"), "w") as f:
        f.write(data.foods_file(meta))
    with open(os.path.join(RES, "levels.xml"), "w") as f:
        f.write(data.levels_file())

    if optimise:
        optimise_all()
    previews(meta, names)
    report(meta)


def _optimise(path):
    base = os.path.basename(path)
    if base.startswith(QUANTISE):
        tmp = path + ".q.png"
        r = subprocess.run(["pngquant", "--quality=88-100", "--speed=1", "--strip", "--force", "--output", tmp, path],
                           capture_output=True)
        if r.returncode == 0 and os.path.exists(tmp) and os.path.getsize(tmp) < os.path.getsize(path):
            os.replace(tmp, path)
        elif os.path.exists(tmp):
            os.remove(tmp)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", path], check=True)


def optimise_all():
    files = []
    for d in (HD, os.path.join(HD, "icons")):
        files += [os.path.join(d, f) for f in sorted(os.listdir(d)) if f.endswith(".png")]
    with Pool(os.cpu_count() or 2) as pool:
        pool.map(_optimise, files)
    total = sum(os.path.getsize(f) for f in files)
    print("optimised %d pictures, %.1f MB" % (len(files), total / 1e6))


def previews(meta, names):
    """Contact sheet of every shipped picture, plus composed checks of the foods, the title and a level."""
    files = sorted(os.path.join(HD, n) for n in names)
    contact.sheet(files, os.path.join(OUT, "contact-sheet.png"), cell=180, cols=14,
                  title="Grubbit pictures (%d) on a neutral background" % len(files))
    contact.sheet([os.path.join(HD, s) for s in ("Main.png", "Decorate.png")], os.path.join(OUT, "sheets.png"),
                  cell=900, cols=2)
    contact.compose_title(HD, os.path.join(OUT, "title-composed.png"))
    contact.compose_dialogs(HD, os.path.join(OUT, "dialogs-composed.png"))
    for lv, picks in ((1, ["watermelon", "apple", "orange", "banana", "bomb", "blender"]),
                      (11, ["pear", "plum", "mango", "extra life", "refrigerator", "immunity"]),
                      (5, ["plum", "lemon", "strawberry", "cleaver", "bomb", "kiwi"])):
        contact.compose_game(HD, meta, "Bg%d.png" % lv, picks, os.path.join(OUT, "game-level%d.png" % lv))
    contact.compose_game(HD, meta, "Bg-natal.png", ["gingerbread", "cupcake", "donut", "cookie"],
                         os.path.join(OUT, "game-bonus.png"))


def report(meta):
    rows = []
    for k, m in sorted(meta.items()):
        if k.startswith("_") or not m.get("fragmentA"):
            continue
        rows.append("%-12s whole %3dx%-3d halves %s radius %d" % (k, m["w"], m["h"],
                                                                 " / ".join("%dx%d" % s for s in m["half"]), m["radius"]))
    with open(os.path.join(OUT, "food-sizes.txt"), "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
