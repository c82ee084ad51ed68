# shellcheck shell=bash
# Shared by tools/two-screens-*.sh (sourced, not run): a home of its own for
# the program with the preferences of a two-screen game, a game driven with
# xdotool through the New Game window, the game screen's dialogs, the host
# panel and the results, and screenshots, each read by tesseract and judged.
# A script fails (ts_finish) when the TV shows the host panel's answer, a
# hint before its time or the notes, when a step's window never appears, or
# when a dialog ignores its key.
#
# CANTRELO_TOOLS_RUNS names the runs to play (all by default);
# CANTRELO_TOOLS_STOP_AT_FAULT, when set, stops at the first fault;
# CANTRELO_TOOLS_WAIT_SECONDS bounds the wait for a step's window (90),
# CANTRELO_TOOLS_FIRST_WINDOW_SECONDS for the program's first (300).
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

TS_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# ts_install PACKAGE...: installs what is missing of the Debian packages
# given and of tesseract, which reads the screenshots.
ts_install() {
  # shellcheck source=scripts/lib/packages.sh
  . "$TS_LIB_DIR/../scripts/lib/packages.sh"
  cantrelo_install_packages tesseract-ocr tesseract-ocr-eng "$@" || ts_fail "could not install $*"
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
    # Read by import, not xwd: where a box lies over two of the program's
    # windows, xwd reads the windows beneath it (black there) instead of the
    # box. A read fails now and then when a window goes away meanwhile.
    if import -display "$1" -silent -window root "$2" 2>/dev/null; then
      [ -z "$TS_OVERLAY" ] || ts_overlay_windows "$1" "$2"
      echo "  screenshot $2"
      return 0
    fi
  done
  echo "  no screenshot $2" >&2
  return 1
}

ts_overlay_windows() {
  local id at
  xwininfo -display "$1" -root -tree | grep -F '("cantrelo"' | tac | while read -r id _; do
    xwininfo -display "$1" -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    at=$(xwininfo -display "$1" -root -tree | awk -v id="$id" '$1 == id {print $NF}')
    import -display "$1" -silent -window "$id" "$2.win.png" 2>/dev/null &&
      convert "$2" "$2.win.png" -geometry "$at" -composite "$2" 2>/dev/null
    rm -f "$2.win.png"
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
# shellcheck disable=SC2120 # tools/two-screens-xorg.sh gives a title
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
    ts_fault "the compositor is gone after: $1"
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
    ts_fault "the panel's $3: the host panel is nowhere to be seen in $2"
    return 1
  fi
  read -r bx by < <(ts_panel_button "$left" "$low" "$3")
  echo "  panel's $3 at $bx,$by"
  ts_press "$1" "$bx" "$by"
}

