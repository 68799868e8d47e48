#!/usr/bin/python3
"""Judges where the short sounds start in a rendered clip's sound: each on the beat the script's keys ask for, within
1 ms of that beat's sample of the base stem.

Usage: clip_onsets.py BUILD_DIR CLIP.wav SOUND:SECONDS...   (the clip's sound decoded to a mono wave file)
Prints "ok: ...", "FAIL: ..." and "measured: ..." lines; the exit status is 1 when a check failed."""

import os
import sys

import checks
from checks import check, measured
from gamewatch import find_lag, read_stem
from sound_watch import ON_SAMPLE, onset_near


def main():
    build, clip = sys.argv[1:3]
    mix, rate = read_stem(clip)
    base, base_rate = read_stem(os.path.join(build, "resources/sounds/music_base.wav"))
    if rate != base_rate:
        check(False, f"the clip's sound runs at {rate} Hz, the stems at {base_rate} Hz")
        return 1
    lead, alike = find_lag(mix, base[: rate // 2], rate // 10)
    measured(f"the base stem starts {lead} frames into the clip's sound (likeness {alike:.2f})")
    for expected in sys.argv[3:]:
        sound, seconds = expected.split(":")
        samples = read_stem(os.path.join(build, f"resources/sounds/{sound}.wav"))[0]
        error, alike = onset_near(mix, samples, lead + round(float(seconds) * rate), rate)
        check(abs(error) <= ON_SAMPLE, f"{sound} on the beat at {seconds} s starts {1000 * error:+.2f} ms from it "
                                       f"(likeness {alike:.2f})")
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
