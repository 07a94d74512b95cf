#!/usr/bin/env bash
# Opens the real window under Xvfb, plays past the loading screen and saves a screenshot,
# then checks that a real picture of the window came out.
set -euo pipefail
binary=$1
out=$2
work=$(mktemp -d)
: >"$work/none.toml"  # an empty settings file: the defaults
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
rm -f "$out"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x800x24" \
    "$binary" --settings "$work/none.toml" --store "$work/save.db" --screenshot "$out" --frames 120
[ -s "$out" ] || { echo "no screenshot written"; exit 1; }
# A PNG starts with its signature; width and height sit at bytes 16..23.
signature=$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }
width=$((16#$(dd if="$out" bs=1 skip=16 count=4 2>/dev/null | od -An -tx1 | tr -d ' \n')))
height=$((16#$(dd if="$out" bs=1 skip=20 count=4 2>/dev/null | od -An -tx1 | tr -d ' \n')))
[ "$width" -ge 960 ] && [ "$height" -ge 640 ] || { echo "unexpected size ${width}x${height}"; exit 1; }
# The game screen shows text on a dark ground: a blank frame compresses to almost nothing.
size=$(stat -c %s "$out")
[ "$size" -gt 20000 ] || { echo "screenshot looks blank ($size bytes)"; exit 1; }
echo "screenshot ${width}x${height}, $size bytes"

# The same start in real time: the loading screen must reach the game screen in about
# the second its bar takes at 60 frames a second, not crawl along at the idle rate.
log="$work/realtime.log"
# In a session of its own, so that the game, xvfb-run and its X server all end together.
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} setsid xvfb-run -a -s "-screen 0 1280x800x24" \
    "$binary" --settings "$work/none.toml" --store "$work/realtime.db" --verbose >"$log" 2>&1 &
runner=$!
for _ in $(seq 60); do
    grep -q "screen: game" "$log" && break
    sleep 0.5
done
# With no time host set, the window answers its clock inside the process: it listens on
# no TCP port of its own. Its process is the one of that name in the session started above.
game=$(ps -eo pid=,sid=,comm= | awk -v sid="$runner" '$2 == sid && $3 == "herodice" {print $1}')
listening=""
if [ -n "$game" ]; then
    ports=$(awk 'NR > 1 && $4 == "0A" {print $10}' /proc/net/tcp /proc/net/tcp6 2>/dev/null)
    for fd in /proc/"$game"/fd/*; do
        inode=$(readlink "$fd" 2>/dev/null | sed -n 's/^socket:\[\([0-9]*\)\]$/\1/p')
        if [ -n "$inode" ] && grep -qx "$inode" <<<"$ports"; then
            listening=yes
        fi
    done
fi
kill -TERM -- "-$runner" 2>/dev/null || true
wait "$runner" 2>/dev/null || true
grep -q "screen: game" "$log" || { echo "the game screen was not shown within 30 s:"; cat "$log"; exit 1; }
echo "real-time start reached the game screen"
[ -n "$game" ] || { echo "the game's process was not found"; exit 1; }
[ -z "$listening" ] || { echo "the window listens on a TCP port: its clock went over loopback"; exit 1; }
echo "the window's clock was answered without a port of its own"
grep -q "screen: game" "$XDG_STATE_HOME/herodice/herodice.log" ||
    { echo "the window run kept no log file"; exit 1; }
