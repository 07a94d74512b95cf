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
    share/icons/hicolor/48x48/apps/herodice.png share/icons/hicolor/256x256/apps/herodice.png \
    share/applications/io.herodice.HeroDice.desktop \
    share/metainfo/io.herodice.HeroDice.metainfo.xml; do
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
echo "$version installed and played from $PWD"
