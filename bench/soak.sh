#!/usr/bin/env bash
# A long bot session on one save: samples the bot's resident memory and the save's size
# (the file and its write-ahead log) every few seconds, then compares the first minute
# with the end. Not for CI: it runs for half an hour by default.
# Usage: bench/soak.sh [BUILD_DIR [SECONDS [EVERY]]]   (a release build: build/release)
set -euo pipefail
build=${1:-build/release}
seconds=${2:-1800}
every=${3:-5}
work=$(mktemp -d)
save="$work/save.db"
samples="$work/samples.tsv"
bot=""
cleanup() {
    if [ -n "$bot" ] && kill -0 "$bot" 2>/dev/null; then
        kill "$bot" 2>/dev/null || true
        wait "$bot" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

bytes() {  # size of a file, 0 when it is not there
    if [ -e "$1" ]; then stat -c %s "$1"; else echo 0; fi
}

"$build/herodice" bot --presses 1000000000 --seed 7 --strategy greedy --store "$save" \
    >"$work/years.txt" 2>"$work/stderr.txt" &
bot=$!

printf 'seconds\trss_kb\tsave_bytes\twal_bytes\n' >"$samples"
start=$(date +%s)
while :; do
    now=$(($(date +%s) - start))
    [ "$now" -le "$seconds" ] || break
    kill -0 "$bot" 2>/dev/null || { echo "soak: the bot ended early after $now s" >&2; cat "$work/stderr.txt" >&2; exit 1; }
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$bot/status")
    printf '%s\t%s\t%s\t%s\n' "$now" "$rss" "$(bytes "$save")" "$(bytes "$save-wal")" >>"$samples"
    sleep "$every"
done
kill "$bot"
wait "$bot" 2>/dev/null || true
bot=""

# The first sample at or past one minute against the last one.
awk -F'\t' -v years="$(wc -l <"$work/years.txt")" '
    NR == 1 { next }
    { last = $0; n++ }
    $1 >= 60 && minute == "" { minute = $0 }
    { if ($2 > peak) peak = $2 }
    END {
        split(minute, m, "\t"); split(last, l, "\t")
        printf "samples %d, in-game years played %d\n", n, years
        printf "after %4d s: rss %6d kB, save %8d B, log %8d B\n", m[1], m[2], m[3], m[4]
        printf "after %4d s: rss %6d kB, save %8d B, log %8d B\n", l[1], l[2], l[3], l[4]
        printf "peak rss %d kB\n", peak
    }' "$samples"
tail -n 1 "$work/years.txt"
if [ -n "${SOAK_SAMPLES:-}" ]; then
    cp "$samples" "$SOAK_SAMPLES"
fi
