#!/usr/bin/env bash
# CPU and memory of the game's window in three scenes beside two baselines of a bare SDL
# window, all under one Xvfb, each measured by the process id it was started with, in
# rounds: each ratio compares a program with its baseline in the same round.
# Usage: bench/window_cpu.sh [BUILD_DIR [ROUNDS [OTHER_BUILD_DIR]]]   (a release build)
# With OTHER_BUILD_DIR, its game scenes run in the same rounds too (named other-...), so an
# earlier build is measured against the same baselines.
# SETTLE_SECONDS (default 20): wait after the program is ready, so start-up work and the
# sound device's last seconds are over. QUIET_SECONDS (default 60) and MOVING_SECONDS
# (default 20): how long a waiting and a moving program is measured. SCENES: a subset of
# wait, move (default both).
set -euo pipefail
build=${1:-build/release}
rounds=${2:-3}
other=${3:-}
settle_seconds=${SETTLE_SECONDS:-20}
quiet_seconds=${QUIET_SECONDS:-60}
moving_seconds=${MOVING_SECONDS:-20}
scenes=${SCENES:-wait move}
work=$(mktemp -d)
started=()

cleanup() {
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
: >"$work/none.toml"  # an empty settings file: the defaults
# Every start opens at the same size and place, whatever a player's window was.
export XDG_CONFIG_HOME="$work/config"
ticks_per_second=$(getconf CLK_TCK)

# Whole-process CPU in clock ticks: utime + stime of /proc/PID/stat, which keep the time
# of threads that have ended (the sound device's closes after 3 quiet seconds). The fields
# are counted after the command name, which may hold spaces.
cpu_ticks() {
    sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'
}

resident_kb() {
    awk '/^VmRSS:/ {print $2}' "/proc/$1/status"
}

# Resident memory with each shared page divided among the processes that map it: the
# libraries every SDL program maps count as much in the baseline as in the game.
proportional_kb() {
    awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup"
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
started+=("$xvfb")
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy

declare -A pids
# launch NAME READY_PATTERN COMMAND...: starts the command and waits for the pattern in its
# output.
launch() {
    local name=$1 ready=$2
    shift 2
    "$@" >"$work/$name.log" 2>&1 &
    local pid=$!
    started+=("$pid")
    pids[$name]=$pid
    local up=0
    for _ in $(seq 600); do
        if grep -q "$ready" "$work/$name.log"; then
            up=1
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    [ "$up" = 1 ] || { echo "$name did not get ready:"; cat "$work/$name.log"; exit 1; }
}

# measure SECONDS NAME...: the launched programs settle, then the CPU of each process id
# (and of the X server) is taken over the same seconds, and its resident and proportional
# memory at the end, every program's before any is ended: a shared page's share of PSS
# depends on how many processes map it, so a program read after another has ended would
# count a larger share of the libraries they both map. Appends "NAME PERCENT XPERCENT KB
# PSSKB" to the results.
measure() {
    local seconds=$1
    shift
    sleep "$settle_seconds"
    declare -A before after kb pss
    local name xbefore xafter
    for name in "$@"; do
        before[$name]=$(cpu_ticks "${pids[$name]}")
    done
    xbefore=$(cpu_ticks "$xvfb")
    sleep "$seconds"
    xafter=$(cpu_ticks "$xvfb")
    for name in "$@"; do
        local pid=${pids[$name]}
        after[$name]=$(cpu_ticks "$pid")
        kb[$name]=$(resident_kb "$pid")
        pss[$name]=$(proportional_kb "$pid")
    done
    for name in "$@"; do
        kill "${pids[$name]}"
        wait "${pids[$name]}" 2>/dev/null || true
    done
    for name in "$@"; do
        local percent server ticks=$((after[$name] - before[$name]))
        percent=$(echo "scale=4; $ticks * 100 / $ticks_per_second / $seconds" | bc)
        server=$(echo "scale=4; ($xafter - $xbefore) * 100 / $ticks_per_second / $seconds" | bc)
        printf '%-20s %8s %% of a core over %s s (%s ticks)   X server %s %%   %s kB resident, %s kB PSS\n' \
            "$name" "$percent" "$seconds" "$ticks" "$server" "${kb[$name]}" "${pss[$name]}"
        echo "$name $percent $server ${kb[$name]} ${pss[$name]}" >>"$work/results"
    done
}

# The waiting programs use a third of a percent of a core each, so they are measured
# side by side, over the same seconds of the machine's load; the X server's figure is then
# theirs together. The moving ones, one at a time.
waiting() {
    launch baseline-tick ready "$build/bench/baseline_window" tick
    launch game-wait "screen: game" "$build/herodice" --verbose --settings "$work/none.toml" \
        --store "$work/wait.db"
    local names=(baseline-tick game-wait)
    if [ -n "$other" ]; then
        launch other-game-wait "screen: game" "$other/herodice" --verbose \
            --settings "$work/none.toml" --store "$work/other-wait.db"
        names+=(other-game-wait)
    fi
    measure "$quiet_seconds" "${names[@]}"
}

moving() {  # BUILD PREFIX
    local dir=$1 prefix=$2
    launch "${prefix}game-walk" ready "$dir/bench/window_scene" walk "$work/${prefix}walk.db"
    measure "$moving_seconds" "${prefix}game-walk"
    launch "${prefix}game-message" ready "$dir/bench/window_scene" message \
        "$work/${prefix}message.db"
    measure "$moving_seconds" "${prefix}game-message"
}

: >"$work/results"
for round in $(seq "$rounds"); do
    echo "round $round"
    if [[ " $scenes " == *" wait "* ]]; then
        waiting
    fi
    if [[ " $scenes " == *" move "* ]]; then
        moving "$build" ""
        if [ -n "$other" ]; then
            moving "$other" other-
        fi
        launch baseline-move ready "$build/bench/baseline_window" move
        measure "$moving_seconds" baseline-move
    fi
done

# One ratio per round, of a program's column to its baseline's in the same round.
ratios() {  # NAME BASELINE COLUMN (2 CPU, 4 resident memory, 5 PSS)
    awk -v name="$1" -v base="$2" -v column="$3" '
        $1 == base { b[++nb] = $column }
        $1 == name { g[++ng] = $column }
        END { for (i = 1; i <= ng && i <= nb; i++) if (b[i] > 0) printf "%.3f\n", g[i] / b[i] }
    ' "$work/results"
}
summary() {  # LABEL NAME BASELINE COLUMN GOAL
    local values
    values=$(ratios "$2" "$3" "$4" | sort -n | tr '\n' ' ')
    [ -n "$values" ] || return 0
    echo "$values" | awk -v label="$1" -v goal="$5" '{
        n = NF; median = (n % 2) ? $((n + 1) / 2) : ($(n / 2) + $(n / 2 + 1)) / 2
        printf "%-44s min %s  median %.3f  max %s   goal %s\n", label, $1, median, $n, goal
    }'
}
echo
for prefix in "" ${other:+other-}; do
    [ -n "$prefix" ] && echo "$other:"
    summary "waiting board CPU / once-a-second baseline" "${prefix}game-wait" baseline-tick 2 \
        "<= 1.2"
    summary "waiting board memory / the same baseline" "${prefix}game-wait" baseline-tick 4 \
        "<= 1.3"
    summary "waiting board PSS / the same baseline" "${prefix}game-wait" baseline-tick 5 \
        "<= 1.2"
    summary "hero walking CPU / moving-sprite baseline" "${prefix}game-walk" baseline-move 2 \
        "<= 2"
    summary "message rising CPU / moving-sprite baseline" "${prefix}game-message" \
        baseline-move 2 "<= 2"
done
