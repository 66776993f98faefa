#!/usr/bin/env bash
# What the game costs idling on the title: the share of one core it uses, in a 640x480
# window and in full screen on a 1280x960 display, each under Xvfb without a window manager.
#   bench/idle_cpu.sh [BUILD_DIR [DATA_DIR]]   (defaults: build, build/gamedata)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
data=${2:-$build/gamedata}
bin=$PWD/$build/varnhest
[ -x "$bin" ] || { echo "no $bin: build first"; exit 1; }
[ -f "$data/Data/sample.pal" ] || "$build/tools/datakit/datakit" "$data" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data" "$work/data"
hz=$(getconf CLK_TCK)

# Seconds of processor time (user and system) a process has used.
cpu() { awk -v hz="$hz" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$1/stat"; }

measure() {
  local label=$1 windowed=$2 display=:$((RANDOM % 400 + 600))
  Xvfb "$display" -screen 0 1280x960x24 -nolisten tcp >/dev/null 2>&1 &
  local xpid=$!
  sleep 1
  (cd "$work/data" && DISPLAY=$display SDL_AUDIODRIVER=dummy VARNHEST_WINDOWED=$windowed exec "$bin" 2>/dev/null) &
  local gpid=$!
  sleep 15  # the logo and the title's fade-in
  local t0 t1
  t0=$(cpu "$gpid")
  sleep 20
  t1=$(cpu "$gpid")
  kill "$gpid" "$xpid" 2>/dev/null || true
  wait "$gpid" "$xpid" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v l="$label" 'BEGIN { printf "%-28s %5.1f %% of a core\n", l, (b - a) * 100 / 20 }'
}

measure "title, 640x480 window" 1
measure "title, 1280x960 full screen" 0