# ts_panel_step INPUT SHOT BUTTON PREFIX STEP WHERE TEXT [gone]: presses a
# button of the host panel, as ts_panel_press, and waits for the step's text
# on WHERE (or for it to go) as ts_step. A press that lands while the buttons
# are off between two songs does nothing: the button is pressed once more.
ts_panel_step() {
  local input=$1 shot=$2 button=$3 prefix=$4 step=$5 where=$6 text=$7 gone=${8:-} try
  for try in 1 2; do
    ts_panel_press "$input" "$shot" "$button" || return 1
    TS_WAIT=$((TS_WAIT / 3)) ts_await "$prefix" "$where" "$text" "$gone" && return 0
    echo "  nothing after the panel's $button press $try"
    shot=$prefix.png
  done
  ts_step "$prefix" "$step" "$where" "$text" "$gone"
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

# What the screenshots are judged by: the text in them, read by tesseract
# (tesseract-ocr). The sample set's songs, in the set's order: the name a
# host types, words of the name, and a word of each hint and of the notes
# (single words: the TV wraps long lines), as ts_read gives them (lower
# case, a space for every run of other characters than letters and digits).
TS_SONG_TYPED=("Ode to Joy" "Twinkle, Twinkle, Little Star" "Frère Jacques" "Yankee Doodle" "Jingle Bells"
  "In the Hall of the Mountain King" "When the Saints Go Marching In")
TS_SONG_KEY=("ode to joy" "little star" "jacques" "yankee doodle" "jingle bells" "mountain king" "saints go marching")
TS_HINT1_KEY=(famous nursery voice revolution thanksgiving 1875 jazz)
TS_HINT2_KEY=(deaf variations friar feather dashing creeps funerals)
TS_HINT3_KEY=(schiller wonder morning macaroni sleigh grieg lord)
TS_NOTES_KEY=(anthem taylor mahler connecticut pierpont trolls armstrong)
# The captions of the host panel's answer and hints.
TS_PANEL_KEYS=("correct answer" "first hint" "second hint" "third hint")
TS_HINT_SECONDS=10 # a hint falls every 10 s of a song
TS_SONG_SECONDS=15 # and its answer shows at 40 s or when its sound ends, 16 s at the shortest
TS_WAIT=${CANTRELO_TOOLS_WAIT_SECONDS:-90} # how long a step's window may take on a loaded machine

TS_FAULTS=()
# ts_fault WHAT: a step that did not hold; the script fails at its end.
ts_fault() {
  echo "  FAIL: $*"
  TS_FAULTS+=("$*")
  [ -z "${CANTRELO_TOOLS_STOP_AT_FAULT:-}" ] || ts_finish
}

# ts_finish: exits non-zero, with the reasons, when a step did not hold.
ts_finish() {
  if ((${#TS_FAULTS[@]})); then
    echo "$(basename "$0") FAILED: ${#TS_FAULTS[@]} step(s) did not hold:"
    printf '  %s\n' "${TS_FAULTS[@]}"
    exit 1
  fi
  echo "$(basename "$0"): every step held"
}

# ts_read IMAGE [SCALE]: the text of an image, read at SCALE (percent) of
# its size, line by line. One thread: on a loaded machine tesseract's
# threads take many times as long.
ts_read() {
  convert "$1" -colorspace gray -resize "${2:-100}%" png:- 2>/dev/null |
    OMP_THREAD_LIMIT=1 tesseract stdin stdout --psm 11 2>/dev/null |
    tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9]\+/ /g; s/^ //; s/ $//' | grep -v '^$'
}

# ts_crop SHOT GEOMETRY FILE [trim]: a part of the screenshot, less the
# borders of one colour around what stands on it with "trim".
ts_crop() {
  convert "$1" -crop "$2" +repage ${4:+-fuzz 3% -trim +repage} "$3" 2>/dev/null
}

# ts_text SHOT WHERE: the text of the TV's or the laptop's part of the
# screenshot ("tv", "laptop" or "both"; "tvmid" for the middle of the TV
# alone, "tvmid-large" for it read larger), read once and kept beside it. The
# game's own text is large; the host panel's and the dialogs' are small and
# are read larger: the panel wherever it stands, and the middle of the TV,
# where the game's dialogs stand, and the laptop, less its plain borders.
ts_text() {
  local file=${1%.png}-$2.txt part=${1%.png}-part.png x y w h size
  if [ ! -e "$file" ]; then
    case $2 in
      tvmid | tvmid-large)
        size=200
        [ "$2" = tvmid ] || size=300
        ts_crop "$1" "$((TS_TV_W / 2))x$((TS_TV_H * 2 / 3))+$((TS_TV_X + TS_TV_W / 4))+$((TS_TV_H / 6))" \
          "$part" && ts_read "$part" "$size" >"$file"
        ;;
      tv)
        {
          ts_text "$1" tvmid
          ts_crop "$1" "${TS_TV_W}x${TS_TV_H}+$TS_TV_X+0" "$part" && ts_read "$part"
          if read -r x y w h < <(ts_panel_box_on "$1" "$TS_TV_X"); then
            ts_crop "$1" "${w}x${h}+$x+$y" "$part" && ts_read "$part" 300
          fi
        } >"$file"
        ;;
      laptop) ts_crop "$1" "${TS_TV_X}x${TS_TV_H}+0+0" "$part" trim && ts_read "$part" 200 >"$file" ;;
      both) cat <(ts_text "$1" laptop) <(ts_text "$1" tv) >"$file" ;;
    esac
    rm -f "$part"
  fi
  cat "$file"
}

# ts_shows SHOT WHERE KEY: whether a line of that part holds KEY, in whole words.
# A dialog's small text can be misread at one size (Xorg's results box at
# 200 %, say, in broken words): the middle of the TV is read once more,
# larger, before it counts as not holding the key.
ts_shows() {
  ts_text "$1" "$2" | grep -qwF -- "$3" && return 0
  [ "$2" = tvmid ] && ts_text "$1" tvmid-large | grep -qwF -- "$3"
}

# ts_song_on SHOT: the index of the song whose answer the laptop's part
# shows (the host panel's answer); fails when it shows none.
ts_song_on() {
  local i
  for i in "${!TS_SONG_KEY[@]}"; do
    if ts_shows "$1" laptop "${TS_SONG_KEY[i]}"; then
      echo "$i"
      return 0
    fi
  done
  return 1
}

