# shellcheck shell=bash
# Shared by tools/two-screens-wayland.sh and tools/two-screens-xorg.sh (sourced,
# not run): a home of its own for the program with the preferences of a
# two-screen game, a game driven with xdotool through the New Game window, the
# Enter Answer dialog and the results, and screenshots.
#
# The game screen is screen index 1 (the right-hand screen, at x = 1920), the
# host panel screen index 0 (the left-hand one, at x = 0).

TS_PIDS=()
TS_SCALE=1    # the program's scale on the laptop, for the positions of its controls
TS_TV_SCALE=1 # and on the TV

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

# Stops what ts_start started, the last first, with the processes it started
# itself (dbus-run-session leaves its compositor running).
ts_stop_all() {
  local i
  for ((i = ${#TS_PIDS[@]} - 1; i >= 0; i--)); do
    pkill -P "${TS_PIDS[i]}" 2>/dev/null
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
# game on screen 1, full screen, with the host panel on screen 0, the songs
# in the set's order (the first is "Ode to Joy"); the setup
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
  "MustTypeSongNameToAward": {"type": "boolean", "value": true},
  "PickSongsAtRandom": {"type": "boolean", "value": false}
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
# ts_scaled V [SCALE]: a length at the laptop's scale, or at the one given.
ts_scaled() { awk -v v="$1" -v s="${2:-$TS_SCALE}" 'BEGIN {printf "%d", v * s}'; }
# ts_game_scaled V TV_WIDTH TV_HEIGHT: a length of the game screen's design in
# device pixels of that monitor, where the design is scaled down to fit it.
ts_game_scaled() {
  awk -v v="$1" -v s="$TS_TV_SCALE" -v w="$2" -v h="$3" 'BEGIN {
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

# Where the program's windows are on the input display, for X11 windows of
# TS_XWINDOWS, and where they are drawn for Wayland clients, read from a
# screenshot.
TS_TV_X=1920 # the TV's left edge on the input display; the laptop is at 0
TS_TV_W=1920
TS_TV_H=1080
TS_WATCH_PID= # the compositor or window manager, which must outlive every step
TS_ALIVE=yes

# ts_pointer_on_tv INPUT: the host looks at the TV, and so does the pointer.
ts_pointer_on_tv() {
  DISPLAY=$1 xdotool mousemove $((TS_TV_X + TS_TV_W / 2)) $((TS_TV_H / 4))
}

# ts_press INPUT X Y: a click, the pointer back on the TV at once, before any
# window that the click opens has appeared.
ts_press() {
  DISPLAY=$1 xdotool mousemove "$2" "$3" sleep 0.3 click 1 mousemove $((TS_TV_X + TS_TV_W / 2)) $((TS_TV_H / 4))
}

# ts_check_alive STEP: notes when the compositor has gone.
ts_check_alive() {
  [ -z "$TS_WATCH_PID" ] && return 0
  if ! kill -0 "$TS_WATCH_PID" 2>/dev/null; then
    echo "  the compositor is gone after: $1"
    TS_ALIVE=no
    return 1
  fi
}

# ts_panel_box_on SHOT LEFT [WIDTH]: "X Y W H" of the host panel (the
# largest connected area of its light grey background, apart from a menu bar
# of that colour) in the part of the screenshot that starts at LEFT (0 for
# the laptop, TS_TV_X for the TV) and is one screen wide, or WIDTH; nothing
# when that part shows no panel-sized area of it. Qt's own decoration on
# Wayland is drawn in the same grey and belongs to the area.
ts_panel_box_on() {
  convert "$1" -crop "${3:-$TS_TV_W}x${TS_TV_H}+$2+0" +repage -fill black +opaque '#efefef' \
    -fill white -opaque '#efefef' -define connected-components:verbose=true -connected-components 8 \
    null: 2>/dev/null | awk -v left="$2" -v min_w="$(ts_scaled 400)" -v min_h="$(ts_scaled 250)" '
      $NF ~ /255,255,255|white/ {
        split($2, g, /[x+]/)
        if (g[1] >= min_w && g[2] >= min_h && g[1] * g[2] > best) {
          best = g[1] * g[2]; box = (left + g[3]) " " g[4] " " g[1] " " g[2]
        }
      }
      END { if (box == "") exit 1; print box }'
}

# ts_panel_box SHOT: "X Y W H" of the host panel's content in whichever half
# of the screenshot shows more of it; nothing when neither shows it.
ts_panel_box() {
  local left box w h best='' best_area=0
  for left in 0 "$TS_TV_X"; do
    box=$(ts_panel_box_on "$1" "$left") || continue
    read -r _ _ w h <<<"$box"
    ((w * h > best_area)) || continue
    best_area=$((w * h))
    best=$box
  done
  [ -n "$best" ] && echo "$best"
}

# ts_panel_output SHOT: where the screenshot shows the host panel: "laptop",
# "TV", "laptop and TV" or "nowhere".
ts_panel_output() {
  local on=()
  ts_panel_box_on "$1" 0 >/dev/null && on+=(laptop)
  ts_panel_box_on "$1" "$TS_TV_X" >/dev/null && on+=(TV)
  case ${#on[@]} in
    0) echo nowhere ;;
    1) echo "${on[0]}" ;;
    *) echo "laptop and TV" ;;
  esac
}

# ts_locate_panel INPUT SHOT: "LEFT BOTTOM" of the panel's content where the
# screenshot shows it (less a decoration in its grey: as wide on every side
# as on the left and right; a full-screen console has it in its middle), else
# from the X server for X11 windows. Weston draws an X11 window elsewhere than
# XWayland says it is.
ts_locate_panel() {
  local x y w h side
  if read -r x y w h < <(ts_panel_box "$2"); then
    side=$(((w - $(ts_scaled 500)) / 2))
    ((side >= 0)) || side=0
    if ((w >= TS_TV_X * 9 / 10)); then
      echo "$((x + side)) $((y + (h + $(ts_scaled 364)) / 2))"
      return
    fi
    echo "$((x + side)) $((y + h - side))"
  elif [ -n "$TS_XWINDOWS" ]; then
    read -r x y w h < <(ts_x_window "$TS_XWINDOWS" "Game Host Control Panel") || return 1
    echo "$x $((y + h))"
  else
    return 1
  fi
}

# ts_panel_button LEFT BOTTOM NAME: the point to press a button of the panel
# (500 by 364 at scale 1; the buttons stand in its left column).
ts_panel_button() {
  local row
  case $3 in
    end) row=24 ;;
    add) row=56 ;;
    pause) row=102 ;;
    skip) row=150 ;;
    award) row=182 ;;
  esac
  echo "$(($1 + $(ts_scaled 70))) $(($2 - $(ts_scaled $((364 - row)))))"
}

