#!/bin/sh
# Builds the libraries the game needs for 64-bit Windows from Debian's own
# source packages, into a folder outside the checkout that is kept between
# builds and named after the packages' versions:
#   dist/windows/deps.sh CACHE     prints the prefix (CACHE/<key>/prefix)
# SDL2, SDL2_mixer, SDL2_ttf and SDL2_image become DLLs; zlib, libpng and
# FreeType are linked into them. Each library gets only what the game uses:
# PNG in SDL2_image (saved through libpng, as on Linux, so screenshots come
# out as the same bytes), FreeType without its optional helpers in SDL2_ttf,
# and WAVE and the system's MIDI synthesizer in SDL2_mixer.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cache=$(realpath -m "$1")
triple=x86_64-w64-mingw32
log() { echo "windows deps: $*" >&2; }

# The source indexes are read only when they are needed: a version that no
# installed package tells, or a build.
apt="$cache/apt"
indexes=no
read_indexes() {
    [ $indexes = yes ] && return
    "$here/apt-sources.sh" "$apt" update
    indexes=yes
}

# Each source package with the system's binary package built from it: the
# version built is the installed binary's, so that both platforms run the same
# library code (the newest the indexes know where it is not installed).
packages="zlib:zlib1g libpng1.6:libpng16-16 freetype:libfreetype6 libsdl2:libsdl2-2.0-0
libsdl2-image:libsdl2-image-2.0-0 libsdl2-ttf:libsdl2-ttf-2.0-0 libsdl2-mixer:libsdl2-mixer-2.0-0"
versions=""
for p in $packages; do
    v=$(dpkg-query -W -f='${source:Version}' "${p#*:}" 2>/dev/null || true)
    if [ -z "$v" ]; then
        read_indexes
        v=$("$here/apt-sources.sh" "$apt" version "${p%%:*}")
    fi
    [ -n "$v" ] || { log "no source package ${p%%:*}"; exit 1; }
    versions="$versions ${p%%:*}=$v"
done
key=$( (echo "$versions"; $triple-gcc-posix --version | head -1; cat "$here/libraries.sh" "$here/toolchain.cmake") |
    sha256sum | cut -c1-16)
prefix="$cache/$key/prefix"
if [ -f "$prefix/.complete" ]; then
    log "cached in $cache/$key"
    echo "$prefix"
    exit 0
fi

# What a build that failed half-way left behind, under any key.
for stale in "$cache"/*/work; do [ -d "$stale" ] && rm -rf "$(dirname "$stale")"; done
work="$cache/$key/work"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
echo "$versions" | tr ' ' '\n' | sed '/^$/d' >"$cache/$key/versions.txt"
read_indexes
for pv in $versions; do
    log "fetching ${pv%%=*} ${pv#*=}"
    "$here/apt-sources.sh" "$apt" get "${pv%%=*}" "$work" "${pv#*=}"
done
src() { find "$work" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

. "$here/libraries.sh"
cp "$cache/$key/versions.txt" "$prefix/versions.txt"

rm -rf "$work"
touch "$prefix/.complete"
log "built into $cache/$key"
echo "$prefix"
