#!/bin/sh
# The start-up dialog and the game window under a virtual X display, worked
# with real key events:
#   Escape in the dialog ends the process without a game window;
#   Enter opens "Zot 2", the title and menu follow, and the path
#   Help, Return (back to the menu), New Game reaches the game;
#   closing the game window ends the process with exit code 0;
#   the game it left is kept in the player's data folder, and at the next
#   start "Resume Game" takes it up with the hero where it stood.
# Usage: xvfb_windows.sh ZOT2 X_CLOSE_WINDOW DATA_DIR WORK_DIR
set -u
zot=$1 closer=$2 data=$3 work=$4
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
[ -f "$data/maps_n_levels_n_junk.stuff" ] || { echo "no built data folder"; exit 77; }
mkdir -p "$work"
screen=1024x768x24
. "$(dirname "$0")/start_xvfb.sh"
# The kept game goes to a data folder of the test's own.
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/xdg"
rm -rf "$work/xdg"
sleep 1

. "$(dirname "$0")/window_helpers.sh"
statefile="$work/state.json"
# A press held like a person's (the game reads keys once a frame, so a press
# shorter than a frame could go unseen on a busy machine), then a pause. A
# key sent to the window that has the focus goes through the X server, which
# holds it down, and repeats it, until it comes up: when the press closed the
# window (Return or Escape in the dialog), the key comes up at the server, or
# it would go on repeating into the next window.
key() {
    xdotool keydown --window "$1" "$2"; sleep 0.2
    xdotool keyup --window "$1" "$2" 2>/dev/null || xdotool keyup "$2"; sleep "${3:-0.4}"
}

# 1. Escape in the dialog.
"$zot" --data "$data" --window=1 --seed 1 &
pid=$!
dialog=$(wait_window Bramwick 10) || fail "no dialog"
xdotool windowfocus --sync "$dialog" 2>/dev/null
key "$dialog" Escape
wait $pid; code=$?
[ $code -eq 0 ] || fail "Escape in the dialog ended with $code"
xdotool search --name '^Zot 2$' >/dev/null 2>&1 && fail "a game window appeared"
echo "ok: Escape in the dialog quits"

# 2. Enter, the menu path, then closing the window. The game writes its state
# every quarter of a second (an input script of nothing but dumps), and each
# step of the path waits until the game shows what it needs, so a slow build
# (the sanitizers) takes its time instead of losing keys. The menu moves on
# for as long as a key is held, so the cursor is moved a short press at a
# time until the state says it is on the entry wanted. Keys go to a real
# window on a machine that may be busy, so a run that did not reach the game
# is tried once more before the test fails.
i=10; : >"$work/dumps.txt"
while [ $i -le 4800 ]; do echo "$i dump state.json" >>"$work/dumps.txt"; i=$((i + 10)); done
tap() {
    xdotool keydown --window "$game" "$1"; sleep 0.05; xdotool keyup --window "$game" "$1"
}
menu_path() {
    rm -f "$work/xvfb.json" "$work/state.json"
    "$zot" --data "$data" --window=1 --seed 1 --dump-state "$work/xvfb.json" \
        --input "$work/dumps.txt" --shot-dir "$work" &
    pid=$!
    dialog=$(wait_window Bramwick 10) || fail "no dialog"
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    key "$dialog" Return
    game=$(wait_window 'Zot 2' 10) || fail "no game window after Enter"
    xdotool windowfocus --sync "$game" 2>/dev/null
    ok=0
    wait_state Menu 60 && menu_item 2 && {
        key "$game" Return       # help
        wait_state HelpWait 20
    } && {
        key "$game" Return       # back to the menu
        wait_state Menu 20
    } && menu_item 0 && {
        key "$game" Return       # new game
        wait_state InGame 30
    } && ok=1
    "$closer" "$game"
    wait $pid; code=$?
    [ $code -eq 0 ] || fail "closing the window ended with $code"
    [ $ok -eq 1 ] && grep -q '"state":"InGame"' "$work/xvfb.json" 2>/dev/null
}
menu_path || { echo "not in the game on the first try; once more"; menu_path; } || { cat "$work/xvfb.json"; fail "not in the game"; }
echo "ok: Enter opens the game, the menu path reaches the game, closing ends with 0"

# 3. Start again and take the kept game up. The keys go through the X server
# to the window that has the focus, as a person's do, so the release of the
# dialog's Return reaches the game window.
press() {
    xdotool keydown "$1"; sleep "$2"
    xdotool keyup "$1"; sleep 0.8
}
kept="$work/xdg/zot2/kept-game.txt"
[ -f "$kept" ] || fail "closing the window kept no game"
grep -q '^zot2 kept game 1$' "$kept" || fail "the kept game is no kept game: $(cat "$kept")"
# A purse no new game has tells the kept game from a new one.
sed -i 's/^money .*/money 77/' "$kept"
cp "$kept" "$work/kept.txt"  # each try starts from the same kept game
where=$(sed -n 's/^position \([-0-9]*\) \([-0-9]*\)$/"player":{"x":\1,"y":\2,/p' "$kept")
resume() {
    rm -f "$work/resume.json" "$work/state.json"
    cp "$work/kept.txt" "$kept"
    "$zot" --data "$data" --window=1 --seed 2 --dump-state "$work/resume.json" \
        --input "$work/dumps.txt" --shot-dir "$work" &
    pid=$!
    dialog=$(wait_window Bramwick 10) || fail "no dialog"
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    press Return 0.2
    game=$(wait_window 'Zot 2' 10) || fail "no game window after Enter"
    xdotool windowfocus --sync "$game" 2>/dev/null
    ok=0
    wait_state Menu 60 && menu_item 1 && {  # "Resume Game"
        press Return 0.2
        wait_state InGame 30
    } && ok=1
    sleep 1.5        # the level fades in
    "$closer" "$game"
    wait $pid; code=$?
    [ $code -eq 0 ] || fail "closing the window ended with $code"
    [ $ok -eq 1 ] && grep -q '"state":"InGame"' "$work/resume.json" 2>/dev/null && grep -q "$where" "$work/resume.json" &&
        grep -q '"money":77,' "$work/resume.json"
}
resume || { echo "not back in the kept game on the first try ($(grep -o '"state":"[A-Za-z]*"' "$work/resume.json")); once more"; resume; } ||
    { cat "$kept" "$work/resume.json"; fail "Resume Game did not take the kept game up"; }
echo "ok: the game is kept when the window closes, and Resume Game takes it up"
