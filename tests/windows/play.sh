#!/usr/bin/env bash
# The Windows game played under Wine, where no audio device opens, as on a machine without a sound card: a whole
# game with keys pressed plays silently to its end with status 0, in a 900x600 window titled "Brindlewick" that
# shows the picture as sharp 3x3 blocks and the beat indicator that silent play shows; it is kept in
# %LOCALAPPDATA%\Brindlewick\games and checks frame for frame on the Linux build. The settings come from
# %APPDATA%\Brindlewick\settings.toml.
# Usage: play.sh SOURCE_DIR BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
kept_folder="$WINDOWS_LOCALAPPDATA/Brindlewick/games"
rm -rf "$kept_folder"

# A mistake in the player's settings file is named, with the file, and the rest goes on.
mkdir -p "$WINDOWS_APPDATA/Brindlewick"
printf '[display]\nscale = 99\n' >"$WINDOWS_APPDATA/Brindlewick/settings.toml"
run_windows "$WORK" --replay "$SOURCE/tests/replay/goldens/dash_and_love.script" --check
[ "$STATUS" -eq 0 ] && grep -q 'AppData\\Roaming\\Brindlewick\\settings.toml:2: display.scale' <<<"$OUT" &&
    pass "the settings are read from %APPDATA%\\Brindlewick\\settings.toml" || fail "settings: status $STATUS: $OUT"
rm -r "$WINDOWS_APPDATA/Brindlewick"

# A whole game, dashes and the love circle, from the Start menu's folder (the game's own).
start_game "$GAME_DIR" --
wait_for_window 40
if [ -z "$WINDOW" ]; then
    wait_for_end 5
    fail "no window titled Brindlewick (status $GAME_STATUS): $(game_stderr)"
    finish
fi
focus_window || fail "the window did not take the keyboard focus"
geometry="$(xdotool getwindowgeometry "$WINDOW")"
grep -q 'Geometry: 900x600' <<<"$geometry" && pass "the window titled Brindlewick is 900x600" ||
    fail "the window: $geometry"
press_dashes_and_love
# The picture as the screen shows it, cut to the window; kept in the build folder to be looked at.
shot="$LINUX_BUILD/windows-window.png"
read -r x y < <(xdotool getwindowgeometry --shell "$WINDOW" | sed -n 's/^[XY]=//p' | paste -sd ' ')
timeout 20 import -window root "$WORK/screen.png" && convert "$WORK/screen.png" -crop "900x600+$x+$y" +repage "$shot"
measured="$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/sharp_blocks.py" "$shot")" &&
    pass "the screen shows the window's picture as sharp 3x3 blocks ($measured)" ||
    fail "the window's picture: $measured (see $shot)"
# Played without sound, the game shows its beat in the top-right corner, as on Linux.
shown="$(convert "$shot" -crop 90x54+795+12 +repage -depth 8 txt:- 2>/dev/null | grep -ci -e '#F4EFE2' -e '#2E2A3F')"
[ "${shown:-0}" -ge 300 ] && pass "silent, it shows the beat indicator ($shown pixels of its face and outline)" ||
    fail "silent play shows no beat indicator: ${shown:-0} pixels of its colours in the corner (see $shot)"

wait_for_end 40
took=$((GAME_ENDED_MS - WINDOW_SHOWN_MS))
[ "$GAME_STATUS" -eq 0 ] && [ "$took" -ge 13000 ] && pass "the game played to its music's end, status 0, in $took ms" ||
    fail "the game: status $GAME_STATUS after $took ms: $(game_stderr)"
tr -d '\r' <"$GAME_ERR" >"$WORK/stderr.txt"
grep -q '^brindlewick: No audio output device could be opened, so the game plays without sound$' "$WORK/stderr.txt" &&
    pass "no audio device: it said so and played silently" || fail "silent play: $(game_stderr)"
others="$(grep -v -e '^brindlewick: No audio output device' -e '^Setting vertical sync not supported$' "$WORK/stderr.txt" |
    tr '\n' '|')"
[ -z "$others" ] || fail "unexpected output: $others"

# The game it kept, checked by the Linux build.
kept=("$kept_folder"/*.rec)
if [ "${#kept[@]}" -eq 1 ] && [ -f "${kept[0]}" ]; then
    [ "$(tail -n 1 "${kept[0]}")" = "end music" ] && grep -q ' S:dash' "${kept[0]}" &&
        pass "kept in %LOCALAPPDATA%\\Brindlewick\\games: $(basename "${kept[0]}")" ||
        fail "the kept game has no dash or no end line"
    out="$(cd "$GAME_DIR" && "$LINUX_EXE" --replay "${kept[0]}" --check 2>&1)"
    status=$?
    [ "$status" -eq 0 ] && [ -z "$out" ] && pass "the game played on Windows checks frame for frame on Linux" ||
        fail "Linux --check of the Windows game: status $status: $out"
else
    fail "no kept game in $kept_folder: $(ls "$kept_folder" 2>&1)"
fi

finish
