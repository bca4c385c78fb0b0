"""Small synthesis kit for the game's sounds: oscillators, envelopes, filters, mixing.

Everything works on mono float64 numpy arrays at RATE samples per second. Randomness
comes only from generators seeded by the caller, so the same script gives the same
samples on every run.
"""

import math
import wave

import numpy as np

RATE = 44100


def samples(seconds):
    return int(round(seconds * RATE))


def timeline(seconds):
    return np.arange(samples(seconds)) / RATE


def rng(seed):
    return np.random.default_rng(seed)


def db(value):
    return 10.0 ** (value / 20.0)


def note_hz(name):
    """'A4' -> 440.0; sharps with '#', flats with 'b' (e.g. 'Eb3')."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


# ---------------------------------------------------------------- oscillators

def phase_of(freq, n):
    """Running phase (radians) of a frequency that may change sample by sample."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return 2.0 * math.pi * np.cumsum(f) / RATE


def sine(freq, n, phase0=0.0):
    return np.sin(phase_of(freq, n) + phase0)


def additive(freq, n, amplitude_of_harmonic, max_harmonics=40):
    """Band-limited wave: harmonics above 18 kHz are left out so high notes do not alias.

    amplitude_of_harmonic(k) gives the weight of harmonic k (1 = fundamental)."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    ph = phase_of(f, n)
    top = float(np.max(f)) if n else 1.0
    out = np.zeros(n)
    for k in range(1, max_harmonics + 1):
        if k * top > 18000.0:
            break
        a = amplitude_of_harmonic(k)
        if a:
            out += a * np.sin(k * ph)
    return out


def saw(freq, n, harmonics=40):
    return additive(freq, n, lambda k: 0.6 / k, harmonics)


def square(freq, n, harmonics=40):
    return additive(freq, n, lambda k: (0.8 / k) if k % 2 else 0.0, harmonics)


def pulse(freq, n, duty=0.25, harmonics=40):
    return additive(freq, n, lambda k: 1.2 * math.sin(math.pi * k * duty) / k, harmonics)


def triangle(freq, n, harmonics=15):
    return additive(freq, n,
                    lambda k: (0.8 / (k * k)) * (1 if (k // 2) % 2 == 0 else -1) if k % 2 else 0.0,
                    harmonics)


def noise(n, generator):
    return generator.uniform(-1.0, 1.0, n)


def sweep(f0, f1, n, curve="exp"):
    """Frequency track from f0 to f1 over n samples."""
    x = np.linspace(0.0, 1.0, n, endpoint=False) if n else np.zeros(0)
    if curve == "exp":
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x


# ---------------------------------------------------------------- envelopes

def env_exp(n, tau_seconds):
    """Exponential decay with a 0.3 ms onset and a short ramp to zero at the end, so a
    struck note that is cut off never leaves a step behind."""
    env = np.exp(-np.arange(n) / (tau_seconds * RATE))
    a = min(n, samples(0.0003))
    if a > 1:
        env[:a] *= np.linspace(0.0, 1.0, a)
    r = min(n // 4, samples(0.005))
    if r > 1:
        env[n - r:] *= np.linspace(1.0, 0.0, r)
    return env


def env_adsr(n, attack, decay, sustain, release):
    """Attack/decay/sustain over the note, release ramps down at the end; seconds."""
    a = max(1, samples(attack))
    d = max(1, samples(decay))
    r = max(1, samples(release))
    env = np.full(n, float(sustain))
    seg = min(a, n)
    env[:seg] = np.linspace(0.0, 1.0, a, endpoint=False)[:seg]
    if a < n:
        seg = min(d, n - a)
        env[a:a + seg] = np.linspace(1.0, sustain, d, endpoint=False)[:seg]
    r = min(r, n)
    env[n - r:] *= np.linspace(1.0, 0.0, r)
    return env


def fade(x, fade_in=0.002, fade_out=0.01):
    """Short ramps at both ends so no effect starts or stops with a click."""
    y = x.copy()
    i = min(len(y), max(1, samples(fade_in)))
    o = min(len(y), max(1, samples(fade_out)))
    y[:i] *= np.linspace(0.0, 1.0, i)
    y[len(y) - o:] *= np.linspace(1.0, 0.0, o)
    return y


# ---------------------------------------------------------------- filters

def _coef_array(value, n):
    return np.broadcast_to(np.asarray(value, dtype=np.float64), (n,))


def lowpass1(x, cutoff):
    """One-pole low-pass; cutoff (Hz) may be an array for sweeps."""
    n = len(x)
    c = _coef_array(cutoff, n)
    a = 1.0 - np.exp(-2.0 * math.pi * np.clip(c, 1.0, RATE * 0.45) / RATE)
    out = np.empty(n)
    y = 0.0
    xs = x.tolist()
    al = a.tolist()
    for i in range(n):
        y += al[i] * (xs[i] - y)
        out[i] = y
    return out


def highpass1(x, cutoff):
    return x - lowpass1(x, cutoff)


def svf(x, cutoff, q=0.7, mode="band"):
    """State-variable filter (Chamberlin, two passes per sample for stability at high
    cut-offs). mode is 'low', 'band' or 'high'; cutoff may be an array."""
    n = len(x)
    c = np.clip(_coef_array(cutoff, n), 20.0, RATE * 0.2)
    f = (2.0 * np.sin(math.pi * c / (2.0 * RATE))).tolist()
    damp = 1.0 / q
    low = band = 0.0
    out = np.empty(n)
    xs = x.tolist()
    pick = {"low": 0, "band": 1, "high": 2}[mode]
    for i in range(n):
        fi = f[i]
        for _ in range(2):
            high = xs[i] - low - damp * band
            band += fi * high
            low += fi * band
        out[i] = (low, band, high)[pick]
    return out


def spectral(x, gain_of_hz):
    """Fixed filter by shaping the spectrum: gain_of_hz(freqs array) -> gains."""
    spectrum = np.fft.rfft(x)
    freqs = np.fft.rfftfreq(len(x), 1.0 / RATE)
    return np.fft.irfft(spectrum * gain_of_hz(freqs), len(x))


def remove_dc(x):
    return highpass1(x, 25.0)


# ---------------------------------------------------------------- mixing

def place(dest, src, start, gain=1.0, wrap=False):
    """Add src into dest at sample start. With wrap the buffer is a circle: what runs
    past the end comes back at the start, which makes a loop seamless."""
    n = len(dest)
    if wrap:
        idx = (start + np.arange(len(src))) % n
        np.add.at(dest, idx, gain * src)
        return dest
    if start >= n:
        return dest
    end = min(n, start + len(src))
    if start < 0:
        src = src[-start:]
        start = 0
    dest[start:end] += gain * src[:end - start]
    return dest


def short_term_db(x, window_seconds=0.05):
    """Level of the loudest 50 ms of a sound, as the ear judges short effects."""
    n = samples(window_seconds)
    power = x ** 2
    if len(x) <= n:
        return 10.0 * math.log10(float(np.mean(power)) + 1e-20)
    c = np.cumsum(np.concatenate(([0.0], power)))
    return 10.0 * math.log10(float(np.max(c[n:] - c[:-n])) / n + 1e-20)


def peak_db(x):
    peak = float(np.max(np.abs(x))) if len(x) else 0.0
    return 20.0 * math.log10(peak) if peak > 0 else -200.0


def level(x, loudness_db, peak_cap_db):
    """Scale a sound to a short-term loudness, but never let its peak pass the cap."""
    if not len(x) or peak_db(x) <= -200.0:
        return x
    gain = min(loudness_db - short_term_db(x), peak_cap_db - peak_db(x))
    return x * db(gain)


def normalise(x, peak_dbfs):
    peak = float(np.max(np.abs(x))) if len(x) else 0.0
    if peak == 0.0:
        return x
    return x * (db(peak_dbfs) / peak)


def soft_clip(x, drive=1.0):
    return np.tanh(drive * x) / math.tanh(drive)


def write_wav(path, x):
    """16-bit mono PCM; rounding, no dither, so the bytes are always the same."""
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
