#!/usr/bin/env bash
# The real program on the SDL backend under Xvfb. With SDL's dummy sound device the sound
# starts without a report; with no sound driver at all the game still runs, silently.
#   sdl_sound.sh VARNHEST_BINARY WORK_DIR
set -euo pipefail
bin=$1
work=$2
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed"
  exit 0
fi
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# Runs the game for twenty seconds with one sound driver (start-up under the sanitizers on a
# busy machine can take several); it must still be running then.
run() {
  local rc=0
  VARNHEST_PLATFORM=sdl SDL_AUDIODRIVER=$1 VARNHEST_WINDOWED=1 xvfb-run -a timeout 20 "$bin" 2>"stderr.$1" || rc=$?
  if [ "$rc" -ne 124 ]; then
    echo "with SDL_AUDIODRIVER=$1 the game ended early (exit $rc):"
    cat "stderr.$1"
    exit 1
  fi
}

run dummy
if grep -i "sound" stderr.dummy; then
  echo "the dummy sound device did not start cleanly"
  exit 1
fi

run none-such
grep -q "no sound device" stderr.none-such || {
  echo "no note about the missing sound device:"
  cat stderr.none-such
  exit 1
}
echo "ok"
