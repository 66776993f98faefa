#!/usr/bin/env bash
# The checker names what a data set lacks and fails: each case takes one required thing out of
# a copy of the sample set and looks for its name in the report.
set -euo pipefail
datakit=$1
gamedata=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cp -r "$gamedata" "$work/set"
set="$work/set"

"$datakit" --check "$set" > "$work/clean.txt" || { echo "the untouched copy fails:"; cat "$work/clean.txt"; exit 1; }

# Each case: a file to change, how to change it, and what the report must then say.
cases=(
  "Spr/Face.Qz7|count 104|MISSING .\\Spr\\Face.Qz7: frame 104"
  "charqz7/draf.qz7|count 60|MISSING .\\charqz7\\draf.qz7: frame 60 (wounded)"
  "Spr/Intface.qz7|remove|MISSING .\\Spr\\Intface.qz7: the sprite set does not load"
  "Data/member.inf|drop POISON|keyword POISON"
  "Data/StepTeam.ini|drop STEP20|keyword STEP20"
  "Wav/24.wav|remove|MISSING .\\Wav\\24.wav"
  "Music/Track06.wav|remove|music track 6"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file change expect <<< "$c"
  cp "$set/$file" "$work/saved"
  case $change in
    remove) rm "$set/$file" ;;
    count\ *) # the frame count of a sprite set, little-endian at offset 72
      n=${change#count }
      printf "$(printf '\\x%02x\\x%02x\\x00\\x00' $((n & 255)) $((n >> 8)))" |
        dd of="$set/$file" bs=1 seek=72 conv=notrunc status=none ;;
    drop\ *) sed -i "/^${change#drop } =/d" "$set/$file" ;;
  esac
  if "$datakit" --check "$set" > "$work/report.txt"; then
    echo "$file ($change): the checker passed"; exit 1
  fi
  grep -qF "$expect" "$work/report.txt" || { echo "$file ($change): no \"$expect\" in:"; cat "$work/report.txt"; exit 1; }
  cp "$work/saved" "$set/$file"
done
echo ok
