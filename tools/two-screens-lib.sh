# shellcheck shell=bash
# Shared by tools/two-screens-wayland.sh and tools/two-screens-xorg.sh (sourced,
# not run): a home of its own for the program with the preferences of a
# two-screen game, a game driven with xdotool through the New Game window, the
# Enter Answer dialog and the results, and screenshots.
#
# The game screen is screen index 1 (the right-hand screen, at x = 1920), the
# host panel screen index 0 (the left-hand one, at x = 0).

TS_PIDS=()
TS_SCALE=1 # the program's QT_SCALE_FACTOR, for the positions of its controls

ts_fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

ts_need() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || ts_fail "needs $tool (the test packages of scripts/lib/packages.sh bring it)"
  done
}

# Runs a command in the background with its output in a log file, and
# remembers it to be stopped at the end.
ts_start() {
  local log=$1
  shift
  "$@" >"$log" 2>&1 &
  TS_PIDS+=("$!")
}

# Stops what ts_start started, the last first.
ts_stop_all() {
  local i
  for ((i = ${#TS_PIDS[@]} - 1; i >= 0; i--)); do
    kill "${TS_PIDS[i]}" 2>/dev/null
  done
  for ((i = ${#TS_PIDS[@]} - 1; i >= 0; i--)); do
    wait "${TS_PIDS[i]}" 2>/dev/null
  done
  TS_PIDS=()
}

# Stops the last process started, and waits for it.
ts_stop_last() {
  local last=$((${#TS_PIDS[@]} - 1))
  ((last >= 0)) || return 0
  kill "${TS_PIDS[last]}" 2>/dev/null
  wait "${TS_PIDS[last]}" 2>/dev/null
  unset "TS_PIDS[last]"
  TS_PIDS=("${TS_PIDS[@]}")
}

# ts_wait_for SECONDS COMMAND...: runs the command every 0.2 s until it
# succeeds; fails after SECONDS.
ts_wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}

# ts_program_home DIR: a home with the XDG folders and the preferences of a
# game on screen 1, full screen, with the host panel on screen 0; the setup
# assistant counts as done and nothing is asked of the network.
ts_program_home() {
  local home=$1
  mkdir -p "$home"/{config,data,state,cache,runtime}
  chmod 700 "$home/runtime"
  cat >"$home/config/app.cantrelo.Cantrelo.json" <<'EOF'
{
  "CompletedInitialSetup": {"type": "boolean", "value": true},
  "CheckUpdatesAtStartup": {"type": "boolean", "value": false},
  "WebNoticesCheckEnabled": {"type": "boolean", "value": false},
  "ShowUnsupportedWarning": {"type": "boolean", "value": false},
  "FullScreen": {"type": "boolean", "value": true},
  "GameScreen": {"type": "integer", "value": 1},
  "HostPanelEnabled": {"type": "boolean", "value": true},
  "HostPanelScreen": {"type": "integer", "value": 0},
  "MustTypeSongNameToAward": {"type": "boolean", "value": true}
}
EOF
}

# ts_program_env DIR: the environment of the program for the home of
# ts_program_home, as NAME=VALUE words for env.
ts_program_env() {
  local home=$1
  echo "HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_STATE_HOME=$home/state" \
    "XDG_CACHE_HOME=$home/cache XDG_RUNTIME_DIR=$home/runtime CANTRELO_SERVER_URL=http://127.0.0.1:9"
}

# ts_check_program PROGRAM: the program and the sample set beside it.
ts_check_program() {
  [ -x "$1" ] || ts_fail "no program at $1 (build it first, or give its path)"
  local sets
  sets="$(dirname "$1")/Local Support/Trivia Sets"
  [ -n "$(ls -A "$sets" 2>/dev/null)" ] ||
    ts_fail "no trivia set in \"$sets\" (the build's sample set is made by the target cantrelo_sample_set)"
}

# ts_shoot XDISPLAY FILE: a screenshot of the whole X screen. With
# TS_OVERLAY set, the program's viewable windows are read one by one and laid
# over it, bottom first: a root image of Xorg's dummy driver can miss what a
# window drew after it was mapped.
TS_OVERLAY=
ts_shoot() {
  local try
  for try in 1 2 3; do
    ((try == 1)) || sleep 0.5
    # xwd fails now and then when a window goes away while it reads the screen.
    if xwd -root -silent -display "$1" >"$2.xwd" 2>/dev/null && convert "xwd:$2.xwd" "$2"; then
      rm -f "$2.xwd"
      [ -z "$TS_OVERLAY" ] || ts_overlay_windows "$1" "$2"
      echo "  screenshot $2"
      return 0
    fi
  done
  rm -f "$2.xwd"
  echo "  no screenshot $2" >&2
  return 1
}

ts_overlay_windows() {
  local id at
  xwininfo -display "$1" -root -tree | grep -F '("cantrelo"' | tac | while read -r id _; do
    xwininfo -display "$1" -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    at=$(xwininfo -display "$1" -root -tree | awk -v id="$id" '$1 == id {print $NF}')
    xwd -silent -display "$1" -id "$id" >"$2.win.xwd" 2>/dev/null &&
      convert "$2" "xwd:$2.win.xwd" -geometry "$at" -composite "$2" 2>/dev/null
    rm -f "$2.win.xwd"
  done
}

# ts_x_window XDISPLAY TITLE: "X Y WIDTH HEIGHT" of the viewable window of
# that title (its client area, without the window manager's frame).
ts_x_window() {
  local info
  info=$(xwininfo -display "$1" -name "$2" 2>/dev/null) || return 1
  grep -q 'Map State: IsViewable' <<<"$info" || return 1
  awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
       /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}' <<<"$info"
}

# ts_click XDISPLAY X Y: a click at a point of the X screen.
ts_click() {
  DISPLAY=$1 xdotool mousemove "$2" "$3"
  sleep 0.3
  DISPLAY=$1 xdotool click 1
}

# The New Game window's controls, from its bottom right corner (the window is
# 500 by 377 at scale 1; the menu bar above may differ in height).
ts_scaled() { awk -v v="$1" -v s="$TS_SCALE" 'BEGIN {printf "%d", v * s}'; }
# ts_game_scaled V TV_WIDTH TV_HEIGHT: a length of the game screen's design in
# device pixels of that monitor, where the design is scaled down to fit it.
ts_game_scaled() {
  awk -v v="$1" -v s="$TS_SCALE" -v w="$2" -v h="$3" 'BEGIN {
    f = 1; if (w / s / 1024 < f) f = w / s / 1024; if (h / s / 768 < f) f = h / s / 768
    printf "%d", v * s * f }'
}

# ts_settle [TITLE]: waits for the window of that title when the program's
# windows are X11 windows (TS_XWINDOWS names their display), then gives the
# program TS_PAINT seconds to draw (a sanitizer build is slow).
TS_XWINDOWS=
TS_PAINT=${CANTRELO_TOOLS_PAINT_SECONDS:-2}
ts_settle() {
  if [ -n "${1:-}" ] && [ -n "$TS_XWINDOWS" ]; then
    ts_wait_for 20 ts_x_window "$TS_XWINDOWS" "$1" || echo "  no window \"$1\" appeared"
  fi
  sleep "$TS_PAINT"
}

# ts_play_game INPUT_DISPLAY NEWGAME_RIGHT NEWGAME_BOTTOM TV_X TV_WIDTH TV_HEIGHT PREFIX
# Drives a game from the New Game window, whose client area ends at
# NEWGAME_RIGHT, NEWGAME_BOTTOM of the input display (an X display that takes
# xdotool's clicks and keys), with the game screen full screen on the monitor
# at TV_X; screenshots of the input display go to PREFIX-*.png.
ts_play_game() {
  local input=$1 right=$2 bottom=$3 tv_x=$4 tv_w=$5 tv_h=$6 prefix=$7
  local add_x add_y next_x next_y team
  add_x=$((right - $(ts_scaled 388)))
  add_y=$((bottom - $(ts_scaled 68)))
  next_x=$((right - $(ts_scaled 60)))
  next_y=$((bottom - $(ts_scaled 30)))
  export DISPLAY=$input
  for team in "Red Team" "Blue Team"; do
    ts_click "$input" "$add_x" "$add_y"
    sleep 1
    xdotool type --delay 40 "$team"
    xdotool key Return
    sleep 0.5
  done
  ts_shoot "$input" "$prefix-1-teams.png"
  ts_click "$input" "$next_x" "$next_y" # Next
  sleep 1
  ts_shoot "$input" "$prefix-2-trivia-set.png"
  ts_click "$input" "$next_x" "$next_y" # Begin
  ts_settle "Game Host Control Panel"
  sleep 2
  ts_shoot "$input" "$prefix-3-game.png"
  if [ -n "$TS_XWINDOWS" ]; then
    # Where the X server has the windows: name, size and offset, position.
    xwininfo -display "$TS_XWINDOWS" -root -tree | grep -F '("cantrelo"' >"$prefix-3-game-windows.txt"
    echo "  windows $prefix-3-game-windows.txt"
  fi
  # The game screen's Award button, at its bottom right corner: the answer
  # must be typed first.
  ts_click "$input" $((tv_x + tv_w - $(ts_game_scaled 98 "$tv_w" "$tv_h"))) $((tv_h - $(ts_game_scaled 94 "$tv_w" "$tv_h")))
  ts_settle "Enter Answer"
  ts_shoot "$input" "$prefix-4-enter-answer.png"
  xdotool key Escape
  sleep 2
  ts_shoot "$input" "$prefix-4-answer-closed.png"
  # END GAME, beside Pause at the bottom left.
  ts_click "$input" $((tv_x + $(ts_game_scaled 312 "$tv_w" "$tv_h"))) $((tv_h - $(ts_game_scaled 66 "$tv_w" "$tv_h")))
  ts_settle
  sleep 1
  ts_shoot "$input" "$prefix-5-results.png"
  xdotool key Return
  ts_settle "New Game"
  ts_shoot "$input" "$prefix-6-after.png"
}
