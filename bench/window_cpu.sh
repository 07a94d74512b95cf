#!/usr/bin/env bash
# CPU and memory of the game's window in three scenes beside three baselines of a bare SDL
# window, all under one Xvfb, each measured by the process id it was started with. The
# programs run one after another in rounds, so every ratio compares runs minutes apart.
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

# measure NAME SECONDS READY_PATTERN COMMAND...: starts the command, waits for the pattern
# in its output, settles, then takes the CPU of that process id (and of the X server) over
# the measured seconds, and its resident memory at the end. Appends "NAME PERCENT XPERCENT
# KB" to the results.
measure() {
    local name=$1 seconds=$2 ready=$3
    shift 3
    "$@" >"$work/$name.log" 2>&1 &
    local pid=$!
    started+=("$pid")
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
    sleep "$settle_seconds"
    local before xbefore after xafter kb
    before=$(cpu_ticks "$pid")
    xbefore=$(cpu_ticks "$xvfb")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    xafter=$(cpu_ticks "$xvfb")
    kb=$(resident_kb "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    local percent server
    percent=$(echo "scale=4; ($after - $before) * 100 / $ticks_per_second / $seconds" | bc)
    server=$(echo "scale=4; ($xafter - $xbefore) * 100 / $ticks_per_second / $seconds" | bc)
    printf '%-20s %8s %% of a core over %s s (%s ticks)   X server %s %%   %s kB resident\n' \
        "$name" "$percent" "$seconds" "$((after - before))" "$server" "$kb"
    echo "$name $percent $server $kb" >>"$work/results"
}

game_scenes() {  # BUILD PREFIX
    local dir=$1 prefix=$2
    if [[ " $scenes " == *" wait "* ]]; then
        measure "${prefix}game-wait" "$quiet_seconds" "screen: game" "$dir/herodice" --verbose \
            --settings "$work/none.toml" --store "$work/${prefix}wait.db"
    fi
    if [[ " $scenes " == *" move "* ]]; then
        measure "${prefix}game-walk" "$moving_seconds" ready "$dir/bench/window_scene" walk \
            "$work/${prefix}walk.db"
        measure "${prefix}game-message" "$moving_seconds" ready "$dir/bench/window_scene" \
            message "$work/${prefix}message.db"
    fi
}

: >"$work/results"
for round in $(seq "$rounds"); do
    echo "round $round"
    if [[ " $scenes " == *" wait "* ]]; then
        measure baseline-tick "$quiet_seconds" ready "$build/bench/baseline_window" tick
    fi
    game_scenes "$build" ""
    if [ -n "$other" ]; then
        game_scenes "$other" other-
    fi
    if [[ " $scenes " == *" move "* ]]; then
        measure baseline-move "$moving_seconds" ready "$build/bench/baseline_window" move
    fi
done

# One ratio per round, of a program's column to its baseline's in the same round.
ratios() {  # NAME BASELINE COLUMN (2 CPU, 4 memory)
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
    summary "hero walking CPU / moving-sprite baseline" "${prefix}game-walk" baseline-move 2 \
        "<= 2"
    summary "message rising CPU / moving-sprite baseline" "${prefix}game-message" \
        baseline-move 2 "<= 2"
done
