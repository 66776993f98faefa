#!/usr/bin/env bash
# The SDL window tests under Xvfb, which runs no window manager.
#   window.sh TEST_PROGRAM
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed"
  exit 0
fi
# The desktop's own libraries (D-Bus, the GL driver SDL loads) keep memory to the end, which a
# leak check would count; everything else the sanitizers check as usual.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x960x24" "$1"
