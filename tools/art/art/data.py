"""The foods data file (one group per level, plus the bonus stage "99") and the levels data
file, written from the sizes measured while drawing the pictures."""

# Per level: the first food (position 0, thrown now and then on its own chance) and the three
# plain foods (positions 1 to 3). Every fruit comes back in several levels, in new company.
LEVEL_FOODS = [
    ("watermelon", ["apple", "orange", "banana"]),
    ("pineapple", ["pear", "strawberry", "lemon"]),
    ("coconut", ["banana", "kiwi", "orange"]),
    ("mango", ["peach", "tomato", "apple"]),
    ("watermelon", ["plum", "lemon", "strawberry"]),
    ("pineapple", ["kiwi", "mango", "pear"]),
    ("coconut", ["tomato", "peach", "banana"]),
    ("watermelon", ["orange", "plum", "kiwi"]),
    ("mango", ["lemon", "apple", "peach"]),
    ("pineapple", ["strawberry", "coconut", "tomato"]),
    ("watermelon", ["pear", "plum", "mango"]),
    ("coconut", ["apple", "kiwi", "strawberry"]),
]

# Wave sizes grow from one or two foods to three to five.
WAVES = [(1, 2), (1, 2), (1, 3), (2, 3), (2, 3), (2, 4), (2, 4), (3, 4), (3, 4), (3, 5), (3, 5), (3, 5)]

# The bonus stage throws positions 1 to 3 only; the cookie stands first.
BONUS = ["cookie", "gingerbread", "cupcake", "donut"]

SPECIALS = ["bomb", "extra life", "blender", "refrigerator", "cleaver", "immunity"]


def _num(v):
    s = "%.3f" % v
    return s.rstrip("0").rstrip(".") if "." in s else s


def food_xml(m, indent="    "):
    attrs = 'model="%s" name="%s" scale="%s"' % (m["model"], m["name"], _num(m["scale"]))
    if m.get("fragmentA"):
        attrs += ' fragmentA="%s" fragmentB="%s"' % (m["fragmentA"], m["fragmentB"])
    lines = [indent + "<food %s>" % attrs, indent + '  <physicsBody radius="%d"/>' % m["radius"]]
    if m.get("adornment"):
        sprite, x, y = m["adornment"]
        lines.append(indent + '  <adornment sprite="%s" posX="%s" posY="%s"/>' % (sprite, _num(x), _num(y)))
    if m.get("splash"):
        lines.append(indent + '  <splash sprite="%s"/>' % m["splash"])
    lines.append(indent + "</food>")
    return lines


def foods_file(meta):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Made by tools/art/make-art.sh; edit the generator, not this file. -->",
           "<foods>"]
    for key, (first, plain) in enumerate(LEVEL_FOODS, 1):
        out.append('  <level key="%d">' % key)
        for name in [first] + plain:
            out += food_xml(meta[name])
        # later levels carry a second and a third bomb among their specials
        specials = SPECIALS + ["bomb"] * (0 if key <= 4 else 1 if key <= 8 else 2)
        for name in specials:
            out += food_xml(meta[name])
        out.append("  </level>")
    out.append('  <level key="99">')
    for name in BONUS:
        out += food_xml(meta[name])
    out.append("  </level>")
    out += ["</foods>", ""]
    return "\n".join(out)


def levels_file():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- Made by tools/art/make-art.sh; edit the generator, not this file. -->",
           "<levels>"]
    for key, (lo, hi) in enumerate(WAVES, 1):
        out.append('  <level key="%d" spriteON="level-on-%d.png" spriteOFF="level-off-%d.png" page="1" '
                   'minFoodsOnEachSpawn="%d" maxFoodsOnEachSpawn="%d"/>' % (key, key, key, lo, hi))
    out += ["</levels>", ""]
    return "\n".join(out)
