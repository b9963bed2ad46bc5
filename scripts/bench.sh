#!/usr/bin/env bash
# One run of every benchmark program named in bench/goals.txt, then the table in
# docs/performance.md rewritten from the results (scripts/benchtable.py).
#
# Usage: scripts/bench.sh [-j N] [--cores LIST] [--only prog1,prog2] [--no-build]
#   -j N        cores used at once (default half of nproc); each program is pinned to its own
#               cores, those marked "cores <program> <n>" in the goals file get n of them
#   --cores     the cores to take them from, as taskset lists them (default 0 to nproc - 1)
#   --only      run just these programs and print their rows; the doc stays as it is
#   --no-build  use the build as it is
# KIV_BUILD_DIR: the release build with tests and benchmarks (default build/bench);
# KIV_BENCH_OUT: the results (default <build>/bench-results); KIV_BENCH_TIMEOUT: seconds a
# program may take (default 3600).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KIV_BUILD_DIR:-$root/build/bench}
goals=$root/bench/goals.txt
jobs=$(($(nproc) / 2))
core_list="0-$(($(nproc) - 1))"
only=""
build_it=1
while (($#)); do
    case $1 in
        -j) jobs=$2; shift 2 ;;
        -j*) jobs=${1#-j}; shift ;;
        --cores) core_list=$2; shift 2 ;;
        --only) only=$2; shift 2 ;;
        --no-build) build_it=0; shift ;;
        *) echo "usage: $0 [-j N] [--cores LIST] [--only prog1,prog2] [--no-build]" >&2; exit 2 ;;
    esac
done
((jobs >= 1)) || jobs=1

# The core pool: the list expanded, cut to the first N.
pool=()
IFS=, read -ra ranges <<<"$core_list"
for range in "${ranges[@]}"; do
    if [[ $range == *-* ]]; then
        for ((c = ${range%-*}; c <= ${range#*-}; ++c)); do pool+=("$c"); done
    else
        pool+=("$range")
    fi
done
((${#pool[@]} > jobs)) && pool=("${pool[@]:0:jobs}")

if ((build_it)); then
    export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/kiv-ccache}
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_SANITIZE=OFF \
        -DKIV_BUILD_TESTS=ON -DKIV_BUILD_BENCH=ON >/dev/null || exit 1
    cmake --build "$build" -j "${KIV_JOBS:-$jobs}" || exit 1
fi

out=${KIV_BENCH_OUT:-$build/bench-results}
[[ -n $only ]] && out=$out/only

# Programs in the goals file's order, and the cores each needs.
declare -A need
programs=()
listing=$(python3 "$root/scripts/benchtable.py" "$goals" --list) || exit 1
while read -r prog n; do programs+=("$prog"); need[$prog]=$n; done <<<"$listing"
if [[ -n $only ]]; then
    IFS=, read -ra wanted <<<"$only"
    for prog in "${wanted[@]}"; do
        printf '%s\n' "${programs[@]}" | grep -qx "$prog" || { echo "$prog is not in $goals" >&2; exit 2; }
    done
    programs=("${wanted[@]}")
fi

# Multi-core programs first; among equals, the longest of the last run first.
declare -A last
for status in "$out"/*.status; do
    [[ -e $status ]] || continue
    prog=$(basename "$status" .status)
    last[$prog]=$(sed -n 's/.*seconds=\([0-9]*\).*/\1/p' "$status")
done
mapfile -t programs < <(for prog in "${programs[@]}"; do
    n=${need[$prog]:-1}
    ((n > ${#pool[@]})) && n=${#pool[@]}
    echo "$n ${last[$prog]:-0} $prog"
done | sort -k1,1nr -k2,2nr | awk '{ print $3 }')

rm -rf "$out"
mkdir -p "$out"
read -r load _ </proc/loadavg
start=$(date +%s)
{
    echo "date=$(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "host=$(hostname)"
    echo "machine_cores=$(nproc)"
    echo "cores=$(IFS=,; echo "${pool[*]}")"
    echo "load=$load"
} >"$out/run.txt"
echo "running ${#programs[@]} programs on cores $(IFS=,; echo "${pool[*]}"), results in $out"

run_one() {
    local prog=$1 cpus=$2 began rc
    began=$(date +%s)
    if [[ ! -x $build/bench/$prog ]]; then
        echo "exit=not-built seconds=0 cores=$cpus" >"$out/$prog.status"
        echo "$prog: not built"
        return
    fi
    # A data folder of its own, so that no run writes settings or logs into the user's.
    mkdir -p "$out/work/$prog/data"
    (cd "$out/work/$prog" && QT_QPA_PLATFORM=offscreen KIV_DATA_DIR="$out/work/$prog/data" timeout "${KIV_BENCH_TIMEOUT:-3600}" \
        taskset -c "$cpus" "$build/bench/$prog" --benchmark_repetitions=3 \
        --benchmark_report_aggregates_only=true --benchmark_format=json \
        --benchmark_out="$out/$prog.json" >"$out/$prog.log" 2>&1)
    rc=$?
    rm -rf "$out/work/$prog"
    echo "exit=$rc seconds=$(($(date +%s) - began)) cores=$cpus" >"$out/$prog.status"
    if ((rc)); then
        echo "$prog: failed (exit $rc) after $(($(date +%s) - began)) s, see $out/$prog.log"
    else
        echo "$prog: $(($(date +%s) - began)) s"
    fi
}

declare -A running  # pid -> its cores
free=("${pool[@]}")
wait_one() {
    local pid
    wait -n -p pid
    [[ -n ${pid:-} && -n ${running[$pid]:-} ]] || return 0
    read -ra back <<<"${running[$pid]}"
    free+=("${back[@]}")
    unset "running[$pid]"
}
for prog in "${programs[@]}"; do
    n=${need[$prog]:-1}
    ((n > ${#pool[@]})) && n=${#pool[@]}
    while ((${#free[@]} < n)); do wait_one; done
    take=("${free[@]:0:n}")
    free=("${free[@]:n}")
    run_one "$prog" "$(IFS=,; echo "${take[*]}")" &
    running[$!]="${take[*]}"
done
while ((${#running[@]})); do wait_one; done
rmdir "$out/work" 2>/dev/null
seconds=$(($(date +%s) - start))
echo "seconds=$seconds" >>"$out/run.txt"

echo "wall clock $((seconds / 60)) min $((seconds % 60)) s; longest:"
for status in "$out"/*.status; do
    echo "$(sed -n 's/.*seconds=\([0-9]*\).*/\1/p' "$status") $(basename "$status" .status)"
done | sort -nr | head -10 | sed 's/^/  /'
failed=$(grep -L '^exit=0 ' "$out"/*.status | xargs -rn1 basename | sed 's/\.status$//' | tr '\n' ' ')
[[ -n $failed ]] && echo "failed: $failed"

if [[ -n $only ]]; then
    python3 "$root/scripts/benchtable.py" "$goals" "$out" --print "$only"
else
    python3 "$root/scripts/benchtable.py" "$goals" "$out" --doc "$root/docs/performance.md" &&
        echo "docs/performance.md rewritten"
fi
