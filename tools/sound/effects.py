"""The game's sound effects, one function each, built from synth.py.

Every function returns a mono float array; the caller normalises and encodes it.
Each effect has its own fixed seed, so changing one never changes another.
"""

import numpy as np

from synth import (RATE, env_adsr, env_exp, fade, highpass1, lowpass1, noise, note_hz, place,
                   remove_dc, rng, samples, saw, sine, soft_clip, square, svf, sweep, triangle)


def _blip(f0, f1, seconds, tau, shape=sine):
    n = samples(seconds)
    tone = shape(sweep(f0, f1, n), n)
    return tone * env_exp(n, tau)


def _droplet(generator, base):
    """A wet 'plip': a sine whose pitch shoots up quickly, as a bubble does."""
    seconds = generator.uniform(0.012, 0.028)
    n = samples(seconds)
    f0 = base * generator.uniform(0.8, 1.2)
    tone = sine(sweep(f0, f0 * generator.uniform(1.8, 2.6), n), n)
    return tone * np.sin(np.linspace(0.0, np.pi, n)) ** 2


# ---------------------------------------------------------------- interface clicks

def click_effect():
    """Soft click of every button: a rounded wooden tick, low-passed, very short."""
    g = rng(14)
    n = samples(0.07)
    body = sine(sweep(1400.0, 700.0, n), n) * env_exp(n, 0.008)
    tick = lowpass1(noise(n, g), 3500.0) * env_exp(n, 0.003)
    knock = sine(sweep(420.0, 300.0, n), n) * env_exp(n, 0.012)
    return fade(0.55 * body + 0.5 * tick + 0.45 * knock, 0.0005, 0.02)


def click():
    """A brighter, drier tick than the soft button click."""
    g = rng(4)
    n = samples(0.045)
    tick = highpass1(noise(n, g), 1500.0) * env_exp(n, 0.0025)
    ping = sine(sweep(3200.0, 2400.0, n), n) * env_exp(n, 0.006)
    return fade(0.8 * tick + 0.5 * ping, 0.0003, 0.01)


def button():
    """Press: a rounded 'bloop' that rises."""
    a = _blip(380.0, 820.0, 0.13, 0.05, lambda f, n: triangle(f, n))
    b = _blip(760.0, 1640.0, 0.13, 0.03)
    return fade(a + 0.3 * b, 0.001, 0.03)


def button_reverse():
    """Release / back: the same bloop falling."""
    a = _blip(820.0, 380.0, 0.14, 0.05, lambda f, n: triangle(f, n))
    b = _blip(1640.0, 760.0, 0.14, 0.03)
    return fade(a + 0.3 * b, 0.001, 0.03)


def lamp_click(seed, high, low):
    """Wall switch: a snap of the lever, then the softer clack of it landing."""
    g = rng(seed)
    n = samples(0.12)
    out = np.zeros(n)
    snap = svf(noise(samples(0.012), g), high, 2.0, "band") * env_exp(samples(0.012), 0.002)
    clack = svf(noise(samples(0.03), g), low, 3.0, "band") * env_exp(samples(0.03), 0.006)
    thump = sine(sweep(low * 0.25, low * 0.15, samples(0.03)), samples(0.03)) \
        * env_exp(samples(0.03), 0.008)
    place(out, 1.0 * snap, 0)
    place(out, 0.8 * clack + 0.35 * thump, samples(0.028))
    return fade(out, 0.0003, 0.02)


def flavor_select_click():
    """Choosing an item: a tick followed by a tiny bell ping."""
    n = samples(0.3)
    out = np.zeros(n)
    place(out, click() * 0.6, 0)
    m = samples(0.26)
    bell = (sine(note_hz("E6"), m) + 0.4 * sine(note_hz("E6") * 2.76, m) * env_exp(m, 0.03)) \
        * env_exp(m, 0.07)
    place(out, 0.5 * bell, samples(0.015))
    return fade(out, 0.0005, 0.03)


# ---------------------------------------------------------------- the slice and bites

