#!/usr/bin/env bash
# A bad data set is named: the real program starts on copies of the sample set with one file
# taken away, cut short or broken, and names that file on standard error with the reason; the
# title without its picture still ends on Escape.
set -euo pipefail
exe=$1
work=$2
gamedata=${VARNHEST_GAMEDATA:?}
rm -rf "$work"
mkdir -p "$work"

# run NAME EDIT EXPECTED...: a copy of the set, EDIT run in it, the game started headless until
# Escape at 20 s (or the run limit); each EXPECTED line must be on standard error.
run() {
  local name=$1 edit=$2
  shift 2
  local set="$work/$name"
  cp -r "$gamedata" "$set"
  (cd "$set" && eval "$edit")
  printf '20000 key 27\n20100 answer 6\n' >"$set/input.txt"
  (cd "$set" && VARNHEST_PLATFORM=headless VARNHEST_INPUT=input.txt VARNHEST_RUN_MS=60000 "$exe" 2>stderr.txt) || {
    echo "$name: the game failed"; cat "$set/stderr.txt"; exit 1; }
  for expected in "$@"; do
    grep -qF -- "$expected" "$set/stderr.txt" || { echo "$name: no line '$expected'"; cat "$set/stderr.txt"; exit 1; }
  done
  frames=$(sed -n 's/^mode=[0-9]* frames=\([0-9]*\)$/\1/p' "$set/stderr.txt")
  rm -rf "$set"
}

run title-picture 'rm Spr/TitleBg.Pcx' 'varnhest: data file .\Spr\TitleBg.Pcx: missing' 'mode=7'
# Escape at 20 s ended it, long before the run limit of 60 s.
[ "$frames" -lt 900 ] || { echo "title-picture: Escape ignored ($frames frames)"; exit 1; }
run title-buttons 'rm Spr/BTitle.Qz7' 'varnhest: data file .\Spr\BTitle.Qz7: missing' 'mode=8'
run palette 'rm Data/sample.pal' 'varnhest: data file .\Data\sample.pal: missing'
run faces 'head -c 40 Spr/Face.Qz7 >cut && mv cut Spr/Face.Qz7' 'varnhest: data file .\Spr\Face.Qz7: damaged, does not load'
run towns 'head -c 100 field/Main.twn >cut && mv cut field/Main.twn' 'varnhest: data file .\Field\Main.twn: damaged, does not load'
run items 'rm Data/Item.idb' 'varnhest: data file .\Data\Item.idb: missing'
run roster 'head -c 7 Data/member.mdb >cut && mv cut Data/member.mdb' 'varnhest: data file .\Data\Member.mdb: damaged, does not load'
run flags 'rm Data/event.ecb' 'varnhest: data file .\Data\event.ecb: missing'
run step-table 'rm Data/StepTeam.ini' 'varnhest: data file .\Data\StepTeam.ini: missing'
run rumours 'rm Data/T-Pub.tlk' 'varnhest: data file .\Data\T-Pub.tlk: missing'
run colour-table 'head -c 10 Data/KN2.tbl >cut && mv cut Data/KN2.tbl' 'varnhest: data file .\Data\KN2.tbl: damaged, does not load'
run effect-sprite 'rm charqz7/Arrow.qz7' 'varnhest: data file .\charqz7\Arrow.qz7: missing'
lines=$(wc -l <"$gamedata/Data/member.inf")
run rules 'printf "SALARY = 5 \xb0\xa1\n" >>Data/member.inf' \
  "varnhest: data file .\\Data\\member.inf: line $((lines + 1)): character outside a string or remark"
echo ok
