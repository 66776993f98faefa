#!/usr/bin/env bash
# The real program on the headless backend starts without a data set: the title cannot be
# entered, so it stays after the movie's hand-back (mode 8) on a blank screen, takes a picture
# (into a folder it makes) and ends on Escape.
set -euo pipefail
exe=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
printf '1000 shot first\n1500 key 27\n' > input.txt
# The run limit only guards against Escape being ignored.
VARNHEST_PLATFORM=headless VARNHEST_INPUT=input.txt VARNHEST_SHOTS="$work/shots/new" VARNHEST_RUN_MS=60000 "$exe" 2> stderr.txt
frames=$(sed -n 's/^mode=8 frames=\([0-9]*\)$/\1/p' stderr.txt)
[ -n "$frames" ] && [ "$frames" -le 40 ] || { cat stderr.txt; exit 1; }
[ -s shots/new/first.png ] || { echo "no picture written"; exit 1; }
# A run limit ends the program by itself.
VARNHEST_PLATFORM=headless VARNHEST_RUN_MS=500 "$exe" 2> stderr2.txt
frames=$(sed -n 's/^mode=8 frames=\([0-9]*\)$/\1/p' stderr2.txt)
[ -n "$frames" ] && [ "$frames" -ge 10 ] && [ "$frames" -le 14 ] || { cat stderr2.txt; exit 1; }
# A bad script is refused.
printf '10 fly\n' > bad.txt
if VARNHEST_PLATFORM=headless VARNHEST_INPUT=bad.txt "$exe" 2>/dev/null; then echo "bad script accepted"; exit 1; fi
echo ok
