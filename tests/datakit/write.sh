#!/usr/bin/env bash
# Writes the sample data set afresh (so no file of an older kit stays behind).
set -euo pipefail
rm -rf "$2"
"$1" "$2"
