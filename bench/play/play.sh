#!/usr/bin/env bash
# Plays picture 3 of the Demo set (a field enemy, a hunter) for SECONDS under Xvfb with a
# window manager, and prints frames per second, the CPU share of one core and the resident
# memory while playing, and the time from the process start to the first frame of the start
# screen and of the main window; then, in an 800 x 600 window, the time from each of KEY_TAPS
# injected 4 ms arrow taps (XTest) to the first present after the loop took it, moved or not
# (bench/play/screen.sh measures the first frame that shows the marker moved), and the share
# of them no frame saw. By hand, not in CI:
#   bash bench/play/play.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
seconds=${2:-20}
[ -x "$build/bench/play" ] || { echo "no $build/bench/play: build first" >&2; exit 1; }
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/tests/e2e/xvfb.sh"
fresh_install "$build/bench/play" "$build/DATADMOR" "$work/game"
start_desktop
pids+=($DESKTOP_PIDS)
export MORVA_KEYLOG=$work/keys.log
(cd "$work/game" && exec ./play) 2> "$work/report.txt" & game=$!
pids+=("$game")
splash=$(xdotool search --sync --onlyvisible --name '^Morva Lek$' | head -n 1)
sleep 1
xdotool mousemove --window "$splash" $(( 90 + 13 )) $(( 348 + 33 )) sleep 0.2 click 1  # inside the frame
sleep 3
xdotool type --delay 50 "Bench"; xdotool key Return; sleep 1
s() { xdotool mousemove "$(( $1 * 128 / 100 ))" "$(( $2 * 128 / 100 ))" sleep 0.2 click 1 sleep 0.8; }
s 144 182      # Pictures
s 238 187      # picture 3
s 131 436      # Play
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
t0=$(ticks); w0=$(date +%s.%N); kill -USR1 "$game"
end=$(( $(date +%s) + seconds ))
keys=(Up Left Down Right)
i=0
while [ "$(date +%s)" -lt "$end" ]; do
  xdotool keydown "${keys[$((i % 4))]}"; sleep 0.6; xdotool keyup "${keys[$((i % 4))]}"
  i=$((i + 1))
done
t1=$(ticks); w1=$(date +%s.%N); kill -USR1 "$game"; sleep 0.2
rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")

# Key to screen: windowed (the window-surface path at 800 x 600), taps of 4 ms on the border.
key_taps() {
  [ -x "$build/bench/inject" ] || { echo "key to screen: no $build/bench/inject (X11 headers missing)" >&2; return; }
  xdotool key alt+Return; sleep 1.5
  xdotool getactivewindow getwindowgeometry | awk '/Geometry/ {print "key to screen in a window of " $2}' > "$work/keywin.txt"
  "$build/bench/inject" "${KEY_TAPS:-150}" 4 > "$work/injected.txt"
  sleep 0.5
}
key_taps
hz=$(getconf CLK_TCK)
xdotool key alt+F4
wait "$game" || true
echo "while playing: CPU $(awk -v a="$t0" -v b="$t1" -v s="$w0" -v e="$w1" -v hz="$hz" 'BEGIN {printf "%.1f", 100 * (b - a) / hz / (e - s)}') % of one core, resident memory $(( rss / 1024 )) MB"
awk 'BEGIN {n = 0} /^mark/ {t[n] = $2; f[n] = $3; c[n] = $4; n++}
     END {if (n == 2) printf "while playing: %.1f frames per second shown, %.1f idle calls per second\n",
                              (f[1] - f[0]) / (t[1] - t[0]), (c[1] - c[0]) / (t[1] - t[0])}' "$work/report.txt"
grep -v '^mark' "$work/report.txt"
cat "$work/keywin.txt" 2>/dev/null || true
if [ -s "$work/injected.txt" ]; then python3 "$root/bench/play/keys.py" "$work/injected.txt" "$work/keys.log"; fi
