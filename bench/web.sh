#!/usr/bin/env bash
# The browser build against the desktop build on this machine, in interleaved rounds:
#   size   the files of build/web, and their gzip and brotli sizes
#   start  page navigation to a pressable dice in headless Chromium (software rendering) on
#          a second visit, against launch to a pressable dice of the desktop window under
#          Xvfb on a second start; the first visit, with nothing cached, beside it, and
#          once more over an emulated phone network (Lighthouse's mobile one)
#   idle   CPU per second of the whole browser while the board waits, against the desktop
#          window's waiting board (and, beside it, what its X server spends meanwhile);
#          also what the browser costs with an empty page, and with pages of
#          bench/web_floor that do only what a waiting board must each second
# Usage: bench/web.sh [BUILD_DIR [WEB_DIR [ROUNDS]]]   (a release build and scripts/web)
# SETTLE_SECONDS (default 20) and QUIET_SECONDS (default 60) as in bench/window_cpu.sh.
set -euo pipefail
build=${1:-build/release}
web=${2:-build/web}
rounds=${3:-3}
settle=${SETTLE_SECONDS:-20}
quiet=${QUIET_SECONDS:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
: >"$work/none.toml"
export SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state"
ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

"$root/scripts/install-deps" brotli
echo "== size of $web"
total=0
gzip_total=0
brotli_total=0
# The copies scripts/web writes beside each file are what is sent; they are not counted as
# files of their own.
for file in $(cd "$web" && find . -type f ! -name '*.br' ! -name '*.gz' | sort); do
    bytes=$(stat -c %s "$web/$file")
    gz=$(gzip -9 -c "$web/$file" | wc -c)
    br=$(brotli -q 11 -c "$web/$file" | wc -c)
    printf '%-28s %9d  gzip %9d  brotli %9d\n' "${file#./}" "$bytes" "$gz" "$br"
    total=$((total + bytes)); gzip_total=$((gzip_total + gz)); brotli_total=$((brotli_total + br))
done
printf '%-28s %9d  gzip %9d  brotli %9d   goal: at most 12 MB, the wasm at most 6 MB\n' \
    "all" "$total" "$gzip_total" "$brotli_total"

# The page's packages, once per lock file.
bench_node="$root/build/web-bench"
mkdir -p "$bench_node"
if ! cmp -s "$root/tests/browser/package-lock.json" "$bench_node/package-lock.json" ||
    [ ! -d "$bench_node/node_modules" ]; then
    cp "$root/tests/browser/package.json" "$root/tests/browser/package-lock.json" "$bench_node/"
    (cd "$bench_node" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
cp "$root/bench/web_measure.mjs" "$bench_node/"

serve() {  # DIR LOG: serves DIR on a free port
    "$build/herodice" serve --port 0 --web "$1" >"$2" 2>&1 &
    started+=($!)
}
address_of() {  # LOG: the address the service printed there
    for _ in $(seq 100); do
        grep -o -m 1 'http://[^ ]*' "$1" && return
        sleep 0.1
    done
    cat "$1" >&2
    return 1
}
serve "$web" "$work/serve.log"
serve "$root/bench/web_floor" "$work/floor.log"
url=$(address_of "$work/serve.log")
floor_url=$(address_of "$work/floor.log")

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xserver=$!
started+=($xserver)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"

# The desktop window: seconds to a pressable dice, then CPU per second while it waits.
desktop() {
    local log="$work/lines"
    : >"$log"
    local start=$EPOCHREALTIME
    "$build/herodice" --settings "$work/none.toml" --store "$work/save.db" --verbose \
        2> >(while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done \
        >>"$log") >/dev/null &
    local pid=$!
    for _ in $(seq 4000); do grep -q "dice pressable" "$log" && break; sleep 0.005; done
    local at
    at=$(grep -m1 "dice pressable" "$log" | cut -d' ' -f1)
    sleep "$settle"
    local before xserver_before
    before=$(cpu_ticks "$pid")
    xserver_before=$(cpu_ticks "$xserver")
    local from=$EPOCHREALTIME
    sleep "$quiet"
    local after xserver_after
    after=$(cpu_ticks "$pid")
    xserver_after=$(cpu_ticks "$xserver")
    local to=$EPOCHREALTIME
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$(echo "$at - $start" | bc) $(echo "($after - $before) / $ticks_per_second / ($to - $from)" | bc -l)" \
        "$(echo "($xserver_after - $xserver_before) / $ticks_per_second / ($to - $from)" | bc -l)"
}

# A save from an earlier run, as a player's second start has.
"$build/herodice" --settings "$work/none.toml" --store "$work/save.db" --verbose \
    2>"$work/warm.log" >/dev/null &
warm=$!
for _ in $(seq 4000); do grep -q "dice pressable" "$work/warm.log" && break; sleep 0.005; done
kill "$warm" 2>/dev/null || true
wait "$warm" 2>/dev/null || true

echo "== start and idle, $rounds rounds of $settle s settling and $quiet s measured"
: >"$work/rounds"
for round in $(seq "$rounds"); do
    read -r desktop_start desktop_idle desktop_xserver < <(desktop)
    measured=$(node "$bench_node/web_measure.mjs" "$url" "$floor_url" "$settle" "$quiet")
    grep -v '^start\|^first\|^phone' <<<"$measured" | sed 's/^/  browser /'
    web_start=$(awk '$1 == "start" {print $2}' <<<"$measured")
    web_phone=$(awk '$1 == "phone" {print $2}' <<<"$measured")
    web_first=$(awk '$1 == "first" {print $2}' <<<"$measured")
    web_idle=$(awk '$1 == "idle" {print $2}' <<<"$measured")
    blank=$(awk '$1 == "blank" {print $2}' <<<"$measured")
    floors=$(awk '$1 ~ /^floor-/ {printf "%s ", $2}' <<<"$measured")
    printf 'round %d: desktop start %.3f s idle %.4f (its X server %.4f); browser start %.3f s (first visit %.3f s, over a phone network %.3f s) idle %.4f (empty page %.4f)\n' \
        "$round" "$desktop_start" "$desktop_idle" "$desktop_xserver" "$web_start" "$web_first" "$web_phone" "$web_idle" "$blank"
    echo "$desktop_start $desktop_idle $web_start $web_idle $blank $web_first $desktop_xserver $floors $web_phone" >>"$work/rounds"
done

spread() {  # awk expression over the columns
    awk "{ print $1 }" "$work/rounds" | sort -g |
        awk '{v[NR] = $1} END {printf "%.2f / %.2f / %.2f", v[1], v[int((NR + 1) / 2)], v[NR]}'
}
echo "browser start / desktop start, min / median / max:         $(spread '$3 / $1')   goal <= 1.5"
echo "browser first visit / desktop start:                       $(spread '$6 / $1')"
echo "browser first visit over a phone network / desktop start:  $(spread '$11 / $1')"
echo "browser idle / desktop idle:                               $(spread '$4 / $2')   goal <= 2"
echo "(browser idle - empty page) / desktop idle:                $(spread '($4 - $5) / $2')"
echo "browser idle / (desktop idle + its X server):              $(spread '$4 / ($2 + $7)')"
echo "pages doing only what a waiting board must, / desktop idle:"
echo "  the clock's request once a second:                       $(spread '$8 / $2')"
echo "  the request and a new label in a 2D canvas:              $(spread '$9 / $2')"
echo "  the request and a new label in a WebGL canvas:           $(spread '$10 / $2')"
