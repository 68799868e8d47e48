# Helpers of scripts/windows.sh: fetching the library sources from Debian and checking them, and checking that the
# release holds every DLL it imports. Source it.
#
# apt gets a configuration of its own under the build folder: its own deb-src list, state and cache. The machine's
# own apt set-up is never touched. apt checks the signed indexes; the tarballs are checked here against the SHA-256
# the indexes give for them.

# The private apt of a folder: apt-get and apt-cache with their lists, state and cache in it.
windows_apt_options() {
    local folder="$1"
    printf '%s\n' -o "Dir::Etc::SourceList=$folder/sources.list" -o "Dir::Etc::SourceParts=$folder/sources.list.d" \
        -o "Dir::State=$folder/state" -o "Dir::State::status=/var/lib/dpkg/status" -o "Dir::Cache=$folder/cache" \
        -o "APT::Sandbox::User=root"
}

# Writes the private list (Debian 12's sources, and Debian 13's for OpenAL Soft) and reads the indexes.
# Usage: windows_apt_update FOLDER [MIRROR]
windows_apt_update() {
    local folder="$1" mirror="${2:-http://deb.debian.org/debian}" options log
    mkdir -p "$folder/sources.list.d" "$folder/state/lists/partial" "$folder/cache/archives/partial"
    cat >"$folder/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror trixie main
EOF
    mapfile -t options < <(windows_apt_options "$folder")
    log="$folder/update.log"
    # apt-get update only warns of an index it could not fetch, and goes on without it.
    if ! apt-get "${options[@]}" update >"$log" 2>&1 || grep -q -e '^E: ' -e '^W: Failed to fetch' "$log"; then
        echo "windows.sh: cannot read Debian's source indexes from $mirror: $(windows_fetch_reason "$log")" >&2
        return 1
    fi
}

# The URL and SHA-256 of a source package's original tarball, from the indexes apt has checked: "URL SHA256".
# Usage: windows_orig_tarball FOLDER PACKAGE/RELEASE
windows_orig_tarball() {
    local folder="$1" package="$2" options line
    mapfile -t options < <(windows_apt_options "$folder")
    line="$(apt-get "${options[@]}" source --print-uris "$package" 2>/dev/null |
        grep -E "^'[^']*\.orig\.tar\.(gz|xz|bz2)' " | head -n 1 || true)"
    if [ -z "$line" ]; then
        echo "windows.sh: $package: Debian's source indexes list no original tarball for it" >&2
        return 1
    fi
    # 'URL' NAME SIZE SHA256:HASH
    set -- $line
    echo "${1//\'/} ${4#SHA256:}"
}

# The reason a failed download of apt's gives, in a few words ("404  Not Found", "Could not connect to ..."): the
# line under its Err: line, or else its first error line.
windows_fetch_reason() {
    local reason
    reason="$(sed -n '/^Err:/{n;s/^ *//;p;q}' "$1")"
    [ -n "$reason" ] || reason="$(sed -n 's/^E: *//p' "$1" | head -n 1)"
    reason="$(sed -E 's/ \[IP: [^]]*\]//; s/ +/ /g' <<<"$reason")"
    echo "${reason:-see $1}"
}

# Downloads URL into FILE and checks it against SHA256. A file already there with that checksum is kept. Any failure
# is one line naming the file and the reason, and a non-zero status.
# Usage: windows_fetch URL SHA256 FILE
windows_fetch() {
    local url="$1" expected="$2" file="$3" name got log
    name="$(basename "$file")"
    if [ -f "$file" ] && [ "$(sha256sum "$file" | cut -d ' ' -f 1)" = "$expected" ]; then
        return 0
    fi
    mkdir -p "$(dirname "$file")"
    rm -f "$file" "$file.part"
    log="$file.log"
    if ! /usr/lib/apt/apt-helper download-file "$url" "$file.part" >"$log" 2>&1; then
        echo "windows.sh: cannot fetch $name: $(windows_fetch_reason "$log")" >&2
        rm -f "$file.part"
        return 1
    fi
    got="$(sha256sum "$file.part" | cut -d ' ' -f 1)"
    if [ "$got" != "$expected" ]; then
        echo "windows.sh: $name is not the file Debian's index names: its SHA-256 is $got, the index says $expected" >&2
        rm -f "$file.part"
        return 1
    fi
    mv "$file.part" "$file"
    rm -f "$log"
}

# The DLLs that the executables and DLLs of a folder import, but that neither the folder holds nor Windows brings
# itself, space-separated; nothing when the folder is whole.
windows_missing_imports() {
    local folder="$1" dll
    x86_64-w64-mingw32-objdump -p "$folder"/*.exe "$folder"/*.dll | sed -n 's/^\tDLL Name: //p' | sort -u | while read -r dll; do
        if [ -e "$folder/$dll" ] || ls "$folder" | grep -qixF "$dll"; then
            continue
        fi
        case "${dll,,}" in
            kernel32.dll | user32.dll | gdi32.dll | opengl32.dll | winmm.dll | advapi32.dll | shell32.dll | \
                ole32.dll | oleaut32.dll | msvcrt.dll | bcrypt.dll | ws2_32.dll | secur32.dll | avrt.dll | \
                setupapi.dll | version.dll | dsound.dll | imm32.dll | shlwapi.dll | api-ms-win-*) ;;
            *) echo "$dll" ;;
        esac
    done | paste -sd ' '
}
