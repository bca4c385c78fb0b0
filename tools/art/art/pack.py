"""A small sprite sheet packer: skyline bottom-left placement, no rotation, no trimming, and
the property-list format the engine's sprite-frame cache reads."""

from PIL import Image

PAD = 2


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


def pack(pictures, texture_name, width=4096, max_height=4096, insets=None):
    """pictures: list of (frame name, path). Returns (image, plist text)."""
    insets = insets or {}
    ims = [(name, Image.open(path).convert("RGBA")) for name, path in pictures]
    order = sorted(ims, key=lambda t: (-t[1].height, -t[1].width, t[0]))
    sky = Skyline(width)
    places = {}
    height = 0
    for name, im in order:
        w, h = im.width + 2 * PAD, im.height + 2 * PAD
        pos = sky.find(w, h)
        if pos is None:
            raise RuntimeError("%s does not fit into %s" % (name, texture_name))
        sky.place(pos[0], pos[1], w, h)
        places[name] = (pos[0] + PAD, pos[1] + PAD)
        height = max(height, pos[1] + h)
    if height > max_height:
        raise RuntimeError("%s would be %d pixels high (at most %d)" % (texture_name, height, max_height))
    used_w = max(places[n][0] + im.width + PAD for n, im in ims)
    sheet = Image.new("RGBA", (used_w, height), (0, 0, 0, 0))
    for name, im in ims:
        sheet.paste(im, places[name])
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>",
             "  <key>texture</key><string>%s</string>" % texture_name, "  <key>frames</key>", "  <dict>"]
    for name, im in sorted(ims, key=lambda t: t[0]):
        x, y = places[name]
        lines.append("    <key>%s</key>" % name)
        lines.append("    <dict>")
        lines.append("      <key>rect</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, im.width, im.height))
        lines.append("      <key>rotated</key><false/>")
        lines.append("      <key>offset</key><string>{0,0}</string>")
        lines.append("      <key>sourceSize</key><string>{%d,%d}</string>" % (im.width, im.height))
        if name in insets:
            l, t, r, b = insets[name]
            lines.append("      <key>insets</key><string>{{%d,%d},{%d,%d}}</string>" % (l, t, r, b))
        lines.append("    </dict>")
    lines += ["  </dict>", "</dict>", "</plist>", ""]
    return sheet, "\n".join(lines)
