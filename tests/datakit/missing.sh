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

# Story and town names in the data files are cp949.
cp949() { printf '%s' "$1" | iconv -f utf-8 -t cp949; }

# Removes one flag record (by id) from an event-flag file.
drop_flag() {
  perl -e '
    open(my $f, "<:raw", $ARGV[0]) or die; local $/; my $d = <$f>; close $f;
    my ($n, $p, $out, $kept) = (unpack("V", $d), 132, "", 0);
    for (1 .. $n) {
      my $start = $p; my $len = unpack("V", substr($d, $p, 4));
      my $id = unpack("V", substr($d, $p + 4 + $len, 4));
      $p += 4 + $len + 8 + 256; $p = length($d) if $p > length($d);
      next if $id == $ARGV[1];
      $out .= substr($d, $start, $p - $start); $kept++;
    }
    open($f, ">:raw", $ARGV[0]) or die; print $f pack("V", $kept), substr($d, 4, 128), $out; close $f;
  ' "$1" "$2"
}

# Removes one town (by name), with its stock block, from a town file.
drop_town() {
  NAME=$(cp949 "$2") perl -e '
    open(my $f, "<:raw", $ARGV[0]) or die; local $/; my $d = <$f>; close $f;
    my $p = 52;
    sub str { my $l = unpack("V", substr($d, $p, 4)); my $s = substr($d, $p + 4, $l); $p += 4 + $l; $s }
    my $n = unpack("V", $d); my (@names, @towns, @stocks);
    for (1 .. $n) {
      my $start = $p; push @names, str(); str(); $p += 16 + 384 + 64 + 48 + 144;
      for (1 .. 4) { str(); $p += 8; my $l = unpack("V", substr($d, $p, 4)); $p += 4 + 8 * $l + 48; }
      push @towns, substr($d, $start, $p - $start);
    }
    my $version = substr($d, $p, 4); $p += 4;
    for (1 .. $n) {
      my $start = $p;
      for my $size (8, 4, 4, 12, 8) { my $c = unpack("V", substr($d, $p, 4)); $p += 4 + $c * ($size + 128); }
      push @stocks, substr($d, $start, $p - $start);
    }
    my @keep = grep { $names[$_] ne $ENV{NAME} } 0 .. $n - 1;
    open($f, ">:raw", $ARGV[0]) or die;
    print $f pack("V", scalar @keep), substr($d, 4, 48), (map { $towns[$_] } @keep), $version, (map { $stocks[$_] } @keep);
    close $f;
  ' "$1"
}

# Removes one contract (by id) from a contract file.
drop_job() {
  perl -e '
    open(my $f, "<:raw", $ARGV[0]) or die; local $/; my $d = <$f>; close $f;
    my ($n, $p, $out, $kept) = (unpack("V", $d), 132, "", 0);
    sub str { my $l = unpack("V", substr($d, $p, 4)); $p += 4 + $l; }
    for (1 .. $n) {
      my $start = $p; str(); my $id = unpack("V", substr($d, $p, 4));
      $p += 32 + 400 + 8; str(); $p += 8; str(); $p += 8; str(); str(); $p += 8; str(); $p += 8 + 32 + 224;
      for (1 .. 5) { my $m = unpack("V", substr($d, $p, 4)); $p += 4; for (1 .. $m) { $p += 4; str(); str(); $p += 4 + 256; } }
      $p = length($d) if $p > length($d);
      next if $id == $ARGV[1];
      $out .= substr($d, $start, $p - $start); $kept++;
    }
    open($f, ">:raw", $ARGV[0]) or die; print $f pack("V", $kept), substr($d, 4, 128), $out; close $f;
  ' "$1" "$2"
}

