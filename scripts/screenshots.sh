#!/usr/bin/env bash
# Takes the README's pictures of the screen runner on the example project under Xvfb: the
# overview after 10 s, the trend after 10 minutes of history and the alarm screen with an
# active alarm. Needs Xvfb (scripts/install-deps.sh) and ImageMagick's import (Debian's
# imagemagick). The runner runs on a data folder of its own, so the stored history starts empty.
#   KIV_SHOT_TREND_SECONDS  how long the runner runs before the trend is taken (default 600)
#   KIV_SHOT_DIR            where the pictures go (default docs/images)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${KIV_SHOT_DIR:-$root/docs/images}
trend_seconds=${KIV_SHOT_TREND_SECONDS:-600}
display=:${KIV_SHOT_DISPLAY:-71}
"$root/scripts/build.sh"
run="${KIV_BUILD_DIR:-$root/build/release}/run"
data=$(mktemp -d)
mkdir -p "$out"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
xvfb=$!
runner=
cleanup() {
    [[ -n $runner ]] && kill "$runner" 2>/dev/null && wait "$runner" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT
sleep 1

# Starts the runner on one screen of the example, in the background.
start() {
    DISPLAY=$display KIV_DATA_DIR=$data "$run/bin/ksui_runner" \
        -kivlib "$run/share/kivlib" -pxllib "$run/share/pxllib" -pxlsys "$run/share/pxlsys" \
        -t qel -a 1 -r "$root/examples" -p demo -f "$1" &
    runner=$!
}
stop() {
    kill "$runner"
    wait "$runner" || true
    runner=
}
shot() {
    DISPLAY=$display import -window root "$out/$1"
    echo "wrote $out/$1"
}

# The trend first: its history is what the runner stored while it ran.
start "画面/趋势.pxl"
sleep "$trend_seconds"
shot example-trend.png
stop

start "画面/报警.pxl"
# The simulated plant raises an alarm within the first minutes; wait until the list shows one.
sleep 90
shot example-alarms.png
stop

start "画面/总览.pxl"
sleep 10
shot example-screen.png
stop
