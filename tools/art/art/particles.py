"""Particle textures (white, tinted by the particle colours) and the particle files.

Each file is tuned for the scale the game gives it:
- bombFire: child of the bomb's fuse, at the food's scale (about 1);
- pLife: child of a special, scaled 3.0 x the special's scale, so sizes here are a third of
  what shows on screen;
- smoke, star: scaled 0.7 x window width / 400 (about 3.4 on a 1920-point screen);
- confetti: scaled 1.35 x window width / 400 (about 6.5) and turned 180 degrees, so "up" in
  this file is down on screen and the gravity points up here;
- snow: scaled 5, centred on the screen, so the screen is about 384 x 216 units here;
- more-games-emitter: endless halo at 2.25 x the other-games button's scale (about 1.9)."""

import math

from .svg import Doc, rounded_star, rrect, fmt


def tex_spark():
    doc = Doc(64, 64)
    g = doc.rad([(0, "#ffffff", 1), (0.25, "#ffffff", 0.9), (0.55, "#ffffff", 0.35), (1, "#ffffff", 0)])
    doc.circle(32, 32, 32, fill=g)
    return doc


def tex_glow():
    doc = Doc(128, 128)
    g = doc.rad([(0, "#ffffff", 0.9), (0.4, "#ffffff", 0.45), (1, "#ffffff", 0)])
    doc.circle(64, 64, 64, fill=g)
    return doc


def tex_smoke():
    doc = Doc(128, 128)
    blur = doc.blur(6)
    for x, y, r, a in ((64, 64, 40, 0.8), (44, 70, 26, 0.7), (84, 58, 28, 0.7), (62, 44, 24, 0.6), (70, 84, 24, 0.6)):
        doc.circle(x, y, r, fill="#ffffff", opacity=a, extra='filter="%s"' % blur)
    return doc


def tex_star():
    doc = Doc(64, 64)
    g = doc.rad([(0, "#ffffff", 0.8), (1, "#ffffff", 0)])
    doc.circle(32, 32, 32, fill=g)
    doc.poly(rounded_star(32, 33, 28, 12, samples=4), fill="#ffffff")
    return doc


def tex_confetti():
    doc = Doc(32, 20)
    doc.path(rrect(1, 1, 30, 18, 4), fill="#ffffff")
    doc.path(rrect(1, 1, 30, 7, 3), fill="#ffffff", opacity=0.6)
    return doc


def tex_snowflake():
    doc = Doc(64, 64)
    g = doc.rad([(0, "#ffffff", 0.6), (1, "#ffffff", 0)])
    doc.circle(32, 32, 30, fill=g)
    for k in range(6):
        a = math.pi / 3 * k
        ex, ey = 32 + 26 * math.cos(a), 32 + 26 * math.sin(a)
        doc.path("M32,32 L%s,%s" % (fmt(ex), fmt(ey)), stroke="#ffffff", sw=4)
        mx, my = 32 + 15 * math.cos(a), 32 + 15 * math.sin(a)
        for da in (-0.7, 0.7):
            doc.path("M%s,%s l%s,%s" % (fmt(mx), fmt(my), fmt(9 * math.cos(a + da)), fmt(9 * math.sin(a + da))),
                     stroke="#ffffff", sw=3)
    return doc


TEXTURES = {
    "particle-spark.png": tex_spark,
    "particle-glow.png": tex_glow,
    "particle-smoke.png": tex_smoke,
    "particle-star.png": tex_star,
    "particle-confetti.png": tex_confetti,
    "particle-snowflake.png": tex_snowflake,
}


def c(r, g, b, a):
    return "{%s,%s,%s,%s}" % (fmt(r), fmt(g), fmt(b), fmt(a))


