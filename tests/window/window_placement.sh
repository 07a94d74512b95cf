#!/usr/bin/env bash
# The played window under Xvfb, first without a window manager and then under openbox:
# F11 and Alt+Enter go to fullscreen and back to a view that is not cropped; the window
# comes back at the size, place and fullscreen it was closed with; a place off every
# screen is moved onto the primary one.
set -euo pipefail
binary=$1
if [ -z "${HERODICE_IN_XVFB:-}" ]; then
    HERODICE_IN_XVFB=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
work=$(mktemp -d)
shots=${HERODICE_WINDOW_SHOTS:-$work/shots}
mkdir -p "$shots"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_STATE_HOME="$work/state"
export XDG_CONFIG_HOME="$work/config"
log="$XDG_STATE_HOME/herodice/herodice.log"
kept="$XDG_CONFIG_HOME/herodice/window.toml"
# The banner strip fills at once, so it is in every shot.
printf '[ads]\nload_delay_seconds = 0.0\n' >"$work/settings.toml"

game=""
window=""
# Starts the game on a save of its own and waits until its window is mapped and the dice
# can be pressed, so what is seen is the game screen.
start_game() {
    mkdir -p "$(dirname "$log")"
    : >"$log"
    "$binary" --settings "$work/settings.toml" --store "$work/save.db" >>"$work/game.txt" 2>&1 &
    game=$!
    pids+=("$game")
    window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$game" | head -n 1)
    [ -n "$window" ] || { echo "no game window"; exit 1; }
    for _ in $(seq 100); do
        grep -q "window: dice pressable" "$log" 2>/dev/null && break
        sleep 0.2
    done
    grep -q "window: dice pressable" "$log" || { echo "the game screen never came"; exit 1; }
    sleep 1
}

# Ends the game as a player's close does (SDL turns SIGTERM into a quit).
stop_game() {
    kill -TERM "$game"
    wait "$game" 2>/dev/null || true
}

geometry() {
    local info
    info=$(xwininfo -id "$window")
    printf '%s,%s %sx%s\n' \
        "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")" \
        "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
        "$(sed -n 's/.*Width: *//p' <<<"$info")" \
        "$(sed -n 's/.*Height: *//p' <<<"$info")"
}

# Waits up to 10 s for the window's size to read $1 (WIDTHxHEIGHT).
wait_size() {
    for _ in $(seq 50); do
        [ "$(geometry | cut -d' ' -f2)" = "$1" ] && return 0
        sleep 0.2
    done
    echo "the window is $(geometry), not $1"
    return 1
}

press() {
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$1"
}

# Pixels of two shots of the window that differ by more than a tenth of their range. The
# clock's seconds and the energy timer tick between two shots: a few thousand pixels; a
# cropped or shifted view differs nearly everywhere.
differing() {
    compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true
}

# Fullscreen and back by key $1, compared with the view before. $3 is the size the
# window has in between: without a window manager nobody makes it fill the screen.
round_trip() {
    local key=$1 name=$2 between=$3
    import -window "$window" "$shots/$name-before.png"
    press "$key"
    wait_size "$between"
    sleep 1
    import -window root "$shots/$name-fullscreen.png"
    press "$key"
    wait_size 960x640
    sleep 1
    import -window "$window" "$shots/$name-after.png"
    local changed
    changed=$(differing "$shots/$name-before.png" "$shots/$name-after.png")
    # A hundredth of the 960 x 640 window.
    [ "${changed%%.*}" -lt 6144 ] ||
        { echo "$name: after the round trip $changed pixels differ from before"; exit 1; }
    echo "$name: fullscreen and back, $changed pixels differ from before"
}

# Without a window manager: the X server takes the sizes it is given, and answers none.
start_game
round_trip F11 bare-f11 1280x800
round_trip alt+Return bare-alt-enter 1280x800
stop_game

openbox >"$work/openbox.txt" 2>&1 &
pids+=("$!")
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.2
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "openbox did not start"; exit 1; }

rm -f "$kept"
start_game
round_trip F11 openbox-f11 1280x800
round_trip alt+Return openbox-alt-enter 1280x800

# Moved and resized, then closed: the next start opens there at that size.
xdotool windowsize --sync "$window" 800 560
xdotool windowmove --sync "$window" 300 120
sleep 1
placed=$(geometry)
stop_game
[ -s "$kept" ] || { echo "nothing was kept in $kept"; exit 1; }
grep -q "fullscreen = false" "$kept" || { cat "$kept"; exit 1; }
start_game
again=$(geometry)
[ "$again" = "$placed" ] || { echo "closed at $placed, came back at $again"; cat "$kept"; exit 1; }
import -window root "$shots/came-back.png"
echo "closed at $placed, came back at $again"

# Closed fullscreen: it starts fullscreen, and F11 returns it to where it was before.
press F11
wait_size 1280x800
stop_game
grep -q "fullscreen = true" "$kept" || { cat "$kept"; exit 1; }
start_game
wait_size 1280x800
press F11
wait_size 800x560
sleep 1
back=$(geometry)
[ "$back" = "$placed" ] || { echo "out of the kept fullscreen at $back, not $placed"; exit 1; }
echo "closed fullscreen, came back fullscreen, and left it at $back"
stop_game

# A place on a screen since unplugged: centred on the one there is.
printf 'x = 5000\ny = 3000\nwidth = 960\nheight = 640\nfullscreen = false\n' >"$kept"
start_game
read -r at size <<<"$(geometry)"
x=${at%,*}
y=${at#*,}
[ "$size" = 960x640 ] || { echo "moved onto the screen at the size $size"; exit 1; }
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + 960)) -le 1280 ] && [ $((y + 640)) -le 800 ] ||
    { echo "a window kept off every screen opened at $at"; exit 1; }
import -window root "$shots/moved-onto-the-screen.png"
echo "a window kept at 5000,3000 opened at $at"
stop_game
