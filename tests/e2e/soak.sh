#!/bin/sh
# A soak of random play: for each seed, soakgen writes a script of TICKS ticks
# (new games, walking and fighting, level changes, the menu and the help
# page, talk boxes, the inventory, the two codes, the ending) and the
# headless game plays it on a data folder. The run must end by the script's
# own quit with exit code 0 at the last tick, with nothing on stderr from the
# sanitizers and no error shown. Every 250 ticks the game's state is dumped;
# what was seen is counted at the end.
# Usage: soak.sh ZOT2 SOAKGEN DATA_DIR WORK_DIR TICKS SEED...
set -u
zot=$1 gen=$2 data=$3 work=$4 ticks=$5
shift 5
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
count() { grep -l "$1" "$work"/soak-*.json 2>/dev/null | wc -l; }
for seed in "$@"; do
    rm -f "$work"/soak-*.json "$work/soak.json"
    "$gen" --levels "$data" --dump-every 250 "$seed" "$ticks" >"$work/soak-$seed.txt" || fail "soakgen $seed"
    start=$(date +%s)
    "$zot" --headless --data "$data" --seed "$seed" --input "$work/soak-$seed.txt" --shot-dir "$work" \
        2>"$work/soak-$seed.err"
    code=$?
    seconds=$(($(date +%s) - start))
    grep -E "runtime error|Sanitizer|Zot 2: " "$work/soak-$seed.err" && fail "seed $seed: see $work/soak-$seed.err"
    [ $code -eq 0 ] || { tail -20 "$work/soak-$seed.err"; fail "seed $seed ended with exit code $code"; }
    last=$(grep -o '"tick":[0-9]*' "$work/soak.json" 2>/dev/null | cut -d: -f2)
    [ -n "$last" ] && [ "$last" -ge $((ticks - 1)) ] || fail "seed $seed: the run stopped before tick $ticks (${last:-no dump})"
    echo "seed $seed: $last ticks in $seconds s; of $(ls "$work"/soak-*.json | wc -l) states dumped:" \
        "$(count '"state":"InGame"') in the game, $(count '"state":"Menu"') in the menu," \
        "$(count '"state":"HelpWait"') on the help page, $(count '"state":"Ending') in the ending," \
        "$(count '"display":{"name":"talkBox"') in a talk box, $(count '"display":{"name":"inventory"') in the inventory," \
        "$(count '"display":{"name":"pagedText"') in a paged text;" \
        "levels: $(grep -ho '"level":{[^}]*"map":"[a-z]*"' "$work"/soak-*.json | grep -o '"map":"[a-z]*"' | sort -u | cut -d'"' -f4 | tr '\n' ' ')"
done
