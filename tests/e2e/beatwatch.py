#!/usr/bin/python3
"""Plays the real game and watches the beat made visible, as gamewatch.py watches it: its sound through OpenAL Soft's
wave writer, which is also the clock the grabs are timed by, its window grabbed, its keys sent through XTest.

Usage: beatwatch.py SCENE EXECUTABLE BUILD_DIR WORK_DIR, with SCENE one of:
  indicator  with beat_indicator = "on", the top-right corner differs between 0.1 s and 0.35 s after a half second,
             and is the same at the same moment of another half second
  designed   with sound and no settings file, the corner holds nothing of the indicator: the designed picture
  muted      muted = true shows the indicator; M hides it at once and M again shows it
  toggle     with love_mode = "toggle", one tap opens the love circle and it stays open, rim and all, 2 s later with
             nothing held; a second tap closes it
Prints "ok: ...", "FAIL: ..." and "measured: ..." lines; the exit status is 1 when a check failed.
With GAMEWATCH_KEEP=folder the scenes keep the grabs they judged, as PNG files.
"""

import os
import sys
import time

import numpy as np
from PIL import Image, ImageGrab

import gamewatch
from checks import check, measured
from gamewatch import REPORTED_LATENCY, SCALE, STARTS, PlayerShape, light_pixels, luminance, start_game

# The indicator's corner of the canvas, x 266 to 292 and y 5 to 19, and a pixel around it.
CORNER = (265, 4, 294, 21)
# Its colours (the stopwatch's outline, face and hollow); nothing of the designed picture has them there.
INDICATOR_COLOURS = [(0x2E, 0x2A, 0x3F), (0xF4, 0xEF, 0xE2), (0xD6, 0xCF, 0xC0)]
# A frame on screen was made from the music position at most this long before a grab began: a frame at 60 a second
# and its presentation.
FRAME_AGE = 0.025


def settings_file(work, name, text):
    path = os.path.join(work, name + ".toml")
    with open(path, "w") as f:
        f.write(text)
    return path


def grab_corner(game):
    """The corner of the canvas, one pixel a canvas pixel."""
    x, y = game.origin
    box = (x + CORNER[0] * SCALE, y + CORNER[1] * SCALE, x + CORNER[2] * SCALE, y + CORNER[3] * SCALE)
    picture = np.asarray(ImageGrab.grab(bbox=box, xdisplay=os.environ.get("DISPLAY")).convert("RGB"))
    return picture[1::SCALE, 1::SCALE].astype(np.int16)


def indicator_pixels(corner):
    return int(gamewatch.colour_mask(corner, INDICATOR_COLOURS).sum())


def keep(name, picture):
    folder = os.environ.get("GAMEWATCH_KEEP")
    if folder:
        Image.fromarray(np.repeat(np.repeat(picture.astype(np.uint8), 8, axis=0), 8, axis=1)).save(
            os.path.join(folder, name + ".png"))


def corners_for(game, clock, seconds):
    """Grabs the corner again and again for `seconds` of music; each with the span of heard positions its frame can
    have been made at (the written position less the output latency, and a frame's age)."""
    shots = []
    end = clock.position() + seconds
    while clock.position() < end:
        before = clock.position()
        corner = grab_corner(game)
        after = clock.position()
        shots.append((before - REPORTED_LATENCY - FRAME_AGE, after - REPORTED_LATENCY, corner))
        time.sleep(0.003)
    return shots


def at_phase(shots, first, last):
    """The grabs surely made between `first` and `last` seconds after a half second, by their half second."""
    found = {}
    for start, end, corner in shots:
        half = np.floor(start * 2) / 2
        if half >= 0.5 and first <= start - half and end - half <= last:
            found.setdefault(half, []).append(corner)
    return found


