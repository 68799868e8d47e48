#!/usr/bin/python3
"""Plays the real game and watches the beat made visible, as gamewatch.py watches it: its sound through OpenAL Soft's
wave writer, which is also the clock the grabs are timed by, its window grabbed, its keys sent through XTest.

Usage: beatwatch.py SCENE EXECUTABLE BUILD_DIR WORK_DIR, with SCENE one of:
  indicator  with beat_indicator = "on", the top-right corner differs between 0.1 s and 0.35 s after a half second,
             and is the same at the same moment of another half second: every grab shows the ball where it is at
             its moment of the half second, and the cup lights red as the half second comes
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
from gamewatch import (REPORTED_LATENCY, SCALE, STARTS, PlayerShape, light_pixels, luminance, settings_file,
                       start_game)

# The indicator's corner of the canvas, x 266 to 292 and y 5 to 19, and a pixel around it.
CORNER = (265, 4, 294, 21)
# Its colours (the stopwatch's outline, face and hollow); nothing of the designed picture has them there. It covers
# this many pixels of the canvas.
INDICATOR_COLOURS = [(0x2E, 0x2A, 0x3F), (0xF4, 0xEF, 0xE2), (0xD6, 0xCF, 0xC0)]
INDICATOR_SIZE = 209
# The cup's colour as it lights.
RED = [(0xC0, 0x44, 0x4A)]
# A frame on screen was made from the music position at most this long before a grab began: a frame at 60 a second
# and its presentation.
FRAME_AGE = 0.020
# How far the watcher's smoothed music position can lag the game's: the watcher sees the recording grow only when it
# looks, a few milliseconds apart between grabs.
LOOKING = 0.010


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
    have been made at (the written position, carried on between the recording's periods as the game carries its
    own, less the output latency; a frame's age; how late the watcher saw the recording grow)."""
    shots = []
    end = clock.position() + seconds
    while clock.position() < end:
        before = clock.smooth_position()
        corner = grab_corner(game)
        after = clock.smooth_position()
        shots.append((before - REPORTED_LATENCY - FRAME_AGE, after - REPORTED_LATENCY + LOOKING, corner))
        time.sleep(0.002)
    return shots


# Where the indicator's ball can be: its middle row in the corner (the indicator stands at canvas (266, 7), the ball's
# middle 5 rows down) and the columns of its track, the cup's middle at 21 of the indicator's; ten steps a half
# second, two pixels apart, the last of them in the cup.
BALL_ROW = 7 + 5 - CORNER[1]
TRACK = (266 + 1 - CORNER[0], 266 + 25 - CORNER[0])
CUP = 266 + 21 - CORNER[0]
STEPS = 10


