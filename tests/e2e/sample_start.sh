#!/usr/bin/env bash
# The real program starts on the sample data set (every file the start-up loads is there) and
# reaches the title.
set -euo pipefail
exe=$1
work=$2
[ -d "${VARNHEST_GAMEDATA:-}" ] || { echo "no sample data set (VARNHEST_GAMEDATA)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cp -r "$VARNHEST_GAMEDATA" "$work/set"
cd "$work/set"
printf '3000 shot logo\n9000 move 100 380\n9500 shot title\n10000 quit\n' > ../input.txt
VARNHEST_PLATFORM=headless VARNHEST_INPUT=../input.txt VARNHEST_SHOTS="$work" "$exe" 2> ../stderr.txt
grep -q '^mode=7 frames=' ../stderr.txt || { cat ../stderr.txt; exit 1; }
[ -s "$work/logo.png" ] && [ -s "$work/title.png" ] || { echo "no pictures written"; exit 1; }
echo ok
