#!/bin/sh
# Runs a program on a fresh virtual X display with dummy audio; fails with a clear message when
# there is no Xvfb or the run hangs. XVFB_ARGS adds server options ("-extension GLX": no GL).
set -u
prog=$1
shift
. "$(dirname "$0")/xvfb.sh"
start_xvfb -screen 0 1024x768x24 ${XVFB_ARGS:-} || exit 1
trap 'kill "$XVFB_PID" 2>/dev/null' EXIT
trap 'exit 130' INT TERM
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
timeout -k 5 60 "$prog" "$@"
rc=$?
if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
  echo "the run under Xvfb did not finish within 60 seconds" >&2
fi
exit "$rc"
