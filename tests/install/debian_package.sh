#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks what it holds: the game where
# Debian keeps games, stripped; its data, desktop entry, icons, metainfo, manual page and
# copyright; dependencies worked out from the binary; no lintian error. Then the unpacked
# game plays a script from an unrelated folder.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/herodice_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/contents"

for file in usr/games/herodice usr/share/herodice/pictures/herodice_icon.png \
    usr/share/herodice/data/events.tsv usr/share/herodice/data/monsters.tsv \
    usr/share/applications/io.herodice.HeroDice.desktop \
    usr/share/metainfo/io.herodice.HeroDice.metainfo.xml \
    usr/share/icons/hicolor/16x16/apps/herodice.png \
    usr/share/icons/hicolor/scalable/apps/herodice.svg \
    usr/share/man/man6/herodice.6.gz usr/share/doc/herodice/copyright \
    usr/share/doc/herodice/changelog.gz; do
    grep -qx "$file" "$work/contents" || { echo "not in the package: $file"; cat "$work/contents"; exit 1; }
done
if grep -q '^usr/bin/' "$work/contents"; then
    echo "a binary outside usr/games:"; grep '^usr/bin/' "$work/contents"; exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = herodice ] || { echo "package $(field Package)"; exit 1; }
[ "$(field Section)" = games ] || { echo "section $(field Section)"; exit 1; }
depends=$(field Depends)
for needed in libsdl2-2.0-0 libsqlite3-0 libcurl4; do
    grep -q "\b$needed\b" <<<"$depends" || { echo "no dependency on $needed: $depends"; exit 1; }
done
# The game draws with its own font and icons: no system font is a dependency.
if grep -q 'fonts-' <<<"$depends"; then echo "a font dependency: $depends"; exit 1; fi
# The game mixes its own synthesised effects: no sound library beyond SDL's own.
if grep -q 'mixer' <<<"$depends"; then echo "a sound mixer dependency: $depends"; exit 1; fi
for shipped in usr/share/herodice/fonts/herodice-sc.otf usr/share/herodice/icons/icons.txt; do
    grep -qx "$shipped" "$work/contents" || { echo "$shipped is not in the package"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
readelf -S "$work/root/usr/games/herodice" | grep -q '\.symtab' && { echo "the binary is not stripped"; exit 1; }
# Every start loads what the binary needs: libcurl, opened only when a time host is asked,
# must stay out of that list and in the package's dependencies.
if readelf -d "$work/root/usr/games/herodice" | grep -q 'NEEDED.*libcurl'; then
    echo "the binary links libcurl"; exit 1
fi
head -n 1 "$work/root/usr/share/doc/herodice/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    { echo "the copyright file is not machine-readable"; exit 1; }
zcat "$work/root/usr/share/man/man6/herodice.6.gz" | grep -q '^\.TH HERODICE 6 ' ||
    { echo "the manual page has no title line"; exit 1; }
# Every flag of --help is in the manual page.
for flag in $("$work/root/usr/games/herodice" --help | grep -o -- '--[a-z-]*' | sort -u); do
    zcat "$work/root/usr/share/man/man6/herodice.6.gz" | sed 's/\\-/-/g' | grep -qF -- "$flag" ||
        { echo "the manual page does not describe $flag"; exit 1; }
done

lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || { cat "$work/lintian.txt"; exit 1; }

# The unpacked game, started from elsewhere, reads the data the package put beside it.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
: >none.toml
output=$(printf 'roll 2\nwait 3\nexpect gametime_txt 1年1月3日\n' |
    "$work/root/usr/games/herodice" --settings none.toml --headless --verbose --script - 2>&1) ||
    { echo "$output"; exit 1; }
grep -qF "pictures from $work/root/usr/share/herodice/pictures" <<<"$output" ||
    { echo "the packaged game did not read its own data:"; echo "$output"; exit 1; }
echo "$(basename "$deb"): $(wc -l <"$work/contents") entries, lintian: $(grep -c . "$work/lintian.txt" || true) lines"
