#!/usr/bin/env bash
# Makes the Windows release on Debian 12: installs what is missing, fetches Debian's sources of the libraries and
# checks them, cross-builds the libraries and the game with MinGW-w64, and packs
#   build-windows/brindlewick-VERSION-windows-x64.zip   the portable folder
#   build-windows/brindlewick-VERSION-setup.exe         the installer (NSIS), per user, no administrator rights
# The libraries are cached outside the clone, in ${XDG_CACHE_HOME:-~/.cache}/brindlewick/windows (or
# $BRINDLEWICK_WINDOWS_CACHE), one folder a library, named by the checksum of its source, its recipe and what it is
# built on; a second run only builds the game. The media are made by the native build's own tools.
# Usage: scripts/windows.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BRINDLEWICK_WINDOWS_DIR:-$root/build-windows}"
mkdir -p "$build"
build="$(cd "$build" && pwd)"
cache="${BRINDLEWICK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlewick/windows}"
toolchain="$root/dist/windows/toolchain.cmake"
host=x86_64-w64-mingw32
jobs="$(nproc)"

source "$root/scripts/packages.bash"
source "$root/scripts/windows.bash"
install_packages "${PLAY_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

version="$(sed -n 's/^project(Brindlewick VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
mkdir -p "$cache"
started=$SECONDS
stage() {
    echo "== $1 ($((SECONDS - started)) s)"
}

# The sources: Debian 12's, but for OpenAL Soft, whose 1.19.1 tarball Debian no longer serves; Debian 13's 1.24.2 is.
declare -A source_package=(
    [ogg]=libogg/bookworm [vorbis]=libvorbis/bookworm [flac]=flac/bookworm [freetype]=freetype/bookworm
    [openal]=openal-soft/trixie [sfml]=libsfml/bookworm [x264]=x264/bookworm [ffmpeg]=ffmpeg/bookworm
)
# What each is built on, in the order they are built.
libraries=(ogg vorbis flac freetype openal sfml x264 ffmpeg)
declare -A needs=(
    [ogg]="" [vorbis]="ogg" [flac]="ogg" [freetype]="" [openal]="" [sfml]="ogg vorbis flac freetype openal"
    [x264]="" [ffmpeg]="x264"
)
# Their licences, which travel with the release.
declare -A licenses=(
    [ogg]="COPYING" [vorbis]="COPYING" [flac]="COPYING.Xiph" [freetype]="LICENSE.TXT docs/FTL.TXT"
    [openal]="COPYING" [sfml]="license.md" [x264]="COPYING" [ffmpeg]="LICENSE.md COPYING.GPLv2"
)

stage "sources"
apt_folder="$build/apt"
windows_apt_update "$apt_folder"
declare -A source_url source_sum
for library in "${libraries[@]}"; do
    tarball="$(windows_orig_tarball "$apt_folder" "${source_package[$library]}")"
    read -r source_url[$library] source_sum[$library] <<<"$tarball"
done

# A CMake project, configured for Windows with the prefixes of what it needs.
cmake_library() {
    local source="$1" prefix="$2" work="$3"
    shift 3
    cmake -S "$source" -B "$work" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work.log" 2>&1
    cmake --build "$work" --parallel "$jobs" >>"$work.log" 2>&1
    cmake --install "$work" >>"$work.log" 2>&1
}

