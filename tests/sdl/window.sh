#!/usr/bin/env bash
# The SDL window tests under Xvfb, which runs no window manager.
#   window.sh TEST_PROGRAM
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed"
  exit 0
fi
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x960x24" "$1"
