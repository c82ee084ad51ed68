#!/usr/bin/env bash
# Runs one of the tools/two-screens-*.sh scripts in a mount and network
# namespace of its own, with a /tmp of its own: the X displays and sockets
# that it and its compositors choose (mutter and KWin pick their XWayland
# display themselves) meet no other X server of the machine. X displays
# below CANTRELO_X_DISPLAY_FLOOR (default 0) count as taken, so that a
# compositor's XWayland takes one at or above it. The screenshot folder, the
# script's second argument, must be given; it is shared with the machine.
#
#   tools/two-screens-isolated.sh SCRIPT PROGRAM SCREENSHOT_FOLDER
#
# Needs root (unshare and mount).
set -eu
[ $# -eq 3 ] || { echo "usage: $0 SCRIPT PROGRAM SCREENSHOT_FOLDER" >&2; exit 2; }
script=$(realpath "$1")
program=$(realpath "$2")
mkdir -p "$3"
shots=$(realpath "$3")
floor=${CANTRELO_X_DISPLAY_FLOOR:-0}
private=$(mktemp -d /tmp/two-screens-tmp.XXXXXX)
trap 'rm -rf "$private"' EXIT
# shellcheck disable=SC2016 # expanded by the shell inside the namespace
exec_inside='
  set -eu
  mount --make-rprivate /
  # A folder under /tmp is seen there inside as well.
  if [ "${shots#/tmp/}" != "$shots" ]; then
    mkdir -p "$private/${shots#/tmp/}"
    mount --bind "$shots" "$private/${shots#/tmp/}"
  fi
  chmod 1777 "$private"
  mount --rbind "$private" /tmp
  mkdir -m 1777 /tmp/.X11-unix
  # A live process owns these locks, so that no X server takes them over.
  for ((n = 0; n < floor; n++)); do printf "%10d\n" 1 >"/tmp/.X$n-lock"; done
  ip link set lo up 2>/dev/null || true
  "$script" "$program" "$shots"
'
private=$private shots=$shots floor=$floor script=$script program=$program \
  unshare --mount --net --fork -- bash -c "$exec_inside"
