#!/bin/sh
# The game window on a 1280 x 1024 virtual screen without a window manager:
#   at --window=2 it is 1280 x 960, wholly on the screen, centred;
#   --window=3 does not fit and becomes scale 2, wholly on the screen;
#   a window run writes the settings file with the defaults;
#   F12 saves a screenshot at the window's scale into the pictures folder;
#   F5 shows its notice in the picture (notice.png is kept to look at).
# Usage: xvfb_desktop.sh ZOT2 DATA_DIR WORK_DIR
set -u
zot=$1 data=$2 work=$3
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
[ -f "$data/maps_n_levels_n_junk.stuff" ] || { echo "no built data folder"; exit 77; }
rm -rf "$work"
mkdir -p "$work/config" "$work/pictures" "$work/shots"
screen=1280x1024x24
. "$(dirname "$0")/start_xvfb.sh"
export SDL_AUDIODRIVER=dummy
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/share
echo "XDG_PICTURES_DIR=\"$work/pictures\"" >"$work/config/user-dirs.dirs"
sleep 1

. "$(dirname "$0")/window_helpers.sh"
# x y width height of a window, as the X server has it.
geometry() {
    xdotool getwindowgeometry --shell "$1" | awk -F= '{ v[$1] = $2 } END { print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }'
}

# The run at scale 2 goes into the game, switches the music and takes a
# screenshot by its script (keys of a script go where the keyboard's go).
printf '100 state NewGame\n180 tap F5\n186 shot notice.png\n200 tap F12\n' >"$work/script2.txt"
printf '# nothing\n' >"$work/script3.txt"
for scale in 2 3; do
    "$zot" --data "$data" --play --window=$scale --seed 1 --input "$work/script$scale.txt" --shot-dir "$work/shots" \
        >"$work/run$scale.log" 2>&1 &
    pid=$!
    game=$(wait_window 'Zot 2' 10) || { cat "$work/run$scale.log"; fail "no game window at scale $scale"; }
    sleep 1
    set -- $(geometry "$game")
    echo "scale $scale: window at $1,$2, $3 x $4"
    [ "$3" -eq 1280 ] && [ "$4" -eq 960 ] || fail "scale $scale: the window is $3 x $4, not 1280 x 960"
    [ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le 1280 ] && [ $(($2 + $4)) -le 1024 ] \
        || fail "scale $scale: the window is not wholly on the screen"
    [ "$2" -eq 32 ] || fail "scale $scale: the window is not centred ($2 from the top)"
    # The script's F5 and F12 come at 4.5 and 5 seconds from the start; a
    # busy machine may take longer to get there.
    if [ $scale -eq 2 ]; then
        i=0
        while [ $i -lt 200 ] && ! { [ -f "$work/shots/notice.png" ] && ls "$work/pictures"/zot2-*.png >/dev/null 2>&1; }; do
            sleep 0.1; i=$((i + 1))
        done
        sleep 0.5  # the last picture written whole
    fi
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
done
echo "ok: the window is made wholly on the screen at scale 2, and scale 3 is reduced to 2"

[ -f "$work/config/zot2/settings.ini" ] || fail "the window run wrote no settings file"
grep -q '^jump = J$' "$work/config/zot2/settings.ini" || fail "the settings file lacks the default keys"
echo "ok: the settings file was written with the defaults"

shot=$(ls "$work/pictures"/zot2-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || { cat "$work/run2.log"; fail "F12 saved nothing in the pictures folder"; }
size=$(od -An -tu1 -j16 -N8 "$shot" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')
[ "$size" = "1280 960" ] || fail "the screenshot is $size, not 1280 960 (the window's scale)"
echo "ok: F12 saved $(basename "$shot") at the window's scale"

[ -f "$work/shots/notice.png" ] || { cat "$work/run2.log"; fail "no picture of the F5 notice"; }
echo "ok: the F5 notice was shot: $work/shots/notice.png"
