# Shared helpers of the Windows release's tests, which run the release under Wine (its 64-bit loader) and the Xvfb
# of the test run. Source it; $1 of the script is the source folder, $2 the Linux build folder, whose game makes and
# checks recordings beside the Windows one. The end-to-end helpers of the Linux game (tests/e2e/common.bash) drive
# the Windows game too: EXE is a small launcher that starts brindlewick.exe under Wine in the same process.
set -u

SOURCE="$(readlink -f "$1")"
LINUX_BUILD="$(readlink -f "$2")"
RELEASE="${BRINDLEWICK_WINDOWS_DIR:-$SOURCE/build-windows}"
VERSION="$(sed -n 's/^project(Brindlewick VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")"
ZIP="$RELEASE/brindlewick-$VERSION-windows-x64.zip"
SETUP="$RELEASE/brindlewick-$VERSION-setup.exe"
LINUX_EXE="$LINUX_BUILD/brindlewick"
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

# The prefix tests/windows/prefix.sh makes for the run; the player's folders of the Windows game are in it.
export WINEPREFIX="$LINUX_BUILD/test-home/wine"
export WINEDEBUG=-all
# Wine's own sound drivers are left out, as on a machine without a sound card: the game must find that out itself.
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv="
WINDOWS_USER="$WINEPREFIX/drive_c/users/$(id -un)"
WINDOWS_APPDATA="$WINDOWS_USER/AppData/Roaming"
WINDOWS_LOCALAPPDATA="$WINDOWS_USER/AppData/Local"

if [ ! -f "$ZIP" ] || [ ! -d "$WINEPREFIX/drive_c" ]; then
    echo "FAIL: no release ($ZIP) or no Wine prefix ($WINEPREFIX): windows.release and windows.prefix make them"
    exit 1
fi

# The portable folder, unpacked as a player would, and its launcher.
UNPACKED="$(mktemp -d)"
unzip -q "$ZIP" -d "$UNPACKED"
GAME_DIR="$UNPACKED/brindlewick-$VERSION"
cat >"$UNPACKED/brindlewick" <<LAUNCHER
#!/bin/sh
exec "$WINE" "$GAME_DIR/brindlewick.exe" "\$@"
LAUNCHER
chmod +x "$UNPACKED/brindlewick"

source "$SOURCE/tests/e2e/common.bash" "$UNPACKED/brindlewick" "$GAME_DIR"
# The prefix's programs (wineserver and the services it starts) end with the script, after the e2e helpers' own
# clean-up; only this prefix's.
trap 'cleanup; "$WINESERVER" -k 2>/dev/null; rm -rf "$UNPACKED"' EXIT

# Runs the Windows game in the foreground, from the folder given first, with the arguments after it; OUT is what it
# wrote (both streams, its Windows line ends made Unix ones), STATUS its exit status.
run_windows() {
    local folder="$1"
    shift
    OUT="$(cd "$folder" && timeout 120 "$EXE" "$@" 2>&1)"
    STATUS=$?
    OUT="${OUT//$'\r'/}"
}

# Waits until every program of the prefix has ended (an uninstaller that goes on in a copy of itself, say).
wait_for_wine() {
    timeout 60 "$WINESERVER" -w
}
