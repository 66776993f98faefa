#!/usr/bin/env bash
# The real program on the SDL backend with no display at all: it says so (the display
# set-up's error with the support number) and ends with a failure instead of running unseen.
#   no_display.sh VARNHEST_BINARY WORK_DIR
set -euo pipefail
bin=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work"
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" VARNHEST_PLATFORM=sdl SDL_AUDIODRIVER=dummy \
  VARNHEST_SUPPORT_PHONE=031-555-0199 timeout 60 "$bin" 2>stderr || rc=$?
if [ "$rc" -eq 0 ] || [ "$rc" -eq 124 ]; then
  echo "without a display the game did not fail (exit $rc)"
  cat stderr
  exit 1
fi
for want in "no display" "에러: DD-01" "031-555-0199" "ZKMainWnd:01"; do
  grep -q "$want" stderr || {
    echo "missing on standard error: $want"
    cat stderr
    exit 1
  }
done
echo "ok"