def load_is_done():
    """The slice heard on every cut: a short blade swish, the crisp 'shk' of the cut and a
    wet, juicy squelch with a few droplets. The cut comes 40 ms in, since the sound starts
    when the blade has already met the food, and the tail is short because slices come
    in quick runs."""
    g = rng(20)
    total = samples(0.3)
    out = np.zeros(total)

    # swish: noise through a band-pass rising from 1.2 kHz to 7 kHz
    n = samples(0.05)
    swish = svf(noise(n, g), sweep(1200.0, 7000.0, n), 1.6, "band")
    swish *= np.linspace(0.0, 1.0, n) ** 2
    place(out, 0.9 * swish, 0)

    # the cut: bright, very short
    n = samples(0.045)
    cut = highpass1(noise(n, g), 3000.0) * env_exp(n, 0.008)
    place(out, 1.0 * cut, samples(0.04))

    # juice: low-passed noise that closes down, with a soft body thump underneath
    n = samples(0.22)
    juice = svf(noise(n, g), sweep(2600.0, 450.0, n), 1.2, "low") * env_exp(n, 0.05)
    thump = sine(sweep(170.0, 70.0, n), n) * env_exp(n, 0.03)
    place(out, 0.75 * juice + 0.55 * thump, samples(0.045))

    # droplets scattered over the squelch, fading fast
    t = 0.055
    for i in range(5):
        place(out, 0.6 * 0.75 ** i * _droplet(g, 700.0 + 110.0 * i), samples(t))
        t += g.uniform(0.014, 0.026)
    # saturate the cut's peak a little: the squelch comes forward, the cut stays crisp
    out = soft_clip(out / np.max(np.abs(out)), 2.2)
    return fade(remove_dc(out), 0.001, 0.04)


def bite(seed, centre, length):
    """A crunchy bite: a burst of short, band-passed grains fading out, over a soft chomp."""
    g = rng(seed)
    total = samples(length + 0.05)
    out = np.zeros(total)
    n = samples(0.05)
    chomp = sine(sweep(210.0, 90.0, n), n) * env_exp(n, 0.018)
    place(out, 0.7 * chomp, 0)
    t = 0.0
    while t < length:
        m = samples(g.uniform(0.004, 0.012))
        grain = svf(lowpass1(noise(m, g), 6000.0), centre * g.uniform(0.6, 1.6), 2.5, "band")
        grain *= np.hanning(m)
        level = (1.0 - t / length) ** 1.5 * g.uniform(0.5, 1.0)
        place(out, 2.2 * level * grain, samples(t))
        t += g.uniform(0.003, 0.011)
    # a touch of saturation makes the grains crunchier and evens out their peaks
    out = soft_clip(out / np.max(np.abs(out)), 2.5)
    return fade(remove_dc(out), 0.0005, 0.03)


# ---------------------------------------------------------------- kitchen sounds

def chimes():
    """Wind chimes: five bell tones in a rising, slightly irregular cascade."""
    g = rng(3)
    total = samples(1.9)
    out = np.zeros(total)
    notes = ["C6", "E6", "G6", "B6", "D7", "G6", "C7"]
    t = 0.0
    for name in notes:
        f = note_hz(name)
        n = samples(1.4)
        partials = sine(f, n) + 0.5 * sine(f * 2.756, n) * env_exp(n, 0.25) \
            + 0.25 * sine(f * 5.404, n) * env_exp(n, 0.08)
        place(out, 0.35 * partials * env_exp(n, 0.45), samples(t))
        t += g.uniform(0.06, 0.11)
    return fade(out, 0.001, 0.25)


def oven_baking_short():
    """A warm oven: a low mains hum with a fan's rushing air and a few crackles."""
    g = rng(5)
    n = samples(2.0)
    hum = 0.5 * sine(100.0, n) + 0.25 * sine(200.0, n) + 0.1 * sine(300.0, n)
    air = svf(noise(n, g), 700.0, 0.6, "low")
    wobble = 1.0 + 0.15 * np.sin(2.0 * np.pi * 3.1 * np.arange(n) / RATE)
    out = 0.35 * hum * wobble + 0.8 * air
    for _ in range(9):
        m = samples(0.006)
        crack = highpass1(noise(m, g), 2500.0) * np.hanning(m)
        place(out, g.uniform(0.3, 0.6) * crack, samples(g.uniform(0.1, 1.85)))
    env = np.minimum(1.0, np.minimum(np.arange(n) / samples(0.25), (n - np.arange(n)) / samples(0.4)))
    return remove_dc(out * env)