# ts_panel_press INPUT SHOT BUTTON: presses a button of the host panel where
# it is now (read from SHOT for a Wayland client).
ts_panel_press() {
  local left low bx by
  if ! read -r left low < <(ts_locate_panel "$1" "$2"); then
    echo "  the host panel is nowhere to be seen in $2: its buttons are not pressed"
    return 1
  fi
  read -r bx by < <(ts_panel_button "$left" "$low" "$3")
  echo "  panel's $3 at $bx,$by"
  ts_press "$1" "$bx" "$by"
}

# ts_where PREFIX: where the screenshot PREFIX.png shows the host panel, and
# the program's X11 windows with the screens XWayland or X puts them on.
ts_where() {
  echo "host panel as drawn: $(ts_panel_output "$1.png") ($(ts_panel_box "$1.png" || echo none))" >"$1-windows.txt"
  [ -z "$TS_XWINDOWS" ] ||
    xwininfo -display "$TS_XWINDOWS" -root -tree | grep -F '("cantrelo"' >>"$1-windows.txt"
}

# ts_focus PREFIX [TITLE]: for X11 windows, waits up to 10 s for the window
# of that title to hold the keyboard, then notes which one does, in
# PREFIX-focus.txt, before a key goes to it.
ts_focused_window() { DISPLAY=$TS_XWINDOWS xdotool getwindowfocus getwindowname 2>&1; }
ts_holds_keyboard() { [ "$(ts_focused_window)" = "$1" ]; }
ts_focus() {
  [ -n "$TS_XWINDOWS" ] || return 0
  [ -z "${2:-}" ] || ts_wait_for 10 ts_holds_keyboard "$2" || echo "  \"$2\" has not got the keyboard after 10 s"
  ts_focused_window >"$1-focus.txt"
  echo "  the keyboard is with \"$(head -1 "$1-focus.txt")\""
}

