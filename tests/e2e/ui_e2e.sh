#!/usr/bin/env bash
# Keys, boxes and painting in the real game on a virtual desktop (Xvfb with openbox), driven by
# xdotool: Alt+Return on the first start's name prompt only switches the display mode and the
# name is typed on; a best-time name of 15 "W" stays inside the menu page; the print dialog
# answers Return, Escape and Cancel, stays open on Alt+Return, and speaks German in the German
# game; a Print button left for the box's Cancel shows no hover afterwards, nor a button the
# pointer left the window from. Screenshots to OUT.
#   ui_e2e.sh MORVA_LEK DATADMOR OUT MORVA_PACK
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
# A fresh install, with one best time for Demo's first picture by a player of 15 "W".
fresh_install "$game" "$data" "$work/game" morva-lek || fail "cannot copy the game"
code=$("$pack" namecode "Demo1" --max 9999) || fail "no name code"
mkdir -p "$work/best/Pics/Demo"
printf '00:42 - WWWWWWWWWWWWWWW\r\n- - -\r\n- - -\r\n- - -\r\n- - -\r\n' > "$work/best/Pics/Demo/Hiscore1_$code.txt"
"$pack" pack "$work/best" "$work/best-packed" >/dev/null || fail "cannot pack the best time"
cp "$work/best-packed/Pics/Demo/Hiscore1_$code.txt" "$work/game/DATADMOR/Pics/Demo/" || fail "no packed best time"

start_xvfb -screen 0 1024x768x24 || exit 1
pids+=("$XVFB_PID")
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

shot() {  # shot NAME: the whole screen as OUT/NAME.png
  xwd -root -silent > "$work/shot.xwd" || fail "no screenshot $1"
  python3 "$here/xwd2png.py" "$work/shot.xwd" "$out/$1.png" >/dev/null || fail "cannot convert $1"
}
dump() { xwd -root -silent > "$work/$1.xwd" || fail "no screen dump $1"; }
changed() {  # changed A B X0 Y0 X1 Y1: pixels that differ between two dumps in a screen rectangle
  python3 "$here/xwddiff.py" "$work/$1.xwd" "$work/$2.xwd" "$3" "$4" "$5" "$6"
}
s() { echo $(( $1 * 128 / 100 )); }  # scene to screen in full screen (800 x 600 on 1024 x 768)
sclick() { xdotool mousemove "$(s "$1")" "$(s "$2")" sleep 0.3 click 1 sleep 0.8; }
key() { xdotool key "$1"; sleep "${2:-1}"; }
window() {  # window NAME: waits for a visible window of that title, prints its id
  xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}
width() { xdotool getwindowgeometry "$1" | awk '/Geometry:/ {split($2, g, "x"); print g[1]}'; }

(cd "$work/game" && HOME="$work/home" exec ./morva-lek) > "$work/run.log" 2>&1 &
gpid=$!
pids+=("$gpid")
mkdir -p "$work/home"
splash=$(timeout 20 bash -c "$(declare -f window); window 'Morva Lek'")
[ -n "$splash" ] || fail "no start screen"
sleep 1.5
xdotool mousemove --window "$splash" $((90 + 13)) $((348 + 33)) sleep 0.2 click 1   # Play
main=
for _ in $(seq 150); do
  main=$(xdotool search --onlyvisible --name '^Morva Lek$' 2>/dev/null | grep -v "^$splash\$" | head -n 1)
  [ -n "$main" ] && break
  sleep 0.2
done
[ -n "$main" ] || fail "no main window"
sleep 2

# The name prompt, full screen: Alt+Return with nothing typed, then after "Kim", switches the
# display mode each time and confirms nothing; "ber" and Return then make the name "Kimber".
[ "$(width "$main")" -eq 1024 ] || fail "the first start is not full screen"
dump prompt
key alt+Return 2
[ "$(width "$main")" -lt 1024 ] || fail "Alt+Return on the empty prompt did not switch to the window"
shot 01-prompt-windowed
xdotool type --delay 120 "Kim"
key alt+Return 2
[ "$(width "$main")" -eq 1024 ] || fail "Alt+Return after Kim did not switch back to full screen"
dump prompt-kim
shot 02-prompt-kim
n=$(changed prompt prompt-kim 0 0 1024 768)
[ "$n" -gt 0 ] && [ "$n" -lt 20000 ] || fail "the prompt did not stay with Kim typed ($n pixels changed)"
xdotool type --delay 120 "ber"
key Return 1.5
shot 03-menu

