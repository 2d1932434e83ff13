#!/bin/sh
# Plays the whole quest with questbot on seeds 1 to 20, as a person would
# (a third of a second to see and decide, up to a tenth more before a key
# goes down or up), with a kept game so that a death is a continue, and
# prints per seed whether the ending was reached, the deaths and the hero's
# lowest life, then the deaths in all and the median lowest life.
#
#   tools/questbot/twenty_seeds.sh [BUILD_DIR] [QUESTBOT OPTIONS...]
#
# BUILD_DIR defaults to build; the options replace "--reaction 300 --jitter
# 100" (give none of them, e.g. "--reaction 0", for the bot without its
# handicap). It takes about two minutes on one core.
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- --reaction 300 --jitter 100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-5s %-7s %-7s %s\n' seed ending deaths lowest
for seed in $(seq 1 20); do
    if "$build/questbot" --data "$build/data" --seed "$seed" --record "$work/run.txt" --save "$work/kept.txt" "$@" \
        >"$work/log.txt" 2>&1; then
        ending=yes
    else
        ending=no
    fi
    rm -f "$work/kept.txt"
    summary=$(grep '^questbot: deaths' "$work/log.txt" | tail -n 1)
    deaths=$(echo "$summary" | sed 's/.*deaths \([0-9]*\),.*/\1/')
    lowest=$(echo "$summary" | sed 's/.*lowest life \([0-9]*\).*/\1/')
    printf '%-5s %-7s %-7s %s\n' "$seed" "$ending" "$deaths" "$lowest" | tee -a "$work/table.txt"
    [ "$ending" = yes ] || grep '^questbot: step' "$work/log.txt" | grep -v ' in .*, life ' | sed 's/^/      /' || true
done
sort -n -k 4 "$work/table.txt" | awk '{ n++; if ($2 == "yes") ended++; died += $3; low[n] = $4 }
    END {
        median = n % 2 ? low[(n + 1) / 2] : (low[n / 2] + low[n / 2 + 1]) / 2
        printf "ending reached %d of %d, deaths %d, median lowest life %s of 30\n", ended, n, died, median
    }'
