#!/bin/sh
# The Windows package under Wine in a window on a virtual X display, worked
# with real key events:
#   the start-up dialog "Bramwick" shows, and Return starts the game;
#   F12 on the title screen saves a picture of it in the Pictures folder;
#   New Game, then Escape and "Quit" in the menu, end the process with 0 and
#   leave the settings and the kept game in %APPDATA%\zot2;
#   at the next start "Resume Game" takes the kept game up.
# Usage: wine_window.sh PACKAGE_DIR WORK_DIR [PICTURES_TO_KEEP_DIR]
set -u
package=$1 work=$2 keep=${3:-}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
[ -f "$package/zot2.exe" ] || { echo "no package in $package"; exit 77; }
rm -rf "$work"
mkdir -p "$work/shots"
# A copy of its own: the game writes its colour table into its data folder.
cp -r "$package" "$work/zot2"
package="$work/zot2"
unset DISPLAY
. "$(dirname "$0")/wine_env.sh"
screen=1024x768x24
. "$(dirname "$0")/../e2e/start_xvfb.sh"
trap 'stop_wine; kill $xvfb 2>/dev/null; rm -f "$displayfile"' EXIT
export SDL_AUDIODRIVER=dummy
. "$(dirname "$0")/../e2e/window_helpers.sh"
statefile="$work/shots/state.json"
# A press as a person's, to the window that has the focus.
key() {  # window key [pause]
    xdotool windowfocus --sync "$1" 2>/dev/null
    xdotool keydown "$2"; sleep 0.2; xdotool keyup "$2"; sleep "${3:-0.5}"
}
# The game writes its state every quarter of a second.
i=10; : >"$work/dumps.txt"
while [ $i -le 9600 ]; do echo "$i dump state.json" >>"$work/dumps.txt"; i=$((i + 10)); done
tap() { key "$game" "$1" 0.05; }
start() {  # the program with the dialog; sets pid, dialog, game
    rm -f "$statefile"
    (cd "$work" && exec wine "$package/zot2.exe" --window=1 --seed 1 --input "$(winpath "$work/dumps.txt")" \
        --shot-dir "$(winpath "$work/shots")") >>"$work/run.log" 2>&1 &
    pid=$!
    dialog=$(wait_window Bramwick 60) || { cat "$work/run.log"; fail "no start-up dialog"; }
    key "$dialog" Return
    game=$(wait_window 'Zot 2' 30) || fail "no game window after Return in the dialog"
    wait_state Menu 60 || fail "no menu"
}
quit() {  # Escape to the menu, "Quit"
    key "$game" Escape
    wait_state Menu 20 && menu_item 3 && key "$game" Return || fail "no way to Quit"
    i=0
    while kill -0 $pid 2>/dev/null && [ $i -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
    wait $pid; code=$?
    [ $code -eq 0 ] || fail "Quit ended with $code"
}

# 1. The dialog, the title screen, a new game, Quit.
start
echo "ok: the dialog shows and Return starts the game"
key "$game" F12 1
pictures=$(find "$WINEPREFIX/drive_c/users" "$HOME" -name 'zot2-*.png' 2>/dev/null | head -n 1)
i=0
while [ -z "$pictures" ] && [ $i -lt 50 ]; do
    sleep 0.2; i=$((i + 1))
    pictures=$(find "$WINEPREFIX/drive_c/users" "$HOME" -name 'zot2-*.png' 2>/dev/null | head -n 1)
done
[ -n "$pictures" ] || { cat "$work/run.log"; fail "F12 saved no picture"; }
# Wine links the user's Pictures folder to a folder of the home.
[ "$(dirname "$(readlink -f "$pictures")")" = "$(readlink -f "$WINEPREFIX/drive_c/users/$(id -un)/Pictures")" ] ||
    fail "F12 saved $pictures, not in the Pictures folder"
size=$(od -An -tu1 -j16 -N8 "$pictures" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
[ "$size" = "640 480" ] || fail "the title picture is $size, not 640 480"
# A picture of the title's art, not of an empty window (a black one packs into
# about a kilobyte), is several kilobytes.
[ "$(wc -c <"$pictures")" -gt 5000 ] || fail "the title picture is nearly empty"
[ -z "$keep" ] || cp "$pictures" "$keep/wine-title.png"
echo "ok: F12 saved the title screen in the Pictures folder: $pictures"
menu_item 0 && key "$game" Return && wait_state InGame 30 || fail "New Game did not start a game"
sleep 1.5  # the level comes in
quit
kept="$(appdata)/zot2/kept-game.txt"
[ -f "$kept" ] || { ls -R "$(appdata)"; fail "Quit kept no game in %APPDATA%\\zot2"; }
grep -q '^zot2 kept game 1' "$kept" || fail "the kept game is no kept game: $(cat "$kept")"
[ -f "$(appdata)/zot2/settings.ini" ] || fail "no settings in %APPDATA%\\zot2"
echo "ok: Quit kept the game in %APPDATA%\\zot2, beside the settings"

# 2. "Resume Game". A purse no new game has tells the kept game from a new one.
sed -i 's/^money .*/money 77/' "$kept"
where=$(sed -n 's/^position \([-0-9]*\) \([-0-9]*\)\r*$/"player":{"x":\1,"y":\2,/p' "$kept")
[ -n "$where" ] || fail "the kept game has no position"
start
menu_item 1 && key "$game" Return && wait_state InGame 30 || fail "Resume Game did not start"
sleep 1.5
grep -q "$where" "$work/shots/state.json" && grep -q '"money":77,' "$work/shots/state.json" ||
    { cat "$kept"; fail "Resume Game did not take the kept game up"; }
quit
echo "ok: Resume Game takes the kept game up"
