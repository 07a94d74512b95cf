#!/usr/bin/env bash
# Time from launch to the first frame and to a pressable dice, for the game's window under
# Xvfb, beside the first frame of a minimal SDL program started the same way.
# Usage: bench/start_time.sh BUILD_DIR [RUNS]   (a release build: build/release)
set -euo pipefail
build=${1:-build/release}
runs=${2:-7}
work=$(mktemp -d)
: >"$work/none.toml"  # an empty settings file: the defaults
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state"

# One X server of our own for every run, so no run pays for starting it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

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
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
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
: >"$work/base" && : >"$work/first" && : >"$work/dice"
for _ in $(seq "$runs"); do
    launch "first frame shown" -- "$build/bench/first_frame" >>"$work/base"
    read -r first dice < <(launch "first frame shown" "dice pressable" -- "$build/herodice" \
        --settings "$work/none.toml" --store "$work/save.db" --verbose)
    echo "$first" >>"$work/first"
    echo "$dice" >>"$work/dice"
done
base=$(median <"$work/base")
first=$(median <"$work/first")
dice=$(median <"$work/dice")
ratio() { echo "scale=1; $1 / $base" | bc; }
printf 'minimal SDL program, first frame: %.3f s (median of %d)\n' "$base" "$runs"
printf 'herodice, first frame:            %.3f s = %s x the minimal program\n' "$first" "$(ratio "$first")"
printf 'herodice, dice pressable:         %.3f s = %s x the minimal program\n' "$dice" "$(ratio "$dice")"
