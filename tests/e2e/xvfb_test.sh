#!/bin/sh
# start_xvfb picks a free display itself: two servers started at once get different displays
# and both answer clients; the one the first holds is never handed out again while it runs.
set -u
. "$(dirname "$0")/xvfb.sh"
fail() { echo "FAIL: $*" >&2; kill "${first:-}" "${second:-}" 2>/dev/null; exit 1; }
command -v xdotool >/dev/null 2>&1 || fail "missing tool: xdotool (see scripts/deps.sh)"
start_xvfb -screen 0 320x240x24 || fail "first server"
first=$XVFB_PID one=$DISPLAY
start_xvfb -screen 0 320x240x24 || fail "second server"
second=$XVFB_PID two=$DISPLAY
[ "$one" != "$two" ] || fail "both servers on $one"
DISPLAY=$one xdotool getmouselocation >/dev/null 2>&1 || fail "no client reaches $one"
DISPLAY=$two xdotool getmouselocation >/dev/null 2>&1 || fail "no client reaches $two"
kill "$first" "$second"
wait 2>/dev/null
echo "displays $one and $two"