def scene_indicator(exe, build, work):
    path = settings_file(work, "on", '[display]\nbeat_indicator = "on"\n')
    game, recording, clock, base, rate = start_game(exe, build, work, "indicator", ["--settings", path])
    clock.wait_until(1.2, game)
    shots = corners_for(game, clock, 4.0)
    game.keys.down("Escape")
    game.wait(10, clock)
    game.keys.release_all()
    # The picture changes at 75 and 125 ms into a half second, and at 325 and 375: a frame surely made within them
    # shows the same whatever the frames' phase.
    early = at_phase(shots, 0.077, 0.123)
    late = at_phase(shots, 0.327, 0.373)
    measured(f"{len(shots)} grabs; surely 0.1 s after {len(early)} half seconds, 0.35 s after {len(late)}")
    if not check(len(early) >= 2 and len(late) >= 2, "grabs at both moments of two half seconds or more"):
        return
    firsts = [corners[0] for corners in early.values()]
    lasts = [corners[0] for corners in late.values()]
    keep("indicator-0.10", firsts[0])
    keep("indicator-0.35", lasts[0])
    check(all(indicator_pixels(c) >= 100 for c in firsts + lasts), "the indicator is in the corner")
    # The sky scrolls behind it and baseballers fly by: the indicator is judged by its own pixels, those that show
    # its colours (or its lit red) in any grab.
    own = np.zeros(shots[0][2].shape[:2], dtype=bool)
    for _, _, corner in shots:
        own |= gamewatch.colour_mask(corner, INDICATOR_COLOURS + [(0xC0, 0x44, 0x4A)])
    measured(f"the indicator covers {int(own.sum())} pixels of the corner")

    # Alike within the presentation's flicker, which lifts a whole frame by a level now and then.
    def alike(a, b):
        return int(np.abs(a[own] - b[own]).max()) <= gamewatch.COLOUR_SLACK

    # A baseballer flying in front, or a frame held up on a busy machine, may spoil a pair: most must be alike.
    same = sum(alike(a, b) for i, a in enumerate(firsts) for b in firsts[i + 1:])
    pairs = len(firsts) * (len(firsts) - 1) // 2
    check(2 * same >= pairs, f"0.1 s after one half second the indicator is the same as 0.1 s after another "
                             f"({same} of {pairs} pairs alike)")
    same = sum(alike(a, b) for i, a in enumerate(lasts) for b in lasts[i + 1:])
    pairs = len(lasts) * (len(lasts) - 1) // 2
    check(2 * same >= pairs, f"and 0.35 s after ({same} of {pairs} pairs alike)")
    both = sum(alike(a, b) for a in firsts for b in lasts)
    check(both == 0, f"it differs between 0.1 s and 0.35 s after every half second ({both} alike)")


def scene_designed(exe, build, work):
    game, recording, clock, base, rate = start_game(exe, build, work, "designed")
    clock.wait_until(1.0, game)
    shots = corners_for(game, clock, 2.0)
    game.keys.down("Escape")
    game.wait(10, clock)
    game.keys.release_all()
    counts = [indicator_pixels(corner) for _, _, corner in shots]
    keep("designed", shots[-1][2])
    measured(f"{len(shots)} grabs of the corner with sound: at most {max(counts)} pixels of the indicator's colours")
    check(len(shots) >= 10 and max(counts) == 0, "with sound and no settings the corner shows no indicator")


def seconds_until(game, shown, limit):
    """How long until the corner shows the indicator (or no longer does), looking every few milliseconds; None if it
    does not come within the limit. A busy machine holds the game's set-up and frames up, never a key's effect."""
    start = time.monotonic()
    while time.monotonic() - start < limit:
        if (indicator_pixels(grab_corner(game)) >= 100) == shown:
            return time.monotonic() - start
        time.sleep(0.005)
    return None


