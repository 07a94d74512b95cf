#!/usr/bin/env bash
# The browser tests: serves the browser build with `herodice serve` on a free port of its
# own and plays it in headless Chromium: play.mjs, or storage.mjs when the fourth argument
# is "storage" (the hold on the save, storage full or blocked, export and import).
# puppeteer-core is installed into WORK once per lock file; it drives the machine's Chromium
# and downloads no browser.
#
# tests/browser/run.sh HERODICE WEB_DIR WORK [play|storage]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
herodice=$1
web=$2
work=$3
suite=${4:-play}
if [ ! -f "$web/index.html" ]; then
    echo "web test: no browser build in $web; build it with scripts/web" >&2
    exit 1
fi
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$work/"
    # Without the npm registry there is no puppeteer-core to drive the browser: the test is
    # skipped where a person builds, and fails in CI, which must run it.
    if ! (cd "$work" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error); then
        rm -rf "$work/node_modules"
        if [ "${CI:-}" = true ]; then
            echo "web test: npm could not install puppeteer-core" >&2
            exit 1
        fi
        echo "web test: skipped, npm could not install puppeteer-core (is the npm registry reachable?)" >&2
        exit 77
    fi
fi
# Beside its packages, so that node finds them.
cp "$here"/*.mjs "$here"/*.txt "$work/"

"$herodice" serve --port 0 --web "$web" >"$work/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 100); do
    url=$(grep -o 'http://[^ ]*' "$work/serve.log" | head -n 1 || true)
    [ -n "$url" ] && break
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "web test: herodice serve did not start:" >&2
    cat "$work/serve.log" >&2
    exit 1
fi

if [ "$suite" = storage ]; then
    node "$work/storage.mjs" "$url" "$work/screenshots" "$herodice"
    exit
fi

# Scripts that set their own clock, so the stores they leave do not depend on the hour.
source_dir=$(cd "$here/../.." && pwd)
# The last step plays offline: it ends the server itself.
HERODICE_SERVER_PID=$server node "$work/play.mjs" "$url" "$work/screenshots" "$herodice" \
    "$source_dir/tests/data/every_panel_session.txt" \
    "$source_dir/tests/driver/life_tree_harvest.txt" \
    "$source_dir/tests/driver/town_bar_and_street.txt" \
    "$source_dir/tests/driver/developer_regex_tryout.txt"
