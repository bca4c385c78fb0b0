"""The title tune: a cheerful arcade loop in C major, 24 bars at 128 beats a minute (45 s).

Every note, drum hit and echo is written into a circular buffer, so whatever rings past
the last bar sounds again over the first one: the file loops with no gap and no click.
The last bar ends on the dominant and a drum fill that lead back into bar 1.
"""

import numpy as np

from synth import (RATE, env_adsr, env_exp, highpass1, noise, note_hz, place, pulse, rng,
                   samples, sine, soft_clip, spectral, svf, sweep, triangle)

BPM = 128.0
BEAT = 60.0 / BPM
BARS = 24
LENGTH = int(round(BARS * 4 * BEAT * RATE))

CHORDS = {
    "C": ["C", "E", "G"], "Am": ["A", "C", "E"], "F": ["F", "A", "C"],
    "G": ["G", "B", "D"], "Em": ["E", "G", "B"], "Dm": ["D", "F", "A"],
}

# One chord per half bar.
SECTION_A = ["C", "C", "Am", "Am", "F", "F", "G", "G", "C", "C", "Am", "Am", "F", "G", "C", "C"]
SECTION_B = ["F", "F", "G", "G", "Em", "Em", "Am", "Am", "F", "F", "G", "G", "C", "C", "G", "G"]
SECTION_A2 = SECTION_A[:-2] + ["C", "G"]
HALF_BARS = SECTION_A + SECTION_B + SECTION_A2

# Melody, a bar per string: note:length in eighths, "r" for a rest.
MELODY_A = [
    "E5:1 G5:1 C6:2 B5:1 A5:1 G5:2",
    "A5:1 G5:1 E5:2 C5:1 D5:1 E5:2",
    "F5:1 A5:1 C6:2 A5:1 F5:1 A5:2",
    "G5:3 F5:1 E5:1 D5:1 B4:2",
    "E5:1 G5:1 C6:2 B5:1 A5:1 G5:2",
    "A5:1 C6:1 E6:2 D6:1 C6:1 A5:2",
    "F5:1 G5:1 A5:1 C6:1 B5:1 A5:1 G5:1 D6:1",
    "C6:4 r:2 G5:1 A5:1",
]
MELODY_B = [
    "A5:2 C6:2 A5:1 G5:1 F5:2",
    "G5:2 B5:2 D6:2 B5:2",
    "G5:1 E5:1 G5:1 B5:1 E6:2 D6:2",
    "C6:2 B5:1 A5:1 E5:4",
    "F5:1 A5:1 C6:1 F6:1 E6:2 C6:2",
    "D6:1 B5:1 G5:1 B5:1 D6:2 G6:2",
    "E6:2 D6:1 C6:1 G5:2 E5:2",
    "D5:1 E5:1 F5:1 G5:1 A5:1 B5:1 D6:2",
]
MELODY_A2 = MELODY_A[:-1] + ["C6:2 E5:1 G5:1 B4:2 D5:2"]
MELODY = MELODY_A + MELODY_B + MELODY_A2


def at(beats):
    return int(round(beats * BEAT * RATE))


def parse_bar(text):
    notes, pos = [], 0.0
    for token in text.split():
        name, eighths = token.split(":")
        length = int(eighths) * 0.5
        if name != "r":
            notes.append((pos, length, name))
        pos += length
    return notes


def lead_note(name, beats, generator):
    seconds = beats * BEAT
    n = samples(seconds * 0.92 + 0.06)
    t = np.arange(n) / RATE
    f0 = note_hz(name)
    vibrato = 1.0 + 0.006 * np.clip((t - 0.18) / 0.2, 0.0, 1.0) * np.sin(2 * np.pi * 5.8 * t)
    tone = 0.7 * pulse(f0 * vibrato, n, 0.3, 30) + 0.35 * triangle(f0 * 2.0 * vibrato, n, 9)
    env = env_adsr(n, 0.006, 0.09, 0.65, 0.06)
    return tone * env * generator.uniform(0.92, 1.0)


def bass_note(name, beats):
    n = samples(beats * BEAT * 0.8)
    f = note_hz(name)
    tone = triangle(f, n, 15) + 0.35 * pulse(f, n, 0.5, 12)
    return svf(tone, 900.0, 0.8, "low") * env_adsr(n, 0.004, 0.12, 0.55, 0.03)


def pad_note(name, beats):
    n = samples(beats * BEAT * 0.5)
    return pulse(note_hz(name), n, 0.125, 20) * env_adsr(n, 0.003, 0.06, 0.4, 0.03)


