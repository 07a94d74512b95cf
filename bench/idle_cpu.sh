#!/usr/bin/env bash
# CPU used by the window build while the game screen waits for input, under Xvfb, beside
# a window that redraws the same screen at a plain 60 frames a second.
# Usage: bench/idle_cpu.sh BUILD_DIR   (a release build: build/release)
set -euo pipefail
build=${1:-build/release}
work=$(mktemp -d)
: >"$work/none.toml"  # an empty settings file: the defaults
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

cpu_seconds() {  # utime + stime of a process, in seconds
    local ticks
    ticks=$(awk '{print $14 + $15}' "/proc/$1/stat")
    echo "scale=3; $ticks / $(getconf CLK_TCK)" | bc
}

measure() {  # name, then the command; settles 25 s (past the loading screen), measures 10 s
    local name=$1
    shift
    xvfb-run -a -s "-screen 0 1280x800x24" "$@" &
    local runner=$!
    sleep 25
    local pid
    pid=$(pgrep -n -f "$(basename "$1")" || true)
    [ -n "$pid" ] || { echo "$name: did not start"; kill "$runner" 2>/dev/null; return 1; }
    local before after
    before=$(cpu_seconds "$pid")
    sleep 10
    after=$(cpu_seconds "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    echo "$name: $(echo "scale=1; ($after - $before) * 100 / 10" | bc) % of one core"
}

measure "on-demand (herodice)" "$build/herodice" --settings "$work/none.toml" --store "$work/a.db"
measure "plain 60 fps redraw" "$build/bench/spin_window" --store "$work/b.db"