def scene_muted(exe, build, work):
    path = settings_file(work, "muted", "[sound]\nmuted = true\n")
    game = gamewatch.Game(exe, build, work, "muted", ["--settings", path])
    if not game.find_window():
        raise RuntimeError("the game's window did not appear: " + game.output())
    game.focus()
    # The window comes before the game's set-up, which a busy machine can hold up for a second or more.
    muted = seconds_until(game, True, 10.0)
    time.sleep(0.5)
    keep("muted", grab_corner(game))
    game.keys.tap("m")
    heard = seconds_until(game, False, 1.0)
    game.keys.tap("m")
    again = seconds_until(game, True, 1.0)
    game.keys.down("Escape")
    status = game.wait(10)
    game.keys.release_all()
    measured("after M the indicator went in " + ("-" if heard is None else f"{1000 * heard:.0f} ms") +
             ", after M again came back in " + ("-" if again is None else f"{1000 * again:.0f} ms"))
    check(muted is not None, "muted = true: the indicator shows")
    check(heard is not None and heard <= 0.1, "M: the sound comes on and the indicator goes within a few frames")
    check(again is not None and again <= 0.1, "M again: muted, and the indicator is back")
    check(status == 0, f"exit status {status}")


def rim_contrast(canvas, centre):
    """How much darker the love circle's rim (45 px out, one pixel wide) is than the ground 3 px beyond it: the
    median over its pixels of their luminance against their neighbours'. About 0.69 for the rim (black at alpha 80),
    1 where there is none."""
    ratios = []
    for degrees in range(0, 360, 3):
        a = np.radians(degrees + 0.5)
        rim = (int(np.floor(centre[0] + 45.4 * np.cos(a))), int(np.floor(centre[1] + 45.4 * np.sin(a))))
        out = (int(np.floor(centre[0] + 48.5 * np.cos(a))), int(np.floor(centre[1] + 48.5 * np.sin(a))))
        light = luminance(canvas)
        if 0 <= min(rim + out) and max(rim[0], out[0]) < canvas.shape[1] and max(rim[1], out[1]) < canvas.shape[0]:
            ratios.append(light[rim[1], rim[0]] / max(light[out[1], out[0]], 1.0))
    return float(np.median(ratios))


def scene_toggle(exe, build, work):
    path = settings_file(work, "toggle", '[controls]\nlove_mode = "toggle"\n')
    game, recording, clock, base, rate = start_game(exe, build, work, "toggle", ["--settings", path])
    before = gamewatch.Shot(game.grab(), clock.position(), clock.position())
    _, _, opened = clock.press_before_beat(game, 1.0, lambda: game.keys.tap("Shift_L"))
    clock.wait_until(opened + 2.0, game)
    open_shot = gamewatch.Shot(game.grab(), clock.position(), clock.position())
    _, _, closed = clock.press_before_beat(game, opened + 2.1, lambda: game.keys.tap("Shift_L"))
    clock.wait_until(closed + 0.6, game)
    closed_shot = gamewatch.Shot(game.grab(), clock.position(), clock.position())
    game.keys.down("Escape")
    status = game.wait(10, clock)
    game.keys.release_all()
    check(status == 0, f"exit status {status}")

    shape = PlayerShape(build)
    seen = set(light_pixels(before.canvas))
    home = max(STARTS, key=lambda p: len(seen & shape.upright_at(p)))
    contrasts = [rim_contrast(shot.canvas, (home[0], home[1])) for shot in (before, open_shot, closed_shot)]
    keep("toggle-open", open_shot.canvas)
    measured(f"the player at {home}; the ring 45 px out against the ground beyond it: {contrasts[0]:.2f} before the "
             f"tap, {contrasts[1]:.2f} 2 s after it, {contrasts[2]:.2f} after the second tap")
    check(contrasts[0] > 0.9, "no circle before the tap")
    check(contrasts[1] < 0.8, "one tap opens the circle, and 2 s later with nothing held its rim is still there")
    check(contrasts[2] > 0.9, "a second tap closes it")


SCENES = {"indicator": scene_indicator, "designed": scene_designed, "muted": scene_muted, "toggle": scene_toggle}


if __name__ == "__main__":
    sys.exit(gamewatch.main(SCENES, __doc__))
