#!/usr/bin/env bash
# The data kit writes the same bytes every time.
set -euo pipefail
datakit=$1
gamedata=$2
again=$3
rm -rf "$again"
"$datakit" "$again" 2>/dev/null
diff -r "$gamedata" "$again"
echo ok
