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

# Both drivers at once, each in its own X server. The note about the missing device marks
# the moment the sound was set up (the empty folder has no movie to wait for); a second
# later both games must still run and the dummy one must have said nothing about sound.
pids=()
for driver in dummy none-such; do
  # A process group of its own, so the X server goes with the game at the end.
  VARNHEST_PLATFORM=sdl SDL_AUDIODRIVER=$driver VARNHEST_WINDOWED=1 setsid xvfb-run -a timeout 90 "$bin" 2>"stderr.$driver" &
  pids+=($!)
done
stop() {
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop EXIT

for _ in $(seq 1 600); do
  grep -q "no sound device" stderr.none-such && break
  for pid in "${pids[@]}"; do
    kill -0 "$pid" 2>/dev/null || {
      echo "a game ended early:"
      cat stderr.dummy stderr.none-such
      exit 1
    }
  done
  sleep 0.1
done
grep -q "no sound device" stderr.none-such || {
  echo "no note about the missing sound device:"
  cat stderr.none-such
  exit 1
}
sleep 1
for pid in "${pids[@]}"; do
  kill -0 "$pid" 2>/dev/null || {
    echo "a game ended after the sound was set up:"
    cat stderr.dummy stderr.none-such
    exit 1
  }
done
if grep -i "sound" stderr.dummy; then
  echo "the dummy sound device did not start cleanly"
  exit 1
fi
echo "ok"
