#!/usr/bin/env bash
# Shows the program on an X11 desktop with two monitors and takes screenshots:
# Xorg with the dummy video driver and a 3840x1080 framebuffer, split by
# xrandr --setmonitor into a primary monitor at x = 0 and a second one at
# x = 1920, with openbox. A game is played at QT_SCALE_FACTOR 1 and 2, and
# with QT_SCREEN_SCALE_FACTORS "1;2" (the laptop at 1, the TV at 2): the
# game screen on the second monitor (screen index 1, the TV), the host panel
# on the first (the laptop); the pointer goes back to the TV before every
# window opens. At scale 1 the TV drops out mid-song (xrandr --delmonitor)
# and comes back (--setmonitor), and the panel's Resume plays on; the
# panel's Pause waits for the next song.
#
#   tools/two-screens-xorg.sh [PROGRAM [SCREENSHOT_FOLDER]]
#
# PROGRAM defaults to build/cantrelo, the folder to a new one under /tmp.
# Xorg takes display :43 (CANTRELO_XORG_DISPLAY chooses another); it runs as
# the user who starts the script, which must be allowed to start Xorg (root
# here). Not run by ctest: it needs the packages of the tools in
# scripts/lib/packages.sh.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tools/two-screens-lib.sh
. "$here/two-screens-lib.sh"

program=$(realpath -m "${1:-build/cantrelo}")
shots=${2:-$(mktemp -d /tmp/cantrelo-xorg.XXXXXX)}
display=${CANTRELO_XORG_DISPLAY:-:43}
ts_install
ts_need tesseract Xorg openbox xrandr xset xdotool import xwininfo convert xdpyinfo
[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || ts_fail "needs the dummy video driver (xserver-xorg-video-dummy)"
ts_check_program "$program"
mkdir -p "$shots" || ts_fail "cannot create $shots"
work=$(mktemp -d /tmp/cantrelo-xorg-work.XXXXXX)
trap 'ts_stop_all; rm -rf "$work"' EXIT

cat >"$work/xorg.conf" <<'EOF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "3840x1080" 135.00 3840 3880 3920 4000 1080 1085 1090 1125
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 3840 1080
    Modes "3840x1080"
  EndSubSection
EndSection
Section "ServerLayout"
  Identifier "layout"
  Screen "screen"
EndSection
EOF

ts_start "$shots/xorg.out" Xorg "$display" -config "$work/xorg.conf" -configdir "$work/none" \
  -noreset -nolisten tcp -novtswitch -sharevts -logfile "$shots/xorg.log"
ts_wait_for 20 xdpyinfo -display "$display" || ts_fail "Xorg did not start on $display (see $shots/xorg.log)"
export DISPLAY=$display
TS_OVERLAY=1
# Under load a key can be held long enough to repeat.
xset r off
output=$(xrandr | awk '/ connected/ {print $1; exit}')
xrandr --setmonitor '*laptop' 1920/508x1080/286+0+0 "$output" >/dev/null 2>&1 ||
  xrandr --setmonitor laptop 1920/508x1080/286+0+0 "$output"
xrandr --setmonitor tv 1920/508x1080/286+1920+0 none
xrandr --listmonitors >"$shots/monitors.txt"
ts_start "$shots/openbox.log" openbox
TS_WATCH_PID=${TS_PIDS[-1]}
sleep 1
echo "Xorg $display, monitors:"
sed 's/^/  /' "$shots/monitors.txt"
echo "screenshots in $shots"

# tv_drops_out INPUT PREFIX: the TV's monitor goes mid-song, as a TV switched
# to another input does, and comes back; screenshots of both screens at
# each step, then the panel's Resume.
tv_drops_out() {
  local input=$1 prefix=$2
  echo "  the TV drops out: xrandr --delmonitor tv"
  xrandr --delmonitor tv
  ts_settle
  ts_shoot "$input" "$prefix-07a-tv-gone.png"
  ts_where "$prefix-07a-tv-gone"
  if ts_x_window "$input" Cantrelo >/dev/null; then
    echo "  the game screen is still to be seen: $(ts_x_window "$input" Cantrelo)"
  else
    echo "  the game screen is hidden"
  fi
  echo "  the host panel: $(ts_panel_output "$prefix-07a-tv-gone.png")"
  ts_check_alive "the TV dropping out" || return 1
  echo "  the TV comes back: xrandr --setmonitor tv"
  xrandr --setmonitor tv 1920/508x1080/286+1920+0 none
  ts_settle Cantrelo
  ts_shoot "$input" "$prefix-07b-tv-back.png"
  ts_where "$prefix-07b-tv-back"
  echo "  the game screen at $(ts_x_window "$input" Cantrelo || echo nowhere)"
  ts_panel_press "$input" "$prefix-07b-tv-back.png" pause || return 1 # Resume
  ts_step "$prefix-07c-resumed" "the panel's Resume after the TV's return" laptop resume gone || return 1
  ts_judge "$prefix-07c-resumed.png" "the TV's return" unanswered
  ts_check_alive "the TV coming back" || return 1
  # Resumed where its clock stood, the song has only seconds left. Between
  # songs the panel's buttons are off: a Pause pressed as it runs out is
  # lost, and the step would wait for a "Resume" that never comes.
  ts_await_song "$prefix-07d-next-song" "the song after the TV's return" "$TS_SONG" || return 1
  ts_judge "$prefix-07d-next-song.png" "the song after the TV's return" unanswered
  ts_panel_home "$prefix-07d-next-song" "the song after the TV's return"
}

# run NAME LAPTOP_SCALE TV_SCALE SETTING: one game with the program's scale
# set by SETTING (NAME=VALUE), which gives the laptop and the TV those scales.
run() {
  local name=$1 setting=$4
  ts_wanted "$name" || return 0
  local home=$work/home-$name
  TS_SCALE=$2
  TS_TV_SCALE=$3
  ts_program_home "$home"
  ts_pointer_on_tv "$display"
  echo "$name ($setting):"
  # shellcheck disable=SC2046 # the words of ts_program_env are NAME=VALUE pairs
  ts_start "$shots/$name-program.log" env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u QT_SCALE_FACTOR \
    -u QT_SCREEN_SCALE_FACTORS $(ts_program_env "$home") "$setting" "$program"
  if ! ts_wait_for "$TS_FIRST_WINDOW" ts_x_window "$display" "New Game"; then
    ts_shoot "$display" "$shots/$name-0-no-window.png"
    ts_fault "$name: no New Game window after $TS_FIRST_WINDOW s (see $shots/$name-program.log)"
    ts_stop_last
    return 1
  fi
  ts_settle
  read -r x y w h < <(ts_x_window "$display" "New Game")
  echo "  New Game window at ${w}x${h}+${x}+${y}"
  ts_shoot "$display" "$shots/$name-0-new-game.png"
  TS_XWINDOWS=$display
  local faults=${#TS_FAULTS[@]}
  ts_play_game "$display" $((x + w)) $((y + h)) "$shots/$name" ||
    ((${#TS_FAULTS[@]} > faults)) || ts_fault "$name: the game stopped before its end"
  ts_stop_last
  ts_judge_all
}

TS_MID_SONG=tv_drops_out
run scale-1 1 1 QT_SCALE_FACTOR=1
TS_MID_SONG=
run scale-2 2 2 QT_SCALE_FACTOR=2
# The laptop is the first screen, the TV the second.
run scale-1-2 1 2 "QT_SCREEN_SCALE_FACTORS=1;2"
echo "window manager alive at the end: $TS_ALIVE"
echo "Screenshots in $shots"
ts_finish
