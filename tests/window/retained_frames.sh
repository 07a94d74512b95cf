#!/usr/bin/env bash
# Runs retained_frames.txt in the real window under Xvfb: every checkframe line compares
# the frame as it was kept and partly redrawn with the same state drawn whole.
set -euo pipefail
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/none.toml"  # an empty settings file: the defaults
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x800x24" \
    "$binary" --settings "$work/none.toml" --script "$(dirname "$0")/retained_frames.txt"
