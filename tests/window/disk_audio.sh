#!/usr/bin/env bash
# Plays a roll in the real window with SDL's disk audio driver, which writes the mixed
# output to a file: with sound on the file holds sound, with it switched off only silence.
set -euo pipefail
binary=$1
work=$(mktemp -d)
: >"$work/none.toml"  # an empty settings file: the defaults
trap 'rm -rf "$work"' EXIT
printf 'roll 3\nwait 3\n' >"$work/roll.txt"

# Switch sound off in a save of its own, the way a player does.
printf 'click settings_but\nclick sound_toggle\nexpect sound_txt 关\n' >"$work/off.txt"
"$binary" --settings "$work/none.toml" --store "$work/off.db" --headless --script "$work/off.txt" \
    >/dev/null 2>"$work/log" || { cat "$work/log"; exit 1; }

roll() {  # save, output file
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" xvfb-run -a -s "-screen 0 1280x800x24" \
        "$binary" --settings "$work/none.toml" --store "$1" --script "$work/roll.txt" \
        >/dev/null 2>"$work/log" || { cat "$work/log"; exit 1; }
    [ -f "$2" ] || { echo "the disk audio driver wrote no $2"; exit 1; }
}

# The loudest 16-bit sample of a raw file.
peak() {
    od -An -v -td2 -w2 "$1" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'
}

roll "$work/on.db" "$work/on.raw"
roll "$work/off.db" "$work/off.raw"
on=$(peak "$work/on.raw")
off=$(peak "$work/off.raw")
echo "sound on: peak $on over $(stat -c %s "$work/on.raw") bytes; off: peak $off"
[ "$on" -gt 2000 ] || { echo "a roll with sound on played nothing audible"; exit 1; }
[ "$off" -eq 0 ] || { echo "a roll with sound off still played"; exit 1; }