def step_at(phase):
    """The ball's step a moment into a half second, as the game draws it: it moves every 50 ms, 25 ms before each
    tenth of the half second, and is in the cup (step 0) from 25 ms before the half second to 25 ms after."""
    return int((phase * 1000 % 500 + 25) // 50) % STEPS


def ball_step(corner):
    """The step the grab shows: where the ball's dark pixels are along the track; None where none are seen (a
    baseballer flying in front)."""
    row = corner[BALL_ROW, TRACK[0] : TRACK[1] + 1]
    columns = np.nonzero(gamewatch.colour_mask(row[np.newaxis], [INDICATOR_COLOURS[0]])[0])[0] + TRACK[0]
    if len(columns) == 0:
        return None
    middle = float(np.mean(columns))
    return 0 if abs(middle - CUP) < 1 else (STEPS - round((CUP - middle) / 2)) % STEPS


def scene_indicator(exe, build, work):
    path = settings_file(work, "on", '[display]\nbeat_indicator = "on"\n')
    game, recording, clock, base, rate = start_game(exe, build, work, "indicator", ["--settings", path])
    clock.wait_until(1.2, game)
    shots = corners_for(game, clock, 6.0)
    game.leave(clock)
    shown = sum(indicator_pixels(corner) >= 100 for _, _, corner in shots)
    # A baseballer flying through the corner can hide it for a while.
    check(shown * 4 >= len(shots) * 3, f"the indicator is in the corner ({shown} of {len(shots)} grabs)")
    # Each grab shows the frame of a moment within its span (the watcher's clock is good to a few milliseconds, a
    # frame's age to a frame): the step it shows must be one the ball takes within that span. So the picture is the
    # same at the same moment of every half second, whatever the frames' phase and however long a grab takes.
    # Baseballers enter at the right edge, across the corner: only grabs that show the whole indicator, its own
    # colours and its red, are judged.
    def whole(corner):
        return indicator_pixels(corner) + gamewatch.colour_mask(corner, RED).sum() >= INDICATOR_SIZE - 4

    seen = [(start, end, ball_step(corner) if whole(corner) else None, corner) for start, end, corner in shots]
    judged = [(start, end, step) for start, end, step, _ in seen if step is not None]
    # A frame the machine held up shows the step before for a moment longer: that much is allowed.
    def allowed(start, end):
        steps = {step_at(start + i * (end - start) / 20) for i in range(21)}
        return steps | {step_at(start - 0.05)}

    wrong = [(start, end, step) for start, end, step in judged if step not in allowed(start, end)]
    measured(f"{len(shots)} grabs, the ball seen in {len(judged)}; {len(wrong)} show a step the ball does not take "
             f"in their span: " + ", ".join(f"{s:.3f}-{e:.3f} s step {st}" for s, e, st in wrong[:5]))
    check(len(judged) >= 100 and len(wrong) <= len(judged) // 50,
          "every grab shows the ball where it is at its moment of the half second")

    # 0.1 s and 0.35 s after a half second: the grabs whose span holds that moment. The ball is at step 2 then, and at
    # step 7, or a step either side as far as a grab's span reaches.
    def within(start, end, first, last):
        half = np.floor(start * 2) / 2
        return first <= start - half and end - half <= last

    def at(moment):
        return [(step, corner) for start, end, step, corner in seen
                if step is not None and start - np.floor(start * 2) / 2 <= moment <= end - np.floor(start * 2) / 2]
    early, late = at(0.1), at(0.35)
    early_steps, late_steps = sorted({s for s, _ in early}), sorted({s for s, _ in late})
    measured(f"steps shown by {len(early)} grabs at 0.1 s after a half second: {early_steps}; by {len(late)} at "
             f"0.35 s: {late_steps}")
    if early:
        keep("indicator-0.10", early[0][1])
    if late:
        keep("indicator-0.35", late[0][1])
    check(early and late and set(early_steps) <= {1, 2, 3} and set(late_steps) <= {6, 7, 8},
          "the indicator differs between 0.1 s and 0.35 s after a half second, and is the same at each")
    steps = {step for _, _, step in judged}
    check(steps == set(range(STEPS)), f"the ball takes every step of the half second ({sorted(steps)})")
    # The cup's 25 pixels, less the ball's 9 while it sits in the cup; a grab that the window's next frame reaches
    # half way shows less.
    lit = [corner for start, end, step, corner in seen
           if step is not None and start >= 0.5 and within(start, end, 0.003, 0.072)]
    red = [int(gamewatch.colour_mask(c, RED).sum()) for c in lit]
    check(len(red) >= 3 and sum(r >= 16 for r in red) * 5 >= len(red) * 4,
          f"the cup lights red in the first 75 ms of a half second ({len(lit)} whole grabs, red pixels "
          f"{sorted(set(red))})")


def scene_designed(exe, build, work):
    game, recording, clock, base, rate = start_game(exe, build, work, "designed")
    clock.wait_until(1.0, game)
    shots = corners_for(game, clock, 2.0)
    game.leave(clock)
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
    status = game.leave()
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
    status = game.leave(clock)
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