def oven_alarm():
    """The kitchen timer going off: a bright bell struck in quick double strokes."""
    total = samples(1.6)
    out = np.zeros(total)
    f = 2350.0
    for k in range(4):
        for j in range(2):
            n = samples(0.32)
            stroke = sine(f, n) + 0.45 * sine(f * 1.5, n) + 0.2 * sine(f * 2.9, n) * env_exp(n, 0.02)
            place(out, 0.4 * stroke * env_exp(n, 0.07), samples(k * 0.36 + j * 0.085))
    return fade(out, 0.0005, 0.1)


def milk_effect():
    """Milk being poured: a stream of bubbles with glugs whose pitch rises as it fills."""
    g = rng(7)
    total = samples(1.3)
    out = np.zeros(total)
    stream = svf(noise(total, g), 1200.0, 0.8, "band") * 0.25
    out += stream * np.minimum(1.0, np.arange(total) / samples(0.1))
    t = 0.02
    while t < 1.15:
        base = 300.0 + 420.0 * (t / 1.2)
        place(out, 0.7 * _droplet(g, base) * 1.6, samples(t))
        t += g.uniform(0.03, 0.08)
    for k in range(4):
        n = samples(0.09)
        glug = sine(sweep(140.0 + 30 * k, 260.0 + 40 * k, n), n) * np.hanning(n)
        place(out, 0.5 * glug, samples(0.1 + 0.27 * k))
    return fade(remove_dc(out), 0.005, 0.15)


def egg_effect():
    """An egg cracked on the bowl's rim: a brittle crack, then the soft splat of the egg."""
    g = rng(8)
    total = samples(0.5)
    out = np.zeros(total)
    n = samples(0.045)
    for k in range(3):
        crack = svf(noise(n, g), 2800.0 + 900 * k, 2.5, "band") * env_exp(n, 0.006)
        place(out, (1.0 - 0.2 * k) * crack, samples(0.012 * k))
    n = samples(0.3)
    splat = svf(noise(n, g), sweep(1500.0, 300.0, n), 1.0, "low") * env_exp(n, 0.05)
    body = sine(sweep(190.0, 110.0, n), n) * env_exp(n, 0.04)
    place(out, 0.8 * splat + 0.35 * body, samples(0.14))
    for i in range(3):
        place(out, 0.3 * _droplet(g, 600.0), samples(0.17 + 0.04 * i))
    return fade(remove_dc(out), 0.0005, 0.05)


def sugar_effect():
    """Sugar sprinkled in: a fine, high rain of tiny grains."""
    g = rng(9)
    total = samples(0.9)
    out = np.zeros(total)
    t = 0.0
    while t < 0.8:
        m = samples(0.002)
        grain = noise(m, g) * np.hanning(m)
        level = np.sin(np.pi * t / 0.8) * g.uniform(0.3, 1.0)
        place(out, level * grain, samples(t))
        t += g.uniform(0.0015, 0.006)
    return fade(highpass1(out, 4000.0), 0.002, 0.05)


def vanilla_effect():
    """A drop of vanilla: a sweet drop 'plink' with a little sparkle rising after it."""
    g = rng(10)
    total = samples(0.9)
    out = np.zeros(total)
    place(out, 0.9 * _blip(600.0, 1500.0, 0.06, 0.02), 0)
    t = 0.06
    for name in ["G6", "C7", "E7", "G7", "C8"]:
        n = samples(0.4)
        f = note_hz(name) * g.uniform(0.995, 1.005)
        place(out, 0.25 * sine(f, n) * env_exp(n, 0.09), samples(t))
        t += 0.05
    return fade(out, 0.0005, 0.1)


