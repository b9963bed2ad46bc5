#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for a given time: fuzz.sh [seconds per harness, default 600] [entry names...].
# Every input that makes a harness fail is copied to fuzz/regressions/<entry>/, which the
# ordinary test suite replays (kiv_fuzz_regression_tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KIV_FUZZ_BUILD_DIR:-$root/build/fuzz}
jobs=${KIV_JOBS:-$(nproc)}
seconds=${1:-600}
shift || true
names=("$@")
if ((${#names[@]} == 0)); then
    names=(recordbinary recordtext recordxml recordfile variant variantio remotemessage notifymessage
           componentblock modulefile datatext databuffer drawingfile framestream discovery
           tablebinary metadefinexml framebytes webdatamessage dictionary deviceconfig
           warningdefine modeldictionary configfile projectfile slicelayout slicedata)
fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/kiv-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DKIV_SANITIZE=ON -DKIV_FUZZ=ON \
      -DKIV_UNITY_BATCH=0 -DKIV_TEST_UNITY_BATCH=0 \
      -DKIV_BUILD_TESTS=OFF -DKIV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${names[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for name in "${names[@]}"; do
    work="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    mkdir -p "$work" "$artifacts"
    echo "== $name: $seconds s"
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 "$work" "$root/fuzz/corpus/$name" \
        >"$build/$name.log" 2>&1 || echo "   $name failed: see $build/$name.log"
    tail -n 12 "$build/$name.log" | grep -E "stat::|ERROR|SUMMARY" || true
    for found in "$artifacts"/*; do
        [[ -e $found ]] || continue
        mkdir -p "$root/fuzz/regressions/$name"
        cp "$found" "$root/fuzz/regressions/$name/"
        echo "   kept $(basename "$found")"
    done
done