SYSTEMS = {
    # fuse sparks: a small, hot, endless fountain at the tip of the fuse
    "bombFire.plist": dict(texture="particle-spark.png", blend="additive", mode="gravity", positionType="relative",
                           duration=-1, maxParticles=60, emissionRate=55, life=0.42, lifeVar=0.15,
                           startSize=22, startSizeVar=6, endSize=4, endSizeVar=2,
                           startColor=c(1, 0.95, 0.55, 1), startColorVar=c(0, 0.05, 0.2, 0),
                           endColor=c(1, 0.3, 0.05, 0), angle=90, angleVar=70, speed=70, speedVar=30,
                           gravity="{0,-60}"),
    # glow around specials: sparkles circling just outside the bubble (about 100 points on screen)
    "pLife.plist": dict(texture="particle-glow.png", blend="additive", mode="radius", positionType="relative",
                        duration=-1, maxParticles=40, emissionRate=26, life=1.3, lifeVar=0.3,
                        startSize=15, startSizeVar=5, endSize=5, endSizeVar=2,
                        startColor=c(1, 0.95, 0.7, 0.75), startColorVar=c(0, 0.05, 0.2, 0.15),
                        endColor=c(1, 0.85, 0.5, 0), angle=90, angleVar=180,
                        startRadius=33, startRadiusVar=2, endRadius=38, endRadiusVar=3,
                        rotatePerSecond=70, rotatePerSecondVar=25),
    # explosion smoke: a quick grey burst that spreads to about half the screen height
    "smoke.plist": dict(texture="particle-smoke.png", blend="normal", mode="gravity", positionType="free",
                        duration=0.25, maxParticles=40, emissionRate=160, life=1.1, lifeVar=0.35,
                        startSize=34, startSizeVar=10, endSize=80, endSizeVar=20,
                        startColor=c(0.35, 0.33, 0.32, 0.9), startColorVar=c(0.08, 0.08, 0.08, 0.05),
                        endColor=c(0.55, 0.55, 0.55, 0), angle=90, angleVar=180, speed=55, speedVar=25,
                        gravity="{0,12}", startSpin=0, startSpinVar=180, endSpin=0, endSpinVar=180),
    # explosion stars: yellow and white stars flung out of the blast
    "star.plist": dict(texture="particle-star.png", blend="additive", mode="gravity", positionType="free",
                       duration=0.2, maxParticles=50, emissionRate=250, life=0.9, lifeVar=0.3,
                       startSize=16, startSizeVar=6, endSize=6, endSizeVar=2,
                       startColor=c(1, 0.9, 0.35, 1), startColorVar=c(0, 0.1, 0.3, 0),
                       endColor=c(1, 0.5, 0.1, 0), angle=90, angleVar=180, speed=120, speedVar=45,
                       gravity="{0,-60}", startSpin=0, startSpinVar=180, endSpin=0, endSpinVar=360),
    # new best score: a burst of coloured paper; turned 180 degrees by the game, so it shoots
    # "down" here (up on screen) and falls "up" here (down on screen)
    "confetti.plist": dict(texture="particle-confetti.png", blend="normal", mode="gravity", positionType="free",
                           duration=1.2, maxParticles=220, emissionRate=170, life=3.2, lifeVar=0.8,
                           startSize=5, startSizeVar=1.5, endSize=4.5, endSizeVar=1.5,
                           startColor=c(0.65, 0.55, 0.55, 1), startColorVar=c(0.35, 0.45, 0.45, 0),
                           endColor=c(0.65, 0.55, 0.55, 0.2), endColorVar=c(0.35, 0.45, 0.45, 0),
                           angle=270, angleVar=38, speed=95, speedVar=25, gravity="{0,42}",
                           sourceVar="{30,0}", startSpin=0, startSpinVar=180, endSpin=0, endSpinVar=720),
    # refrigerator snow over the whole screen (the emitter sits at the centre, scale 5)
    "snow.plist": dict(texture="particle-snowflake.png", blend="normal", mode="gravity", positionType="free",
                       duration=-1, maxParticles=160, emissionRate=36, life=4.0, lifeVar=1.0,
                       startSize=5, startSizeVar=2, endSize=4, endSizeVar=2,
                       startColor=c(1, 1, 1, 0.95), endColor=c(0.85, 0.95, 1, 0), angle=270, angleVar=25,
                       speed=14, speedVar=6, gravity="{0,-4}", sourceVar="{200,110}",
                       startSpin=0, startSpinVar=180, endSpin=0, endSpinVar=360),
    # other-games halo: warm light circling the button for ever
    "more-games-emitter.plist": dict(texture="particle-glow.png", blend="additive", mode="radius",
                                     positionType="relative", duration=-1, maxParticles=50, emissionRate=30,
                                     life=1.6, lifeVar=0.4, startSize=26, startSizeVar=8, endSize=10, endSizeVar=4,
                                     startColor=c(1, 0.92, 0.5, 0.8), startColorVar=c(0, 0.08, 0.3, 0.1),
                                     endColor=c(1, 0.6, 0.3, 0), angle=90, angleVar=180,
                                     startRadius=48, startRadiusVar=6, endRadius=62, endRadiusVar=6,
                                     rotatePerSecond=55, rotatePerSecondVar=15),
}

ORDER = ["texture", "blend", "mode", "positionType", "duration", "maxParticles", "emissionRate", "life", "lifeVar",
         "sourceVar", "startSize", "startSizeVar", "endSize", "endSizeVar", "startColor", "startColorVar", "endColor",
         "endColorVar", "startSpin", "startSpinVar", "endSpin", "endSpinVar", "angle", "angleVar", "gravity", "speed",
         "speedVar", "radialAccel", "radialAccelVar", "tangentialAccel", "tangentialAccelVar", "startRadius",
         "startRadiusVar", "endRadius", "endRadiusVar", "rotatePerSecond", "rotatePerSecondVar"]


def plist_text(d):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for k in ORDER:
        if k not in d:
            continue
        v = d[k]
        if isinstance(v, str):
            out.append("  <key>%s</key><string>%s</string>" % (k, v))
        elif k == "maxParticles":
            out.append("  <key>%s</key><integer>%d</integer>" % (k, v))
        else:
            out.append("  <key>%s</key><real>%s</real>" % (k, fmt(v)))
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


def build(jobs, meta):
    for name, fn in TEXTURES.items():
        jobs.append((name, fn()))
    meta["_particles"] = {k: plist_text(v) for k, v in SYSTEMS.items()}