def flavor_drop_effect():
    """A drop falling into liquid: the classic rising 'bloop' and a small ring."""
    n = samples(0.32)
    drop = sine(sweep(420.0, 1350.0, samples(0.07)), samples(0.07))
    drop *= np.sin(np.linspace(0.0, np.pi, len(drop)))
    out = np.zeros(n)
    place(out, drop, 0)
    m = samples(0.25)
    ring = sine(1350.0, m) * env_exp(m, 0.05)
    place(out, 0.3 * ring, samples(0.065))
    return fade(out, 0.001, 0.04)


def drop_mix_effect():
    """Something dropped into the batter: a thick plop, then a gloopy settle."""
    g = rng(15)
    total = samples(0.6)
    out = np.zeros(total)
    n = samples(0.18)
    plop = sine(sweep(260.0, 90.0, n), n) * env_exp(n, 0.05)
    mud = svf(noise(n, g), sweep(1400.0, 250.0, n), 1.3, "low") * env_exp(n, 0.05)
    place(out, 0.9 * plop + 0.6 * mud, 0)
    for i in range(4):
        n = samples(0.06)
        bubble = sine(sweep(180.0 + 40 * i, 360.0 + 60 * i, n), n) * np.hanning(n)
        place(out, 0.35 * bubble, samples(0.2 + 0.08 * i + g.uniform(0, 0.02)))
    return fade(remove_dc(out), 0.0005, 0.06)


def mixing_effect():
    """An electric hand mixer: a motor buzz with a wobble, spinning up and down."""
    g = rng(16)
    n = samples(1.6)
    speed = np.interp(np.arange(n), [0, samples(0.25), samples(1.3), n], [0.55, 1.0, 1.0, 0.45])
    f = 118.0 * speed
    motor = saw(f, n, 30)
    motor = svf(motor, 1400.0, 0.9, "low")
    whirr = svf(noise(n, g), 2400.0 * speed, 1.0, "band") * 0.3
    beat = 1.0 + 0.35 * np.sin(phase_of_beat(n, 9.0 * speed))
    env = np.minimum(1.0, np.minimum(np.arange(n) / samples(0.12), (n - np.arange(n)) / samples(0.25)))
    return remove_dc((0.8 * motor + whirr) * beat * env)


def phase_of_beat(n, rate_hz):
    return 2.0 * np.pi * np.cumsum(np.broadcast_to(rate_hz, (n,))) / RATE


def oven_door_close_effect():
    """The oven door swung shut: a heavy thud and the metal latch clanking home."""
    g = rng(17)
    total = samples(0.7)
    out = np.zeros(total)
    n = samples(0.35)
    thud = sine(sweep(95.0, 45.0, n), n) * env_exp(n, 0.07)
    rumble = svf(noise(n, g), 300.0, 0.8, "low") * env_exp(n, 0.05)
    place(out, 1.0 * thud + 0.9 * rumble, 0)
    n = samples(0.3)
    clank = (sine(1210.0, n) + 0.7 * sine(1870.0, n) + 0.5 * sine(2930.0, n)) * env_exp(n, 0.04)
    hit = highpass1(noise(samples(0.01), g), 2000.0) * env_exp(samples(0.01), 0.002)
    place(out, 0.25 * clank, samples(0.05))
    place(out, 0.5 * hit, samples(0.05))
    return fade(remove_dc(out), 0.0005, 0.08)


def box_effect():
    """A cardboard box set down: a hollow, papery thump."""
    g = rng(19)
    total = samples(0.45)
    out = np.zeros(total)
    n = samples(0.3)
    body = sine(sweep(160.0, 85.0, n), n) * env_exp(n, 0.05)
    resonance = svf(noise(n, g), 520.0, 4.0, "band") * env_exp(n, 0.045)
    slap = svf(noise(samples(0.03), g), 1800.0, 1.0, "band") * env_exp(samples(0.03), 0.006)
    place(out, 0.9 * body + 1.4 * resonance, 0)
    place(out, 0.6 * slap, 0)
    return fade(remove_dc(out), 0.0005, 0.06)


