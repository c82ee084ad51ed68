#!/usr/bin/env bash
# Shows the program on GNOME's compositor, mutter, with two outputs and takes
# screenshots: mutter nested in an Xvfb of 3840x1200, with two dummy monitors
# of 1920x1080 side by side and XWayland. A game is played with the program's
# own platform choice (through XWayland) and with QT_QPA_PLATFORM=wayland:
# the game screen on monitor 2 (screen index 1, the TV), the host panel on
# monitor 1 (the laptop); the pointer goes back to the TV before every window
# opens.
#
#   tools/two-screens-mutter.sh [PROGRAM [SCREENSHOT_FOLDER]]
#
# PROGRAM defaults to build/cantrelo, the folder to a new one under /tmp.
# Xvfb takes display :42 (CANTRELO_XVFB_DISPLAY chooses another), mutter the
# socket cantrelo-mutter (CANTRELO_WAYLAND_SOCKET). CANTRELO_MUTTER_TV_SCALE
# scales the TV's output (1.5, say: fractional scales are mutter's
# experimental scale-monitor-framebuffer, which is then switched on). Not run by ctest: it
# installs mutter, tesseract and the test packages of scripts/lib/packages.sh
# that are missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/two-screens-lib.sh
. "$here/two-screens-lib.sh"

program=$(realpath -m "${1:-build/cantrelo}")
shots=${2:-$(mktemp -d /tmp/cantrelo-mutter.XXXXXX)}
xvfb=${CANTRELO_XVFB_DISPLAY:-:42}
socket=${CANTRELO_WAYLAND_SOCKET:-cantrelo-mutter}
ts_install mutter
ts_need tesseract Xvfb mutter dbus-run-session Xwayland xdotool import xwininfo convert compare
ts_check_program "$program"
mkdir -p "$shots" || ts_fail "cannot create $shots"
work=$(mktemp -d /tmp/cantrelo-mutter-work.XXXXXX)
trap 'ts_stop_all; rm -rf "$work"' EXIT

ts_start "$shots/xvfb.log" Xvfb "$xvfb" -screen 0 3840x1200x24 -nolisten tcp
ts_wait_for 10 xdpyinfo -display "$xvfb" || ts_fail "Xvfb did not start on $xvfb"
runtime=$work/runtime
mkdir -m 700 "$runtime"
tv_scale=${CANTRELO_MUTTER_TV_SCALE:-1}
# Nested mutter draws its outputs at their logical size: a scaled TV is
# smaller there, at scale 1.
TS_TV_W=$(awk -v s="$tv_scale" 'BEGIN {printf "%d", 1920 / s}')
TS_TV_H=$(awk -v s="$tv_scale" 'BEGIN {printf "%d", 1080 / s}')
features="[]"
[ "$tv_scale" = 1 ] || features="['scale-monitor-framebuffer']"

# start_mutter: mutter, its window at Xvfb's origin so that Xvfb's
# coordinates are mutter's; XWayland is started on demand by the first X11
# client, on a display mutter chooses and names in its log.
# Under load a key can be held long enough to repeat: mutter repeats none.
start_mutter() {
  ts_start "$shots/mutter.log" env DISPLAY="$xvfb" XDG_RUNTIME_DIR="$runtime" HOME="$work" \
    MUTTER_DEBUG_NUM_DUMMY_MONITORS=2 MUTTER_DEBUG_DUMMY_MODE_SPECS=1920x1080 \
    MUTTER_DEBUG_DUMMY_MONITOR_SCALES="1,$tv_scale" \
    dbus-run-session -- sh -c "gsettings set org.gnome.mutter experimental-features \"$features\" &&
      gsettings set org.gnome.desktop.peripherals.keyboard repeat false &&
      exec mutter --nested --wayland --wayland-display=$socket --sm-disable"
  TS_WATCH_PID=${TS_PIDS[-1]}
  ts_wait_for 30 test -S "$runtime/$socket" || ts_fail "mutter did not start (see $shots/mutter.log)"
  ts_wait_for 20 sh -c "ls $runtime/.mutter-Xwaylandauth.* >/dev/null 2>&1" ||
    ts_fail "mutter's XWayland did not start (see $shots/mutter.log)"
  XAUTHORITY=$(ls "$runtime"/.mutter-Xwaylandauth.* | head -1)
  export XAUTHORITY
  xwayland=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$shots/mutter.log" | tail -1)
  [ -n "$xwayland" ] || xwayland=:$(find /tmp/.X11-unix -newer "$shots/xvfb.log" -name 'X*' | sed 's/.*X//' | sort -n | tail -1)
  local window
  window=$(xwininfo -display "$xvfb" -root -tree | awk '/mutter|Mutter/ {print $1; exit}')
  [ -n "$window" ] && DISPLAY=$xvfb xdotool windowmove "$window" 0 0
  sleep 2
  echo "Xvfb $xvfb, mutter socket $socket, XWayland $xwayland; screenshots in $shots"
}

start_mutter
ts_run_on_compositor mutter-xwayland-default "$xvfb" "$runtime" "$socket" "$xwayland" "$shots" "$work" env
ts_check_alive "the first game" || start_mutter
ts_run_on_compositor mutter-wayland "$xvfb" "$runtime" "$socket" "" "$shots" "$work" env QT_QPA_PLATFORM=wayland
echo "Screenshots in $shots"
ts_finish
