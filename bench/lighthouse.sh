#!/usr/bin/env bash
# Lighthouse (mobile, its default simulated phone) on the browser build served by
# `herodice serve`: the score of each category in RUNS runs, and their median.
# Usage: bench/lighthouse.sh [BUILD_DIR [WEB_DIR [RUNS]]]   (a build with the binary, scripts/web)
set -euo pipefail
build=${1:-build/release}
web=${2:-build/web}
runs=${3:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
server=""
cleanup() {
    if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state"

# Lighthouse 12.2 is the last to run on Node 20; it drives the machine's Chromium.
tools="$root/build/lighthouse"
if [ ! -x "$tools/node_modules/.bin/lighthouse" ]; then
    mkdir -p "$tools"
    (cd "$tools" && npm install --no-audit --no-fund --loglevel=error lighthouse@12.2.3)
fi
chrome=$(command -v chromium || command -v chromium-browser)

"$build/herodice" serve --port 0 --web "$web" >"$work/serve.log" 2>&1 &
server=$!
url=""
for _ in $(seq 100); do
    url=$(grep -o 'http://[^ ]*' "$work/serve.log" | head -n 1 || true)
    [ -n "$url" ] && break
    sleep 0.1
done
[ -n "$url" ] || { cat "$work/serve.log"; exit 1; }

flags="--headless=new --disable-gpu --no-first-run --disable-background-networking"
flags+=" --disable-component-update --disable-sync --use-angle=swiftshader --enable-unsafe-swiftshader"
[ "$(id -u)" -eq 0 ] && flags+=" --no-sandbox"
for run in $(seq "$runs"); do
    CHROME_PATH="$chrome" "$tools/node_modules/.bin/lighthouse" "$url" --quiet \
        --chrome-flags="$flags --user-data-dir=$work/profile-$run" \
        --output=json --output-path="$work/run-$run.json" >/dev/null 2>"$work/run-$run.log" ||
        { cat "$work/run-$run.log"; exit 1; }
done
python3 - "$work" "$runs" <<'PY'
import json, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
reports = [json.load(open(f"{work}/run-{run}.json")) for run in range(1, runs + 1)]
for category in ("performance", "accessibility", "best-practices", "seo"):
    scores = [round(report["categories"][category]["score"] * 100) for report in reports]
    print(f"{category:15} runs {' '.join(map(str, scores)):12} median {statistics.median(scores):g}")
# What kept a score down in the last run, by audit.
last = reports[-1]
for category in ("accessibility", "best-practices"):
    for ref in last["categories"][category]["auditRefs"]:
        audit = last["audits"][ref["id"]]
        if ref["weight"] > 0 and audit["score"] is not None and audit["score"] < 1:
            print(f"  {category}: {ref['id']}: {audit['title']}")
PY
