#!/usr/bin/env bash
# What a waiting window does with files: its system calls on files over STRACE_SECONDS
# (default 20) once it has settled, by call and by file, for this build and, given
# OTHER_BUILD_DIR, an earlier one beside it under the same Xvfb. A waiting board should read
# nothing and write its save only when a town grows (every 5 s, the quiet changes).
# Usage: bench/rest_io.sh [BUILD_DIR [OTHER_BUILD_DIR]]   (release builds; needs strace)
set -euo pipefail
build=${1:-build/release}
other=${2:-}
settle_seconds=${SETTLE_SECONDS:-15}
strace_seconds=${STRACE_SECONDS:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps" strace
work=$(mktemp -d)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
: >"$work/none.toml"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
started+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state"

launch() {  # NAME BUILD: the game's window, waiting on its board
    "$2/herodice" --verbose --settings "$work/none.toml" --store "$work/$1.db" \
        >"$work/$1.log" 2>&1 &
    local pid=$!
    started+=("$pid")
    for _ in $(seq 600); do grep -q "screen: game" "$work/$1.log" && break; sleep 0.1; done
    echo "$pid"
}

declare -A pids dirs
dirs[game]=$build
pids[game]=$(launch game "$build")
names=(game)
if [ -n "$other" ]; then
    dirs[other]=$other
    pids[other]=$(launch other "$other")
    names+=(other)
fi
sleep "$settle_seconds"
tracers=()
for name in "${names[@]}"; do
    timeout "$strace_seconds" strace -f -p "${pids[$name]}" -o "$work/$name.trace" \
        -e trace=read,pread64,lseek,openat,write,pwrite64,fsync,fdatasync 2>/dev/null &
    tracers+=($!)
done
for tracer in "${tracers[@]}"; do wait "$tracer" || true; done

for name in "${names[@]}"; do
    echo "== $name (${dirs[$name]}), $strace_seconds s of its waiting board"
    # "call(fd, ...": named by the file the descriptor leads to, while the process lives.
    sed -n 's/^[0-9]* *\([a-z0-9]*\)(\([0-9]*\).*/\1 \2/p' "$work/$name.trace" | sort | uniq -c |
        while read -r count call fd; do
            target=$(readlink "/proc/${pids[$name]}/fd/$fd" 2>/dev/null || echo "fd $fd")
            printf '%8d %-10s %s\n' "$count" "$call" "${target/#$work\//}"
        done | sort -rn
    opened=$(grep -c 'openat(' "$work/$name.trace" || true)
    printf '%8d %-10s %s\n' "$opened" openat "(any file)"
done
