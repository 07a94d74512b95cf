#!/usr/bin/env bash
# Installs the game into a fresh prefix, as a packager would, and plays it headless from
# an unrelated folder: the installed binary must find its own files wherever it starts.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log"; exit 1; }

for file in bin/herodice share/herodice/pictures/herodice_icon.png \
    share/herodice/data/events.tsv share/herodice/data/skills.tsv share/herodice/data/items.tsv \
    share/herodice/data/partners.tsv share/herodice/data/monsters.tsv \
    share/herodice/data/escape_stories.tsv share/herodice/data/great_monsters.tsv \
    share/herodice/fonts/herodice-sc.otf share/herodice/fonts/OFL.txt \
    share/icons/hicolor/16x16/apps/herodice.png share/icons/hicolor/48x48/apps/herodice.png \
    share/icons/hicolor/256x256/apps/herodice.png share/icons/hicolor/scalable/apps/herodice.svg \
    share/applications/io.herodice.HeroDice.desktop \
    share/metainfo/io.herodice.HeroDice.metainfo.xml share/herodice/icons/icons.txt \
    share/herodice/icons/LICENSE share/herodice/icons/dice-six-faces-six.svg; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/io.herodice.HeroDice.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.herodice.HeroDice.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$prefix/share/metainfo/io.herodice.HeroDice.metainfo.xml"

# Elsewhere: a folder with no assets of any kind; the game must name the installed ones.
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
version=$("$prefix/bin/herodice" --version)
[[ "$version" =~ ^herodice\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "bad --version: $version"; exit 1; }
printf 'roll 2\nwait 3\nexpect gametime_txt 1年1月3日\n' >script.txt
: >none.toml  # an empty settings file: the defaults
output=$("$prefix/bin/herodice" --settings none.toml --headless --verbose --script script.txt 2>&1) ||
    { echo "$output"; exit 1; }
grep -qF "pictures from $prefix/share/herodice/pictures" <<<"$output" ||
    { echo "the installed game did not read its own data folder:"; echo "$output"; exit 1; }

# A designer's slip in an installed table: the start stops with status 2, naming the file
# and the line, before anything is built on half a table.
data="$prefix/share/herodice/data"
header=$(grep -n -v '^#' "$data/partners.tsv" | head -n 1 | cut -d: -f1)
sed -i "$((header + 1))s/\t300\t/\tthree hundred\t/" "$data/partners.tsv"
status=0
output=$("$prefix/bin/herodice" --settings none.toml --headless --script script.txt 2>&1) || status=$?
[ "$status" -eq 2 ] || { echo "a broken table gave status $status, not 2:"; echo "$output"; exit 1; }
grep -qF "$data/partners.tsv:$((header + 1)): field extra1 should be a whole number" <<<"$output" ||
    { echo "the message does not name the file and line:"; echo "$output"; exit 1; }
echo "$version installed and played from $PWD"
