#!/usr/bin/env bash
# The Windows game from a console: --version and --help print where it was started from, a mistake on the command
# line or a failure to start is one line and a non-zero status (and a message box where nothing it writes can be
# seen), the media are found beside the executable wherever it starts, and the paths the player names are read from
# where it started.
# Usage: console.sh SOURCE_DIR BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

run_windows "$WORK" --version
[ "$STATUS" -eq 0 ] && [ "$OUT" = "brindlewick $VERSION" ] && pass "--version: $OUT" ||
    fail "--version: status $STATUS: $OUT"
run_windows "$WORK" --help
[ "$STATUS" -eq 0 ] && grep -q -- '--render FILE' <<<"$OUT" && grep -q -- '--replay FILE' <<<"$OUT" &&
    pass "--help prints the usage" || fail "--help: status $STATUS: $OUT"

run_windows "$WORK" --frobnicate
[ "$STATUS" -eq 2 ] && [ "$(grep -c '' <<<"$OUT")" -eq 1 ] && grep -q '^brindlewick: ' <<<"$OUT" &&
    pass "an unknown option: $OUT" || fail "an unknown option: status $STATUS: $OUT"
# A start that fails: a broken picture is named, in one line, and the status is 1.
cp -r "$GAME_DIR" "$WORK/broken"
head -c 100 "$GAME_DIR/resources/images/player.PNG" >"$WORK/broken/resources/images/player.PNG"
run_windows "$WORK/broken" --replay "$SOURCE/tests/replay/goldens/dash_and_love.script" --check
[ "$STATUS" -eq 1 ] && grep -q '^brindlewick: .*player.PNG' <<<"$OUT" && pass "a broken picture: $(tail -n 1 <<<"$OUT")" ||
    fail "a broken picture: status $STATUS: $OUT"

# Started as from the Start menu, with no console and no standard handles: the failure is shown in a message box
# (kept in the build folder to be looked at), and the status is the same once it is closed.
x86_64-w64-mingw32-gcc-posix -O2 -o "$WORK/unseen.exe" "$(dirname "${BASH_SOURCE[0]}")/unseen.c"
("$WINE" "$WORK/unseen.exe" "$GAME_DIR/brindlewick.exe" --frobnicate; echo "$?" >"$WORK/unseen.status") &
box=""
for _ in $(seq 200); do
    box="$(timeout 5 xdotool search --onlyvisible --name '^Brindlewick$' 2>/dev/null | head -n 1)"
    [ -n "$box" ] && break
    sleep 0.1
done
if [ -n "$box" ]; then
    eval "$(xdotool getwindowgeometry --shell "$box")"
    [ "$WIDTH" -lt 900 ] && pass "a failure to start unseen is shown in a message box (${WIDTH}x${HEIGHT})" ||
        fail "the window that came is ${WIDTH}x${HEIGHT}, not a message box"
    sleep 0.5
    timeout 20 import -window root "$WORK/screen.png" &&
        convert "$WORK/screen.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$LINUX_BUILD/windows-message-box.png"
    # Its one button, OK, is in the middle of its bottom.
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) click 1
else
    fail "no message box came for a failure to start unseen"
fi
for _ in $(seq 100); do
    [ -s "$WORK/unseen.status" ] && break
    sleep 0.1
done
[ "$(cat "$WORK/unseen.status" 2>/dev/null)" = 2 ] && pass "closed, the game ends with status 2" ||
    fail "after the message box: status $(cat "$WORK/unseen.status" 2>/dev/null)"

# Unseen and nothing wrong: no box, and the same status as from a console.
cp "$SOURCE/tests/replay/goldens/dash_and_love.script" "$WORK/unseen.script"
(cd "$WORK" && timeout 60 "$WINE" "$WORK/unseen.exe" "$GAME_DIR/brindlewick.exe" --replay unseen.script --check)
status=$?
[ "$status" -eq 0 ] && pass "a script checked unseen: status 0, no box" || fail "a script checked unseen: status $status"

# Ctrl+C while a game is watching for it asks the game to stop, and the program goes on to close its files; with
# nothing watching, the system's own handling ends the program (Windows with the status 0xC000013A, Wine with 0).
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -static -I"$SOURCE" \
    -o "$WORK/stop_signals.exe" "$(dirname "${BASH_SOURCE[0]}")/stop_signals.cpp" "$SOURCE/platform/win32/StopSignals.cpp"
"$WINE" "$WORK/stop_signals.exe" >"$WORK/signals.out" 2>&1 &
signals=$!
wait_for_line() {
    for _ in $(seq 100); do
        grep -q "^$1" "$WORK/signals.out" && return 0
        sleep 0.1
    done
    return 1
}
wait_for_line watching && kill -INT "$signals"
wait_for_line "not watching" && kill -INT "$signals"
wait "$signals"
status=$?
said="$(tr -d '\r' <"$WORK/signals.out" | paste -sd '|')"
[ "$said" = "watching|asked to stop|not watching" ] &&
    pass "Ctrl+C asks a watching game to stop, and ends an unwatched program" ||
    fail "Ctrl+C: status $status, the program said: $said"

# Started from another folder, with a script named relative to it: the media come from beside the executable.
mkdir -p "$WORK/start/scripts"
cp "$SOURCE/tests/replay/goldens/dash_and_love.script" "$WORK/start/scripts/"
run_windows "$WORK/start" --replay scripts/dash_and_love.script --check
[ "$STATUS" -eq 0 ] && pass "a script named from the start folder replays with the media beside the executable" ||
    fail "replay from another folder: status $STATUS: $OUT"
# A folder whose name is beyond ASCII: the game's file names are UTF-8 (its manifest asks Windows for that code page).
mkdir -p "$WORK/start/Zoë"
cp "$SOURCE/tests/replay/goldens/dash_and_love.script" "$WORK/start/Zoë/spiel.script"
run_windows "$WORK/start" --replay "Zoë/spiel.script" --check
[ "$STATUS" -eq 0 ] && pass "a script in a folder named Zoë replays" || fail "Zoë/spiel.script: status $STATUS: $OUT"
run_windows "$WORK/start" --replay scripts/none.script --check
[ "$STATUS" -eq 2 ] && grep -q 'Cannot open the replay "scripts/none.script"' <<<"$OUT" &&
    pass "a missing file is named as the player named it" || fail "a missing script: status $STATUS: $OUT"

finish