# A Wayland compositor places the host panel itself. TS_REACH_PANEL names a
# command that brings a panel it hid back in front (weston's window
# switcher); TS_TITLE_BAR is the height of the title bar of Qt's own window
# decoration (and about that of KWin's Breeze), above the panel's content.
TS_REACH_PANEL=
TS_TITLE_BAR=30

# ts_drag_panel_home INPUT SHOT PREFIX: what a host does with a panel that
# stands on the TV: drags it by its title bar to the middle of the laptop,
# the pointer pressed, moved in steps and released, and back on the TV; a
# screenshot PREFIX-02b-panel-drag-N.png follows each drag. A drag that
# leaves the panel across both outputs is followed by another from the
# laptop's side (weston's X11 back end keeps the pointer of a drag on the
# output it started on). Succeeds once the panel stands on the laptop only.
# Nothing to do for a panel on the laptop already.
ts_drag_panel_home() {
  local input=$1 shot=$2 prefix=$3 x y w h from_x from_y to_x to_y step try where
  for try in 1 2 3; do
    if ts_panel_box "$shot" >/dev/null || [ -z "$TS_REACH_PANEL" ]; then break; fi
    echo "  no host panel in $shot: $TS_REACH_PANEL"
    $TS_REACH_PANEL
    ts_settle
    shot=$prefix-02a-panel-reached-$try.png
    ts_shoot "$input" "$shot"
  done
  for try in 1 2 3; do
    if ! read -r x y w h < <(ts_panel_box_on "$shot" 0 $((TS_TV_X + TS_TV_W))); then
      echo "  the host panel is nowhere to be seen in $shot"
      return 1
    fi
    ((x + w > TS_TV_X)) || break
    # Grabbed on the laptop's part of the title bar if it has one, else a
    # quarter in, clear of the buttons at its right end.
    from_x=$((x + w / 4))
    ((TS_TV_X - x < $(ts_scaled 60))) || from_x=$(((x + TS_TV_X) / 2))
    # Qt's own decoration belongs to the box; a compositor's stands above it.
    if ((h >= $(ts_scaled $((364 + TS_TITLE_BAR))))); then
      from_y=$((y + $(ts_scaled "$TS_TITLE_BAR") / 2))
    else
      from_y=$((y - $(ts_scaled "$TS_TITLE_BAR") / 2))
    fi
    to_x=$(((TS_TV_X - w) / 2 + from_x - x))
    to_y=$(((TS_TV_H - h) / 2 + from_y - y))
    echo "  dragging the host panel by its title bar from $from_x,$from_y to $to_x,$to_y"
    DISPLAY=$input xdotool mousemove "$from_x" "$from_y" sleep 0.3 mousedown 1 sleep 0.3
    for step in 1 2 3 4 5 6 7 8 9 10; do
      DISPLAY=$input xdotool mousemove $((from_x + (to_x - from_x) * step / 10)) \
        $((from_y + (to_y - from_y) * step / 10)) sleep 0.1
    done
    DISPLAY=$input xdotool sleep 0.3 mouseup 1 sleep 0.3
    ts_pointer_on_tv "$input"
    ts_settle
    shot=$prefix-02b-panel-drag-$try.png
    ts_shoot "$input" "$shot"
  done
  ts_where "${shot%.png}"
  where=$(ts_panel_output "$shot")
  echo "  the host panel after the drag: $where"
  [ "$where" = laptop ]
}

# TS_MID_SONG names a command run mid-song, before the panel's Pause, with
# the input display and PREFIX; it leaves the game running.
TS_MID_SONG=

