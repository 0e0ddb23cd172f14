#!/usr/bin/env bash
# What a player sees of the arrow keys, measured on the X server: plays picture 1 of the Demo
# set (no enemies, so only the marker moves) in an 800 x 600 window under Xvfb with openbox and
# the server's key auto-repeat on (660 ms, 25 a second), and runs bench/screen on it: key to
# the first frame with the marker moved for TAPS 4 ms taps and HOLDS 200 ms holds, and the
# spacing of shown frames and marker steps over LONG 2 s holds. GAME is the program to measure
# (default BUILD_DIR/bench/play), so an older build can be measured by the same tool; SCENE_AT
# is where the scene lies in the game's windows ("13 33" in the skinned frame; "0 0" for a
# build whose windows have the system's frame), CONTINUE_AT where the menu's Continue button
# lies in the scene ("144 146"). By hand:
#   bash bench/play/screen.sh [BUILD_DIR] [GAME] [TAPS] [HOLDS] [LONG]
set -euo pipefail
read -r sx sy <<< "${SCENE_AT:-13 33}"
read -r cx cy <<< "${CONTINUE_AT:-144 146}"
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
game=${2:-$build/bench/play}
[ -x "$build/bench/screen" ] || { echo "no $build/bench/screen: build first (libxdamage-dev, libxtst-dev)" >&2; exit 1; }
gamedir=$(cd "$(dirname "$game")" && pwd)
data=$gamedir/DATADMOR
[ -d "$data" ] || data=$(cd "$gamedir/.." && pwd)/DATADMOR
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/tests/e2e/xvfb.sh"
fresh_install "$game" "$data" "$work/game" game
start_desktop
pids+=($DESKTOP_PIDS)
(cd "$work/game" && exec ./game) 2> "$work/report.txt" & pid=$!
pids+=("$pid")
splash=$(xdotool search --sync --onlyvisible --name '^Morva Lek$' | head -n 1)
sleep 1
xdotool mousemove --window "$splash" $(( 90 + sx )) $(( 348 + sy )) sleep 0.2 click 1
sleep 3
xdotool type --delay 50 "Bench"; xdotool key Return; sleep 1
xdotool mousemove $(( cx * 128 / 100 )) $(( cy * 128 / 100 )) sleep 0.2 click 1 sleep 1  # full screen
xdotool mousemove 1000 10
xdotool key alt+Return; sleep 2
win=$(xdotool getactivewindow 2>/dev/null || xdotool search --onlyvisible --name "^Morva Lek$" | tail -n 1)

# The strip along the bottom wall, where the marker starts (the field lies at 30, 30 in the scene).
"$build/bench/screen" "$win" $(( sx + 14 )) $(( sy + 552 )) 572 32 "${3:-150}" "${4:-40}" "${5:-6}"
xdotool key alt+F4
wait "$pid" || true