def sad_trombone():
    """The 'wah wah wah waaah' of a failed try: four falling muted-brass notes."""
    total = samples(2.6)
    out = np.zeros(total)
    plan = [("D4", 0.0, 0.42), ("C#4", 0.46, 0.42), ("C4", 0.92, 0.42), ("B3", 1.38, 1.15)]
    for name, start, length in plan:
        n = samples(length)
        f0 = note_hz(name)
        t = np.arange(n) / RATE
        vib_depth = np.clip((t - 0.25) / 0.3, 0.0, 1.0) * 0.025 if length > 1 else 0.004
        f = f0 * (1.0 + vib_depth * np.sin(2 * np.pi * 5.5 * t)) * (1.0 - 0.02 * (t / length))
        brass = saw(f, n, 25)
        # the mute opening and closing gives the 'wah'
        cutoff = 400.0 + 1600.0 * np.sin(np.pi * np.minimum(1.0, t / min(0.35, length))) ** 2
        brass = svf(brass, cutoff, 1.4, "low")
        place(out, 0.6 * brass * env_adsr(n, 0.03, 0.1, 0.85, 0.12), samples(start))
    return remove_dc(out)


def non_edible_remove():
    """Taking away something that is not food: a short falling 'nope' buzz."""
    n = samples(0.3)
    f = sweep(330.0, 150.0, n)
    tone = square(f, n, 20) * env_adsr(n, 0.005, 0.05, 0.7, 0.08)
    tone = svf(tone, 1800.0, 0.8, "low")
    return fade(remove_dc(tone), 0.001, 0.03)


def ingredient_add():
    """Putting an ingredient in: a pop, then a happy rising two-note ding."""
    total = samples(0.55)
    out = np.zeros(total)
    place(out, 0.8 * _blip(500.0, 1100.0, 0.05, 0.015), 0)
    for k, name in enumerate(["E6", "A6"]):
        n = samples(0.4)
        f = note_hz(name)
        ding = (sine(f, n) + 0.3 * sine(2 * f, n) * env_exp(n, 0.05)) * env_exp(n, 0.1)
        place(out, 0.45 * ding, samples(0.05 + 0.09 * k))
    return fade(out, 0.0005, 0.08)


EFFECTS = {
    "button": button,
    "buttonReverse": button_reverse,
    "chimes": chimes,
    "click": click,
    "ovenBakingShort": oven_baking_short,
    "ovenAlarm": oven_alarm,
    "milkEffect": milk_effect,
    "eggEffect": egg_effect,
    "sugarEffect": sugar_effect,
    "vanillaEffect": vanilla_effect,
    "lampClick1": lambda: lamp_click(11, 4200.0, 1700.0),
    "lampClick2": lambda: lamp_click(12, 3000.0, 1100.0),
    "flavorDropEffect": flavor_drop_effect,
    "clickEffect": click_effect,
    "dropMixEffect": drop_mix_effect,
    "mixingEffect": mixing_effect,
    "ovenDoorCloseEffect": oven_door_close_effect,
    "flavorSelectClick": flavor_select_click,
    "boxEffect": box_effect,
    "loadIsDone": load_is_done,
    "bite1": lambda: bite(21, 2200.0, 0.16),
    "bite2": lambda: bite(22, 1700.0, 0.2),
    "bite3": lambda: bite(23, 2800.0, 0.14),
    "bite4": lambda: bite(24, 1400.0, 0.22),
    "sadTrombone": sad_trombone,
    "nonEdibleRemove": non_edible_remove,
    "ingredientAdd": ingredient_add,
}

# Loudness of the loudest 50 ms of each effect (dBFS). Peaks are capped separately at
# -1.5 dBFS. Clicks stay soft, the slice sits just under the one-off cues because it is
# heard many times a minute.
LOUDNESS_DB = {name: -11.0 for name in EFFECTS}
LOUDNESS_DB.update({
    "clickEffect": -19.0, "click": -20.0, "lampClick1": -17.0, "lampClick2": -17.0,
    "flavorSelectClick": -15.0, "sugarEffect": -17.0, "loadIsDone": -12.5,
    "bite1": -13.0, "bite2": -13.0, "bite3": -13.0, "bite4": -13.0,
    "nonEdibleRemove": -12.0, "ovenBakingShort": -14.0, "mixingEffect": -13.0,
})
PEAK_CAP_DB = -1.5
