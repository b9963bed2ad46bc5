#!/usr/bin/env bash
# Builds the optimised run tree and runs the screen runner on the bundled example project, whose
# simulated device moves the values on its screen. Extra arguments go to the runner (a later
# switch/value pair replaces an earlier one, e.g. `-a 0` turns antialiasing off).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
run="${KIV_BUILD_DIR:-$root/build/release}/run"
exec "$run/bin/ksui_runner" \
    -kivlib "$run/share/kivlib" -pxllib "$run/share/pxllib" -pxlsys "$run/share/pxlsys" \
    -t qel -a 1 -r "$root/examples" -p demo -f "画面/总览.pxl" "$@"
