#!/usr/bin/env bash
# Builds everything and runs all tests: under AddressSanitizer and UndefinedBehaviorSanitizer by
# default, on the plain release build with --release, or under ThreadSanitizer with --tsan (the
# suite holds on all three).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${KIV_JOBS:-$(nproc)}

release=0
tsan=0
if [[ ${1:-} == --release ]]; then
    release=1
    shift
elif [[ ${1:-} == --tsan ]]; then
    tsan=1
    shift
fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/kiv-ccache}
if ((tsan)); then
    build=${KIV_TEST_BUILD_DIR:-$root/build/tsan}
    # ThreadSanitizer at -O1 with line tables; races are reported as failures.
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIV_TSAN=ON -DKIV_SANITIZE=OFF \
          -DKIV_BUILD_TESTS=ON -DKIV_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
          -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
elif ((release)); then
    build=${KIV_TEST_BUILD_DIR:-$root/build/release}
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_SANITIZE=OFF -DKIV_BUILD_TESTS=ON \
          -DKIV_BUILD_BENCH=OFF >/dev/null
else
    build=${KIV_TEST_BUILD_DIR:-$root/build/asan}
    # -O0 with line tables only: about half the compile time of -O1 -g, the suite runs as fast
    # and sanitizer reports keep their file and line.
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON -DKIV_BUILD_TESTS=ON \
          -DKIV_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" >/dev/null
fi
cmake --build "$build" -j "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# die_after_fork=0: the .xls reader runs FreeXL in a forked child of a threaded process.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=0:exitcode=66:die_after_fork=0:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$root/testsupport/tsan.supp}
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