# ts_snap PREFIX: a screenshot PREFIX.png, the time (SECONDS) when it was
# done in TS_SHOT_AT (taking one can last seconds on a loaded machine).
# TS_SHOT_BEGAN when it began.
TS_SHOT_AT=0
TS_SHOT_BEGAN=0
ts_snap() {
  rm -f "$1.png" "$1"-{tv,tvmid,tvmid-large,laptop,both}.txt
  TS_SHOT_BEGAN=$SECONDS
  ts_shoot "$TS_INPUT" "$1.png" >/dev/null
  TS_SHOT_AT=$SECONDS
}

# ts_await PREFIX WHERE KEY [gone]: screenshots PREFIX.png until that part
# shows KEY (or, with "gone", no longer shows it), for up to TS_WAIT s.
ts_await() {
  local deadline=$((SECONDS + TS_WAIT))
  while :; do
    ts_snap "$1"
    if ts_shows "$1.png" "$2" "$3"; then
      [ "${4:-}" != gone ] && break
    else
      [ "${4:-}" = gone ] && break
    fi
    ((SECONDS < deadline)) || return 1
    sleep 1
  done
  echo "  screenshot $1.png"
}

# The song now playing: TS_SONG, the index read from the host panel, or -1;
# TS_SONG_SINCE, a time before it started, so that the song on the screen
# has not played longer than SECONDS - TS_SONG_SINCE: the press of Next
# for the first; for a later one the last screenshot that still showed the
# song before it, where ts_await_song saw one.
TS_SONG=-1
TS_SONG_SINCE=0
ts_game_may_start() { TS_SONG_SINCE=$SECONDS; }

# ts_await_song PREFIX STEP [OTHER_THAN]: screenshots until the host panel
# on the laptop shows a song's answer (another one than OTHER_THAN); the
# song in TS_SONG.
ts_await_song() {
  local deadline=$((SECONDS + TS_WAIT)) song
  while :; do
    ts_snap "$1"
    song=$(ts_song_on "$1.png") && [ "$song" != "${3:-}" ] && break
    [ -z "${3:-}" ] || [ "$song" != "$3" ] || TS_SONG_SINCE=$TS_SHOT_BEGAN
    if ((SECONDS >= deadline)); then
      echo "  screenshot $1.png"
      ts_where "$1"
      ts_fault "$2: the laptop shows no host panel with ${3:+a new }answer after $TS_WAIT s ($1.png)"
      return 1
    fi
    sleep 1
  done
  TS_SONG=$song
  echo "  screenshot $1.png: the host panel shows the answer \"${TS_SONG_TYPED[song]}\""
}

# ts_judge SHOT STEP [unanswered]: notes the screenshot to be judged when
# the game next waits for a dialog (reading the whole TV takes long, and the
# songs play on):
# the step fails when the TV's part shows the host panel's captions, a
# song's notes, a hint before the song can have reached it, or (with
# "unanswered", while the host has not answered the song) the current song's
# answer before its time, or any answer beside its own hints.
TS_TO_JUDGE=()
ts_judge() {
  TS_TO_JUDGE+=("$1|$2|${3:-}|$((TS_SHOT_AT - TS_SONG_SINCE))|$TS_SONG")
}

# ts_judge_all: judges the screenshots that ts_judge noted.
ts_judge_all() {
  local entry
  for entry in "${TS_TO_JUDGE[@]}"; do
    IFS='|' read -r shot step unanswered played song <<<"$entry"
    ts_judge_now "$shot" "$step" "$unanswered" "$played" "$song"
  done
  TS_TO_JUDGE=()
}

