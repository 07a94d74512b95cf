#!/usr/bin/env bash
# With fontconfig pointed at a configuration that lists no font at all, the game's text
# still draws, from its own cut font opened by file, at the design size and a small
# window: no glyph falls to an empty box. The dice faces and emoji are other fonts'
# work, handed over by file as a player without fontconfig fonts could.
set -euo pipefail
binary=$1
script=$(cd "$(dirname "$0")" && pwd)/own_font.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"

symbol=$(fc-match -f '%{file}' 'DejaVu Sans')
emoji=$(fc-match -f '%{file}' 'Noto Color Emoji')

cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><cachedir>$work/fc-cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"
listed=$(fc-list | wc -l)
[ "$listed" -eq 0 ] || { echo "the empty configuration still lists $listed fonts"; exit 1; }

for size in 960x640 640x427; do
    mkdir -p "$work/$size"
    cd "$work/$size"
    printf '[window]\nwidth = %s\nheight = %s\n[fonts]\nsymbol = "%s"\nemoji = "%s"\n' \
        "${size%x*}" "${size#*x}" "$symbol" "$emoji" >settings.toml
    status=0
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x800x24" \
        "$binary" --settings settings.toml --store save.db --verbose --script "$script" \
        >run.log 2>&1 || status=$?
    [ "$status" -eq 0 ] || { echo "$size: the run failed ($status):"; cat run.log; exit 1; }
    grep -q "^text font: .*/fonts/herodice-sc.otf$" run.log ||
        { echo "$size: the text font was not the game's own:"; cat run.log; exit 1; }
    if grep -E "no font has|font found|cannot open" run.log; then
        echo "$size: a glyph or a font was missing"
        exit 1
    fi
    for shot in board walked settings skills; do
        bytes=$(stat -c %s "$shot.png" 2>/dev/null || echo 0)
        # Text on the dark ground: a frame without it compresses to far less.
        [ "$bytes" -gt 20000 ] || { echo "$size: $shot.png looks blank ($bytes bytes)"; exit 1; }
    done
    echo "$size: every glyph drawn from the game's own font, $(grep -c . run.log) log lines"
done
