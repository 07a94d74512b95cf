#!/usr/bin/env bash
# Plays a short session with real mouse clicks and key presses in the window under Xvfb
# while recording it, then replays the recording headless on a fresh save: both saves
# must hold the same values, key for key.
set -euo pipefail
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/none.toml"  # an empty settings file: the defaults

cat >"$work/play.sh" <<'PLAY'
#!/usr/bin/env bash
set -euo pipefail
binary=$1
work=$2
"$binary" --settings "$work/none.toml" --store "$work/played.db" --seed 7 \
    --record "$work/session.txt" >"$work/played.log" 2>&1 &
game=$!
window=$(xdotool search --sync --pid "$game" | head -n 1)
# The recording builds the board without pacing; give the window a moment to show it.
for _ in $(seq 40); do
    grep -q "^frames\|^click\|^press" "$work/session.txt" 2>/dev/null && break
    sleep 0.25
done
sleep 1
# The dice by mouse (design 960 x 640 at scale 1: its centre), then the keyboard.
xdotool mousemove --window "$window" 822 514 click 1
sleep 4
xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" space
sleep 4
xdotool key --window "$window" 2 Escape
sleep 0.5
xdotool mousemove --window "$window" 822 514 click 1
sleep 4
kill -TERM "$game"
wait "$game"
PLAY
chmod +x "$work/play.sh"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 960x640x24" \
    "$work/play.sh" "$binary" "$work"

presses=$(grep -c "^click\|^press" "$work/session.txt" || true)
[ "$presses" -ge 3 ] || { echo "too few presses recorded:"; cat "$work/session.txt"; exit 1; }
"$binary" --headless --settings "$work/none.toml" --store "$work/replayed.db" \
    --script "$work/session.txt" >"$work/replayed.log" 2>&1 ||
    { echo "the replay failed:"; cat "$work/replayed.log"; exit 1; }

dump() { sqlite3 "$1" "SELECT key, kind, quote(int_value), quote(text_value) FROM kv ORDER BY key"; }
dump "$work/played.db" >"$work/played.txt"
dump "$work/replayed.db" >"$work/replayed.txt"
if ! diff -u "$work/played.txt" "$work/replayed.txt"; then
    echo "the replay did not reach the played save; recording:"
    cat "$work/session.txt"
    exit 1
fi
grep -q "^DAY|" "$work/played.txt" || { echo "the session walked nowhere"; exit 1; }
echo "$presses presses recorded and replayed to the same $(wc -l <"$work/played.txt") keys"
