"""A small sprite sheet packer: skyline bottom-left placement, no rotation, frames trimmed to
their visible part, and the property-list format the engine's sprite-frame cache reads."""

from PIL import Image

PAD = 2
# Clear pixels kept around the visible part of a trimmed frame: linear filtering at its edge
# still reads the same (clear) neighbours as in the whole picture.
TRIM_MARGIN = 1
# Sheet widths tried, in steps of this many pixels up to the width given.
WIDTH_STEP = 64


class Skyline:
    def __init__(self, width):
        self.width = width
        self.segs = [(0, width, 0)]      # (x, w, y): the lowest free height over each stretch

    def find(self, w, h):
        best = None
        for i in range(len(self.segs)):
            x = self.segs[i][0]
            if x + w > self.width:
                break
            y, need, j = 0, w, i
            while need > 0:
                sx, sw, sy = self.segs[j]
                y = max(y, sy)
                need -= sw - (x - sx if j == i else 0)
                j += 1
                if j >= len(self.segs) and need > 0:
                    y = None
                    break
            if y is None:
                continue
            if best is None or (y + h, x) < (best[1] + h, best[0]):
                best = (x, y)
        return best

    def place(self, x, y, w, h):
        new = []
        for sx, sw, sy in self.segs:
            ex = sx + sw
            if ex <= x or sx >= x + w:
                new.append((sx, sw, sy))
                continue
            if sx < x:
                new.append((sx, x - sx, sy))
            if ex > x + w:
                new.append((x + w, ex - (x + w), sy))
        new.append((x, w, y + h))
        new.sort()
        merged = []
        for s in new:
            if merged and merged[-1][2] == s[2] and merged[-1][0] + merged[-1][1] == s[0]:
                merged[-1] = (merged[-1][0], merged[-1][1] + s[1], s[2])
            else:
                merged.append(s)
        self.segs = merged


def trim_box(im):
    """The part of `im` worth storing: its visible pixels and TRIM_MARGIN clear ones around."""
    box = im.getchannel("A").getbbox()
    if box is None:
        return (0, 0, 1, 1)
    left, top, right, bottom = box
    return (max(0, left - TRIM_MARGIN), max(0, top - TRIM_MARGIN), min(im.width, right + TRIM_MARGIN),
            min(im.height, bottom + TRIM_MARGIN))


def place_all(stored, width):
    """Skyline placement of the stored pictures in a sheet `width` wide: (positions, height),
    or None when one does not fit."""
    order = sorted(stored.items(), key=lambda t: (-t[1].height, -t[1].width, t[0]))
    sky = Skyline(width)
    places = {}
    height = 0
    for name, im in order:
        w, h = im.width + 2 * PAD, im.height + 2 * PAD
        pos = sky.find(w, h)
        if pos is None:
            return None
        sky.place(pos[0], pos[1], w, h)
        places[name] = (pos[0] + PAD, pos[1] + PAD)
        height = max(height, pos[1] + h)
    return places, height


def pack(pictures, texture_name, width=4096, max_height=4096, insets=None):
    """pictures: list of (frame name, path). Returns (image, plist text). The sheet is the
    smallest of the widths tried up to `width`; frames with nine-slice insets are stored whole
    (their insets count from the whole picture's edges), the others trimmed."""
    insets = insets or {}
    ims = {name: Image.open(path).convert("RGBA") for name, path in pictures}
    boxes = {name: (0, 0, im.width, im.height) if name in insets else trim_box(im) for name, im in ims.items()}
    stored = {name: ims[name].crop(boxes[name]) for name in ims}
    best = None
    for tried in range(WIDTH_STEP, width + 1, WIDTH_STEP):
        placed = place_all(stored, tried)
        if placed is None or placed[1] > max_height:
            continue
        places, height = placed
        used_w = max(places[n][0] + im.width + PAD for n, im in stored.items())
        if best is None or used_w * height < best[0]:
            best = (used_w * height, used_w, height, places)
    if best is None:
        raise RuntimeError("the pictures of %s do not fit into %dx%d" % (texture_name, width, max_height))
    _, used_w, height, places = best
    sheet = Image.new("RGBA", (used_w, height), (0, 0, 0, 0))
    for name, im in stored.items():
        sheet.paste(im, places[name])
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
             "  <key>texture</key><string>%s</string>" % texture_name, "  <key>frames</key>", "  <dict>"]
    for name in sorted(ims):
        whole, im = ims[name], stored[name]
        x, y = places[name]
        left, top, _, _ = boxes[name]
        # Centre of the stored part from the centre of the whole picture, y up.
        dx = left + im.width / 2 - whole.width / 2
        dy = whole.height / 2 - (top + im.height / 2)
        lines.append("    <key>%s</key>" % name)
        lines.append("    <dict>")
        lines.append("      <key>rect</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, im.width, im.height))
        lines.append("      <key>rotated</key><false/>")
        lines.append("      <key>offset</key><string>{%s,%s}</string>" % (_number(dx), _number(dy)))
        lines.append("      <key>sourceSize</key><string>{%d,%d}</string>" % (whole.width, whole.height))
        if name in insets:
            l, t, r, b = insets[name]
            lines.append("      <key>insets</key><string>{{%d,%d},{%d,%d}}</string>" % (l, t, r, b))
        lines.append("    </dict>")
    lines += ["  </dict>", "</dict>", "</plist>", ""]
    return sheet, "\n".join(lines)


def _number(value):
    """A half-pixel offset as the plist writes it: 3, -1.5."""
    return ("%d" % value) if value == int(value) else ("%.1f" % value)
