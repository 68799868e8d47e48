#!/usr/bin/python3
"""Plays the real game and listens to where its short sounds land: the mix through OpenAL Soft's wave writer, the
game's own recording (--record) for what it started and where it placed each sound, keys sent at chosen moments of
the music, as gamewatch.py does.

Usage: sound_watch.py SCENE EXECUTABLE BUILD_DIR WORK_DIR, with SCENE one of:
  onsets         dashes, loves and the blows of the baseballers they kill: every sound placed on a beat starts in
                 the mix on that beat's own sample of the base stem, within 1 ms; every sound heard was started by
                 the game, and every sound started is heard; rendered with --render, the game's recording has every
                 sound on its beat, those the game itself could not place in time too; watched with --replay, every
                 sound the game placed lands on the same sample again
  onsets_offset  the same with [audio] offset_ms = 150: the game acts on each beat 150 ms later, its sounds do not
Prints "ok: ...", "FAIL: ..." and "measured: ..." lines; the exit status is 1 when a check failed.
"""

import os
import subprocess
import sys

import numpy as np

import gamewatch
from checks import check, measured
from gamewatch import read_stem, recorded_frames, start_game

SOUNDS = ("dash", "zoop", "blow")
# Within this of its sample a sound counts as on it: 1 ms.
ON_SAMPLE = 0.001
# A sound started at once is mixed from the output's next period on, after the frame that started it read the stem.
AT_ONCE = 0.08
# The likeness (normalised correlation) above which a stretch of the mix is taken for one of the sounds. The music
# plays at a third of its volume here, so a sound alone stands well above it: measured 0.9 and more for a sound on
# its own, 0.6 and more where two overlap, and below 0.4 for the music alone.
HEARD = 0.5


def likeness(mix, sound):
    """The normalised correlation of the sound with the mix at every start: 1 where the mix is the sound alone."""
    n = len(sound)
    size = 1 << int(np.ceil(np.log2(len(mix) + n)))
    correlation = np.fft.irfft(np.fft.rfft(mix, size) * np.conj(np.fft.rfft(sound, size)), size)[: len(mix) - n]
    energy = np.concatenate(([0.0], np.cumsum(mix.astype(np.float64) ** 2)))
    window = np.sqrt(np.maximum(energy[n:] - energy[:-n], 0.0))[: len(mix) - n]
    return correlation / (window * np.linalg.norm(sound) + 1e-9)


def onset_near(mix, sound, target, rate, reach=0.03):
    """Where the sound starts in the mix within `reach` seconds of the target frame: its distance from the target in
    seconds, and how alike the mix is to the sound there."""
    span = int(reach * rate)
    first = max(target - span, 0)
    near = likeness(mix[first : target + span + len(sound)], sound)
    best = int(np.argmax(near[: target + span - first]))
    return (first + best - target) / rate, float(near[best])


def peaks(values, threshold, apart):
    """Where the values rise above the threshold: the highest of each run, runs closer than `apart` joined."""
    above = np.nonzero(values > threshold)[0]
    found = []
    for index in above:
        if found and index - found[-1] < apart:
            if values[index] > values[found[-1]]:
                found[-1] = index
        else:
            found.append(int(index))
    return found


def played_sounds(record, heard_after=None):
    """What the recording says the game started: (sound, frame's base stem offset in seconds, placement in seconds or
    None for a sound started at once). With `heard_after` (the output latency and audio offset), also the half second
    whose release started each."""
    played = []
    for words in recorded_frames(record):
        offsets = [int(w.split("=")[1]) for w in words if w.startswith("o:base=")]
        at = offsets[-1] / 1e6 if offsets else None
        for word in words:
            if word.startswith("S:"):
                name, _, placed = word[2:].partition("=")
                sound = (name, at, int(placed) / 1e6 if placed else None)
                if heard_after is not None:
                    # The game acts on a half second within a frame or two after hearing it; the stem's offset comes
                    # in the mixer's steps, up to one behind.
                    sound += (round((at - heard_after) * 2) / 2,)
                played.append(sound)
    return played


def play_and_record(exe, build, work, name, offset_ms):
    """A game with the music at a third of its volume: a direction tapped before six half seconds, and Shift held
    three times for two seconds, each love killing what flies into it. Gives the mix, the stems' lead in it, the rate
    and the game's recording."""
    settings = os.path.join(work, name + ".toml")
    with open(settings, "w") as f:
        f.write(f"[sound]\nmusic = 33\n[audio]\noffset_ms = {offset_ms}\n")
    record = os.path.join(work, name + ".rec")
    game, recording, clock, base, rate = start_game(exe, build, work, name, ["--settings", settings, "--record", record])
    at = clock.position() + 0.3
    for love in range(3):
        for tap in range(2):
            _, _, beat = clock.press_before_beat(game, at, lambda: game.keys.tap(("Left", "Right")[tap]))
            at = beat + 0.1
        _, _, beat = clock.press_before_beat(game, at, lambda: game.keys.down("Shift_L"))
        clock.wait_until(beat + 2.0, game)
        game.keys.up("Shift_L")
        at = beat + 2.3
    status = game.leave(clock)
    check(status == 0, f"{name}: exit status {status} after the keys")
    return recording.mono(recording.closed_frames()), clock.lead, rate, record


