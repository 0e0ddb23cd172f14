#!/usr/bin/env bash
# The cost of the frame loop in each display mode: the menu open and still (800 x 600 window),
# playing picture 9 of the Demo set (3 field enemies, 3 hunters) in an 800 x 600 window, and in
# full screen on a 1024 x 768 and a 1920 x 1080 Xvfb screen; each with GL (Xvfb's GLX) and
# without (XVFB_ARGS="-extension GLX"). Per mode and run: the CPU share of one core (utime +
# stime from /proc) over SECONDS, presents a second, resident memory, and the time from the
# process start to the first frame of the start screen. By hand, not in CI:
#   bash bench/play/modes.sh [BUILD_DIR] [SECONDS] [RUNS] [MODES]
# MODES is a list out of menu, window, full1024, full1920 (default: all); GL="with without" picks.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
seconds=${2:-10}
runs=${3:-5}
modes=${4:-menu window full1024 full1920}
gls=${GL:-with without}
[ -x "$build/bench/play" ] || { echo "no $build/bench/play: build first" >&2; exit 1; }
hz=$(getconf CLK_TCK)
. "$root/tests/e2e/xvfb.sh"  # fresh_install

# One run: prints "cpu presents_per_s rss_mb first_frame_s".
run_once() {
  local mode=$1 gl=$2 work pids=() screen=1024x768 scale=128 ox=0 oy=0
  [ "$mode" = full1920 ] && screen=1920x1080 scale=180 ox=240 oy=0
  work=$(mktemp -d)
  trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' RETURN
  fresh_install "$build/bench/play" "$build/DATADMOR" "$work/game"
  mkdir -p "$work/won/Pics/Demo"
  # Picture 8 won, so that picture 9 is open to play.
  printf '59:59 Bench\r\n59:59 Bench\r\n59:59 Bench\r\n59:59 Bench\r\n59:59 Bench\r\n' \
    > "$work/won/Pics/Demo/Hiscore8_$("$build/morva-pack" namecode Demo8 --max 9999).txt"
  "$build/morva-pack" pack "$work/won" "$work/game/DATADMOR" >/dev/null
  local glx=""
  [ "$gl" = without ] && glx="-extension GLX"
  exec 3< <(Xvfb -displayfd 1 -screen 0 "${screen}x24" -nolisten tcp $glx 2>/dev/null)
  pids+=($!)
  local n
  read -r n <&3
  export DISPLAY=:$n SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 & pids+=($!)
  sleep 1
  (cd "$work/game" && exec ./play) 2> "$work/report.txt" & local game=$!
  pids+=("$game")
  local splash
  splash=$(xdotool search --sync --onlyvisible --name '^Morva Lek$' | head -n 1)
  sleep 1
  # Play, inside the start screen's own frame (13 px border, 33 px caption bar).
  xdotool mousemove --window "$splash" 103 381 sleep 0.2 click 1
  sleep 3
  xdotool type --delay 50 "Bench"; xdotool key Return; sleep 1
  local win
  win=$(xdotool search --onlyvisible --name '^Morva Lek$' | tail -n 1)
  # Scene point to screen: through the full-screen scale, or the window.
  s() {
    if [ "$mode" = menu ] || [ "$mode" = window ]; then
      xdotool mousemove --window "$win" "$(( $1 + 13 ))" "$(( $2 + 33 ))" sleep 0.2 click 1 sleep 0.8
    else
      xdotool mousemove "$(( ox + $1 * scale / 100 ))" "$(( oy + $2 * scale / 100 ))" sleep 0.2 click 1 sleep 0.8
    fi
  }
  if [ "$mode" = menu ] || [ "$mode" = window ]; then
    xdotool key alt+Return; sleep 1.5
    win=$(xdotool search --onlyvisible --name '^Morva Lek$' | tail -n 1)
  fi
  if [ "$mode" != menu ]; then
    s 144 182      # Pictures
    s 234 330      # picture 9
    s 130 436      # Play
    sleep 1
  fi
  [ -n "${SHOT:-}" ] && xwd -root -silent > "$SHOT.$mode.$gl.xwd"
  local t0 t1 w0 w1
  t0=$(awk '{print $14 + $15}' "/proc/$game/stat"); w0=$(date +%s.%N); kill -USR1 "$game"
  if [ "$mode" = menu ]; then
    sleep "$seconds"
  else
    local end=$(( $(date +%s) + seconds )) keys=(Up Left Down Right) i=0
    while [ "$(date +%s)" -lt "$end" ]; do
      xdotool keydown "${keys[$((i % 4))]}"; sleep 0.6; xdotool keyup "${keys[$((i % 4))]}"
      i=$((i + 1))
    done
  fi
  t1=$(awk '{print $14 + $15}' "/proc/$game/stat"); w1=$(date +%s.%N); kill -USR1 "$game"; sleep 0.3
  local rss
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status")
  xdotool key alt+F4
  wait "$game" || true
  local cpu presents first
  cpu=$(awk -v a="$t0" -v b="$t1" -v s="$w0" -v e="$w1" -v hz="$hz" 'BEGIN {printf "%.1f", 100 * (b - a) / hz / (e - s)}')
  presents=$(awk 'BEGIN {n = 0} /^mark/ {t[n] = $2; f[n] = $3; n++} END {if (n >= 2) printf "%.1f", (f[1] - f[0]) / (t[1] - t[0]); else printf "?"}' "$work/report.txt")
  first=$(awk '/first frame/ {for (i = 1; i <= NF; ++i) if ($i == "frame") {print $(i + 1); exit}}' "$work/report.txt")
  echo "$cpu $presents $(( rss / 1024 )) ${first:-?}"
}

# Min and median of a column of numbers.
minmed() { sort -g | awk '{v[NR] = $1} END {printf "%s / %s", v[1], v[int((NR + 1) / 2)]}'; }

printf '%-9s %-8s %-14s %-16s %-12s %-12s\n' mode GL "CPU % min/med" "presents/s med" "RSS MB max" "first s min/med"
for gl in $gls; do
  for mode in $modes; do
    results=()
    for _ in $(seq "$runs"); do results+=("$(run_once "$mode" "$gl")"); done
    cpu=$(printf '%s\n' "${results[@]}" | awk '{print $1}' | minmed)
    pres=$(printf '%s\n' "${results[@]}" | awk '{print $2}' | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
    rss=$(printf '%s\n' "${results[@]}" | awk '{print $3}' | sort -g | tail -n 1)
    first=$(printf '%s\n' "${results[@]}" | awk '{print $4}' | minmed)
    printf '%-9s %-8s %-14s %-16s %-12s %-12s\n' "$mode" "$gl" "$cpu" "$pres" "$rss" "$first"
  done
done
