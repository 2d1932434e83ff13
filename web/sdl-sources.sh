#!/bin/sh
# Puts the sources of Debian's SDL2, SDL2_mixer and SDL2_image packages, with
# Debian's patches applied, into DEST/SDL2, DEST/SDL2_mixer and DEST/SDL2_image
# (the browser build compiles them with Emscripten). The source entries come
# from the machine's own apt sources, turned into deb-src entries in a private
# APT configuration: the system's lists and sources are left as they are.
# Usage: sdl-sources.sh DEST
set -eu
dest=$1
[ -f "$dest/.complete" ] && exit 0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/sources" "$work/lists/partial" "$work/unpack"
found=0
for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*$/Types: deb-src/' "$f" >"$work/sources/$(basename "$f")"
    found=1
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)$/deb-src \1/p' /etc/apt/sources.list >"$work/sources/system.list"
    [ -s "$work/sources/system.list" ] && found=1
fi
[ $found = 1 ] || { echo "sdl-sources.sh: the machine has no apt sources" >&2; exit 1; }
cat >"$work/apt.conf" <<EOF
Dir::Etc::SourceList "/dev/null";
Dir::Etc::SourceParts "$work/sources";
Dir::State::Lists "$work/lists";
APT::Sandbox::User "root";
EOF
export APT_CONFIG="$work/apt.conf"
apt-get update -qq
(cd "$work/unpack" && apt-get source -qq libsdl2 libsdl2-mixer libsdl2-image >/dev/null 2>&1) || {
    echo "sdl-sources.sh: apt-get source failed" >&2; exit 1; }

mkdir -p "$dest"
for pair in SDL2:libsdl2- SDL2_mixer:libsdl2-mixer- SDL2_image:libsdl2-image-; do
    name=${pair%%:*} prefix=${pair#*:}
    dir=$(find "$work/unpack" -mindepth 1 -maxdepth 1 -type d -name "${prefix}[0-9]*" | head -n 1)
    [ -n "$dir" ] || { echo "sdl-sources.sh: no source folder for $name" >&2; exit 1; }
    rm -rf "${dest:?}/$name"
    mv "$dir" "$dest/$name"
done
touch "$dest/.complete"
