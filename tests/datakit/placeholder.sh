#!/usr/bin/env bash
# The checker names a frame that a screen draws when it is only a placeholder: each case turns
# one frame of a copy of the sample set into an empty, a tiny or a one-colour frame.
set -euo pipefail
datakit=$1
gamedata=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
cp -r "$gamedata" "$work/set"
set="$work/set"

# Replaces frame N of a .qz7 sprite set with a placeholder of the given kind.
placeholder() {
  perl -e '
    my ($file, $index, $kind) = @ARGV;
    open(my $f, "<:raw", $file) or die; local $/; my $d = <$f>; close $f;
    my ($p, $n) = unpack("V V", substr($d, 68, 8));
    die "no frame $index" if $index >= $n;
    for (1 .. $index) { my ($w, $h, $s) = unpack("s< s< V", substr($d, $p, 8)); $p += 8 + $s + 4 * $h; }
    my ($w0, $h0, $s0) = unpack("s< s< V", substr($d, $p, 8));
    my ($w, $h) = $kind eq "tiny" ? (4, 4) : (32, 32);
    my ($runs, @rows) = ("");
    for my $r (0 .. $h - 1) {
      push @rows, length $runs;
      my @px = $kind eq "empty" ? () : $kind eq "tiny" ? map { 40 + ($_ + $r) % 4 } 0 .. $w - 1 : (123) x $w;
      $runs .= pack("v v", 0, scalar @px) . pack("C*", @px) if @px;
      $runs .= pack("v", 0xFFFF);
    }
    substr($d, $p, 8 + $s0 + 4 * $h0) = pack("s< s< V", $w, $h, length $runs) . $runs . pack("V*", @rows);
    open($f, ">:raw", $file) or die; print $f $d; close $f;
  ' "$1" "$2" "$3"
}

# Each case: a set, a frame, the kind of placeholder, and what the report must say (or "passes"
# for a frame no screen draws).
cases=(
  "field/WField.qz7|74|empty|MISSING .\\Field\\WField.qz7: frame 74 is drawn but is a placeholder (empty)"
  "field/WField.qz7|83|tiny|MISSING .\\Field\\WField.qz7: frame 83 is drawn but is a placeholder (tiny)"
  "field/WField.qz7|71|flat|MISSING .\\Field\\WField.qz7: frame 71 is drawn but is a placeholder (one colour)"
  "Zkmapqz7/ZKInfo.qz7|18|empty|MISSING .\\Zkmapqz7\\ZKInfo.qz7: frame 18 is drawn but is a placeholder (empty)"
  "Spr/JobCard.Qz7|0|flat|MISSING .\\Spr\\JobCard.Qz7: frame 0 is drawn but is a placeholder (one colour)"
  "Spr/Item.Qz7|92|tiny|MISSING .\\Spr\\Item.Qz7: frame 92 is drawn but is a placeholder (tiny)"
  "field/WField.qz7|100|tiny|passes"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file frame kind expect <<< "$c"
  cp "$set/$file" "$work/saved"
  placeholder "$set/$file" "$frame" "$kind"
  if "$datakit" --check "$set" > "$work/report.txt"; then
    [ "$expect" = passes ] || { echo "$file frame $frame ($kind): the checker passed"; exit 1; }
  else
    [ "$expect" != passes ] || { echo "$file frame $frame ($kind) is not drawn, yet:"; cat "$work/report.txt"; exit 1; }
    grep -qF "$expect" "$work/report.txt" || { echo "$file frame $frame ($kind): no \"$expect\" in:"; cat "$work/report.txt"; exit 1; }
  fi
  cp "$work/saved" "$set/$file"
done
echo ok
