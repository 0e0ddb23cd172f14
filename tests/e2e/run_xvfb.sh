#!/bin/sh
# Runs a program on a fresh virtual X display with dummy audio; fails with a clear message when
# there is no Xvfb or the run hangs. XVFB_ARGS adds server options ("-extension GLX": no GL).
set -u
prog=$1
shift
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed (Debian packages xvfb and xauth)" >&2
  exit 1
fi
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
timeout -k 5 60 xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp ${XVFB_ARGS:-}" "$prog" "$@"
rc=$?
if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
  echo "the run under Xvfb did not finish within 60 seconds" >&2
fi
exit "$rc"
