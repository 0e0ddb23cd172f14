#!/usr/bin/env bash
# Runs bench/pace under Xvfb twice, with GL (Mesa's software rasteriser) and without, and prints
# its figures. By hand, not in CI: bash bench/pace/pace.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
prog=$build/bench/pace
if [ ! -x "$prog" ]; then
  echo "no $prog: build first (bash scripts/build.sh build)" >&2
  exit 1
fi
. "$root/tests/e2e/xvfb.sh"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
for mode in "with GL" "without GL"; do
  extra=""
  [ "$mode" = "without GL" ] && extra="-extension GLX"
  echo "== $mode"
  start_xvfb -screen 0 1024x768x24 $extra
  "$prog" "$seconds" 3 || rc=$?
  kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true
  [ "${rc:-0}" -eq 0 ] || exit "$rc"
done
