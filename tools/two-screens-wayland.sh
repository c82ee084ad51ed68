#!/usr/bin/env bash
# Shows the program on weston with two outputs and takes screenshots: weston
# (X11 back end, two 1920x1080 outputs side by side) inside an Xvfb of
# 3840x1200. With XWayland a game is played twice, with the program's own
# platform choice (through XWayland) and with QT_QPA_PLATFORM=wayland; then
# weston starts again without XWayland, where the program is a Wayland
# client whatever it chooses. The game screen is on output 2 (screen index
# 1, the TV), the host panel on output 1 (the laptop); the pointer goes back
# to the TV before every window opens.
#
#   tools/two-screens-wayland.sh [PROGRAM [SCREENSHOT_FOLDER]]
#
# PROGRAM defaults to build/cantrelo, the folder to a new one under /tmp.
# Xvfb takes display :41 (CANTRELO_XVFB_DISPLAY chooses another), weston the
# socket cantrelo-weston (CANTRELO_WAYLAND_SOCKET). Not run by ctest: it
# needs the packages of the tools in scripts/lib/packages.sh.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/two-screens-lib.sh
. "$here/two-screens-lib.sh"

program=$(realpath -m "${1:-build/cantrelo}")
shots=${2:-$(mktemp -d /tmp/cantrelo-wayland.XXXXXX)}
xvfb=${CANTRELO_XVFB_DISPLAY:-:41}
socket=${CANTRELO_WAYLAND_SOCKET:-cantrelo-weston}
ts_install
ts_need tesseract Xvfb weston Xwayland xdotool import xwininfo convert compare
ts_check_program "$program"
mkdir -p "$shots" || ts_fail "cannot create $shots"
work=$(mktemp -d /tmp/cantrelo-wayland-work.XXXXXX)
trap 'ts_stop_all; rm -rf "$work"' EXIT

ts_start "$shots/xvfb.log" Xvfb "$xvfb" -screen 0 3840x1200x24 -nolisten tcp
ts_wait_for 10 xdpyinfo -display "$xvfb" || ts_fail "Xvfb did not start on $xvfb"

runtime=$work/runtime
mkdir -m 700 "$runtime"
# Under load a key can be held long enough to repeat.
printf '[keyboard]\nrepeat-delay=10000\n' >"$work/weston.ini"

# start_weston NAME [--xwayland]: weston with its two outputs side by side.
start_weston() {
  local log=$shots/weston-$1.log
  shift
  ts_start "$log.out" env DISPLAY="$xvfb" XDG_RUNTIME_DIR="$runtime" \
    weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --output-count=2 \
    --width=1920 --height=1080 "$@" --socket="$socket" --idle-time=0 --log="$log"
  TS_WATCH_PID=${TS_PIDS[-1]}
  ts_wait_for 20 test -S "$runtime/$socket" || ts_fail "weston did not start (see $log)"
  xwayland=
  if [ "${1:-}" = --xwayland ]; then
    ts_wait_for 20 grep -q 'xserver listening on display' "$log" || ts_fail "weston's XWayland did not start ($log)"
    xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | tail -1)
  fi
  # Weston opens one X window per output, both at the origin: the second goes
  # to the right of the first, so that Xvfb's coordinates are weston's.
  local output2
  ts_wait_for 10 sh -c "xwininfo -display $xvfb -root -tree | grep -q 'Weston Compositor - screen1'"
  output2=$(xwininfo -display "$xvfb" -root -tree | awk '/"Weston Compositor - screen1"/ {print $1}')
  [ -n "$output2" ] || ts_fail "weston's second output has no window"
  DISPLAY=$xvfb xdotool windowmove "$output2" 1920 0
  sleep 1
  echo "Xvfb $xvfb, weston socket $socket, XWayland ${xwayland:-none}; screenshots in $shots"
}

start_weston xwayland --xwayland
ts_run_on_compositor weston-xwayland-default "$xvfb" "$runtime" "$socket" "$xwayland" "$shots" "$work" env
ts_check_alive "the first game" || start_weston xwayland-again --xwayland
ts_run_on_compositor weston-xwayland-wayland "$xvfb" "$runtime" "$socket" "$xwayland" "$shots" "$work" \
  env QT_QPA_PLATFORM=wayland
ts_stop_all
ts_start "$shots/xvfb.log" Xvfb "$xvfb" -screen 0 3840x1200x24 -nolisten tcp
ts_wait_for 10 xdpyinfo -display "$xvfb" || ts_fail "Xvfb did not start again on $xvfb"
start_weston native
ts_run_on_compositor weston-native-default "$xvfb" "$runtime" "$socket" "" "$shots" "$work" env
echo "Screenshots in $shots"
ts_finish
