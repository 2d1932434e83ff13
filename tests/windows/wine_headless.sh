#!/bin/sh
# The Windows package under Wine, headless, against the Linux build of the
# same sources:
#   --help prints its list when the output goes to a pipe;
#   the play-through (with a screenshot at five points of its route) ends in
#   the ending with the same state dump and the same PNG bytes as on Linux,
#   run from a folder whose name has spaces and letters beyond ASCII;
#   a data folder whose start level lacks its map gives the same named error
#   and the same menu as on Linux.
# Usage: wine_headless.sh PACKAGE_DIR NATIVE_BUILD PLAYTHROUGH WORK_DIR
set -u
package=$1 native=$2 playthrough=$3 work=$4
[ -f "$package/zot2.exe" ] || { echo "no package in $package"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
. "$(dirname "$0")/wine_env.sh"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

# 1. --help.
wine "$package/zot2.exe" --help >"$work/help.txt" 2>&1 || fail "--help ended with $?"
grep -q '^usage: zot2 ' "$work/help.txt" && grep -q 'APPDATA' "$work/help.txt" ||
    { cat "$work/help.txt"; fail "--help printed no list"; }
echo "ok: --help prints its list"

# 2. The play-through, with a screenshot at five points spread over its ticks.
game="$work/Zöt Spiel ü/zot2"
mkdir -p "$(dirname "$game")"
cp -r "$package" "$game"
last=$(awk '/^[0-9]/ { t = $1 } END { print t }' "$playthrough")
awk -v last="$last" '
    BEGIN { for (k = 1; k <= 5; ++k) at[k] = int(last * k / 6); next_shot = 1 }
    /^[0-9]/ { while (next_shot <= 5 && $1 > at[next_shot]) { print at[next_shot] " shot route" next_shot ".png"; ++next_shot } }
    { print }
' "$playthrough" >"$work/route.txt"
[ "$(grep -c ' shot route' "$work/route.txt")" -eq 5 ] || fail "the script did not take five shots"
mkdir -p "$work/linux" "$game/shots ü"
"$native/zot2" --headless --data "$native/data" --seed 1 --input "$work/route.txt" --shot-dir "$work/linux" \
    --dump-state "$work/linux/end.json" >"$work/linux.log" 2>&1 || { cat "$work/linux.log"; fail "the Linux run failed"; }
(cd "$work" && wine "$game/zot2.exe" --headless --seed 1 --input "$(winpath "$work/route.txt")" \
    --shot-dir "$(winpath "$game/shots ü")" --dump-state "$(winpath "$game/shots ü/end.json")") \
    >"$work/windows.log" 2>&1 || { cat "$work/windows.log"; fail "the Windows run ended with $?"; }
grep -q '"state":"EndingPages"' "$work/linux/end.json" || fail "the Linux run did not reach the ending"
cmp "$work/linux/end.json" "$game/shots ü/end.json" || fail "the state dumps differ"
for k in 1 2 3 4 5; do
    [ -s "$work/linux/route$k.png" ] || fail "no Linux shot route$k.png"
    cmp "$work/linux/route$k.png" "$game/shots ü/route$k.png" || fail "route$k.png differs"
done
echo "ok: the play-through ends in the ending with the same dump and the same five pictures as on Linux"

# 3. The start level's map missing from the level archive.
"$native/stuff" extract "$native/data/maps_n_levels_n_junk.stuff" game.cfg "$work/game.cfg" >/dev/null ||
    fail "no game.cfg"
start=$(sed -n '3{s/\r//;p}' "$work/game.cfg")
"$native/stuff" extract "$native/data/maps_n_levels_n_junk.stuff" "$start.lvl" "$work/start.lvl" >/dev/null ||
    fail "no $start.lvl"
map=$(tr -d '\r' <"$work/start.lvl" | tr 'A-Z' 'a-z' | sed -n "s/^[ \t]*map[ \t]*=[ \t]*'\([^']*\)'.*/\1/p" | head -n 1)
[ -n "$map" ] || fail "$start.lvl names no map"
broken="$work/broken data"
cp -r "$native/data" "$broken"
rm -f "$broken/Color16.Tbl"
mkdir -p "$work/members"
for m in $("$native/stuff" list "$native/data/maps_n_levels_n_junk.stuff" | awk '{ print $NF }'); do
    [ "$(echo "$m" | tr 'A-Z' 'a-z')" = "$map.map" ] && continue
    "$native/stuff" extract "$native/data/maps_n_levels_n_junk.stuff" "$m" "$work/members/" >/dev/null
done
"$native/stuff" pack "$broken/maps_n_levels_n_junk.stuff" "$work/members" >/dev/null || fail "cannot pack"
printf '100 state NewGame\n200 dump broken.json\n201 quit\n' >"$work/broken.txt"
mkdir -p "$work/broken-linux" "$work/broken-windows"
"$native/zot2" --headless --data "$broken" --seed 1 --input "$work/broken.txt" --shot-dir "$work/broken-linux" \
    2>"$work/broken-linux.log"
(cd "$work" && wine "$package/zot2.exe" --headless --data "$(winpath "$broken")" --seed 1 \
    --input "$(winpath "$work/broken.txt")" --shot-dir "$(winpath "$work/broken-windows")") 2>"$work/broken-windows.log"
expected="Zot 2: $map.map in maps_n_levels_n_junk.stuff: File not found"
grep -qF "$expected" "$work/broken-linux.log" || { cat "$work/broken-linux.log"; fail "Linux did not say: $expected"; }
grep -qF "$expected" "$work/broken-windows.log" || { cat "$work/broken-windows.log"; fail "Windows did not say: $expected"; }
grep -q '"state":"Menu"' "$work/broken-linux/broken.json" && grep -q '"gameStarted":false' "$work/broken-linux/broken.json" ||
    fail "Linux is not back in the menu without a game"
cmp "$work/broken-linux/broken.json" "$work/broken-windows/broken.json" || fail "the dumps of the broken run differ"
echo "ok: a missing map says \"$expected\" and shows the menu, on both"
