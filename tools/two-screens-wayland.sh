#!/usr/bin/env bash
# Shows the program on a Wayland desktop with two outputs and takes
# screenshots: weston (X11 back end, two 1920x1080 outputs side by side, with
# XWayland) inside Xvfb. A game is played twice, with the program's own
# platform choice (through XWayland) and with QT_QPA_PLATFORM=wayland: the
# game screen on output 2 (screen index 1), the host panel on output 1.
#
#   tools/two-screens-wayland.sh [PROGRAM [SCREENSHOT_FOLDER]]
#
# PROGRAM defaults to build/cantrelo, the folder to a new one under /tmp.
# Xvfb takes display :41 (CANTRELO_XVFB_DISPLAY chooses another). Not run by
# ctest: it needs the packages of the tools in scripts/lib/packages.sh.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/two-screens-lib.sh
. "$here/two-screens-lib.sh"

program=$(realpath -m "${1:-build/cantrelo}")
shots=${2:-$(mktemp -d /tmp/cantrelo-wayland.XXXXXX)}
xvfb=${CANTRELO_XVFB_DISPLAY:-:41}
ts_need Xvfb weston Xwayland xdotool xwd xwininfo convert compare
ts_check_program "$program"
mkdir -p "$shots" || ts_fail "cannot create $shots"
work=$(mktemp -d /tmp/cantrelo-wayland-work.XXXXXX)
trap 'ts_stop_all; rm -rf "$work"' EXIT

ts_start "$shots/xvfb.log" Xvfb "$xvfb" -screen 0 3840x1080x24 -nolisten tcp
ts_wait_for 10 xdpyinfo -display "$xvfb" || ts_fail "Xvfb did not start on $xvfb"

runtime=$work/runtime
mkdir -m 700 "$runtime"
socket=cantrelo-wayland
# Under load a key can be held long enough to repeat.
printf '[keyboard]\nrepeat-delay=10000\n' >"$work/weston.ini"
ts_start "$shots/weston.out" env DISPLAY="$xvfb" XDG_RUNTIME_DIR="$runtime" \
  weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --output-count=2 --width=1920 --height=1080 \
  --xwayland --socket="$socket" --idle-time=0 --log="$shots/weston.log"
ts_wait_for 20 grep -q 'xserver listening on display' "$shots/weston.log" ||
  ts_fail "weston did not start (see $shots/weston.log)"
xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$shots/weston.log" | tail -1)

# Weston opens one X window per output, both at the origin: the second goes
# to the right of the first, so that Xvfb's coordinates are weston's.
output2=$(xwininfo -display "$xvfb" -root -tree | awk '/"Weston Compositor - screen1"/ {print $1}')
[ -n "$output2" ] || ts_fail "weston's second output has no window"
DISPLAY=$xvfb xdotool windowmove "$output2" 1920 0
sleep 1

echo "Xvfb $xvfb, weston socket $socket, XWayland $xwayland; screenshots in $shots"

# run NAME ENV...: one game, the program started with the environment given.
run() {
  local name=$1
  shift
  local home=$work/home-$name
  ts_program_home "$home"
  export DISPLAY=$xvfb
  # New windows go to the output under the pointer: the first one.
  xdotool mousemove 5 1075
  # The desktop without the program, once weston has drawn all of it: two
  # shots alike.
  local try
  ts_shoot "$xvfb" "$work/empty.png" >/dev/null
  for try in 1 2 3 4 5 6 7 8 9 10; do
    sleep 1
    ts_shoot "$xvfb" "$work/again.png" >/dev/null
    compare -metric AE "$work/empty.png" "$work/again.png" null: 2>/dev/null && break
    mv "$work/again.png" "$work/empty.png"
  done
  echo "$name:"
  # shellcheck disable=SC2046 # the words of ts_program_env are NAME=VALUE pairs
  ts_start "$shots/$name-program.log" env -u QT_QPA_PLATFORM $(ts_program_env "$home") \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" DISPLAY="$xwayland" "$@" "$program"
  local right bottom geometry
  TS_XWINDOWS=
  if ts_wait_for 30 ts_x_window "$xwayland" "New Game"; then
    ts_settle
    read -r x y w h < <(ts_x_window "$xwayland" "New Game")
    right=$((x + w))
    bottom=$((y + h))
    TS_XWINDOWS=$xwayland
    echo "  the program's windows are X11 windows of XWayland $xwayland"
  else
    # A Wayland client: the New Game window is where the screen changed below
    # the panels (whose clocks change too); only its right and bottom edges
    # count, inside a client-side frame 3 pixels wide.
    sleep 5
    ts_shoot "$xvfb" "$work/new-game.png" >/dev/null
    geometry=$(convert "$work/empty.png" "$work/new-game.png" -compose difference -composite \
      -fill black -draw "rectangle 0,0 3839,99" -threshold 5% -format '%@' info: 2>/dev/null)
    read -r w h x y < <(tr 'x+' '  ' <<<"$geometry")
    if [ -z "${w:-}" ] || ((w < 100 || h < 100)); then
      ts_shoot "$xvfb" "$shots/$name-0-no-window.png"
      echo "  no New Game window appeared (see $shots/$name-program.log)"
      ts_stop_last
      return 1
    fi
    right=$((x + w - 3))
    bottom=$((y + h - 3))
    echo "  a Wayland client: no X11 window; the New Game window found at ${w}x${h}+${x}+${y}"
  fi
  ts_shoot "$xvfb" "$shots/$name-0-new-game.png"
  ts_play_game "$xvfb" "$right" "$bottom" 1920 1920 1080 "$shots/$name"
  ts_stop_last
}

run default-platform env
run wayland-platform env QT_QPA_PLATFORM=wayland
echo "Screenshots in $shots"
