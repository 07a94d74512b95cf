#!/usr/bin/env bash
# The bot's rate, on a save file and in memory, beside a fixed CPU-bound reference loop,
# in interleaved rounds: the file's cost is a ratio to memory in the same round, and the
# rate is also given in presses per second of the reference loop's work, which follows
# the machine's load as the bot does.
# Usage: bench/bot_rate.sh [BUILD_DIR [ROUNDS [PRESSES [OTHER_BUILD_DIR]]]]  (a release build)
# With OTHER_BUILD_DIR, its bot runs in the same rounds too (named other-...), and the last
# line gives this build's rate over the other's, round by round.
set -euo pipefail
build=${1:-build/release}
rounds=${2:-3}
presses=${3:-20000}
other=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
TIMEFORMAT='%R %U %S'

# run NAME COMMAND...: appends "NAME WALL CPU" (seconds) to the results.
run() {
    local name=$1
    shift
    local times
    times=$( { time "$@" >/dev/null 2>"$work/$name.err"; } 2>&1 ) ||
        { echo "$name failed:"; tail "$work/$name.err"; exit 1; }
    read -r wall user sys <<<"$times"
    local cpu
    cpu=$(echo "$user + $sys" | bc)
    printf '%-16s %8s s wall %8s s CPU\n' "$name" "$wall" "$cpu"
    echo "$name $wall $cpu" >>"$work/results"
}

# The memory and file runs of a build go side by side: each is one thread on a machine of
# many cores, and run one after the other they met different loads, which moved their
# ratio by more than the file costs.
bots() {  # BUILD PREFIX
    local dir=$1 prefix=$2
    rm -f "$work/${prefix}save.db"*
    run "${prefix}memory" "$dir/herodice" bot --presses "$presses" --seed 1 --strategy greedy &
    local memory=$!
    run "${prefix}file" "$dir/herodice" bot --presses "$presses" --seed 1 --strategy greedy \
        --store "$work/${prefix}save.db" &
    local file=$!
    wait "$memory" || exit 1
    wait "$file" || exit 1
}

: >"$work/results"
for round in $(seq "$rounds"); do
    echo "round $round"
    reference=$("$build/bench/reference_loop" 2>/dev/null)
    printf '%-16s %8s s CPU\n' reference "$reference"
    echo "reference $reference $reference" >>"$work/results"
    bots "$build" ""
    if [ -n "$other" ]; then
        bots "$other" other-
    fi
done

# One value per round from the named rows of that round.
per_round() {  # EXPRESSION over w[name] and c[name] (wall and CPU seconds)
    awk -v expression="$1" -v presses="$presses" '
        $1 == "reference" && NR > 1 { emit() }
        { w[$1] = $2; c[$1] = $3 }
        END { emit() }
        function emit() {
            if (expression == "file-wall") v = w[p "file"] / w[p "memory"]
            else if (expression == "file-cpu") v = c[p "file"] / c[p "memory"]
            else if (expression == "rate") v = presses / c[p "memory"]
            else if (expression == "reference-rate") v = presses / c[p "memory"] * c["reference"]
            else if (expression == "speedup") v = c["other-memory"] / c["memory"]
            printf "%.3f\n", v
        }' p="$2" "$work/results"
}
summary() {  # LABEL EXPRESSION PREFIX GOAL
    per_round "$2" "$3" | sort -n | tr '\n' ' ' | awk -v label="$1" -v goal="$4" '{
        n = NF; median = (n % 2) ? $((n + 1) / 2) : ($(n / 2) + $(n / 2 + 1)) / 2
        printf "%-52s min %s  median %.3f  max %s   %s\n", label, $1, median, $n, goal
    }'
}
echo
for prefix in "" ${other:+other-}; do
    [ -n "$prefix" ] && echo "$other:"
    summary "bot on a save file / in memory, wall time" file-wall "$prefix" "goal <= 2"
    summary "bot on a save file / in memory, CPU time" file-cpu "$prefix" ""
    summary "presses per CPU second, in memory" rate "$prefix" ""
    summary "presses in the CPU time of one reference loop, in memory" reference-rate "$prefix" ""
done
if [ -n "$other" ]; then
    echo
    summary "presses per CPU second in memory, this build / $other" speedup "" "same round"
fi
