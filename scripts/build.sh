#!/usr/bin/env bash
# Optimised build of the run tree (build/release/run) and the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KIV_BUILD_DIR:-$root/build/release}
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/kiv-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "${KIV_JOBS:-$(nproc)}"
