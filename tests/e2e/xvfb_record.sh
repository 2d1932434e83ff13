#!/bin/sh
# A run recorded in the real window replays headless to the same state, and
# the menu and the inventory take a key press as one move, a held key as
# several:
#   in the menu, presses of Down of 60, 120 and 180 ms move the cursor one
#   entry each, and Up held for a second brings it back to the top; Return
#   starts a new game; in the inventory, Right (60 ms) goes to the tabs and
#   Down (120, 180 ms) one tab each; then the window is closed;
#   the recording, replayed headless and in a window, ends in the window's
#   state dump, byte for byte; replayed with dumps after each key, it shows
#   where the cursor stood.
# Usage: xvfb_record.sh ZOT2 X_CLOSE_WINDOW DATA_DIR WORK_DIR
set -u
zot=$1 closer=$2 data=$3 work=$4
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
[ -f "$data/maps_n_levels_n_junk.stuff" ] || { echo "no built data folder"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
screen=1024x768x24
. "$(dirname "$0")/start_xvfb.sh"
export SDL_AUDIODRIVER=dummy HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share XDG_CACHE_HOME=$work/cache
sleep 1

# A key held for the given seconds, then a pause for the screen to settle.
# One xdotool does both, so that starting a program on a busy machine does
# not make the press longer.
press() {
    xdotool keydown --window "$game" "$1" sleep "$2" keyup --window "$game" "$1"; sleep 0.7
}

"$zot" --data "$data" --play --window=1 --seed 7 --no-music --no-sound \
    --record "$work/rec.txt" --dump-state "$work/window.json" >"$work/window.log" 2>&1 &
pid=$!
game=$(wait_window 'Zot 2' 20) || { cat "$work/window.log"; fail "no game window"; }
xdotool windowfocus --sync "$game" 2>/dev/null
sleep 3  # the title runs into the menu

press Down 0.06
press Down 0.12
press Down 0.18
press Up 1
press Return 0.1
sleep 2  # the cottage fades in
press Tab 0.1
press Right 0.06
press Down 0.12
press Down 0.18
press Escape 0.1
press Left 1
"$closer" "$game"
wait $pid; code=$?
[ $code -eq 0 ] || { cat "$work/window.log"; fail "closing the window ended with $code"; }
[ -s "$work/window.json" ] || fail "the window run wrote no state"
grep -q ' passes ' "$work/rec.txt" || fail "the recording says nothing of its passes: $(head -c 600 "$work/rec.txt")"
echo "ok: the window run recorded $(grep -c ' passes ' "$work/rec.txt") passes lines and $(grep -c -E ' (down|up) ' "$work/rec.txt") key events"

"$zot" --headless --data "$data" --input "$work/rec.txt" --dump-state "$work/replay.json" >"$work/replay.log" 2>&1 ||
    { cat "$work/replay.log"; fail "the replay failed"; }
cmp -s "$work/window.json" "$work/replay.json" || {
    tr ',' '\n' <"$work/window.json" >"$work/window.lines"
    tr ',' '\n' <"$work/replay.json" >"$work/replay.lines"
    diff "$work/window.lines" "$work/replay.lines" | head -n 40
    fail "the replay did not end in the window's state"
}
grep -q '"state":"InGame"' "$work/replay.json" || fail "the run did not reach the game"
echo "ok: the headless replay ends in the window's state"

# The same recording played in a window, on its clock held to the real time.
"$zot" --data "$data" --play --window=1 --no-music --no-sound --input "$work/rec.txt" \
    --dump-state "$work/window-replay.json" >"$work/window-replay.log" 2>&1 ||
    { cat "$work/window-replay.log"; fail "the replay in a window failed"; }
cmp -s "$work/window.json" "$work/window-replay.json" || fail "the replay in a window did not end in the run's state"
echo "ok: replayed in a window, it ends in the same state"

# Where the cursor stood: the recording again, with a dump 25 ticks after
# each arrow came up.
awk '{ print } $2 == "up" && ($3 == "Down" || $3 == "Up" || $3 == "Right") {
         n++; split($1, t, ":"); printf "%d dump key%d.json\n", t[1] + 25, n }' "$work/rec.txt" |
    sort -s -n -k1,1 >"$work/check.txt"
"$zot" --headless --data "$data" --input "$work/check.txt" --shot-dir "$work" >"$work/check.log" 2>&1 ||
    { cat "$work/check.log"; fail "the replay with dumps failed"; }
field() { grep -o "\"$2\":[0-9]*" "$work/key$1.json" | head -n 1 | cut -d: -f2; }
for want in "1 menuItem 1" "2 menuItem 2" "3 menuItem 3" "4 menuItem 0" "5 column 69" "6 row 1" "7 row 2"; do
    set -- $want
    got=$(field "$1" "$2")
    [ "$got" = "$3" ] || fail "after arrow $1, $2 is ${got:-missing}, not $3"
done
echo "ok: presses of 60, 120 and 180 ms moved the cursors once each; Up held for a second moved it three entries"
