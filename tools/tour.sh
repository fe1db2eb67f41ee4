#!/usr/bin/env bash
# tour.sh LAUNCHER: replays the shipped tour offscreen, in a scratch data folder, and says what it left.
set -euo pipefail
shopt -s nullglob
scratch=$(mktemp --directory --tmpdir zembrak-tour.XXXXXX)
# The last resort: the replay itself gives up on a scene that does not come.
patience_seconds=300

echo "There is no display, so Zembrak plays its tour offscreen. That takes about a minute."
"$1" --headless --replay 1 --quit-after $patience_seconds \
    --data-dir "$scratch" --music-dir "$scratch/music" --screenshots "$scratch/screenshots"

echo "Screenshots: $scratch/screenshots"
recordings=("$scratch"/files/Recordings/*.flac)
if [ ${#recordings[@]} = 0 ]; then
    echo "zembrak: the tour left no recording" >&2
    exit 1
fi
echo "Recording:   ${recordings[0]}"