# ts_judge_now SHOT STEP UNANSWERED PLAYED SONG: no song had played longer
# than PLAYED s when the screenshot was taken.
ts_judge_now() {
  local shot=$1 step=$2 played=$4 song=$5 key i n
  for key in "${TS_PANEL_KEYS[@]}"; do
    ! ts_shows "$shot" tv "$key" || ts_fault "$step: the TV shows the host panel's \"$key\" ($shot)"
  done
  for i in "${!TS_NOTES_KEY[@]}"; do
    ! ts_shows "$shot" tv "${TS_NOTES_KEY[i]}" ||
      ts_fault "$step: the TV shows the notes of \"${TS_SONG_TYPED[i]}\" ($shot)"
    local hints=("${TS_HINT1_KEY[i]}" "${TS_HINT2_KEY[i]}" "${TS_HINT3_KEY[i]}")
    for n in 0 1 2; do
      if ((played < (n + 1) * TS_HINT_SECONDS)) && ts_shows "$shot" tv "${hints[n]}"; then
        ts_fault "$step: the TV shows hint $((n + 1)) of \"${TS_SONG_TYPED[i]}\" after at most $played s ($shot)"
      fi
    done
  done
  if [ "$3" = unanswered ] && ((song >= 0 && played < TS_SONG_SECONDS)) && ts_shows "$shot" tv "${TS_SONG_KEY[song]}"; then
    ts_fault "$step: the TV shows the answer \"${TS_SONG_TYPED[song]}\" after at most $played s ($shot)"
  fi
  # The answer takes the hints' place on the game screen: both at once
  # come from elsewhere.
  for i in "${!TS_SONG_KEY[@]}"; do
    ts_shows "$shot" tv "${TS_SONG_KEY[i]}" || continue
    for key in "${TS_HINT1_KEY[i]}" "${TS_HINT2_KEY[i]}" "${TS_HINT3_KEY[i]}"; do
      if ts_shows "$shot" tv "$key"; then
        ts_fault "$step: the TV shows the answer \"${TS_SONG_TYPED[i]}\" beside its hints ($shot)"
        break
      fi
    done
  done
  return 0
}

# ts_step PREFIX STEP WHERE KEY [gone]: waits for the step's window (KEY in
# that part of the screen) or for it to go; fails the step otherwise.
ts_step() {
  ts_await "$1" "$3" "$4" "${5:-}" && return 0
  echo "  screenshot $1.png"
  if [ "${5:-}" = gone ]; then
    ts_fault "$2: \"$4\" is still on the $3 after $TS_WAIT s ($1.png)"
  else
    ts_fault "$2: no \"$4\" on the $3 after $TS_WAIT s ($1.png)"
  fi
  return 1
}

# ts_panel_home PREFIX STEP: fails the step unless the screenshot shows the
# host panel on the laptop and not on the TV.
ts_panel_home() {
  ts_where "$1"
  local where
  where=$(ts_panel_output "$1.png")
  [ "$where" = laptop ] || ts_fault "$2: the host panel is seen on: $where ($1.png)"
}

# TS_MID_SONG names a command run mid-song, before the panel's Pause, with
# the input display and PREFIX; it leaves the game running.
TS_MID_SONG=

