#!/usr/bin/env bash
# The whole game on a virtual desktop (Xvfb with the openbox window manager), driven by xdotool
# as a player would: start screen (German, then English), name entry, menu, the quick level won
# with one cut, the best time in its coded file, the gallery, quit; then a second start that
# reads the settings back. Screenshots of every screen go to OUT.
#   game_e2e.sh MORVA_LEK DATADMOR OUT MORVA_PACK
set -u
game=$1 data=$2 out=$3 pack=$4
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xdotool xwd python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing tool: $tool (see scripts/deps.sh)" >&2; exit 1; }
done
mkdir -p "$out"
rm -f "$out"/*.png
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

. "$here/xvfb.sh"
# A fresh install: the program beside a copy of its data folder, without any saved state.
fresh_install "$game" "$data" "$work/game" morva-lek || fail "cannot copy the game"
start_xvfb -screen 0 1024x768x24 || exit 1
pids+=("$XVFB_PID")
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

shot() {  # shot NAME: the whole screen as OUT/NAME.png; fails when it is one flat colour
  xwd -root -silent > "$work/shot.xwd" || fail "no screenshot $1"
  local colours
  colours=$(python3 "$here/xwd2png.py" "$work/shot.xwd" "$out/$1.png") || fail "cannot convert $1"
  [ "$colours" -gt 8 ] || fail "screen $1 is blank ($colours colours)"
  echo "screen $1: $colours colours"
}
dump() { xwd -root -silent > "$work/$1.xwd" || fail "no screen dump $1"; }
changed() {  # changed A B X0 Y0 X1 Y1: pixels that differ between two dumps in a scene rectangle
  python3 "$here/xwddiff.py" "$work/$1.xwd" "$work/$2.xwd" $(( $3 * 128 / 100 )) $(( $4 * 128 / 100 )) \
    $(( $5 * 128 / 100 )) $(( $6 * 128 / 100 ))
}
window() {  # window NAME: waits for a visible window of that title, prints its id
  xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
# The start screen and the windowed main window draw their own frame: 13 pixels of border, a
# caption bar of 33.
fx=13 fy=33
click() {  # click WINDOW X Y: left click at client coordinates of the framed window
  xdotool mousemove --window "$1" "$(( $2 + fx ))" "$(( $3 + fy ))" sleep 0.2 click 1 sleep 0.3
}
position() {  # position WINDOW: "X Y" of the window on the screen
  xdotool getwindowgeometry "$1" | awk '/Position:/ {split($2, p, ","); print p[1], p[2]}'
}
# Scene coordinates of the full-screen main window: 800 x 600 scaled to 1024 x 768.
sclick() { xdotool mousemove "$(( $1 * 128 / 100 ))" "$(( $2 * 128 / 100 ))" sleep 0.2 click 1 sleep 0.5; }

main_window() {  # main_window SPLASH: waits until the start screen has given way to the main window
  local id
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name '^Morva Lek$' 2>/dev/null | grep -v "^$1\$" | head -n 1)
    [ -n "$id" ] && { sleep 2; echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
mkdir -p "$work/home"
start_game() {  # the player's home is the work folder's: a printed PDF lands there
  (cd "$work/game" && HOME="$work/home" exec ./morva-lek) > "$work/run.log" 2>&1 &
  gpid=$!
  pids+=("$gpid")
}

print_manual() {  # on the manual page: Print shows the dialog; "PDF file" and OK save the manual
  command -v pdftotext >/dev/null 2>&1 || fail "missing tool: pdftotext (see scripts/deps.sh)"
  local pdf="$work/home/Manual.pdf" heading
  [ -d "$work/home/Documents" ] && pdf="$work/home/Documents/Manual.pdf"
  sclick 131 466; sleep 1      # Print
  shot 05b-print-dialog
  sclick 270 227               # the first row: PDF file
  sclick 441 400; sleep 2      # OK
  [ -s "$pdf" ] || fail "no PDF of the manual at $pdf"
  heading=$(grep -o '{\\b\\fs28 [^}]*}' "$here/../../content/Info/manual.rtf" | head -n 1 | sed 's/^{\\b\\fs28 //; s/}$//')
  [ -n "$heading" ] || fail "no first heading in the manual's source"
  pdftotext "$pdf" - | grep -qF "$heading" || fail "the PDF does not hold the manual's first heading \"$heading\""
  echo "printed the manual to $pdf"
}

tour_german() {  # from the main page: German in the options, then every page in German
  sclick 144 254; sleep 1      # Options
  sclick 330 195; sleep 1      # Deutsch
  shot 12a-de-options
  sclick 139 436; sleep 1      # OK
  shot 12-de-menu
  xdotool mousemove "$(( 144 * 128 / 100 ))" "$(( 290 * 128 / 100 ))" sleep 1.5   # rest on Anleitung
  shot 12-de-menu-hint         # the hint in the status line, no popup over it
  sclick 144 290; sleep 1.5    # Anleitung
  shot 12b-de-manual
  xdotool mousemove 400 400 click 5 sleep 0.5   # one wheel notch down
  shot 12c-de-manual-wheel
  xdotool click --repeat 40 --delay 20 5 sleep 0.5   # on to the end: the credits
  shot 12c-de-manual-end
  sclick 247 466; sleep 1      # About
  shot 12d-de-about
  sclick 351 386; sleep 1      # back to the manual
  sclick 463 466; sleep 1      # back to the main page
  sclick 144 182; sleep 1      # picture sets
  shot 12e-de-picture-sets
  sclick 116 191; sleep 1      # the one-picture set Mandala
  shot 12f-de-mandala-pictures
  sclick 479 436; sleep 1      # Back: the choice is put back
  sclick 144 218; sleep 1.5    # Galerie
  shot 12g-de-gallery
  sclick 116 191; sleep 1      # Mandala
  shot 12h-de-gallery-mandala
  sclick 131 436; sleep 1      # Back
  sclick 144 326; sleep 1      # Beenden page
  shot 12i-de-quit
  xdotool key Escape; sleep 1
}

# First start.
start_game
splash=$(timeout 20 bash -c "$(declare -f window); window 'Morva Lek'")
[ -n "$splash" ] || fail "no start screen"
sleep 1.5
shot 01-start-screen
# The language box opens upwards over the buttons: English, then Deutsch.
click "$splash" 540 386; click "$splash" 540 366; sleep 0.5
shot 02-start-screen-german
click "$splash" 540 386; click "$splash" 540 348; sleep 0.5
shot 03-start-screen-english
click "$splash" 90 348   # Play
main_window "$splash" >/dev/null || fail "no main window"
shot 04-name-entry
xdotool type --delay 120 "Tester"
xdotool key Return
sleep 1
shot 05-menu
sclick 144 254; sleep 1      # Options
shot 05a-options
sclick 261 436; sleep 1      # Cancel
sclick 144 290; sleep 1.5    # Manual
shot 05b-manual
print_manual
sclick 247 466; sleep 1      # About
shot 05c-about
sclick 351 386; sleep 1      # Back to the manual
shot 05d-manual-again
sclick 463 466; sleep 1      # Back to the main page
# Picture sets page, then back to the main page.
sclick 144 182; sleep 1
shot 06-picture-sets
sclick 479 436; sleep 1      # Back
sclick 144 146               # Continue: the menu closes over picture 1 (no field enemies)
sleep 1.5
shot 07-playing
# Taps of 4 ms: each moves the marker one cell (4 pixels) along the bottom border. The marker's
# sprite is animated, so where it stands the screen changes and where it left it is still.
animates() {  # animates X0 Y0 X1 Y1: pixels that change within 0.4 s in a scene rectangle
  # Three dumps at uneven steps: two of a cyclic sprite can meet the same phase, three cannot.
  dump a; sleep 0.13; dump b; sleep 0.27; dump c
  echo $(( $(changed a b "$@") + $(changed a c "$@") ))
}
taps() {  # taps KEY COUNT
  for _ in $(seq "$2"); do xdotool keydown --delay 0 "$1" sleep 0.004 keyup --delay 0 "$1" sleep 0.15; done
  sleep 0.5
}
here_x=300 there_x=252   # the start cell's centre, and 12 cells to the left of it
[ "$(animates $((here_x - 8)) 556 $((here_x + 8)) 580)" -gt 0 ] || fail "no animated marker at its start"
taps Left 12
[ "$(animates $((here_x - 8)) 556 $((here_x + 8)) 580)" -eq 0 ] || fail "twelve 4 ms taps of Left left the marker near its start"
[ "$(animates $((there_x - 8)) 556 $((there_x + 8)) 580)" -gt 0 ] || fail "twelve 4 ms taps of Left did not take the marker 12 cells"
taps Right 12
[ "$(animates $((there_x - 8)) 556 $((there_x + 8)) 580)" -eq 0 ] || fail "twelve 4 ms taps of Right left the marker where it was"
[ "$(animates $((here_x - 8)) 556 $((here_x + 8)) 580)" -gt 0 ] || fail "twelve 4 ms taps of Right did not bring the marker back"
echo "24 taps of 4 ms moved the marker one cell each"
# One cut from the bottom border to the top: with no field enemy both sides are claimed.
xdotool keydown Up; sleep 9; xdotool keyup Up
sleep 2
shot 08-picture-won
code=$("$pack" namecode "Demo1" --max 9999) || fail "no name code"
[ -f "$work/game/DATADMOR/Pics/Demo/Hiscore1_$code.txt" ] || fail "no best-time file Hiscore1_$code.txt"
"$pack" unpack "$work/game/DATADMOR" "$work/plain-won" >/dev/null || fail "unpack"
grep -q "Tester" "$work/plain-won/Pics/Demo/Hiscore1_$code.txt" || fail "the best time does not name the player"
# A click pressed and released within 5 ms on the side panel's Menu button opens the menu.
xdotool mousemove "$(( 681 * 128 / 100 ))" "$(( 409 * 128 / 100 ))"; sleep 0.5
dump before-menu
xdotool mousedown 1 sleep 0.004 mouseup 1
sleep 1.5
dump after-menu
n=$(changed before-menu after-menu 56 72 529 417)
[ "$n" -gt 1000 ] || fail "a 4 ms click on the Menu button did not open the menu ($n pixels changed)"
shot 08a-menu-by-short-click
sclick 144 218; sleep 1.5    # Gallery
shot 09-gallery
sclick 131 436; sleep 1      # Back
sclick 144 326; sleep 1      # Quit page
shot 10-quit-page
sclick 179 356               # Quit
for _ in $(seq 50); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$gpid" 2>/dev/null && fail "the game did not end after Quit"
wait "$gpid"; rc=$?
[ "$rc" -eq 0 ] || { cat "$work/run.log" >&2; fail "exit code $rc"; }
for f in FIRSTINT.CFG GAME.CFG; do [ -f "$work/game/DATADMOR/$f" ] || fail "$f not written"; done

# Second start: the settings come back (English, the player's name: the menu opens on page 1).
"$pack" unpack "$work/game/DATADMOR" "$work/plain" >/dev/null || fail "unpack settings"
head -n 1 "$work/plain/GAME.CFG" | grep -q "Tester" || fail "GAME.CFG does not hold the name"
start_game
splash=$(timeout 20 bash -c "$(declare -f window); window 'Morva Lek'")
[ -n "$splash" ] || fail "no start screen on the second start"
sleep 1.5
click "$splash" 90 348
main=$(main_window "$splash") || fail "no main window on the second start"
shot 11-second-start-menu
tour_german
# Windowed, the main window wears the skin's frame and moves by its caption bar.
xdotool key alt+Return; sleep 1.5
shot 12-main-window-windowed
read -r x0 y0 <<< "$(position "$main")"
xdotool mousemove --window "$main" 300 15 sleep 0.2 mousedown 1 sleep 0.2
for _ in 1 2 3 4 5 6; do xdotool mousemove_relative -- -10 -8 sleep 0.05; done
xdotool mouseup 1; sleep 0.5
read -r x1 y1 <<< "$(position "$main")"
[ "$(( x0 - x1 ))" -ge 40 ] && [ "$(( y0 - y1 ))" -ge 30 ] ||
  fail "dragging the caption bar did not move the window ($x0,$y0 to $x1,$y1)"
echo "the caption bar moved the window from $x0,$y0 to $x1,$y1"
xdotool key alt+F4
for _ in $(seq 50); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$gpid" 2>/dev/null && fail "the game did not end on the window's close"
wait "$gpid"; rc=$?
[ "$rc" -eq 0 ] || { cat "$work/run.log" >&2; fail "exit code $rc on close"; }
echo "game end to end: passed"
