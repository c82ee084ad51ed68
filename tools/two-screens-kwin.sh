#!/usr/bin/env bash
# Shows the program on KDE's compositor, KWin, with two outputs and takes
# screenshots: kwin_wayland nested in an Xvfb of 3840x1200, with two outputs
# of 1920x1080 side by side and XWayland. A game is played with the
# program's own platform choice (through XWayland) and with
# QT_QPA_PLATFORM=wayland: the game screen on output 2 (screen index 1, the
# TV), the host panel on output 1 (the laptop); the pointer goes back to the
# TV before every window opens.
#
#   tools/two-screens-kwin.sh [PROGRAM [SCREENSHOT_FOLDER]]
#
# PROGRAM defaults to build/cantrelo, the folder to a new one under /tmp.
# Xvfb takes display :44 (CANTRELO_XVFB_DISPLAY chooses another), KWin the
# socket cantrelo-kwin (CANTRELO_WAYLAND_SOCKET). The installed kwin_wayland
# carries a file capability that a container refuses to run: a plain copy of
# it runs. Not run by ctest: it installs kwin-wayland, kwin-style-breeze
# (KWin's title bars) and tesseract when they are missing, and needs the test
# packages of scripts/lib/packages.sh.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/two-screens-lib.sh
. "$here/two-screens-lib.sh"

program=$(realpath -m "${1:-build/cantrelo}")
shots=${2:-$(mktemp -d /tmp/cantrelo-kwin.XXXXXX)}
xvfb=${CANTRELO_XVFB_DISPLAY:-:44}
socket=${CANTRELO_WAYLAND_SOCKET:-cantrelo-kwin}
ts_install kwin-wayland kwin-style-breeze
ts_need tesseract Xvfb kwin_wayland dbus-run-session Xwayland xdotool import xwininfo convert compare
[ -e /usr/lib/x86_64-linux-gnu/qt5/plugins/org.kde.kdecoration2/breezedecoration.so ] ||
  ts_fail "needs KWin's Breeze title bars (kwin-style-breeze)"
ts_check_program "$program"
mkdir -p "$shots" || ts_fail "cannot create $shots"
work=$(mktemp -d /tmp/cantrelo-kwin-work.XXXXXX)
trap 'ts_stop_all; rm -rf "$work"' EXIT

ts_start "$shots/xvfb.log" Xvfb "$xvfb" -screen 0 3840x1200x24 -nolisten tcp
ts_wait_for 10 xdpyinfo -display "$xvfb" || ts_fail "Xvfb did not start on $xvfb"
runtime=$work/runtime
mkdir -m 700 "$runtime"
cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
# Under load a key can be held long enough to repeat: KWin repeats none.
mkdir -p "$work/.config"
printf '[Keyboard]\nKeyRepeat=nothing\n' >"$work/.config/kcminputrc"

# start_kwin: KWin, its two output windows side by side at Xvfb's origin so
# that Xvfb's coordinates are KWin's; its XWayland display is the X socket
# that appears with it.
start_kwin() {
  local before
  before=$(ls /tmp/.X11-unix)
  ts_start "$shots/kwin.log" env DISPLAY="$xvfb" XDG_RUNTIME_DIR="$runtime" HOME="$work" \
    dbus-run-session -- "$work/kwin_wayland" --x11-display "$xvfb" --output-count 2 --width 1920 --height 1080 \
    --xwayland --socket "$socket" --no-lockscreen
  TS_WATCH_PID=${TS_PIDS[-1]}
  ts_wait_for 30 test -S "$runtime/$socket" || ts_fail "KWin did not start (see $shots/kwin.log)"
  ts_wait_for 30 sh -c "[ \"\$(ls /tmp/.X11-unix)\" != \"$before\" ]" || ts_fail "KWin's XWayland did not start"
  sleep 2
  xwayland=:$(comm -13 <(echo "$before" | sort) <(ls /tmp/.X11-unix | sort) | head -1 | sed 's/^X//')
  XAUTHORITY=$(find "$runtime" -maxdepth 1 -name 'xauth_*' | head -1)
  export XAUTHORITY
  local windows
  # One window per output, titled after the socket, made in the order of
  # the outputs: in the order of their ids.
  kwin_outputs() {
    local id
    xwininfo -display "$xvfb" -root -tree | grep -F "\"KDE Wayland Compositor ($socket)" |
      while read -r id _; do printf '%d %s\n' "$id" "$id"; done | sort -n | cut -d' ' -f2
  }
  ts_wait_for 30 sh -c "[ \$(xwininfo -display $xvfb -root -tree | grep -cF '\"KDE Wayland Compositor ($socket)') -ge 2 ]"
  mapfile -t windows < <(kwin_outputs)
  xwininfo -display "$xvfb" -root -tree | grep -F "KDE Wayland Compositor" >"$shots/kwin-outputs.txt"
  ((${#windows[@]} >= 2)) || ts_fail "KWin's two output windows are not there"
  DISPLAY=$xvfb xdotool windowmove "${windows[0]}" 0 0
  DISPLAY=$xvfb xdotool windowmove "${windows[1]}" 1920 0
  sleep 2
  echo "Xvfb $xvfb, KWin socket $socket, XWayland $xwayland; screenshots in $shots"
}

start_kwin
ts_run_on_compositor kwin-xwayland-default "$xvfb" "$runtime" "$socket" "$xwayland" "$shots" "$work" env
ts_check_alive "the first game" || start_kwin
ts_run_on_compositor kwin-wayland "$xvfb" "$runtime" "$socket" "" "$shots" "$work" env QT_QPA_PLATFORM=wayland
echo "Screenshots in $shots"
ts_finish
