#!/bin/sh
# Installs the system packages, builds, and then plays or tests.
#   ./run.sh play [zot2 options]   build and start the game
#   ./run.sh test                  build and run every test
set -eu
cd "$(dirname "$0")"
mode=${1:-play}
[ $# -gt 0 ] && shift

packages="build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
libsdl2-image-dev libgtest-dev libbenchmark-dev timgm6mb-soundfont fonts-dejavu-core"
# The window tests run the real dialog and game window under a virtual display.
# The install test validates the desktop entry and the AppStream metainfo.
[ "$mode" = test ] && packages="$packages xvfb xdotool desktop-file-utils appstream"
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
cmake --build build

case "$mode" in
play) exec ./build/zot2 "$@" ;;
test) cd build && ctest --output-on-failure -j2 ;;
*) echo "usage: $0 play|test" >&2; exit 2 ;;
esac
