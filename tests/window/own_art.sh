#!/usr/bin/env bash
# The game's art needs no emoji or symbol font: with fontconfig knowing only the CJK font,
# a window run through every part that shows art, at the design size and at two thirds of
# it, must draw every icon and find every character it shows. The screenshots stay in
# OUT_DIR to be looked at.
set -euo pipefail
binary=$1
script=$2
out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cjk=$(fc-match -f '%{file}' 'Noto Sans CJK SC')
case "$cjk" in
*NotoSansCJK*) ;;
*) echo "the CJK font is not installed (fonts-noto-cjk): found '$cjk'"; exit 1 ;;
esac
mkdir -p "$work/fonts" "$work/cache"
ln -s "$cjk" "$work/fonts/"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$work/fonts.conf"
# The check is only worth something if fontconfig really sees the CJK font alone.
families=$(fc-list : family | sed '/^$/d' | sort -u)
if [ -n "$(echo "$families" | grep -v 'CJK' || true)" ]; then
    echo "fontconfig still sees other fonts:"; echo "$families"; exit 1
fi

failed=0
for size in 960x640 640x427; do
    width=${size%x*}
    height=${size#*x}
    shots="$out/$size"
    rm -rf "$shots"
    mkdir -p "$shots"
    printf '[window]\nwidth = %s\nheight = %s\n' "$width" "$height" >"$work/settings.toml"
    log="$work/$size.log"
    status=0
    (cd "$shots" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} XDG_STATE_HOME="$work/state" \
        xvfb-run -a -s "-screen 0 1280x800x24" "$binary" --settings "$work/settings.toml" \
        --store "$work/$size.db" --script "$script") >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$size: the script failed ($status):"; cat "$log"; failed=1; continue
    fi
    if grep -E "no icon for|cannot draw the icon|no font has" "$log"; then
        echo "$size: something was drawn without its art (above)"; failed=1
    fi
    count=$(find "$shots" -name '*.png' -size +10k | wc -l)
    expected=$(grep -c '^screenshot ' "$script")
    if [ "$count" -ne "$expected" ]; then
        echo "$size: $count of $expected screenshots written"; failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "every icon and character drawn at 960x640 and 640x427; shots in $out"
exit "$failed"
