#!/usr/bin/env bash
# The real program on the sample data set with the designer keys on: the debug window opens
# beside the title, the colour-table editor takes over the screen (mode 1), and the item
# database, a modal dialog that no script answers, is cancelled instead of holding the run.
set -euo pipefail
exe=$1
work=$2
[ -d "${VARNHEST_GAMEDATA:-}" ] || { echo "no sample data set (VARNHEST_GAMEDATA)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cp -r "$VARNHEST_GAMEDATA" "$work/set"
cd "$work/set"
printf '5000 key 116\n5100 keyup 116\n6000 key 118\n6100 keyup 118\n7000 shot colours\n7500 key 120\n7600 keyup 120\n9000 quit\n' > ../input.txt
VARNHEST_PLATFORM=headless VARNHEST_EDITORS=1 VARNHEST_INPUT=../input.txt VARNHEST_SHOTS="$work" \
  VARNHEST_RUN_MS=60000 "$exe" 2> ../stderr.txt
grep -q '^mode=1 frames=' ../stderr.txt || { cat ../stderr.txt; exit 1; }
[ -s "$work/colours.png" ] || { echo "no picture of the colour-table editor"; exit 1; }
# Without the setting the same keys leave the title alone.
mkdir -p "$work/plain"
VARNHEST_PLATFORM=headless VARNHEST_INPUT=../input.txt VARNHEST_SHOTS="$work/plain" VARNHEST_RUN_MS=60000 "$exe" 2> ../stderr2.txt
grep -q '^mode=7 frames=' ../stderr2.txt || { cat ../stderr2.txt; exit 1; }
echo ok