# ts_play_game INPUT_DISPLAY NEWGAME_RIGHT NEWGAME_BOTTOM PREFIX
# Plays a game as a host on two screens would, the pointer back on the TV
# before each window opens, from the New Game window (whose client area ends
# at NEWGAME_RIGHT, NEWGAME_BOTTOM of the input display, an X display that
# takes xdotool's clicks and keys): Award on the screen with a wrong and then
# the right answer and Award Team, the panel's Pause twice, Skip Song, Award
# and End Game, each followed by a screenshot PREFIX-NN-step.png.
ts_play_game() {
  local input=$1 right=$2 bottom=$3 prefix=$4
  local add_x add_y next_x next_y team scale=$TS_SCALE
  # The New Game window's controls, at the scale of the screen it is on.
  ((right <= TS_TV_X)) || scale=$TS_TV_SCALE
  add_x=$((right - $(ts_scaled 388 "$scale")))
  add_y=$((bottom - $(ts_scaled 68 "$scale")))
  next_x=$((right - $(ts_scaled 60 "$scale")))
  next_y=$((bottom - $(ts_scaled 30 "$scale")))
  export DISPLAY=$input
  for team in "Red Team" "Blue Team"; do
    ts_click "$input" "$add_x" "$add_y"
    sleep 1
    xdotool type --delay 40 "$team"
    xdotool key Return
    sleep 0.5
  done
  ts_shoot "$input" "$prefix-01-teams.png"
  ts_click "$input" "$next_x" "$next_y" # Next
  sleep 1
  ts_press "$input" "$next_x" "$next_y" # Begin
  ts_settle "Game Host Control Panel"
  sleep 2
  ts_shoot "$input" "$prefix-02-begin.png"
  ts_where "$prefix-02-begin"
  ts_check_alive Begin || return 1
  ts_drag_panel_home "$input" "$prefix-02-begin.png" "$prefix" || return 1
  ts_check_alive "the drag of the host panel" || return 1

  # The game screen's Award button, at its bottom right corner: the answer
  # first, wrong and then right, then the team.
  ts_press "$input" $((TS_TV_X + TS_TV_W - $(ts_game_scaled 98 "$TS_TV_W" "$TS_TV_H"))) \
    $((TS_TV_H - $(ts_game_scaled 94 "$TS_TV_W" "$TS_TV_H")))
  ts_settle
  ts_shoot "$input" "$prefix-03-enter-answer.png"
  ts_where "$prefix-03-enter-answer"
  xdotool type --delay 40 "yankee doodle"
  xdotool key Return
  ts_settle
  ts_shoot "$input" "$prefix-04-incorrect.png"
  xdotool key Return
  sleep 1
  xdotool type --delay 40 "ode to joy"
  xdotool key Return
  ts_settle
  ts_shoot "$input" "$prefix-05-award-team.png"
  ts_where "$prefix-05-award-team"
  ts_focus "$prefix-05-award-team"
  xdotool key 1
  ts_settle
  ts_shoot "$input" "$prefix-06-awarded.png"
  ts_check_alive "Award on the screen" || return 1
  sleep 3 # the answer's time

  ts_shoot "$input" "$prefix-07-second-song.png"
  ts_where "$prefix-07-second-song"
  if [ -n "$TS_MID_SONG" ]; then
    "$TS_MID_SONG" "$input" "$prefix" || return 1
  fi
  ts_panel_press "$input" "$prefix-07-second-song.png" pause || return 1
  ts_settle
  ts_shoot "$input" "$prefix-08-panel-pause.png"
  ts_panel_press "$input" "$prefix-08-panel-pause.png" pause || return 1
  ts_settle
  ts_check_alive "the panel's Pause" || return 1
  ts_shoot "$input" "$prefix-09-panel-resumed.png"
  ts_panel_press "$input" "$prefix-09-panel-resumed.png" skip || return 1
  ts_settle
  ts_shoot "$input" "$prefix-10-panel-skip.png"
  ts_check_alive "the panel's Skip Song" || return 1
  sleep 3
  ts_shoot "$input" "$prefix-11-third-song.png"
  ts_panel_press "$input" "$prefix-11-third-song.png" award || return 1
  # The digit goes to Award Team only once it holds the keyboard: sent
  # earlier, it went to the panel, and the dialog then waited, the game
  # paused.
  ts_settle "Award Team"
  ts_shoot "$input" "$prefix-12-panel-award.png"
  ts_where "$prefix-12-panel-award"
  ts_focus "$prefix-12-panel-award" "Award Team"
  xdotool key 2
  ts_settle
  ts_shoot "$input" "$prefix-13-panel-awarded.png"
  ts_check_alive "the panel's Award" || return 1
  sleep 3
  ts_shoot "$input" "$prefix-14-fourth-song.png"
  ts_panel_press "$input" "$prefix-14-fourth-song.png" end || return 1
  ts_settle
  sleep 1
  ts_shoot "$input" "$prefix-15-results.png"
  ts_where "$prefix-15-results"
  ts_check_alive "the panel's End Game" || return 1
  # The results are a sheet of the game: the game takes the key.
  ts_click "$input" $((TS_TV_X + TS_TV_W / 2)) 5
  xdotool key Return
  ts_settle "New Game"
  ts_shoot "$input" "$prefix-16-after.png"
  ts_check_alive "the results"
}

