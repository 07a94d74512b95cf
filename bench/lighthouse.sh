#!/usr/bin/env bash
# Lighthouse's audits of the browser build (mobile: its simulated phone and
# network, the default), in interleaved rounds, with the machine's Chromium: lighthouse is
# installed from npm into build/web-lighthouse once per lock file (bench/lighthouse) and
# downloads no browser. Each round audits this build and, given OTHER_BUILD_DIR and
# OTHER_WEB_DIR, an earlier one served by its own binary, one after the other.
# Prints each run's performance score and metrics, then the score's min / median / max, the
# accessibility, best-practices and SEO scores of each build's runs, and the audits that
# lose points in the median run of this build.
# Usage: bench/lighthouse.sh [BUILD_DIR [WEB_DIR [ROUNDS [OTHER_BUILD_DIR OTHER_WEB_DIR]]]]
set -euo pipefail
build=${1:-build/release}
web=${2:-build/web}
rounds=${3:-3}
other_build=${4:-}
other_web=${5:-}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

"$root/scripts/install-deps" chromium
tools="$root/build/web-lighthouse"
mkdir -p "$tools"
if ! cmp -s "$root/bench/lighthouse/package-lock.json" "$tools/package-lock.json" ||
    [ ! -d "$tools/node_modules" ]; then
    cp "$root/bench/lighthouse/package.json" "$root/bench/lighthouse/package-lock.json" "$tools/"
    (cd "$tools" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
fi
chromium=${HERODICE_CHROMIUM:-$(command -v chromium)}
flags="--headless=new --disable-gpu --no-first-run"
[ "$(id -u)" = 0 ] && flags="$flags --no-sandbox"

serve() {  # NAME BUILD WEB: serves WEB on a free port; prints its address
    "$2/herodice" serve --port 0 --web "$3" >"$work/$1.serve.log" 2>&1 &
    started+=($!)
    for _ in $(seq 100); do
        grep -o -m 1 'http://[^ ]*' "$work/$1.serve.log" && return
        sleep 0.1
    done
    cat "$work/$1.serve.log" >&2
    return 1
}
declare -A urls
names=(this)
urls[this]=$(serve this "$build" "$web")
if [ -n "$other_build" ]; then
    names+=(other)
    urls[other]=$(serve other "$other_build" "$other_web")
fi

# One line of a report: score and the metrics it weighs, in ms.
summary_of='const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const a = r.audits, ms = (id) => Math.round(a[id].numericValue);
console.log(Math.round(r.categories.performance.score * 100), ms("first-contentful-paint"),
  ms("speed-index"), ms("largest-contentful-paint"), ms("total-blocking-time"),
  a["cumulative-layout-shift"].numericValue.toFixed(3), ms("interactive"));'

: >"$work/runs"
echo "score, then FCP, speed index, LCP, TBT (ms), CLS, time to interactive (ms)"
for round in $(seq "$rounds"); do
    for name in "${names[@]}"; do
        report="$work/$name-$round.json"
        CHROME_PATH="$chromium" "$tools/node_modules/.bin/lighthouse" "${urls[$name]}" \
            --output=json --output-path="$report" \
            --chrome-flags="$flags" --quiet
        line=$(node -e "$summary_of" "$report")
        echo "round $round $name: $line"
        echo "$name $round $line" >>"$work/runs"
    done
done

echo
for name in "${names[@]}"; do
    awk -v name="$name" '$1 == name {print $3}' "$work/runs" | sort -n |
        awk -v name="$name" '{v[NR] = $1} END {
            printf "%-6s performance score min / median / max: %d / %d / %d   goal >= 90\n",
                name, v[1], v[int((NR + 1) / 2)], v[NR] }'
done

for name in "${names[@]}"; do
    for category in accessibility best-practices seo; do
        scores=$(for round in $(seq "$rounds"); do
            node -e 'const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
console.log(Math.round(r.categories[process.argv[2]].score * 100));' \
                "$work/$name-$round.json" "$category"
        done | tr '\n' ' ')
        printf '%-6s %-15s runs %s\n' "$name" "$category" "$scores"
    done
done

# Where the median run of this build loses: the audits Lighthouse scores below 0.9.
median_round=$(awk '$1 == "this" {print $3, $2}' "$work/runs" | sort -n |
    awk '{r[NR] = $2} END {print r[int((NR + 1) / 2)]}')
echo "audits below 0.9 in this build's median run (round $median_round):"
node -e 'const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
for (const [id, a] of Object.entries(r.audits)) {
  if (a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== "informative" &&
      a.scoreDisplayMode !== "notApplicable") {
    console.log(`  ${id} ${a.score} ${a.displayValue || ""}`);
  }
}
const tasks = r.audits["long-tasks"].details?.items || [];
console.log("  long tasks (ms, simulated): " + tasks.map((t) => Math.round(t.duration)).join(" "));' \
    "$work/this-$median_round.json"
