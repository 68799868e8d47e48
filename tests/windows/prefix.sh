#!/usr/bin/env bash
# A fresh Wine prefix for the Windows release's tests, in the build's test home, made as a new Windows account would
# be (without Wine's .NET and browser engine, which the game needs neither of).
# Usage: prefix.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
export WINEPREFIX="$(readlink -f "$2")/test-home/wine"
export WINEDEBUG=-all
if [ -d "$WINEPREFIX" ]; then
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
fi
mkdir -p "$(dirname "$WINEPREFIX")"
started=$SECONDS
WINEDLLOVERRIDES="mscoree,mshtml=" timeout 300 /usr/lib/wine/wine64 wineboot -i
timeout 120 /usr/lib/wine/wineserver -w
echo "made the prefix $WINEPREFIX in $((SECONDS - started)) s"
