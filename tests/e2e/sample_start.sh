#!/usr/bin/env bash
# The real program starts on the sample data set (every file the start-up loads is there) and
# reaches the title; without one sprite file it still does, and a new game from the title plays
# the opening (to its end, or cut short with Escape) and goes on into its first battle.
set -euo pipefail
exe=$1
work=$2
[ -d "${VARNHEST_GAMEDATA:-}" ] || { echo "no sample data set (VARNHEST_GAMEDATA)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cp -r "$VARNHEST_GAMEDATA" "$work/set"
cd "$work/set"
printf '1500 shot movie\n4500 shot logo\n9000 move 100 380\n9500 shot title\n10000 quit\n' > ../input.txt
VARNHEST_PLATFORM=headless VARNHEST_INPUT=../input.txt VARNHEST_SHOTS="$work" "$exe" 2> ../stderr.txt
grep -q '^mode=7 frames=' ../stderr.txt || { cat ../stderr.txt; exit 1; }
[ -s "$work/movie.png" ] && [ -s "$work/logo.png" ] && [ -s "$work/title.png" ] || { echo "no pictures written"; exit 1; }
# The kit's movie played: no line about it on standard error.
if grep 'varnhest: movie' ../stderr.txt; then exit 1; fi

rm Spr/Face.Qz7
printf '9000 move 100 380\n9500 ldown 100 380\n9550 lup 100 380\n12000 shot opening\n13000 key 27\n13200 keyup 27\n15000 shot again\n15500 quit\n' > ../input2.txt
VARNHEST_PLATFORM=headless VARNHEST_INPUT=../input2.txt VARNHEST_SHOTS="$work" "$exe" 2> ../stderr2.txt
grep -q '^mode=6 frames=' ../stderr2.txt || { cat ../stderr2.txt; exit 1; }
[ -s "$work/opening.png" ] && [ -s "$work/again.png" ] || { echo "no picture of the opening or after it"; exit 1; }

# The whole opening, about 50 seconds at its 12 frames a second, traced: the modes, the
# first battle's flag and the story's actions are named on standard error.
printf '9000 move 100 380\n9500 ldown 100 380\n9550 lup 100 380\n40000 shot lines\n70000 shot after\n70500 quit\n' > ../input3.txt
VARNHEST_PLATFORM=headless VARNHEST_TRACE=1 VARNHEST_INPUT=../input3.txt VARNHEST_SHOTS="$work" "$exe" 2> ../stderr3.txt
grep -q '^mode=6 frames=' ../stderr3.txt || { cat ../stderr3.txt; exit 1; }
for line in '^trace mode 7$' '^trace mode 9$' '^trace mode 6$' '^trace flag 901013 ' '^trace action 1 '; do
  grep -q "$line" ../stderr3.txt || { echo "no line $line"; cat ../stderr3.txt; exit 1; }
done
# Without VARNHEST_TRACE nothing of it.
! grep -q '^trace ' ../stderr2.txt || { echo "traced without VARNHEST_TRACE"; exit 1; }
echo ok
