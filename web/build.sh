#!/bin/sh
# The browser build, after the desktop build has made the data folder in build/:
# SDL's sources from Debian, the game compiled with Emscripten into
# build-web/site/, and then (without --build-only) the page served on
# http://127.0.0.1:8000/.
# Usage: web/build.sh [--build-only]
set -eu
cd "$(dirname "$0")/.."
serve=1
[ "${1:-}" = --build-only ] && serve=0

# Debian's Emscripten runs on Debian's own Python and node modules (its
# optimiser needs acorn), whatever else the PATH offers first.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"

web/sdl-sources.sh build-web/sdl-sources
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZOT_WEB_SDL_SOURCES="$PWD/build-web/sdl-sources" -DZOT_WEB_DATA="$PWD/build/data" >/dev/null
cmake --build build-web

[ $serve = 1 ] || exit 0
exec node web/serve.mjs build-web/site 8000
