#!/bin/sh
# Runs a benchmark beside a reproducible CPU load, as a desktop has it: a
# build in a terminal is a session of its own, and the kernel's autogroup
# scheduler (/proc/sys/kernel/sched_autogroup_enabled) shares each CPU between
# sessions before it shares it between their tasks. A load started in the
# benchmark's own session competes with it task by task instead, which is not
# what a user sees.
#
#   benchmarks/under-load.sh [--same-session] TASKS COMMAND [ARG ...]
#
# TASKS busy loops run in a session of their own (with --same-session, in the
# command's), from 20 s before the command until it ends; the command runs in
# a new session (with --same-session, the loops'). The load average is printed
# before and after.
set -eu

same=0
if [ "${1:-}" = "--same-session" ]; then
    same=1
    shift
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 [--same-session] TASKS COMMAND [ARG ...]" >&2
    exit 2
fi

# $1 busy loops, their ids in $pids.
loops='pids=""; i=0; while [ "$i" -lt "$1" ]; do sh -c "while :; do :; done" & pids="$pids $!"; i=$((i + 1)); done'
# Runs the rest of the arguments between two readings of the load.
timed='echo "load before: $(cat /proc/loadavg)" >&2; status=0; "$@" || status=$?; echo "load after: $(cat /proc/loadavg)" >&2'

if [ "$same" -eq 1 ]; then
    exec setsid -w sh -c "$loops; shift; sleep 20; $timed; kill \$pids; exit \$status" sh "$@"
fi

setsid sh -c "$loops; trap 'kill \$pids; exit 0' TERM; wait" sh "$1" </dev/null >/dev/null 2>&1 &
loader=$!
shift
sleep 20
sh -c "$timed; exit \$status" sh setsid -w "$@" || status=$?
kill -TERM "$loader"
exit "${status:-0}"
