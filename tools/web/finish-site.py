#!/usr/bin/env python3
"""Last step of the browser build: writes the site's service worker (from TEMPLATE, with
every file of the site to cache and a version that changes with any of them) and sizes.json (the
bytes of each file, for the page's progress bar), and prints what the site weighs, compressed
as a web server would send it.

    finish-site.py SITE TEMPLATE"""

import gzip
import hashlib
import json
import pathlib
import sys

# What the page needs before the title shows; the levels' package follows while it does.
TITLE_PATH = ["index.html", "loader.js", "grubbit.js", "grubbit.wasm", "title.data.js", "title.data", "sizes.json"]
GENERATED = {"sw.js", "sizes.json"}


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    site, template = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                   if p.is_file() and p.name not in GENERATED)
    sizes = {name: (site / name).stat().st_size for name in files}
    (site / "sizes.json").write_text(json.dumps(sizes, indent=1, sort_keys=True) + "\n")

    version = hashlib.sha256()
    for name in files:
        version.update(name.encode())
        version.update((site / name).read_bytes())
    cached = ["./"] + files + ["sizes.json"]
    worker = template.read_text().replace("@VERSION@", version.hexdigest()[:16]).replace(
        "@FILES@", json.dumps(cached, indent=2))
    (site / "sw.js").write_text(worker)

    compressed = {name: len(gzip.compress((site / name).read_bytes(), 9)) for name in files + ["sizes.json", "sw.js"]}
    title = sum(compressed.get(name, 0) for name in TITLE_PATH)
    print(f"site: {len(compressed)} files, {sum(sizes.values()) / 1e6:.2f} MB, "
          f"{sum(compressed.values()) / 1e6:.2f} MB compressed; "
          f"the title needs {title / 1e6:.2f} MB compressed")
    for name in sorted(compressed, key=compressed.get, reverse=True)[:6]:
        print(f"  {name}: {compressed[name] / 1e6:.2f} MB compressed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
