#!/usr/bin/env bash
# Time from launch to the first frame and to a pressable dice, for the game's window under
# Xvfb, beside the first frame of a minimal SDL program started the same way.
# Usage: bench/start_time.sh BUILD_DIR [RUNS [OTHER_BUILD_DIR]]   (a release build)
# With OTHER_BUILD_DIR, that build's game is launched in the same runs too, so an earlier
# build is timed against the same baseline. Each run's ratio is to the baseline of its run.
set -euo pipefail
build=${1:-build/release}
runs=${2:-7}
other=${3:-}
work=$(mktemp -d)
: >"$work/none.toml"  # an empty settings file: the defaults
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"

# One X server of our own for every run, so no run pays for starting it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# Ends a program we started; one that missed its quit (a signal taken while SDL was still
# starting) is ended for certain after two seconds, so a run never hangs.
stop() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Starts the command, stamps each line it writes to standard error with the time, and
# prints the seconds from launch to each of the given lines; then ends that process.
launch() {  # pattern... -- command...
    local patterns=()
    while [ "$1" != "--" ]; do patterns+=("$1"); shift; done
    shift
    local log="$work/lines"
    : >"$log"
    local start=$EPOCHREALTIME
    "$@" 2> >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done \
        >>"$log") &
    local pid=$!
    local last=${patterns[-1]}
    for _ in $(seq 2000); do grep -q "$last" "$log" && break; sleep 0.005; done
    stop "$pid"
    local times=()
    for pattern in "${patterns[@]}"; do
        local at
        at=$(grep -m1 "$pattern" "$log" | cut -d' ' -f1)
        [ -n "$at" ] || { echo "no '$pattern' from $1" >&2; cat "$log" >&2; return 1; }
        times+=("$(echo "$at - $start" | bc)")
    done
    echo "${times[*]}"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# A save from an earlier run, as a player's second start has.
launch "dice pressable" -- "$build/herodice" --settings "$work/none.toml" \
    --store "$work/save.db" --verbose >/dev/null
: >"$work/runs"
for _ in $(seq "$runs"); do
    base=$(launch "first frame shown" -- "$build/bench/first_frame")
    read -r first dice < <(launch "first frame shown" "dice pressable" -- "$build/herodice" \
        --settings "$work/none.toml" --store "$work/save.db" --verbose)
    line="$base $first $dice"
    if [ -n "$other" ]; then
        read -r ofirst odice < <(launch "first frame shown" "dice pressable" -- \
            "$other/herodice" --settings "$work/none.toml" --store "$work/save.db" --verbose)
        line="$line $ofirst $odice"
    fi
    echo "$line" >>"$work/runs"
done

# min, median and max of a column, or of a column over the baseline's in the same run
spread() {  # COLUMN [over]
    awk -v c="$1" -v over="${2:-}" '{ print (over ? $c / $1 : $c) }' "$work/runs" | sort -n |
        awk '{ v[NR] = $1 } END {
            median = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "min %.3f  median %.3f  max %.3f", v[1], median, v[NR] }'
}
echo "$runs runs"
echo "minimal SDL program, first frame (s):      $(spread 1)"
echo "herodice, first frame (s):                 $(spread 2)"
echo "herodice, first frame / minimal program:   $(spread 2 over)   goal <= 1.3"
echo "herodice, dice pressable (s):              $(spread 3)"
echo "herodice, dice pressable / minimal program: $(spread 3 over)"
if [ -n "$other" ]; then
    echo "$other:"
    echo "herodice, first frame (s):                 $(spread 4)"
    echo "herodice, first frame / minimal program:   $(spread 4 over)"
    echo "herodice, dice pressable (s):              $(spread 5)"
    echo "herodice, dice pressable / minimal program: $(spread 5 over)"
fi
