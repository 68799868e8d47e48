#!/usr/bin/env bash
# Recordings and clips are the same on Windows and Linux: a game played and recorded by the Linux build checks frame
# for frame on Windows (and a changed frame is found there), and the README's input script rendered by both gives
# the same pictures, frame for frame, and the same sound but for the last bit of a few of the AAC encoder's frames.
# (A game played on Windows checks on Linux: tests/windows/play.sh.)
# Usage: recordings.sh SOURCE_DIR BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

# A whole game played on Linux, with dashes and the love circle.
recording="$WORK/linux.rec"
EXE="$LINUX_EXE" start_game "$LINUX_BUILD" ALSOFT_DRIVERS=null -- --record "$recording"
wait_for_window 10
focus_window || fail "the Linux game's window did not take the keyboard focus"
press_dashes_and_love
wait_for_end 30
[ "$GAME_STATUS" -eq 0 ] && [ "$(tail -n 1 "$recording")" = "end music" ] && grep -q ' S:dash' "$recording" ||
    fail "the Linux game: status $GAME_STATUS, its recording: $(tail -n 1 "$recording")"

run_windows "$WORK" --replay "$recording" --check
[ "$STATUS" -eq 0 ] && [ -z "$OUT" ] &&
    pass "the game recorded on Linux checks frame for frame on Windows ($(grep -c '^f ' "$recording") frames)" ||
    fail "Windows --check of the Linux game: status $STATUS: $OUT"
sed '300s/# [0-9a-f]\{16\} [0-9a-f]\{8\}/# 0000000000000000 00000000/' "$recording" >"$WORK/changed.rec"
run_windows "$WORK" --replay "$WORK/changed.rec" --check
[ "$STATUS" -eq 1 ] && grep -q "(line 300) differs: player" <<<"$OUT" && pass "a changed frame is found on Windows" ||
    fail "a changed frame: status $STATUS: $OUT"

# The README's clip, rendered by both.
run_windows "$WORK" --render "$SOURCE/docs/clip.script" --output "$WORK/windows.mp4"
[ "$STATUS" -eq 0 ] || fail "Windows --render: status $STATUS: $OUT"
streams="$(ffprobe -v error -show_entries stream=codec_name,width,height -of csv=p=0 "$WORK/windows.mp4" | paste -sd ' ')"
[ "$streams" = "h264,900,600 aac" ] && pass "ffprobe reads the Windows clip: $streams" ||
    fail "the Windows clip's streams: $streams"
(cd "$LINUX_BUILD" && "$LINUX_EXE" --render "$SOURCE/docs/clip.script" --output "$WORK/linux.mp4" 2>/dev/null) ||
    fail "the Linux render failed"
pictures() {
    ffmpeg -v error -i "$1" -map 0:v -f framemd5 - | grep -v '^#' | md5sum
}
[ "$(pictures "$WORK/windows.mp4")" = "$(pictures "$WORK/linux.mp4")" ] &&
    pass "the clips' pictures are the same, frame for frame" || fail "the clips' pictures differ"
/usr/bin/python3 - "$WORK/windows.mp4" "$WORK/linux.mp4" <<'PY' >"$WORK/sound.txt"
import subprocess
import sys

import numpy as np


def sound(clip):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", clip, "-map", "0:a", "-f", "f32le", "-"],
                         capture_output=True, check=True).stdout
    return np.frombuffer(raw, dtype=np.float32)


windows, linux = sound(sys.argv[1]), sound(sys.argv[2])
largest = float(np.abs(windows - linux).max()) if len(windows) == len(linux) else float("inf")
print(f"{len(windows)} and {len(linux)} samples, largest difference {largest:.2g}")
# A 16-bit sample's step is 3e-5.
sys.exit(0 if largest < 1e-5 else 1)
PY
[ $? -eq 0 ] && pass "the clips' sound is the same: $(cat "$WORK/sound.txt")" ||
    fail "the clips' sound differs: $(cat "$WORK/sound.txt")"

finish