def kick(generator):
    n = samples(0.3)
    body = sine(sweep(160.0, 48.0, n), n) * env_exp(n, 0.09)
    click = highpass1(noise(samples(0.004), generator), 3000.0)
    out = body.copy()
    out[:len(click)] += 0.3 * click * np.linspace(1.0, 0.0, len(click))
    return out


def snare(generator):
    n = samples(0.2)
    rattle = svf(noise(n, generator), 3200.0, 0.7, "band") * env_exp(n, 0.045)
    tone = sine(sweep(240.0, 180.0, n), n) * env_exp(n, 0.03)
    return 1.1 * rattle + 0.6 * tone


def hat(generator, open_hat=False):
    n = samples(0.18 if open_hat else 0.05)
    return highpass1(highpass1(noise(n, generator), 7000.0), 7000.0) \
        * env_exp(n, 0.05 if open_hat else 0.012)


def compose(stems=None):
    """The mixed loop; pass a dict as `stems` to also get each part on its own."""
    g = rng(2024)
    lead = np.zeros(LENGTH)
    harmony = np.zeros(LENGTH)
    bass = np.zeros(LENGTH)
    pads = np.zeros(LENGTH)
    drums = np.zeros(LENGTH)

    for bar, text in enumerate(MELODY):
        for pos, length, name in parse_bar(text):
            start = at(bar * 4 + pos)
            place(lead, lead_note(name, length, g), start, wrap=True)
            if bar >= 16:
                # the last section doubles the tune a sixth below
                place(harmony, 0.45 * lead_note(sixth_below(name), length, g), start, wrap=True)

    for half, chord in enumerate(HALF_BARS):
        root = CHORDS[chord][0]
        base = half * 2
        section = half // 16
        # bass: octave bounce in eighths, walking a fifth in the middle section
        pattern = [root + "2", root + "3", root + "2", root + "3"]
        if section == 1:
            fifth = CHORDS[chord][2]
            pattern = [root + "2", root + "3", fifth + "2", root + "3"]
        for k, name in enumerate(pattern):
            place(bass, bass_note(name, 0.5), at(base + 0.5 * k), wrap=True)
        # chords: off-beat stabs in A, rolling sixteenth arpeggios in B and the return
        tones = CHORDS[chord]
        if section == 0:
            for k in range(2):
                for tone in tones:
                    place(pads, 0.6 * pad_note(tone + "4", 0.5), at(base + k + 0.5), wrap=True)
        else:
            order = [tones[0] + "4", tones[1] + "4", tones[2] + "4", tones[0] + "5"]
            for k in range(8):
                place(pads, 0.5 * pad_note(order[k % 4], 0.25), at(base + 0.25 * k), wrap=True)

    for bar in range(BARS):
        base = bar * 4
        fill = bar in (15, 23)
        for beat in range(4):
            if beat in (0, 2) or bar >= 8:
                place(drums, 1.0 * kick(g), at(base + beat), wrap=True)
            if beat in (1, 3) and not (fill and beat == 3):
                place(drums, 0.55 * snare(g), at(base + beat), wrap=True)
        steps = 16 if bar >= 16 else 8
        for k in range(steps):
            pos = base + 4.0 * k / steps
            open_hat = (steps == 8 and k % 2 == 1 and bar % 4 == 3)
            level = 0.2 if (k * 8 // steps) % 2 == 0 else 0.13
            place(drums, level * hat(g, open_hat), at(pos), wrap=True)
        if fill:
            for k in range(4):
                place(drums, (0.3 + 0.1 * k) * snare(g), at(base + 3 + 0.25 * k), wrap=True)

    # a dotted-eighth echo on the tune, also circular
    echo = np.zeros(LENGTH)
    delay = at(0.75)
    for tap in range(1, 4):
        echo += (0.28 ** tap) * np.roll(lead + harmony, tap * delay)

    parts = {"lead": 0.38 * (lead + harmony), "echo": 0.3 * echo, "bass": 0.32 * bass,
             "chords": 0.5 * pads, "drums": 0.65 * drums}
    if stems is not None:
        stems.update(parts)
    mix = sum(parts.values())
    # gentle top roll-off for warmth; the spectrum of a circular buffer filters circularly
    mix = spectral(mix, lambda f: 1.0 / np.sqrt(1.0 + (f / 9000.0) ** 4))
    mix = spectral(mix, lambda f: np.where(f < 20.0, 0.0, 1.0))
    return soft_clip(mix / np.max(np.abs(mix)) * 1.1, 1.3)


LETTERS = "CDEFGAB"


def sixth_below(name):
    """The note a diatonic sixth below, in C major (the tune has no accidentals)."""
    index = LETTERS.index(name[0]) - 5
    octave = int(name[1:])
    if index < 0:
        index += 7
        octave -= 1
    return LETTERS[index] + str(octave)
