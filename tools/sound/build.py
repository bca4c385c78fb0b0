"""Renders every sound of the game and encodes it to MP3 in Resources/audio/.

    python3 tools/sound/build.py [--only NAME ...] [--keep-wav DIR]

Each sound is normalised to its peak target, encoded with lame (constant bit rate, no ID3
tag, so the same samples always give the same bytes), decoded again and measured: MP3
encoding can push peaks up a little, so a sound whose decoded peak passes the ceiling is
turned down by the excess and encoded once more. The title tune is checked for its loop
seam. A table of the figures is printed at the end.
"""

import argparse
import pathlib
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True  # keep the source tree free of caches

import effects  # noqa: E402
import music  # noqa: E402
from synth import RATE, level, normalise, short_term_db, write_wav  # noqa: E402

AUDIO_DIR = HERE.parent.parent / "Resources" / "audio"
CEILING_DBFS = -1.0
MUSIC_PEAK_DBFS = -1.5


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        channels = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64)
    if channels > 1:
        data = data.reshape(-1, channels).mean(axis=1)
    return data / 32768.0


def encode(wav, mp3, bitrate):
    subprocess.run(["lame", "--quiet", "--noreplaygain", "--cbr", "-b", str(bitrate),
                    "-q", "2", "-m", "m", str(wav), str(mp3)], check=True)


def decode(mp3, wav):
    subprocess.run(["lame", "--quiet", "--decode", str(mp3), str(wav)], check=True)
    return read_wav(wav)


SAMPLES_PER_FRAME = 1152  # MPEG-1 layer III
DECODER_DELAY = 529  # samples the decoder's synthesis filter puts in front


def gapless_info(mp3):
    """Encoder delay, padding and audio frame count from the LAME tag of the first frame.

    Gapless decoders (libmpg123, which SDL_mixer uses, and lame's own) skip the delay plus
    the decoder's 529 samples at the start and the padding at the end, so the decoded file
    is exactly the rendered loop. A decoder that ignores the tag plays the delay and the
    padding as silence: 35 ms every time round, 61 ms if it also plays the tag's own frame.
    """
    data = pathlib.Path(mp3).read_bytes()
    mono = (data[3] >> 6) == 3
    tag = 4 + (17 if mono else 32)  # frame header, then the side information
    if data[tag:tag + 4] not in (b"Info", b"Xing"):
        return None
    flags = int.from_bytes(data[tag + 4:tag + 8], "big")
    at = tag + 8
    frames = None
    if flags & 1:
        frames = int.from_bytes(data[at:at + 4], "big")
        at += 4
    at += (4 if flags & 2 else 0) + (100 if flags & 4 else 0) + (4 if flags & 8 else 0)
    if data[at:at + 4] != b"LAME" or frames is None:
        return None
    packed = int.from_bytes(data[at + 21:at + 24], "big")
    return {"delay": packed >> 12, "padding": packed & 0xFFF, "frames": frames}


def peak_dbfs(x):
    peak = float(np.max(np.abs(x)))
    return 20.0 * np.log10(peak) if peak > 0 else -200.0


def seam_figures(x):
    """How the last sample meets the first, against the ordinary steps inside the track."""
    steps = np.abs(np.diff(x))
    seam = abs(float(x[0]) - float(x[-1]))
    return seam, float(np.percentile(steps, 99.9)), float(np.max(steps))


def render(name):
    """The sound at its final level, and the bit rate to encode it with."""
    if name == "title-music":
        return normalise(music.compose(), MUSIC_PEAK_DBFS), 128
    raw = effects.EFFECTS[name]()
    return level(raw, effects.LOUDNESS_DB[name], effects.PEAK_CAP_DB), 128


def build_one(name, work, keep):
    levelled, bitrate = render(name)
    gain_db = 0.0
    for _ in range(5):
        x = levelled * 10.0 ** (gain_db / 20.0)
        wav = work / f"{name}.wav"
        write_wav(wav, x)
        mp3 = AUDIO_DIR / f"{name}.mp3"
        encode(wav, mp3, bitrate)
        decoded = decode(mp3, work / f"{name}.decoded.wav")
        peak = peak_dbfs(decoded)
        if peak <= CEILING_DBFS:
            break
        gain_db -= (peak - CEILING_DBFS) + 0.2
    if keep:
        write_wav(pathlib.Path(keep) / f"{name}.wav", x)
    row = {"name": name, "seconds": len(x) / RATE, "peak_wav": peak_dbfs(x),
           "peak_mp3": peak, "loud": short_term_db(x),
           "bytes": mp3.stat().st_size}
    if name == "title-music":
        row["seam_wav"] = seam_figures(x)
        row["seam_mp3"] = seam_figures(decoded)
        row["decoded_seconds"] = len(decoded) / RATE
        row["gapless"] = gapless_info(mp3)
        row["samples"] = len(x)
    return row


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", nargs="*")
    parser.add_argument("--keep-wav")
    args = parser.parse_args()
    names = ["title-music"] + list(effects.EFFECTS)
    if args.only:
        names = [n for n in names if n in args.only]
    AUDIO_DIR.mkdir(parents=True, exist_ok=True)
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            rows.append(build_one(name, pathlib.Path(tmp), args.keep_wav))
    print(f"{'sound':24} {'seconds':>8} {'peak wav':>9} {'peak mp3':>9} {'50ms dB':>7} {'bytes':>8}")
    failed = False
    for r in rows:
        print(f"{r['name']:24} {r['seconds']:8.3f} {r['peak_wav']:9.2f} {r['peak_mp3']:9.2f} "
              f"{r['loud']:7.1f} {r['bytes']:8d}")
        failed |= r["peak_mp3"] > CEILING_DBFS
        if "seam_wav" in r:
            for label in ("seam_wav", "seam_mp3"):
                seam, p999, biggest = r[label]
                print(f"  loop seam ({label[5:]}): last->first step {seam:.5f}, "
                      f"99.9th percentile step {p999:.5f}, largest step {biggest:.5f}")
                failed |= seam > p999
            print(f"  decoded length {r['decoded_seconds']:.4f} s "
                  f"(rendered {r['seconds']:.4f} s)")
            failed |= abs(r["decoded_seconds"] - r["seconds"]) > 0.001
            info = r["gapless"]
            if info is None:
                print("  no LAME tag: decoders cannot trim the encoder delay and padding")
                failed = True
            else:
                # The tag must account for every sample of every frame, or the trimmed loop
                # would be a little too long or too short.
                # The padding includes the decoder's delay: a gapless decoder skips delay + 529
                # samples at the start and padding - 529 at the end.
                whole = info["delay"] + r["samples"] + info["padding"]
                head = info["delay"] + DECODER_DELAY
                tail = info["padding"] - DECODER_DELAY
                print(f"  LAME tag: encoder delay {info['delay']} + {r['samples']} samples + padding "
                      f"{info['padding']} = {whole} = {info['frames']} frames of {SAMPLES_PER_FRAME}; "
                      f"a decoder that ignored it would play {head} samples "
                      f"({1000.0 * head / RATE:.1f} ms) of silence before the tune and {tail} "
                      f"({1000.0 * tail / RATE:.1f} ms) after it, a frame more if it played the tag")
                failed |= whole != info["frames"] * SAMPLES_PER_FRAME
    if failed:
        print("some sound is out of bounds (peak above ceiling or a rough loop seam)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