def judge_onsets(build, mix, lead, rate, record, offset_ms):
    played = played_sounds(record)
    counts = {sound: sum(1 for p in played if p[0] == sound) for sound in SOUNDS}
    placed = [p for p in played if p[2] is not None]
    on_beats = [p for p in placed if round(p[2] * 2) == p[2] * 2]
    measured(f"offset {offset_ms} ms: the game started {counts}; {len(placed)} of {len(played)} placed ahead, "
             f"{len(on_beats)} of them on their beats")
    check(counts["dash"] >= 5 and counts["zoop"] >= 2 and counts["blow"] >= 1,
          f"dashes, zoops and blows were played ({counts})")
    # Every key went down 0.2 s or more before its beat was heard: the game knew of it in time.
    dashes = [p for p in played if p[0] == "dash"]
    check(all(p[2] is not None and round(p[2] * 2) == p[2] * 2 for p in dashes),
          "every dash was placed on its half second")

    unexplained = []
    worst = 0.0
    for sound in SOUNDS:
        samples = read_stem(os.path.join(build, f"resources/sounds/{sound}.wav"))[0]
        alike = likeness(mix, samples)
        heard = peaks(alike, HEARD, int(0.1 * rate))
        expected = [p for p in played if p[0] == sound]
        matched = set()
        for name, at, place in expected:
            if place is not None:
                target = lead + round(place * rate)
                window = range(max(target - int(0.02 * rate), 0), target + int(0.02 * rate))
                best = max(window, key=lambda i: alike[i])
                error = (best - target) / rate
                worst = max(worst, abs(error))
                check(abs(error) <= ON_SAMPLE and alike[best] > HEARD,
                      f"{sound} placed at {place:.3f} s starts {1000 * error:+.2f} ms from it "
                      f"(likeness {alike[best]:.2f})")
                matched.update(h for h in heard if abs(h - best) < 0.1 * rate)
            else:
                # Started at once: heard within the output's next periods after the frame that started it.
                start = lead + round(at * rate)
                near = [h for h in heard if start <= h <= start + AT_ONCE * rate]
                check(bool(near), f"{sound} started at once at {at:.3f} s is heard after it")
                matched.update(near)
        unexplained += [(sound, (h - lead) / rate, alike[h]) for h in heard if h not in matched]
    measured(f"the largest distance of a placed sound from its place: {1000 * worst:.3f} ms")
    check(not unexplained, "every sound heard was started by the game: " + (
        ", ".join(f"{s} at {t:.3f} s (likeness {a:.2f})" for s, t, a in unexplained) or "none else"))


def judge_render(exe, build, work, record, offset_ms):
    """Renders the game's recording and finds every sound it started on its beat in the clip's sound."""
    clip = os.path.join(work, "render.mp4")
    wav = os.path.join(work, "render.wav")
    rendered = subprocess.run([exe, "--render", record, "--output", clip, "--force"], cwd=build, capture_output=True,
                              text=True, timeout=300)
    if not check(rendered.returncode == 0, f"the recording renders: {rendered.stderr.strip()}"):
        return
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", clip, "-ac", "1", "-c:a", "pcm_s16le", wav], check=True,
                   timeout=60)
    mix, rate = read_stem(wav)
    latency = gamewatch.REPORTED_LATENCY + offset_ms / 1000.0
    worst = 0.0
    for sound in SOUNDS:
        samples = read_stem(os.path.join(build, f"resources/sounds/{sound}.wav"))[0]
        for name, at, place, beat in played_sounds(record, latency):
            if name != sound:
                continue
            error, _ = onset_near(mix, samples, round(beat * rate), rate)
            worst = max(worst, abs(error))
            check(abs(error) <= ON_SAMPLE, f"rendered, the {sound} of the half second {beat:.1f} s starts "
                                           f"{1000 * error:+.2f} ms from it")
    measured(f"rendered: the largest distance of a sound from its beat: {1000 * worst:.3f} ms")


def judge_watch(exe, build, work, record):
    """Watches the game's recording with its sound, through the wave writer: each sound the game placed is placed on
    the same sample again."""
    game = gamewatch.Game(exe, build, work, "watch", ["--replay", record])
    status = game.wait(40)
    if not check(status == 0, f"the recording is watched to its end, status {status}: {game.output()}"):
        game.stop()
        return
    recording = gamewatch.Recording(game.wav)
    mix = recording.mono(recording.closed_frames())
    base, rate = read_stem(os.path.join(build, gamewatch.BASE_STEM))
    lead, _ = gamewatch.find_lag(mix[: int(1.5 * rate)], base[: rate // 2], rate)
    worst = 0.0
    placed = [p for p in played_sounds(record) if p[2] is not None]
    for sound in SOUNDS:
        samples = read_stem(os.path.join(build, f"resources/sounds/{sound}.wav"))[0]
        for name, at, place in placed:
            if name != sound:
                continue
            error, _ = onset_near(mix, samples, lead + round(place * rate), rate)
            worst = max(worst, abs(error))
    measured(f"watched: the largest distance of a placed sound from its place: {1000 * worst:.3f} ms")
    check(placed and worst <= ON_SAMPLE, f"watched, the {len(placed)} sounds the game placed land on their places")


def scene_onsets(exe, build, work, offset_ms=0, name="onsets"):
    mix, lead, rate, record = play_and_record(exe, build, work, name, offset_ms)
    judge_onsets(build, mix, lead, rate, record, offset_ms)
    judge_render(exe, build, work, record, offset_ms)
    if offset_ms == 0:
        judge_watch(exe, build, work, record)


def scene_onsets_offset(exe, build, work):
    scene_onsets(exe, build, work, 150, "onsets_offset")


SCENES = {"onsets": scene_onsets, "onsets_offset": scene_onsets_offset}


if __name__ == "__main__":
    sys.exit(gamewatch.main(SCENES, __doc__))
