#!/usr/bin/env bash
# Soak of the screen runner on the example project with its history stored: runs the runner
# under Xvfb on a data folder of its own for a while, samples its CPU time and resident set
# every few seconds, and reports the CPU share of one core and the growth of the resident set
# after the warm-up (a least-squares line through the samples). Not part of CTest.
#   usage: bench/runner_soak.sh [screen inside the project, default 画面/总览.pxl]
#   KIV_SOAK_MINUTES   how long the runner runs (default 30)
#   KIV_SOAK_WARMUP    minutes left out of the figures at the start (default 2)
#   KIV_SOAK_INTERVAL  seconds between samples (default 10)
#   KIV_SOAK_OUT       the samples as CSV (default: a file in the temporary folder)
#   KIV_BUILD_DIR      the build whose run tree runs (default build/release)
#   KIV_SOAK_DISPLAY   the Xvfb display number (default 73)
#
# Last run (release build, 2026-12-30; the overview 32 minutes, the trend screen 12, 26 and 32
# minutes): overview 3.91% of a core (3.36-4.11% in earlier soaks; 5.10-5.77% before each
# changed member repainted only its own rectangles); anonymous memory (RssAnon; RSS also counts
# shared-library pages the kernel drops and reloads) +130 KiB a minute over minutes 2-15 (the
# chart's point window and the synchronised view's value buffers filling to their bound), +50
# KiB a minute over 15-20, then flat at 31,828 kB from minute 20 to 32 (the last steady +27 KiB
# a minute was SQLite's page cache on the store's writing connection, up to the 2 MiB default:
# each store connection now holds 256 KiB; traced with massif, no fragmentation). Trend screen
# 3.41% of a core over 12 minutes after the chart's legend and time axis became its own items
# (4.22-4.92% over 12-32 minutes before; 6.9-7.7% the stop before); RssAnon rises while the
# live slice (twice the chart's 3,000-point window per field at 5 frames a second), the point
# windows and SQLite's 256 KiB caches fill, +26 KiB a minute over minutes 15-20, then flat at
# 30,828 kB from minute 20 to 32 (massif with a 300-point window: after the bounds only
# SQLite's cache grew, to its cap; `malloc_info` at minutes 21.5 and 26: heap and free equal).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
screen=${1:-画面/总览.pxl}
minutes=${KIV_SOAK_MINUTES:-30}
warmup=${KIV_SOAK_WARMUP:-2}
interval=${KIV_SOAK_INTERVAL:-10}
run="${KIV_BUILD_DIR:-$root/build/release}/run"
display=:${KIV_SOAK_DISPLAY:-73}
data=$(mktemp -d)
out=${KIV_SOAK_OUT:-$data.csv}
ticks=$(getconf CLK_TCK)
page=$(getconf PAGESIZE)

if [[ ! -x $run/bin/ksui_runner ]]; then
    echo "no runner in $run (build it first, e.g. scripts/build.sh)" >&2
    exit 1
fi

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
xvfb=$!
runner=
cleanup() {
    if [[ -n $runner ]]; then
        kill -TERM "$runner" 2>/dev/null || true
        wait "$runner" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
sleep 1

DISPLAY=$display KIV_DATA_DIR=$data "$run/bin/ksui_runner" \
    -kivlib "$run/share/kivlib" -pxllib "$run/share/pxllib" -pxlsys "$run/share/pxlsys" \
    -t qel -a 1 -r "$root/examples" -p demo -f "$screen" >/dev/null 2>&1 &
runner=$!

# One sample: seconds since the start, CPU seconds of the runner, resident set in kB.
started=$(date +%s.%N)
echo "seconds,cpu_seconds,rss_kb" >"$out"
sample() {
    local stat now
    stat=$(cat "/proc/$runner/stat" 2>/dev/null) || return 1
    now=$(date +%s.%N)
    # Fields after the command's closing parenthesis: utime is the 12th, stime the 13th.
    awk -v now="$now" -v start="$started" -v ticks="$ticks" -v page="$page" \
        -v rss="$(awk '{print $2}' "/proc/$runner/statm")" '{
            sub(/^.*\) /, "");
            printf "%.1f,%.2f,%d\n", now - start, ($12 + $13) / ticks, rss * page / 1024
        }' <<<"$stat" >>"$out"
}

end=$(($(date +%s) + minutes * 60))
while (($(date +%s) < end)); do
    if ! sample; then
        echo "the runner ended early; samples in $out" >&2
        runner=
        exit 1
    fi
    sleep "$interval"
done
sample

awk -F, -v warm="$((warmup * 60))" -v screen="$screen" -v out="$out" 'NR > 1 {
        if ($1 < warm) { next }
        if (n == 0) { t0 = $1; c0 = $2; r0 = $3 }
        n++; t = $1; c = $2; r = $3
        sx += $1; sy += $3; sxx += $1 * $1; sxy += $1 * $3
        if ($3 > peak) peak = $3
    }
    END {
        if (n < 3) { print "too few samples after the warm-up"; exit 1 }
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
        printf "screen %s, %.1f minutes measured after the warm-up, %d samples (%s)\n",
               screen, (t - t0) / 60, n, out
        printf "CPU: %.2f%% of one core\n", 100 * (c - c0) / (t - t0)
        printf "RSS: %.1f MiB at the start, %.1f MiB at the end, peak %.1f MiB, trend %+.1f KiB/min\n",
               r0 / 1024, r / 1024, peak / 1024, slope * 60
    }' "$out"
du -sh "$data/tsdb" 2>/dev/null | awk '{print "store: " $1}'
