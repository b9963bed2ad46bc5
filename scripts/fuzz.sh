#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for a given time: fuzz.sh [seconds per harness, default 600] [entry names...].
# Every input that makes a harness fail is copied to fuzz/regressions/<entry>/, which the
# ordinary test suite replays (kiv_fuzz_regression_tests). An entry with a dictionary
# fuzz/dicts/<entry>.dict is run with it.
# Environment: KIV_FUZZ_BUILD_DIR (default build/fuzz), KIV_JOBS (build jobs), KIV_FUZZ_PARALLEL
# (harnesses run at once, default 1), KIV_FUZZ_FLAGS (more libFuzzer flags for every harness,
# e.g. "-fork=1 -ignore_crashes=1" to go on past a known finding), KIV_FUZZ_UNITY_BATCH (the
# build's KIV_UNITY_BATCH, default 0).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KIV_FUZZ_BUILD_DIR:-$root/build/fuzz}
jobs=${KIV_JOBS:-$(nproc)}
parallel=${KIV_FUZZ_PARALLEL:-1}
read -r -a flags <<<"${KIV_FUZZ_FLAGS:-}"
seconds=${1:-600}
shift || true
names=("$@")
if ((${#names[@]} == 0)); then
    names=(recordbinary recordtext recordxml recordfile variant variantio remotemessage notifymessage
           componentblock modulefile datatext databuffer drawingfile framestream discovery
           tablebinary metadefinexml framebytes webdatamessage dictionary deviceconfig
           warningdefine modeldictionary configfile projectfile slicelayout slicedata
           syncanswers xlsx xls csv template manifest workspacescan projectfile2 svgimport
           datasetfile mvcmeta funcmodel)
fi

export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/kiv-ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
      -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DKIV_SANITIZE=ON -DKIV_FUZZ=ON \
      -DKIV_UNITY_BATCH="${KIV_FUZZ_UNITY_BATCH:-0}" -DKIV_TEST_UNITY_BATCH=0 \
      -DKIV_BUILD_TESTS=OFF -DKIV_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target "${names[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# What system libraries keep for the life of the process, as in the test runs.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/testsupport/lsan.supp}

# One harness: its run, its figures and its kept inputs.
fuzz_one() {
    local name=$1
    local work="$build/corpus/$name"
    local artifacts="$build/artifacts/$name"
    local dict=()
    mkdir -p "$work" "$artifacts"
    [[ -f $root/fuzz/dicts/$name.dict ]] && dict=(-dict="$root/fuzz/dicts/$name.dict")
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/" -print_final_stats=1 "${dict[@]}" "${flags[@]}" \
        "$work" "$root/fuzz/corpus/$name" >"$build/$name.log" 2>&1 ||
        echo "   $name failed: see $build/$name.log"
    {
        echo "== $name: $seconds s"
        grep -E "stat::|ERROR|SUMMARY" "$build/$name.log" | tail -n 12 || true
        grep -E "^#[0-9]+" "$build/$name.log" | tail -n 1 || true
    }
    for found in "$artifacts"/*; do
        [[ -e $found ]] || continue
        mkdir -p "$root/fuzz/regressions/$name"
        cp "$found" "$root/fuzz/regressions/$name/"
        echo "   $name: kept $(basename "$found")"
    done
}

running=0
for name in "${names[@]}"; do
    if ((running >= parallel)); then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz_one "$name" &
    running=$((running + 1))
done
wait
