#!/usr/bin/env bash
# Builds the optimised run tree and starts the example application, the maintenance log of the
# water station's equipment (examples/maintenance/), on the run-time desktop. A first start asks
# for the first account; its data set is stored in the data folder's kivmaint/kiv.db.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "${KIV_BUILD_DIR:-$root/build/release}/run/bin/kivmaint" "$@"
