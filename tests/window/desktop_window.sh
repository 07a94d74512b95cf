#!/usr/bin/env bash
# The game as a desktop sees it, under Xvfb: the window's class matches the desktop entry
# and it carries the game's icon; a start refused from the desktop's menu shows its reason
# in a message box and writes it to the log file, and one started from a terminal does not
# wait on a box.
set -euo pipefail
binary=$1
entry=$2
if [ -z "${HERODICE_IN_XVFB:-}" ]; then
    HERODICE_IN_XVFB=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state"
# The window keeps its place beside the settings: in this run's folder, not the tester's.
export XDG_CONFIG_HOME="$work/config"
log="$XDG_STATE_HOME/herodice/herodice.log"
: >"$work/none.toml"
printf '[window]\nwidth = 3\n' >"$work/bad.toml"

# The first window of process $1, within 30 s.
window_of() {
    timeout 30 xdotool search --sync --onlyvisible --pid "$1" | head -n 1
}

# The mapped top-level windows but the game's own; the box has neither name nor class to
# search for.
visible() {
    local window
    for window in $(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
        xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable" || continue
        xprop -id "$window" WM_CLASS 2>/dev/null | grep -q io.herodice.HeroDice || echo "$window"
    done
}

# Whether process $1 logs the line $3 and then shows a box: a window none of $2 (the
# windows before) that is mapped while the process waits on it. SDL's box names no
# process, so it is told by being new; the game's own window is gone once the line is
# written.
shows_box() {
    local pid=$1 before=$2 line=$3
    for _ in $(seq 60); do
        grep -qF "$line" "$log" 2>/dev/null && break
        sleep 0.5
    done
    grep -qF "$line" "$log" || { echo "not in the log: $line"; cat "$log"; return 1; }
    for _ in $(seq 60); do
        for window in $(visible); do
            if ! grep -qx "$window" <<<"$before"; then
                kill -0 "$pid" 2>/dev/null && return 0
            fi
        done
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.5
    done
    return 1
}

expected_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$expected_class" = "io.herodice.HeroDice" ] || { echo "StartupWMClass is '$expected_class'"; exit 1; }

"$binary" --from-desktop --settings "$work/none.toml" --store "$work/save.db" >"$work/game.txt" 2>&1 &
game=$!
pids+=("$game")
window=$(window_of "$game") || { echo "no game window"; exit 1; }
class=$(xprop -id "$window" WM_CLASS)
[ "$class" = "WM_CLASS(STRING) = \"$expected_class\", \"$expected_class\"" ] ||
    { echo "window class: $class"; exit 1; }
icon=$(xprop -id "$window" -f _NET_WM_ICON 32c '=$0x$1\n' _NET_WM_ICON)
[ "$icon" = "_NET_WM_ICON(CARDINAL)=256x256" ] || { echo "window icon: $icon"; exit 1; }
echo "window class $expected_class, a 256 px icon"

# A second copy on the same save, from the menu: refused in a box, and in the log.
before=$(visible)
"$binary" --from-desktop --settings "$work/none.toml" --store "$work/save.db" >/dev/null 2>&1 &
second=$!
pids+=("$second")
shows_box "$second" "$before" "the save $work/save.db is in use by another copy" ||
    { echo "the second copy showed no message box"; exit 1; }
kill "$second"
kill "$game"
wait "$game" 2>/dev/null || true
echo "a second copy was refused in a message box and in the log"

# A malformed settings file, from the menu: the same.
before=$(visible)
"$binary" --from-desktop --settings "$work/bad.toml" --store "$work/other.db" >/dev/null 2>&1 &
bad=$!
pids+=("$bad")
shows_box "$bad" "$before" "settings file $work/bad.toml:2: window.width must be from" ||
    { echo "a bad settings file showed no message box"; exit 1; }
kill "$bad"
echo "a malformed settings file was refused in a message box and in the log"

# A save a newer version wrote, from the menu: refused in a box that names the key, with
# nothing in the file changed; from a terminal, printed with status 2.
sqlite3 "$work/newer.db" "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,
    int_value INTEGER, text_value TEXT) WITHOUT ROWID;
    INSERT INTO kv VALUES('LEVEL', 0, 3, NULL); INSERT INTO kv VALUES('MONEY', 7, 5, NULL);"
newer_sum=$(sha256sum <"$work/newer.db")
before=$(visible)
"$binary" --from-desktop --settings "$work/none.toml" --store "$work/newer.db" >/dev/null 2>&1 &
newer=$!
pids+=("$newer")
shows_box "$newer" "$before" "was written by a newer version of the game: MONEY" ||
    { echo "a newer save showed no message box"; exit 1; }
kill "$newer"
status=0
timeout 20 script -qec "$binary --settings $work/none.toml --store $work/newer.db" /dev/null \
    >"$work/newer.txt" 2>&1 || status=$?
[ "$status" = 2 ] || { echo "a newer save from a terminal: status $status"; cat "$work/newer.txt"; exit 1; }
grep -q "newer version of the game: MONEY" "$work/newer.txt" || { cat "$work/newer.txt"; exit 1; }
[ "$(sha256sum <"$work/newer.db")" = "$newer_sum" ] || { echo "the newer save was changed"; exit 1; }
echo "a save of a newer version was refused in a message box and from a terminal, unchanged"

# A broken table, from the menu: the window is up first, then the table's line is shown
# in a box; from a terminal it is printed and the start ends with status 2.
built=$(cd "$(dirname "$binary")" && pwd)
mkdir -p "$work/game/assets"
cp "$binary" "$work/game/herodice"
for part in "$built"/assets/*; do
    [ "$(basename "$part")" = data ] || ln -s "$part" "$work/game/assets/"
done
cp -r "$built/assets/data" "$work/game/assets/data"
tables="$work/game/assets/data"
header=$(grep -n -v '^#' "$tables/partners.tsv" | head -n 1 | cut -d: -f1)
sed -i "$((header + 1))s/\t300\t/\tthree hundred\t/" "$tables/partners.tsv"
before=$(visible)
"$work/game/herodice" --from-desktop --settings "$work/none.toml" --store "$work/table.db" \
    >/dev/null 2>&1 &
broken=$!
pids+=("$broken")
shows_box "$broken" "$before" "partners.tsv:$((header + 1)): field extra1 should be a whole number" ||
    { echo "a broken table showed no message box"; exit 1; }
kill "$broken"
status=0
timeout -k 5 20 script -qec "$work/game/herodice --settings $work/none.toml --store $work/table.db" \
    /dev/null >"$work/table.txt" 2>&1 || status=$?
[ "$status" = 2 ] || { echo "a broken table gave status $status"; cat "$work/table.txt"; exit 1; }
echo "a broken table was shown in a message box after the window, and ended the start"

# From a terminal, no box waits for anyone: the refusal is printed and the game ends.
status=0
timeout 20 script -qec "$binary --settings $work/bad.toml --store $work/other.db" /dev/null \
    >"$work/terminal.txt" 2>&1 || status=$?
[ "$status" = 2 ] || { echo "from a terminal: status $status"; cat "$work/terminal.txt"; exit 1; }
grep -q "window.width must be from" "$work/terminal.txt" || { cat "$work/terminal.txt"; exit 1; }
echo "from a terminal the refusal is printed without a box"
