#!/usr/bin/env bash
# The installer under Wine: /S installs for the player alone into %LOCALAPPDATA%\Programs\Brindlewick, with a Start
# menu entry and an entry in Windows' list of apps; the installed game runs; the uninstaller's /S takes all of it
# away again and leaves the player's own files.
# Usage: installer.sh SOURCE_DIR BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
installed="$WINDOWS_LOCALAPPDATA/Programs/Brindlewick"
entry="$WINDOWS_APPDATA/Microsoft/Windows/Start Menu/Programs/Brindlewick.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brindlewick'
rm -rf "$installed"

timeout 120 "$WINE" "$SETUP" /S
status=$?
wait_for_wine
[ "$status" -eq 0 ] || fail "the installer: status $status"
[ -f "$installed/brindlewick.exe" ] && [ -f "$installed/OpenAL32.dll" ] && [ -f "$installed/libwinpthread-1.dll" ] &&
    [ -f "$installed/resources/sounds/music_base.wav" ] && [ -f "$installed/Uninstall.exe" ] &&
    pass "installed into %LOCALAPPDATA%\\Programs\\Brindlewick" || fail "installed: $(ls "$installed" 2>&1 | paste -sd ' ')"
[ -f "$entry" ] && grep -a -q 'brindlewick.exe' "$entry" && pass "the Start menu entry starts brindlewick.exe" ||
    fail "no Start menu entry at $entry"
listed="$(timeout 60 "$WINE" reg query "$key" /v DisplayVersion 2>/dev/null | tr -d '\r')"
grep -q "DisplayVersion.*$VERSION" <<<"$listed" && pass "listed among the apps, version $VERSION" ||
    fail "the uninstall entry: $listed"
# The installed game, started as the entry starts it: in its own folder.
run_windows "$installed" --replay "$SOURCE/tests/replay/goldens/dash_and_love.script" --check
[ "$STATUS" -eq 0 ] && pass "the installed game plays a script" || fail "the installed game: status $STATUS: $OUT"

# A file of the player's in the folder stays, and so does the folder with it; everything of the game's goes.
echo "mine" >"$installed/notes.txt"
timeout 120 "$WINE" "$installed/Uninstall.exe" /S
status=$?
wait_for_wine
[ "$status" -eq 0 ] || fail "the uninstaller: status $status"
left="$(cd "$installed" 2>/dev/null && find . -mindepth 1 | sort | paste -sd ' ')"
[ "$left" = "./notes.txt" ] && pass "uninstalled: only the player's own file is left" || fail "left behind: $left"
[ ! -e "$entry" ] && pass "the Start menu entry is gone" || fail "the Start menu entry is still there"
timeout 60 "$WINE" reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there" ||
    pass "the uninstall entry is gone"
rm -f "$installed/notes.txt"
timeout 120 "$WINE" "$SETUP" /S && wait_for_wine
timeout 120 "$WINE" "$installed/Uninstall.exe" /S && wait_for_wine
[ ! -e "$installed" ] && pass "without files of the player's, the folder itself goes" ||
    fail "left behind: $(ls -A "$installed" | paste -sd ' ')"

finish
