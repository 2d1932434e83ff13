#!/bin/sh
# Installs the system packages, builds, and then plays or tests.
#   ./run.sh play [zot2 options]   build and start the game
#   ./run.sh test                  build and run every test
#   ./run.sh windows               cross-build the Windows package (see dist/windows/)
#   ./run.sh web [--build-only]    build the game for the browser and serve its
#                                  page on http://127.0.0.1:8000/
set -eu
cd "$(dirname "$0")"
mode=${1:-play}
[ $# -gt 0 ] && shift

packages="build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
libsdl2-image-dev libgtest-dev libbenchmark-dev timgm6mb-soundfont fonts-dejavu-core"
# The window tests run the real dialog and game window under a virtual display.
# The install test validates the desktop entry and the AppStream metainfo.
[ "$mode" = test ] && packages="$packages xvfb xdotool desktop-file-utils appstream"
# The browser build: Emscripten, and the music rendered from its MIDI pieces.
[ "$mode" = web ] && packages="$packages emscripten nodejs fluidsynth vorbis-tools"
# The Windows build: MinGW-w64 with POSIX threads, the tools that fetch and
# unpack Debian's source packages, and Wine (with Xvfb) for its tests.
[ "$mode" = windows ] && packages="$packages g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev dpkg-dev wine wine64 xvfb xdotool"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
case "$mode" in
windows) cmake --build build --target zot2 content icopack ;;  # the data, the icon, the Linux game to compare
web)  # the page is made from the desktop build's data folder
    cmake --build build --target content
    exec web/build.sh "$@" ;;
*) cmake --build build ;;
esac

case "$mode" in
play) exec ./build/zot2 "$@" ;;
test) cd build && ctest --output-on-failure -j2 ;;
windows)
    # The libraries are kept outside the checkout, named by their versions.
    deps=$(dist/windows/deps.sh "${ZOT_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/zot2-windows-deps}")
    cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE=dist/windows/toolchain.cmake -DZOT_WINDOWS_PREFIX="$deps" \
        -DZOT_NATIVE_BUILD="$PWD/build" -DZOT_BUILD_CONTENT=OFF -DZOT_BUILD_TOOLS=OFF -DZOT_BUILD_BENCH=OFF
    cmake --build build-windows --target all package
    ls -l build-windows/zot2-*-windows-x64.zip
    ;;
*) echo "usage: $0 play|test|windows|web" >&2; exit 2 ;;
esac
