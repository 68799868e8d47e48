#!/usr/bin/env bash
# The Windows build's fetch of its sources, against a server of its own on this machine: a file served whole is
# taken; a file the server does not have, one whose checksum differs from the index's, or a mirror without indexes
# stops the build with one line that names the file and the reason.
# Usage: fetch.sh SOURCE_DIR BUILD_DIR
set -u
source "$1/scripts/windows.bash"
WORK="$(mktemp -d)"
SERVER=""
cleanup() {
    [ -z "$SERVER" ] || kill "$SERVER" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
FAILURES=0
fail() {
    echo "FAIL: $*"
    FAILURES=$((FAILURES + 1))
}
pass() {
    echo "ok: $*"
}

mkdir -p "$WORK/served" "$WORK/got"
head -c 100000 /dev/urandom >"$WORK/served/libfoo_1.0.orig.tar.xz"
sum="$(sha256sum "$WORK/served/libfoo_1.0.orig.tar.xz" | cut -d ' ' -f 1)"
/usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$WORK/served" 0 >"$WORK/server.log" 2>&1 &
SERVER=$!
port=""
for _ in $(seq 100); do
    port="$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$WORK/server.log" | head -n 1)"
    [ -n "$port" ] && break
    sleep 0.05
done
[ -n "$port" ] || { echo "FAIL: the local server did not start: $(cat "$WORK/server.log")"; exit 1; }
url="http://127.0.0.1:$port"

# Expects the fetch to fail with exactly one line on stderr that matches the pattern.
expect_stop() {
    local label="$1" pattern="$2" out status
    shift 2
    out="$(windows_fetch "$@" 2>&1 >/dev/null)"
    status=$?
    if [ "$status" -ne 0 ] && [ "$(grep -c '' <<<"$out")" -eq 1 ] && grep -q -- "$pattern" <<<"$out"; then
        pass "$label: $out"
    else
        fail "$label: status $status, output: $out"
    fi
}

if windows_fetch "$url/libfoo_1.0.orig.tar.xz" "$sum" "$WORK/got/libfoo_1.0.orig.tar.xz" &&
    cmp -s "$WORK/served/libfoo_1.0.orig.tar.xz" "$WORK/got/libfoo_1.0.orig.tar.xz"; then
    pass "a file served whole is taken"
else
    fail "the whole file was not taken"
fi
expect_stop "a file not served" '^windows.sh: cannot fetch libbar_2.0.orig.tar.xz: .*404' \
    "$url/libbar_2.0.orig.tar.xz" "$sum" "$WORK/got/libbar_2.0.orig.tar.xz"
[ ! -e "$WORK/got/libbar_2.0.orig.tar.xz" ] || fail "a file not served left a file behind"

other="$(printf '%064d' 0)"
rm -f "$WORK/got/libfoo_1.0.orig.tar.xz"
expect_stop "a checksum that differs" \
    "^windows.sh: libfoo_1.0.orig.tar.xz is not the file Debian's index names: its SHA-256 is $sum, the index says $other" \
    "$url/libfoo_1.0.orig.tar.xz" "$other" "$WORK/got/libfoo_1.0.orig.tar.xz"
[ ! -e "$WORK/got/libfoo_1.0.orig.tar.xz" ] || fail "a file whose checksum differs was kept"

# A mirror that serves no indexes stops the build before any fetch.
out="$(windows_apt_update "$WORK/apt" "$url" 2>&1 >/dev/null)"
status=$?
[ "$status" -ne 0 ] && [ "$(grep -c '' <<<"$out")" -eq 1 ] &&
    grep -q "^windows.sh: cannot read Debian's source indexes from $url: .*404" <<<"$out" &&
    pass "a mirror without indexes: $out" || fail "a mirror without indexes: status $status, output: $out"

# A server that is not there at all.
kill "$SERVER" 2>/dev/null
wait "$SERVER" 2>/dev/null
SERVER=""
expect_stop "no server" '^windows.sh: cannot fetch libfoo_1.0.orig.tar.xz: ' \
    "$url/libfoo_1.0.orig.tar.xz" "$sum" "$WORK/got/libfoo_1.0.orig.tar.xz"

if [ "$FAILURES" -gt 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
fi
echo "all checks passed"