# The picture sets page lists the best time; the long name stops at the page's right edge
# (scene x 540): from there to the side panel, at the list's rows, the screen is the same as
# on the main page, which lies at the same place and shows no best times.
sclick 144 182
dump best
shot 04-best-times-long-name
sclick 479 436               # Back
dump main-page
n=$(changed best main-page "$(s 545)" "$(s 240)" "$(s 800)" "$(s 330)")
[ "$n" -eq 0 ] || fail "the best-time name paints past the menu page ($n pixels right of it)"

# The manual's Print: Escape closes the box and leaves the page as it was (Print still under
# the pointer); Alt+Return leaves it open; Return saves the PDF chosen.
sclick 144 290; sleep 0.5    # Manual
xdotool mousemove "$(s 131)" "$(s 466)"; sleep 1
dump manual
sclick 131 466               # Print
dump print-en
shot 05-print-dialog
[ "$(changed manual print-en "$(s 230)" "$(s 175)" "$(s 570)" "$(s 425)")" -gt 10000 ] || fail "no print dialog"
key Escape
dump after-escape
n=$(changed manual after-escape 0 0 1024 768)
[ "$n" -eq 0 ] || fail "Escape left the screen changed ($n pixels)"
sclick 131 466               # Print
key alt+Return 2
dump print-alt
[ "$(width "$main")" -eq 1024 ] || fail "Alt+Return in the print dialog left full screen"
n=$(changed print-en print-alt 0 0 1024 768)
[ "$n" -eq 0 ] || fail "Alt+Return changed the print dialog ($n pixels)"
sclick 270 227               # the first row: PDF file
key Return 2
pdf="$work/home/Manual.pdf"
[ -d "$work/home/Documents" ] && pdf="$work/home/Documents/Manual.pdf"
[ -s "$pdf" ] || fail "Return in the print dialog saved no PDF at $pdf"
echo "Return saved $pdf"
# Cancel clicked, the pointer resting where Cancel was: Print shows no hover.
xdotool mousemove "$(s 524)" "$(s 400)"; sleep 1
dump pointer-at-cancel
sclick 131 466               # Print
sclick 524 400               # Cancel
sleep 0.5
dump after-cancel
shot 06-after-cancel
n=$(changed pointer-at-cancel after-cancel 0 0 1024 768)
[ "$n" -eq 0 ] || fail "after Cancel the screen differs from before Print ($n pixels: a stale hover?)"

# German: the print dialog's words follow the game's language.
sclick 463 466               # back to the main page
sclick 144 254               # Options
sclick 330 195               # Deutsch
sclick 139 436               # OK
sclick 144 290; sleep 0.5    # Anleitung
sclick 131 466               # Drucken
dump print-de
shot 07-print-dialog-german
n=$(changed print-en print-de "$(s 230)" "$(s 175)" "$(s 570)" "$(s 425)")
[ "$n" -gt 2000 ] || fail "the German print dialog reads as the English one ($n pixels differ)"
echo "the German print dialog differs from the English one in $n pixels"
key Escape

# Windowed, a button hovered loses its hover when the pointer leaves the window and has it
# again when the pointer comes back.
sclick 463 466               # back to the main page
key alt+Return 2
[ "$(width "$main")" -lt 1024 ] || fail "Alt+Return did not switch to the window"
read -r wx wy <<< "$(xdotool getwindowgeometry "$main" | awk '/Position:/ {split($2, p, ","); print p[1], p[2]}')"
bx=$((wx + 13 + 90)) by=$((wy + 33 + 135))   # inside the Continue button
xdotool mousemove --window "$main" $((13 + 144)) $((33 + 146)); sleep 1
dump hover
xdotool mousemove 2 2; sleep 1
dump left
xdotool mousemove --window "$main" $((13 + 145)) $((33 + 146)); sleep 1
dump back
shot 08-windowed-hover-back
n=$(changed hover left "$bx" "$by" $((bx + 110)) $((by + 22)))
[ "$n" -gt 100 ] || fail "the button kept its hover after the pointer left the window ($n pixels changed)"
n=$(changed hover back "$bx" "$by" $((bx + 110)) $((by + 22)))
[ "$n" -eq 0 ] || fail "the button did not get its hover back ($n pixels differ)"

# The name typed round the two switches is the one saved.
key alt+F4
for _ in $(seq 50); do kill -0 "$gpid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$gpid" 2>/dev/null && fail "the game did not end on the window's close"
wait "$gpid"; rc=$?
[ "$rc" -eq 0 ] || { cat "$work/run.log" >&2; fail "exit code $rc"; }
"$pack" unpack "$work/game/DATADMOR" "$work/plain" >/dev/null || fail "unpack settings"
name=$(head -n 1 "$work/plain/GAME.CFG" | tr -d '\r')
[ "$name" = "Kimber" ] || fail "the name saved is \"$name\", not Kimber"
echo "ui end to end: passed"