# ts_run_on_compositor NAME INPUT RUNTIME SOCKET XWAYLAND SHOTS WORK ENV...:
# (the program is the caller's $program)
# one game on a Wayland compositor nested in the X display INPUT, the program
# started with the environment given (QT_QPA_PLATFORM=wayland for a native
# client; XWAYLAND is the compositor's X display, empty for none, with
# XAUTHORITY taken from the environment). Screenshots go to SHOTS/NAME-*.png.
ts_run_on_compositor() {
  local name=$1 input=$2 runtime=$3 socket=$4 xwayland=$5 shots=$6 work=$7
  shift 7
  local home=$work/home-$name
  ts_program_home "$home"
  export DISPLAY=$input
  ts_pointer_on_tv "$input"
  # The desktop without the program, once the compositor has drawn all of
  # it: two shots alike.
  local try
  ts_shoot "$input" "$work/empty.png" >/dev/null
  for try in 1 2 3 4 5 6 7 8 9 10; do
    sleep 1
    ts_shoot "$input" "$work/again.png" >/dev/null
    compare -metric AE "$work/empty.png" "$work/again.png" null: 2>/dev/null && break
    mv "$work/again.png" "$work/empty.png"
  done
  echo "$name:"
  TS_ALIVE=yes
  # shellcheck disable=SC2046,SC2154 # NAME=VALUE words; the caller's program
  ts_start "$shots/$name-program.log" env -u QT_QPA_PLATFORM $(ts_program_env "$home") \
    XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" DISPLAY="$xwayland" "$@" "$program"
  local right bottom geometry x y w h
  TS_XWINDOWS=
  if [ -n "$xwayland" ] && ts_wait_for 30 ts_x_window "$xwayland" "New Game"; then
    ts_settle
    read -r x y w h < <(ts_x_window "$xwayland" "New Game")
    right=$((x + w))
    bottom=$((y + h))
    TS_XWINDOWS=$xwayland
    echo "  the program's windows are X11 windows of XWayland $xwayland"
  else
    # A Wayland client: the New Game window is where the screen changed
    # below the top bars (whose clocks change too); only its right and
    # bottom edges count, inside a client-side frame 3 pixels wide. A
    # loaded machine takes a while to show it.
    for try in 1 2 3 4 5 6 7 8 9 10; do
      sleep 3
      ts_shoot "$input" "$work/new-game.png" >/dev/null
      geometry=$(convert "$work/empty.png" "$work/new-game.png" -compose difference -composite \
        -fill black -draw "rectangle 0,0 3839,99" -threshold 5% -format '%@' info: 2>/dev/null)
      read -r w h x y < <(tr 'x+' '  ' <<<"$geometry")
      [ -z "${w:-}" ] || ((w < 100 || h < 100)) || break
    done
    if [ -z "${w:-}" ] || ((w < 100 || h < 100)); then
      ts_shoot "$input" "$shots/$name-00-no-window.png"
      echo "  no New Game window appeared (see $shots/$name-program.log)"
      ts_stop_last
      return 1
    fi
    right=$((x + w - 3))
    bottom=$((y + h - 3))
    echo "  a Wayland client: no X11 window; the New Game window found at ${w}x${h}+${x}+${y}"
  fi
  ts_shoot "$input" "$shots/$name-00-new-game.png"
  ts_play_game "$input" "$right" "$bottom" "$shots/$name"
  echo "  compositor alive at the end: $TS_ALIVE"
  ts_stop_last
}
