# Sourced by the window tests (Linux and Wine), after start_xvfb.sh (which
# gives wait_window): waiting for the game's state, and moving the menu's
# cursor. The game writes its state
# into $statefile (an input script of dumps); menu_item presses its keys with
# the test's own function tap KEY.
wait_state() {  # state, seconds
    i=0
    while [ $i -lt $(($2 * 10)) ]; do
        grep -q "\"state\":\"$1\"" "$statefile" 2>/dev/null && return 0
        sleep 0.1; i=$((i + 1))
    done
    echo "no $1 after $2 s"; return 1
}
# The menu moves on for as long as a key is held, so the cursor is moved a
# short press at a time until the state says it is on the entry wanted.
menu_item() {  # entry 0..3
    tries=0
    while [ $tries -lt 20 ]; do
        item=$(grep -o '"menuItem":[0-9]' "$statefile" 2>/dev/null | cut -d: -f2)
        [ "$item" = "$1" ] && return 0
        if [ -n "$item" ]; then
            k=Down; [ "$item" -gt "$1" ] && k=Up
            tap $k
        fi
        sleep 1; tries=$((tries + 1))
    done
    echo "the cursor did not reach entry $1"; return 1
}
