#!/usr/bin/env bash
# Builds the optimised run tree and starts the main program on the bundled example project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
run="${KIV_BUILD_DIR:-$root/build/release}/run"
runner="$run/bin/ksui_runner"
if [[ -x "$runner" ]]; then
  exec "$runner" -r "$root/examples" -p demo "$@"
fi
echo "Built the run tree in $run."
echo "The screen runner is not part of the build yet; the libraries in $run/lib are ready."