# Each case: a file to change, how to change it, and what the report must then say.
cases=(
  "Spr/Face.Qz7|count 104|MISSING .\\Spr\\Face.Qz7: frame 104"
  "charqz7/draf.qz7|count 60|MISSING .\\charqz7\\draf.qz7: frame 60 (wounded)"
  "Spr/Intface.qz7|remove|MISSING .\\Spr\\Intface.qz7: the sprite set does not load"
  "Data/member.inf|drop POISON|keyword POISON"
  "Data/StepTeam.ini|drop STEP20|keyword STEP20"
  "Wav/24.wav|remove|MISSING .\\Wav\\24.wav"
  "Music/Track06.wav|remove|music track 6"
  "Data/event.tlk|dropset 20004|MISSING .\\Data\\event.tlk: talk set 20004"
  "Data/event.tlk|oneparagraph 상점진입|talk set 상점진입 is played at random and needs several paragraphs"
  "Data/event.ecb|dropflag 80603|MISSING .\\Data\\event.ecb: flag 80603"
  "field/Main.twn|droptown 에드란|MISSING .\\Field\\Main.twn: the town 에드란"
  "Data/T-Pub.tlk|remove|MISSING .\\Data\\T-Pub.tlk: the file is missing"
  "Data/Job.ini|drop DATE|MISSING .\\Data\\Job.ini: DATE is not read"
  "Data/work.jdb|dropjob 90501|MISSING .\\Data\\work.jdb: contract 90501"
  "Data/work.jdb|dropjob 91001 91002 91003 91004|MISSING .\\Data\\work.jdb: a new game's first guild 히엔성 offers"
  "ZKMap/team05.def|remove|MISSING .\\ZKMap\\team05.def: the file is missing"
  "ZKMap/s01-01.def|remove|MISSING .\\ZKMap\\s01-01.def: the file is missing"
  "ZKMap/s17-01.def|copy ZKMap/field01.def|MISSING .\\ZKMap\\s17-01.def: the company's side first, with its squads"
  "ZKMap/s13-01.def|copy ZKMap/s20-01.def|MISSING .\\ZKMap\\s13-01.def: the sides are out of proportion"
  "ZKMap/team22.def|copy ZKMap/s20-01.def|MISSING .\\ZKMap\\team22.def: a new company's first contract against this army meets its magic scrolls: 2"
  "Data/member.inf|sub ^STEP_ENEMY_NUM_JOB = 2,/STEP_ENEMY_NUM_JOB = 5,|MISSING .\\ZKMap\\team04.def: a new company's first contract against this army is no fair start"
  "ZKMap/s07-01.bif|remove|MISSING .\\ZKMap\\s07-01.bif: the battle file is missing"
  "ZKMap/castle02.qvm|remove|MISSING .\\ZKMap\\castle02.bif: its map"
  "field/Main.twn|restring field01.bif castle01.bif|castle01.QVM: a castle cell (tile 1) where none belongs (battles at 소로스 평야)"
  "Zkmapqz7/ZKMap005.MAS|drop TILE12|MISSING .\\ZkmapQz7\\ZKMap005.MAS: the attribute file has an error"
  "Zkmapqz7/Borderd.qz7|count 3|MISSING .\\ZkmapQz7\\Borderd.qz7: frame 3"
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
    copy\ *) cp "$set/${change#copy }" "$set/$file" ;;
    drop\ *) sed -i "/^${change#drop } =/d" "$set/$file" ;;
    sub\ *) sed -i "s/${change#sub }/" "$set/$file" ;;
    dropset\ *) # without its NAME line a set's paragraphs go to the set before it
      LC_ALL=C sed -i "/^NAME = \"$(cp949 "${change#dropset }")\"\r\$/d" "$set/$file" ;;
    oneparagraph\ *) # keeps the first paragraph of a set
      NAME=$(cp949 "${change#oneparagraph }") perl -0 -i -pe 's/(NAME = "\Q$ENV{NAME}\E"\r\n\{[^}]*\}\r\n)(?:\{[^}]*\}\r\n)+/$1/' "$set/$file" ;;
    dropflag\ *) drop_flag "$set/$file" "${change#dropflag }" ;;
    droptown\ *) drop_town "$set/$file" "${change#droptown }" ;;
    restring\ *) # the first stored string (length and bytes) OLD becomes NEW
      read -r old new <<< "${change#restring }"
      OLD=$old NEW=$new perl -0777 -i -pe '$f = pack("V", length $ENV{OLD}) . $ENV{OLD}; $t = pack("V", length $ENV{NEW}) . $ENV{NEW}; s/\Q$f\E/$t/' "$set/$file" ;;
    dropjob\ *) for id in ${change#dropjob }; do drop_job "$set/$file" "$id"; done ;;
  esac
  if "$datakit" --check "$set" > "$work/report.txt"; then
    echo "$file ($change): the checker passed"; exit 1
  fi
  grep -qF "$expect" "$work/report.txt" || { echo "$file ($change): no \"$expect\" in:"; cat "$work/report.txt"; exit 1; }
  cp "$work/saved" "$set/$file"
done
echo ok