build_ogg() {
    cmake_library "$1" "$2" "$3" -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_vorbis() {
    cmake_library "$1" "$2" "$3" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
}

# Without the stack protector: with it, sfml-audio fails to link on __stack_chk_fail.
build_flac() {
    cmake_library "$1" "$2" "$3" -DBUILD_SHARED_LIBS=OFF -DWITH_STACK_PROTECTOR=OFF -DWITH_OGG=ON -DBUILD_CXXLIBS=OFF \
        -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF
}

# The pixel font needs none of freetype's optional parts.
build_freetype() {
    cmake_library "$1" "$2" "$3" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE \
        -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}

# OpenAL32.dll, the name every Windows program looks for; WASAPI, DirectSound, WinMM, the silent output and the
# wave writer.
build_openal() {
    cmake_library "$1" "$2" "$3" -DLIBTYPE=SHARED -DALSOFT_UTILS=OFF -DALSOFT_EXAMPLES=OFF -DALSOFT_TESTS=OFF \
        -DALSOFT_INSTALL_CONFIG=OFF -DALSOFT_INSTALL_HRTF_DATA=OFF -DALSOFT_INSTALL_AMBDEC_PRESETS=OFF \
        -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF -DALSOFT_NO_CONFIG_UTIL=ON
}

# Static, into the game: only OpenAL's C interface crosses into a DLL. Debian's tarball has SFML's bundled
# libraries taken out, so it builds on the ones above.
# Its package file names Windows' OpenGL library as Windows spells it, which MinGW's is not on a case-sensitive disk.
build_sfml() {
    cmake_library "$1" "$2" "$3" -DBUILD_SHARED_LIBS=OFF -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_NETWORK=OFF \
        -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOCS=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF &&
        sed -i 's/"OpenGL32"/"opengl32"/' "$2/lib/cmake/SFML/SFMLConfigDependencies.cmake"
}

build_x264() {
    (cd "$3" && CC="$host-gcc-posix" "$1/configure" --host="$host" --cross-prefix="$host-" --prefix="$2" \
        --enable-static --enable-pic --disable-cli --disable-opencl --disable-avs --disable-swscale --disable-lavf \
        --disable-ffms --disable-gpac --disable-lsmash --bit-depth=8 >"$3.log" 2>&1 &&
        make -j "$jobs" >>"$3.log" 2>&1 && make install >>"$3.log" 2>&1)
}

# Only what --render uses: H.264 through x264, FFmpeg's own AAC, the MP4 muxer, files, and the picture conversion.
build_ffmpeg() {
    (cd "$3" && PKG_CONFIG_LIBDIR="${prefix[x264]}/lib/pkgconfig" "$1/configure" --prefix="$2" --arch=x86_64 \
        --target-os=mingw32 --cross-prefix="$host-" --cc="$host-gcc-posix" --cxx="$host-g++-posix" \
        --pkg-config=pkg-config --pkg-config-flags=--static --enable-cross-compile --enable-shared --disable-static \
        --extra-ldflags=-static-libgcc --enable-gpl --enable-libx264 --disable-autodetect --disable-programs \
        --disable-doc --disable-avdevice --disable-avfilter --disable-postproc --disable-network --disable-debug \
        --disable-everything --enable-encoder=libx264,aac --enable-muxer=mp4 --enable-protocol=file >"$3.log" 2>&1 &&
        make -j "$jobs" >>"$3.log" 2>&1 && make install >>"$3.log" 2>&1)
}

# The cache folder of a library: its name and the checksum of its source, its recipe, the compiler, the toolchain
# file and the keys of what it is built on.
declare -A prefix
library_key() {
    local library="$1" dependency
    {
        echo "$library ${source_sum[$library]}"
        declare -f "build_$library" cmake_library build_library
        echo "${licenses[$library]}"
        "$host-g++-posix" --version | head -n 1
        cat "$toolchain"
        for dependency in ${needs[$library]}; do
            echo "${prefix[$dependency]}"
        done
    } | sha256sum | cut -c 1-16
}

# Unpacks the checked tarball and builds the library into its cache folder, unless that is there already.
build_library() {
    local library="$1" key folder tarball work source dependency dependencies=()
    key="$(library_key "$library")"
    folder="$cache/$library-$key"
    prefix[$library]="$folder"
    if [ -f "$folder/.built" ]; then
        echo "$library: cached in $folder"
        return 0
    fi
    tarball="$build/sources/$(basename "${source_url[$library]}")"
    windows_fetch "${source_url[$library]}" "${source_sum[$library]}" "$tarball"
    work="$build/libraries/$library"
    rm -rf "$work" "$folder"
    mkdir -p "$work/source" "$work/build"
    tar -xf "$tarball" -C "$work/source" --strip-components=1
    for dependency in ${needs[$library]}; do
        dependencies+=("${prefix[$dependency]}")
    done
    echo "$library: building into $folder"
    local begun=$SECONDS
    # At a lower priority: the machine may be building something else meanwhile.
    if ! (renice -n 10 -p "$BASHPID" >/dev/null && export BRINDLEWICK_WINDOWS_PREFIXES="$(IFS=:; echo "${dependencies[*]}")" &&
        "build_$library" "$work/source" "$folder" "$work/build"); then
        echo "windows.sh: building $library failed; the last lines of $work/build.log:" >&2
        tail -n 20 "$work/build.log" >&2
        return 1
    fi
    mkdir -p "$folder/licenses"
    local file
    for file in ${licenses[$library]}; do
        cp "$work/source/$file" "$folder/licenses/$library-$(basename "$file")"
    done
    touch "$folder/.built"
    echo "$library: built in $((SECONDS - begun)) s"
    # Older builds of the same library are of no more use.
    find "$cache" -maxdepth 1 -name "$library-*" ! -name "$library-$key" -exec rm -rf {} +
}

stage "libraries"
for library in "${libraries[@]}"; do
    build_library "$library"
done

# The media, by the native build's own tools (the same pictures, sounds and font as the Linux game's), and the icon
# from its icons.
stage "media"
native="$build/native"
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DBRINDLEWICK_TESTS=OFF -DBRINDLEWICK_BENCH=OFF \
    -DBRINDLEWICK_FUZZ=OFF >/dev/null
cmake --build "$native" --parallel "$jobs" --target assets >/dev/null
icon="$build/brindlewick.ico"
/usr/bin/python3 "$root/dist/windows/make_icon.py" "$icon" "$native"/icons/brindlewick_{16,32,48,256}.png

# CLI11 and toml++ are header-only: their headers from Debian's packages, with package files that say only that.
# SFML's package file looks for OpenAL under names of other builds than OpenAL32: it is named for it.
stage "game"
headers="$build/headers"
rm -rf "$headers"
mkdir -p "$headers/include"
cp -r /usr/include/CLI /usr/include/toml++ "$headers/include/"
for package in CLI11 tomlplusplus; do
    mkdir -p "$headers/cmake/$package"
    printf 'add_library(%s::%s INTERFACE IMPORTED)\nset_target_properties(%s::%s PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "%s")\n' \
        "$package" "$package" "$package" "$package" "$headers/include" >"$headers/cmake/$package/${package}Config.cmake"
done
game="$build/game"
BRINDLEWICK_WINDOWS_PREFIXES="$(IFS=:; echo "${prefix[*]}")" PKG_CONFIG_LIBDIR="${prefix[ffmpeg]}/lib/pkgconfig" \
    cmake -S "$root" -B "$game" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DBRINDLEWICK_TESTS=OFF -DBRINDLEWICK_BENCH=OFF -DBRINDLEWICK_FUZZ=OFF -DBRINDLEWICK_WINDOWS_ICON="$icon" \
    -DSFML_DIR="${prefix[sfml]}/lib/cmake/SFML" -DCLI11_DIR="$headers/cmake/CLI11" \
    -Dtomlplusplus_DIR="$headers/cmake/tomlplusplus" -DOpenAL_LIB="${prefix[openal]}/lib/libOpenAL32.dll.a" \
    >"$game.log" 2>&1 ||
    { tail -n 20 "$game.log" >&2; exit 1; }
BRINDLEWICK_WINDOWS_PREFIXES="$(IFS=:; echo "${prefix[*]}")" \
    cmake --build "$game" --parallel "$jobs" --target brindlewick >>"$game.log" 2>&1 ||
    { grep -E 'error|Error' "$game.log" | head -n 30 >&2; exit 1; }

# The portable folder: the game, every DLL it loads that Windows does not bring, its media, licences and readme.
stage "package"
name="brindlewick-$version"
folder="$build/$name"
rm -rf "$folder"
mkdir -p "$folder/licenses"
"$host-strip" -o "$folder/brindlewick.exe" "$game/brindlewick.exe"
cp "${prefix[openal]}/bin/OpenAL32.dll" "${prefix[ffmpeg]}"/bin/*.dll "/usr/$host/lib/libwinpthread-1.dll" "$folder/"
"$host-strip" "$folder"/*.dll
cp -r "$native/resources" "$folder/resources"
cp "$icon" "$folder/"
for library in "${libraries[@]}"; do
    cp "${prefix[$library]}"/licenses/* "$folder/licenses/"
done
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$folder/licenses/mingw-w64-runtime.txt"
# The tarballs by their names, not as URLs spell them ("+" as "%2b").
sources="$(for library in "${libraries[@]}"; do basename "${source_url[$library]}"; done | sed 's/%2[bB]/+/g' |
    paste -sd ' ')"
# Windows' own editors want CRLF line ends.
crlf() {
    sed 's/$/\r/' "$@"
}
sed -e "s/@VERSION@/$version/; s/@SOURCES@/${sources// /, }/" "$root/dist/windows/README.txt" | crlf >"$folder/README.txt"
crlf "$root/LICENSE" >"$folder/LICENSE.txt"
crlf "$root/dist/settings.example.toml" >"$folder/settings.example.toml"
# Every DLL that the game and its DLLs import is in the folder or is Windows' own.
missing="$(windows_missing_imports "$folder")"
if [ -n "$missing" ]; then
    echo "windows.sh: the release lacks DLLs that it imports: $missing" >&2
    exit 1
fi

zip_file="$build/$name-windows-x64.zip"
rm -f "$zip_file"
(cd "$build" && zip -q -r -X "$zip_file" "$name")
setup="$build/$name-setup.exe"
makensis -V2 -DVERSION="$version" -DFOLDER="$folder" -DOUTFILE="$setup" "$root/dist/windows/installer.nsi" \
    >"$build/installer.log" 2>&1 || { cat "$build/installer.log" >&2; exit 1; }
stage "done"
ls -l "$zip_file" "$setup"
