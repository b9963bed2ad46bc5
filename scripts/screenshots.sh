#!/usr/bin/env bash
# Takes the README's pictures of the screen runner on the example project under Xvfb: the
# overview after 10 s, the trend after 10 minutes of history and the alarm screen with an
# active alarm; then the maintenance log's main window with a few orders typed in. Needs Xvfb
# (scripts/install-deps.sh), ImageMagick's import (Debian's imagemagick) and xdotool. The
# programs run on a data folder of their own, so the stored history and the orders start empty.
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

width=1280
height=800
Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp &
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

# The maintenance log: the first account, the login, then three orders typed into the form as a
# user does (the window fills the screen; the widgets below the order list sit lower by what the
# screen is taller than the module's 624 pixels below the menu row).
menu=27
lower=$((height - 2 - menu - 624))
# Clicks the point of the module at x, y (y below the list when the third word is "low").
click() {
    local y=$(($2 + 1 + menu))
    [[ ${3:-} == low ]] && y=$((y + lower))
    DISPLAY=$display xdotool mousemove $(($1 + 1)) "$y" click 1
    sleep 0.5
}
keys() { DISPLAY=$display xdotool key --delay 80 "$@"; }
text() { DISPLAY=$display xdotool type --delay 150 "$1"; }
# One order: number, text, equipment, state (0 待处理, 1 处理中, 2 已完成), the planned date's
# years after the one shown, hours; then 保存.
order() {
    click 146 368 low; sleep 1                 # 新建工单
    click 202 408 low; text "$1"                # 单号
    click 202 440 low; text "$2"                # 内容
    click 202 472 low; text "$3"                # 设备
    click 202 504 low; keys Home; for ((i = 0; i < $4; i++)); do keys Down; done; keys Return
    click 110 536 low; for ((i = 0; i < $5; i++)); do keys Up; done   # 计划日期's year
    click 202 568 low; [[ -n $6 ]] && text "$6"   # 工时
    click 330 368 low; sleep 2                 # 保存
}
home=$(mktemp -d)
mkdir -p "$data/maintenance"
DISPLAY=$display HOME=$home KIV_DATA_DIR=$data/maintenance "$run/bin/kivmaint" &
runner=$!
sleep 15
text admin; keys Tab; text "Qp4-screenshot"; keys Tab; text "Qp4-screenshot"; keys Return
sleep 5
keys ctrl+a; text admin; keys Tab; text "Qp4-screenshot"; keys Return
sleep 10
order 101 "更换1号泵密封" "1号送水泵" 1 1 3.5
order 102 "清洗2号滤池" "2号滤池" 0 2 ""
order 103 "校准出水浊度仪" "出水浊度仪" 2 1 1
click 60 86                                     # the first order becomes the current one
sleep 2
click 388 598 low; sleep 1                      # 添加备件, typed into the parts grid
DISPLAY=$display xdotool mousemove 401 $((463 + menu + lower)) click --repeat 2 --delay 100 1
sleep 0.5
text "机械密封"; keys Return; text 2; keys Return
click 330 368 low; sleep 2                      # 保存
shot example-maintenance.png
stop
rm -rf "$home"
