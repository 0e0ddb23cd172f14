#!/usr/bin/env bash
# Screenshots of the game's art in play, to look at by hand (not a test): the Kosmos pictures
# 1, 3, 7 and 9 won with "New best time!" over them (the shot of each burst that shows it best), the same message over the pink clouds of
# Alpine Glow, and a burst of shots through the player's death. A copy of the data folder has
# those pictures as Demo 1 to 5, each an empty level won with one cut, and Demo 6 as Alpine Glow
# with a one-second limit on claimed ground, so the player dies on the border.
#   art_shots.sh [BUILD_DIR] [OUT]   (default build and build/e2e/art)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${2:-$build/e2e/art}
pack=$build/morva-pack
mkdir -p "$out"
rm -f "$out"/*.png
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT

"$pack" unpack "$build/DATADMOR" "$work/plain" >/dev/null
find "$work/plain" \( -name FIRSTINT.CFG -o -name GAME.CFG -o -name 'Hiscore*' -o -name 'Solved_*' \) -delete
demo=$work/plain/Pics/Demo
i=1
for src in Kosmos/Pic1 Kosmos/Pic3 Kosmos/Pic7 Kosmos/Pic9 Demo/Pic2 Demo/Pic2; do
  cp "$work/plain/Pics/$src.K7G" "$work/Pic$i.K7G"
  i=$((i + 1))
done
for i in 1 2 3 4 5 6; do
  cp "$work/Pic$i.K7G" "$demo/Pic$i.K7G"
  [ "$i" -gt 1 ] && cp "$demo/Vals1.txt" "$demo/Vals$i.txt"
done
# A slow best time to beat on each, so every win is a new best time (a first time ever is not).
for i in 1 2 3 4 5; do
  printf '59:00 - Bob\r\n---\r\n---\r\n---\r\n---\r\n' > "$demo/Hiscore${i}_$("$pack" namecode "Demo$i" --max 9999).txt"
done
# Line 35 of a level file is its time limit on claimed ground, in seconds.
sed -i '35s/.*/1\r/' "$demo/Vals6.txt"
mkdir -p "$work/game"
cp "$build/morva-lek" "$work/game/"
"$pack" pack "$work/plain" "$work/game/DATADMOR" >/dev/null

. "$root/tests/e2e/xvfb.sh"
start_xvfb -screen 0 1024x768x24
pids+=("$XVFB_PID")
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
shot() { xwd -root -silent > "$work/$1.xwd"; }
png() { python3 "$root/tests/e2e/xwd2png.py" "$work/$1.xwd" "$out/$1.png" >/dev/null; echo "$out/$1.png"; }
# best PREFIX: of the shots PREFIX-*.xwd, the one with the most dark pixels on the screen row
# through the strip of "New best time!" (scene row 65, scaled to the full screen).
best() {
  python3 - "$work" "$1" <<'PY'
import glob, struct, sys
def dark(path):
    d = open(path, 'rb').read()
    o = '>' if struct.unpack('>I', d[4:8])[0] == 7 else '<'
    h = struct.unpack(o + '25I', d[:100])
    line = d[h[0] + h[19] * 12 + 83 * h[12]:][:h[12]]
    step = h[11] // 8
    return sum(1 for x in range(300, 470) if sum(line[x * step:x * step + 3]) < 120)
shots = sorted(glob.glob(sys.argv[1] + '/' + sys.argv[2] + '-*.xwd'), key=dark)
print(shots[-1].rsplit('/', 1)[1][:-4])
PY
}
s() { xdotool mousemove "$(( $1 * 128 / 100 ))" "$(( $2 * 128 / 100 ))" sleep 0.2 click 1 sleep 0.8; }

(cd "$work/game" && exec ./morva-lek) > "$work/run.log" 2>&1 & pids+=($!)
splash=$(xdotool search --sync --onlyvisible --name '^Morva Lek$' | head -n 1)
sleep 1.5
xdotool mousemove --window "$splash" 90 348 sleep 0.2 click 1
sleep 4
xdotool type --delay 80 "Art"; xdotool key Return; sleep 1
s 244 146      # Continue: picture 1
sleep 1.5
# Pictures 1 to 5: one cut wins; "New best time!" pulses every 1.5 s from a second after the win.
names=(kosmos-1 kosmos-3 kosmos-7 kosmos-9 alpine-glow)
for n in 0 1 2 3 4; do
  xdotool keydown Up; sleep 9; xdotool keyup Up
  for k in $(seq 10 30); do shot "$((n + 1))-${names[$n]}-$k"; sleep 0.1; done
  png "$(best "$((n + 1))-${names[$n]}")"
  sleep 4
  xdotool key space
done
# Picture 6: the player dies on the border a second after the start.
for k in $(seq 10 40); do shot "6-death-$k"; sleep 0.05; done
for k in $(seq 10 40); do png "6-death-$k"; done
xdotool key alt+F4
