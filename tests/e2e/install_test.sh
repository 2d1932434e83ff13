#!/bin/sh
# The install: "cmake --install" into a fresh prefix puts the game, its data,
# the desktop entry, the AppStream metainfo, the icons and the manual page in
# their places; the installed game runs from another folder on the installed
# data without --data; the desktop entry and the metainfo pass their
# validators where these are installed.
# Usage: install_test.sh CMAKE BUILD_DIR WORK_DIR
set -u
cmake=$1 build=$2 work=$3
fail() { echo "FAIL: $*"; exit 1; }
[ -f "$build/data/maps_n_levels_n_junk.stuff" ] || { echo "no built data folder"; exit 77; }
rm -rf "$work"
mkdir -p "$work/elsewhere" "$work/home"
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }

id=org.zot2.Zot2
for f in bin/zot2 share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/zot2.6; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
# The whole data folder, but for the stamp and the cache.
(cd "$build/data" && find . -type f ! -name .datacheck ! -name Color16.Tbl) | while read -r f; do
    cmp -s "$build/data/$f" "$prefix/share/zot2/$f" || fail "the data file $f was not installed"
done || exit 1
[ -e "$prefix/share/zot2/.datacheck" ] && fail "the data checker's stamp was installed"
[ -e "$prefix/share/zot2/Color16.Tbl" ] && fail "the colour-table cache was installed"
# The icons, with the size their folder says (a PNG's width and height stand at bytes 16 to 23).
for size in 48 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$icon" ] || fail "no $size-pixel icon"
    got=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
    [ "$got" = "$size $size" ] || fail "the $size-pixel icon is $got"
done
echo "ok: everything is in its place"

# From another folder, with the player's folders out of the way.
cd "$work/elsewhere" || fail "no folder"
HOME=$work/home XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= \
    "$prefix/bin/zot2" --headless --frames 5 --dump-state state.json >"$work/run.log" 2>&1 \
    || { cat "$work/run.log"; fail "the installed game did not run"; }
grep -q '"flipCount":5' state.json || { cat state.json; fail "the run did not present 5 frames"; }
echo "ok: the installed game runs on the installed data"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
    echo "ok: desktop-file-validate"
else
    echo "desktop-file-validate missing: not checked"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
    echo "ok: appstreamcli validate"
else
    echo "appstreamcli missing: not checked"
fi
