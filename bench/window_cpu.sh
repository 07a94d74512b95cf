#!/usr/bin/env bash
# CPU of the game's window in three scenes beside three baselines of a bare SDL window,
# all in one run under one Xvfb, each measured by the process id it was started with.
# Usage: bench/window_cpu.sh [BUILD_DIR]   (a release build: build/release)
# MEASURE_SECONDS (default 15) sets how long each program is measured after it settled.
set -euo pipefail
build=${1:-build/release}
measure_seconds=${MEASURE_SECONDS:-15}
settle_seconds=3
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

cpu_ns() {  # CPU time of a process's threads, in nanoseconds (clock ticks are too coarse
           # for a window that sleeps nearly all the time)
    cat "/proc/$1"/task/*/schedstat | awk '{ns += $1} END {printf "%d\n", ns}'
}

sound_ns() {  # the part of it in SDL's audio thread, which mixes whether or not a sound plays
    local ns=0 task
    for task in "/proc/$1"/task/*; do
        if grep -q '^SDLAudio' "$task/comm" 2>/dev/null; then
            ns=$((ns + $(awk '{print $1}' "$task/schedstat")))
        fi
    done
    echo "$ns"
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

declare -A percent
declare -A server
declare -A sound
# measure NAME READY_PATTERN COMMAND...: starts the command, waits for the pattern in its
# output, settles, then takes the CPU of that process id (and of the X server) over the
# measured seconds.
measure() {
    local name=$1 ready=$2
    shift 2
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
    local before xbefore after xafter
    local sbefore safter
    before=$(cpu_ns "$pid")
    sbefore=$(sound_ns "$pid")
    xbefore=$(cpu_ns "$xvfb")
    sleep "$measure_seconds"
    after=$(cpu_ns "$pid")
    safter=$(sound_ns "$pid")
    xafter=$(cpu_ns "$xvfb")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    percent[$name]=$(echo "scale=3; ($after - $before) / 10000000 / $measure_seconds" | bc)
    server[$name]=$(echo "scale=3; ($xafter - $xbefore) / 10000000 / $measure_seconds" | bc)
    sound[$name]=$(echo "scale=3; ($safter - $sbefore) / 10000000 / $measure_seconds" | bc)
    printf '%-14s %7s %% of a core, of which %s %% in the sound thread   (X server %s %%)\n' \
        "$name" "${percent[$name]}" "${sound[$name]}" "${server[$name]}"
}

measure baseline-wait ready "$build/bench/baseline_window" wait
measure baseline-tick ready "$build/bench/baseline_window" tick
measure baseline-move ready "$build/bench/baseline_window" move
measure game-wait "screen: game" "$build/herodice" --verbose --settings "$work/none.toml" \
    --store "$work/wait.db"
measure game-walk ready "$build/bench/window_scene" walk "$work/walk.db"
measure game-message ready "$build/bench/window_scene" message "$work/message.db"

ratio() {  # the game's CPU over the baseline's, whole and without the sound thread
    echo "$(echo "scale=2; ${percent[$1]} / ${percent[$2]}" | bc)" \
        "(without sound $(echo "scale=2; (${percent[$1]} - ${sound[$1]}) / ${percent[$2]}" | bc))"
}
echo
echo "waiting board / once-a-second baseline:  $(ratio game-wait baseline-tick)  goal <= 1.5"
echo "hero walking / moving-sprite baseline:   $(ratio game-walk baseline-move)  goal <= 2"
echo "message rising / moving-sprite baseline: $(ratio game-message baseline-move)  goal <= 2"