# ts_play_game INPUT_DISPLAY NEWGAME_RIGHT NEWGAME_BOTTOM PREFIX
# Plays a game as a host on two screens would, the pointer back on the TV
# before each window opens, from the New Game window (whose client area ends
# at NEWGAME_RIGHT, NEWGAME_BOTTOM of the input display, an X display that
# takes xdotool's clicks and keys): Begin, then Award on the screen with a
# wrong answer and the one the host panel shows, and Award Team; the
# panel's Pause twice, Skip Song, Add Team, Award and End Game; the results.
# Each step waits for its window (or for it to go) and takes screenshots
# PREFIX-NN-step.png; the TV's part of each is judged. Nothing is done for
# the host that the host would have to do: the panel must stand on the
# laptop by itself.
ts_play_game() {
  local input=$1 right=$2 bottom=$3 prefix=$4
  local add_x add_y next_x next_y team scale=$TS_SCALE song wrong
  TS_INPUT=$input
  TS_SONG=-1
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
  ts_game_may_start
  ts_click "$input" "$next_x" "$next_y" # Next
  sleep 1
  ts_press "$input" "$next_x" "$next_y" # Begin
  ts_await_song "$prefix-02-begin" Begin || return 1
  ts_judge "$prefix-02-begin.png" Begin unanswered
  ts_panel_home "$prefix-02-begin" Begin
  ts_check_alive Begin || return 1

  # The game screen's Award button, at its bottom right corner: the answer
  # first, wrong and then the panel's, then the team. On a loaded machine
  # the click can reach the program seconds late, as the song runs out,
  # when the buttons are off until the next song: pressed again then.
  local award_x award_y try
  award_x=$((TS_TV_X + TS_TV_W - $(ts_game_scaled 98 "$TS_TV_W" "$TS_TV_H")))
  award_y=$((TS_TV_H - $(ts_game_scaled 94 "$TS_TV_W" "$TS_TV_H")))
  for try in 1 2; do
    ts_press "$input" "$award_x" "$award_y"
    TS_WAIT=$((TS_WAIT / 3)) ts_await "$prefix-03-enter-answer" tvmid "your guess" && break
    echo "  no \"your guess\" after the Award's press $try"
  done
  ts_shows "$prefix-03-enter-answer.png" tvmid "your guess" ||
    ts_step "$prefix-03-enter-answer" "Award on the screen" tvmid "your guess" || return 1
  ts_judge "$prefix-03-enter-answer.png" "Enter Answer" unanswered
  ts_judge_all
  ts_where "$prefix-03-enter-answer"
  song=$(ts_song_on "$prefix-03-enter-answer.png") || song=$TS_SONG
  TS_SONG=$song
  wrong="Yankee Doodle"
  ((song != 3)) || wrong="Jingle Bells"
  xdotool type --delay 40 "$wrong"
  xdotool key Return
  ts_step "$prefix-04-incorrect" "a wrong answer" tvmid "incorrect" || return 1
  ts_judge "$prefix-04-incorrect.png" "Incorrect!" unanswered
  ts_focus "$prefix-04-incorrect"
  xdotool key Return
  ts_step "$prefix-04b-incorrect-gone" "Return on \"Incorrect!\"" tvmid "incorrect" gone || return 1
  xdotool type --delay 40 "${TS_SONG_TYPED[song]}"
  xdotool key Return
  ts_step "$prefix-05-award-team" "the right answer" tvmid "1 red team" || return 1
  ts_judge "$prefix-05-award-team.png" "Award Team"
  ts_judge_all
  ts_where "$prefix-05-award-team"
  ts_focus "$prefix-05-award-team"
  xdotool key 1
  ts_step "$prefix-06-awarded" "the digit 1 on Award Team" tvmid "1 red team" gone || return 1
  ts_judge "$prefix-06-awarded.png" "Awarded"
  ts_check_alive "Award on the screen" || return 1

  ts_await_song "$prefix-07-second-song" "the next song" "$song" || return 1
  ts_judge "$prefix-07-second-song.png" "the next song" unanswered
  ts_panel_home "$prefix-07-second-song" "the next song"
  if [ -n "$TS_MID_SONG" ]; then
    "$TS_MID_SONG" "$input" "$prefix" || return 1
  fi
  ts_panel_step "$input" "$prefix-07-second-song.png" pause "$prefix-08-panel-pause" "the panel's Pause" \
    laptop "resume" || return 1
  ts_judge "$prefix-08-panel-pause.png" "the panel's Pause" unanswered
  ts_judge_all
  ts_panel_step "$input" "$prefix-08-panel-pause.png" pause "$prefix-09-panel-resumed" "the panel's Resume" \
    laptop "resume" gone || return 1
  ts_judge "$prefix-09-panel-resumed.png" "the panel's Resume" unanswered
  ts_check_alive "the panel's Pause" || return 1
  # The song may have run out meanwhile: Skip Song must bring another than
  # the one shown now.
  song=$(ts_song_on "$prefix-09-panel-resumed.png") || song=$TS_SONG
  TS_SONG=$song
  ts_panel_press "$input" "$prefix-09-panel-resumed.png" skip || return 1
  ts_await_song "$prefix-10-panel-skip" "the panel's Skip Song" "$song" || return 1
  ts_judge "$prefix-10-panel-skip.png" "the panel's Skip Song" unanswered
  ts_check_alive "the panel's Skip Song" || return 1

  ts_panel_step "$input" "$prefix-10-panel-skip.png" add "$prefix-11-panel-add-team" "the panel's Add Team" \
    laptop "cancel" || return 1
  ts_judge "$prefix-11-panel-add-team.png" "Add Team"
  ts_where "$prefix-11-panel-add-team"
  ts_focus "$prefix-11-panel-add-team" "Add Team"
  xdotool type --delay 40 "Green Team"
  xdotool key Return
  ts_step "$prefix-11b-team-added" "Return on Add Team" laptop "cancel" gone || return 1
  ts_judge "$prefix-11b-team-added.png" "Add Team's Return"
  ts_check_alive "the panel's Add Team" || return 1

  ts_panel_step "$input" "$prefix-11b-team-added.png" award "$prefix-12-panel-award" "the panel's Award" \
    laptop "3 green team" || return 1
  ts_judge "$prefix-12-panel-award.png" "the panel's Award Team"
  ts_judge_all
  ts_where "$prefix-12-panel-award"
  # The digit goes to Award Team once it holds the keyboard: sent earlier,
  # it went to the panel.
  ts_focus "$prefix-12-panel-award" "Award Team"
  song=$(ts_song_on "$prefix-12-panel-award.png") || song=$TS_SONG
  TS_SONG=$song
  xdotool key 2
  ts_step "$prefix-13-panel-awarded" "the digit 2 on Award Team" laptop "3 green team" gone || return 1
  ts_check_alive "the panel's Award" || return 1
  ts_await_song "$prefix-14-fourth-song" "the song after the panel's Award" "$song" || return 1
  ts_judge "$prefix-14-fourth-song.png" "the song after the panel's Award" unanswered

  ts_panel_step "$input" "$prefix-14-fourth-song.png" end "$prefix-15-results" "the panel's End Game" \
    tvmid "thanks for playing" || return 1
  ts_judge "$prefix-15-results.png" "the results"
  ts_where "$prefix-15-results"
  ts_check_alive "the panel's End Game" || return 1
  # The results are a sheet of the game: the game takes the key.
  ts_click "$input" $((TS_TV_X + TS_TV_W / 2)) 5
  xdotool key Return
  ts_step "$prefix-16-after" "Return on the results" tvmid "thanks for playing" gone || return 1
  [ -z "$TS_XWINDOWS" ] || ts_wait_for "$TS_WAIT" ts_x_window "$TS_XWINDOWS" "New Game" ||
    ts_fault "the results: no New Game window after $TS_WAIT s"
  ts_check_alive "the results"
}

