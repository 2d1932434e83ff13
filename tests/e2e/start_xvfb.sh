# Sourced by the window tests: starts a virtual X server of the size given in
# $screen on a display number it picks itself (so two test runs on one
# machine never share a server), exports DISPLAY and kills the server at exit.
# Also gives the tests `fail MESSAGE` and `wait_window NAME SECONDS` (prints
# the id of the visible window of that name once there is one).
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$displayfile"' EXIT
i=0
while [ ! -s "$displayfile" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$displayfile" ] || { echo "Xvfb did not start"; exit 1; }
DISPLAY=:$(head -n 1 "$displayfile")
export DISPLAY

fail() { echo "FAIL: $*"; exit 1; }
# The id is taken once the same window has been seen for half a second: SDL
# may make a window again when its renderer wants other flags, and a busy
# machine can show the first one long enough to be found.
wait_window() {  # name, seconds
    i=0 seen="" since=0
    while [ $i -lt $(($2 * 10)) ]; do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
        if [ -n "$id" ] && [ "$id" = "$seen" ]; then
            [ $((i - since)) -ge 5 ] && { echo "$id"; return 0; }
        else
            seen=$id since=$i
        fi
        sleep 0.1; i=$((i + 1))
    done
    return 1
}
