#!/usr/bin/env bash
# The release build's hardening: a program built with the game's release flags has full
# RELRO with BIND_NOW, the stack protector and fortify's checked copies.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$source_dir/tests/install/hardening" -B "$work" -DCMAKE_BUILD_TYPE=Release \
    -DHERODICE_SOURCE_DIR="$source_dir" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$work" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
probe="$work/probe"
readelf -lW "$probe" | grep -q GNU_RELRO || { echo "no RELRO segment"; exit 1; }
readelf -dW "$probe" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' || { echo "not linked with BIND_NOW"; exit 1; }
symbols=$(nm -D "$probe")
grep -q '__stack_chk_fail' <<<"$symbols" || { echo "no stack protector"; exit 1; }
grep -Eq '__(memcpy|snprintf)_chk' <<<"$symbols" || { echo "no fortified copies"; echo "$symbols"; exit 1; }
echo "hardened: RELRO, BIND_NOW, stack protector, fortify"