# ts_run_on_compositor NAME INPUT RUNTIME SOCKET XWAYLAND SHOTS WORK ENV...:
# (the program is the caller's $program)
# one game on a Wayland compositor nested in the X display INPUT, the program
# started with the environment given (QT_QPA_PLATFORM=wayland for a native
# client; XWAYLAND is the compositor's X display, empty for none, with
# XAUTHORITY taken from the environment). Screenshots go to SHOTS/NAME-*.png.
TS_FIRST_WINDOW=${CANTRELO_TOOLS_FIRST_WINDOW_SECONDS:-300}

# ts_wanted NAME: whether the run of that name is to be played: every run,
# or those that CANTRELO_TOOLS_RUNS names (separated by spaces).
ts_wanted() {
  [ -z "${CANTRELO_TOOLS_RUNS:-}" ] || [[ " $CANTRELO_TOOLS_RUNS " = *" $1 "* ]] && return 0
  echo "$1: not played (CANTRELO_TOOLS_RUNS)"
  return 1
}

ts_run_on_compositor() {
  local name=$1 input=$2 runtime=$3 socket=$4 xwayland=$5 shots=$6 work=$7
  ts_wanted "$name" || return 0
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
  local native=
  [[ " $* " = *" QT_QPA_PLATFORM=wayland "* ]] && native=yes
  if [ -n "$xwayland" ] && [ -z "$native" ] && ts_wait_for "$TS_FIRST_WINDOW" ts_x_window "$xwayland" "New Game"; then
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
    # loaded machine takes a while to show it: up to TS_FIRST_WINDOW s.
    local deadline=$((SECONDS + TS_FIRST_WINDOW))
    w=
    while ((SECONDS < deadline)); do
      sleep 2
      ts_shoot "$input" "$work/new-game.png" >/dev/null || continue
      geometry=$(convert "$work/empty.png" "$work/new-game.png" -compose difference -composite \
        -fill black -draw "rectangle 0,0 3839,99" -threshold 5% -format '%@' info: 2>/dev/null)
      read -r w h x y < <(tr 'x+' '  ' <<<"$geometry")
      [ -z "${w:-}" ] || ((w < 100 || h < 100)) || break
      w=
    done
    if [ -z "${w:-}" ]; then
      ts_shoot "$input" "$shots/$name-00-no-window.png"
      ts_fault "$name: no New Game window after $TS_FIRST_WINDOW s (see $shots/$name-program.log)"
      ts_stop_last
      return 1
    fi
    right=$((x + w - 3))
    bottom=$((y + h - 3))
    echo "  a Wayland client: no X11 window; the New Game window found at ${w}x${h}+${x}+${y}"
  fi
  ts_shoot "$input" "$shots/$name-00-new-game.png"
  local faults=${#TS_FAULTS[@]}
  ts_play_game "$input" "$right" "$bottom" "$shots/$name" ||
    ((${#TS_FAULTS[@]} > faults)) || ts_fault "$name: the game stopped before its end"
  echo "  compositor alive at the end: $TS_ALIVE"
  ts_stop_last
  ts_judge_all
}
