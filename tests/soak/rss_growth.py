#!/usr/bin/env python3
"""Growth of the resident memory of one run after its warm-up, from samples in kB (one a line).
Warm-up is the first quarter of the samples; the baseline is the mean of the second quarter and
the end the mean of the last tenth. Prints "+x.x %" or "FAIL +x.x % ..." (over 5 %), or
"too short" when there are fewer samples than a fair judgement needs."""
import sys

MIN_SAMPLES = 40
LIMIT = 0.05

samples = [int(line) for line in open(sys.argv[1]) if line.strip().isdigit()]
if len(samples) < MIN_SAMPLES:
    print(f"too short ({len(samples)} samples)")
    sys.exit(0)
n = len(samples)
baseline = sum(samples[n // 4 : n // 2]) / len(samples[n // 4 : n // 2])
tail = samples[n - max(1, n // 10):]
end = sum(tail) / len(tail)
growth = end / baseline - 1.0
text = f"{growth * 100:+.1f} % ({baseline / 1024:.0f} -> {end / 1024:.0f} MB over {n} samples)"
print(("FAIL " + text) if growth > LIMIT else text)
