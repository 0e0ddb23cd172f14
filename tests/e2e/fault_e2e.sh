#!/usr/bin/env bash
# The real game over a damaged data folder, one row of damage at a time, on a virtual desktop
# (Xvfb with openbox), driven by xdotool: every error box is answered, and the outcome checked.
#   plays  the main window opens: its error names the file (NAMED, "-" for none asked), the
#          window is not black, the menu answers Escape (its panel changes, or an error box
#          tells why it cannot close), Alt+F4 ends with code 0 and a whole GAME.CFG; no error
#          box comes without the file it is about;
#   picks  as plays, with the first set of the Picture sets page chosen and played first;
#   wins   as plays, and a cut wins Demo 1: its best-time file is written whole with the time;
#   twocopies  two copies of the game on one data folder both win Demo 1, one after the other:
#          the best-time file keeps both times;
#   exit1  before the main window: exit code 1, the file named on standard error;
#   nodisp no display: exit code 1 within a second, naming DISPLAY and WAYLAND_DISPLAY.
# Every row stays under 512 MB of peak memory. Prints one line per row and a summary.
#   fault_e2e.sh MORVA_LEK DATADMOR OUT MORVA_PACK [quick|all|ROW-ID...]
set -u
game=$1 data=$2 out=$3 pack=$4
shift 4
[ $# -eq 0 ] && set -- quick
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox xdotool xwd xprop python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "missing tool: $tool (see scripts/deps.sh)" >&2; exit 1; }
done
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# id | files (comma-separated data-folder paths) | damage | expect | named | quick | visit
# damage: remove, empty, half, garbage, folder (a folder in the file's place), text:LINE;LINE (the
#   whole plain text, with printf escapes), copyto:PATH (a copy under another name, with printf
#   escapes), lines:N=VALUE;N=VALUE (lines from 0; "W*3000" repeats), blank:BYTES (empty lines),
#   random:BYTES, jpeg:WxH (uniform grey), bmp:WxH (uniform); DAMAGE+DAMAGE gives each file its
#   own. "#TEXT#" in a path is the name code of TEXT (best-time files).
# visit: after the name, click:X,Y clicks the scene there (a menu button) before Escape
rows='
firstint-empty|FIRSTINT.CFG|empty|plays|FIRSTINT.CFG, line 0|q
firstint-lang300|FIRSTINT.CFG|lines:0=300|plays|FIRSTINT.CFG, line 0|
firstint-lang7|FIRSTINT.CFG|lines:0=7|plays|FIRSTINT.CFG, line 0|
firstint-garbage|FIRSTINT.CFG|garbage|plays|FIRSTINT.CFG, line 0|
gamecfg-empty|GAME.CFG|empty|plays|GAME.CFG, line 0|q
gamecfg-volume999|GAME.CFG|lines:1=999|plays|GAME.CFG, line 1|
gamecfg-picture-1|GAME.CFG|lines:6=-1|plays|GAME.CFG, line 6|
gamecfg-picture2147483648|GAME.CFG|lines:6=2147483648|plays|GAME.CFG, line 6|
gamecfg-half|GAME.CFG|half|plays|GAME.CFG, line|
sound-removed|Sounds/Default_Start.K7V|remove|plays|Sounds\Default_Start.K7V|q
sound-empty|Sounds/Default_Start.K7V|empty|plays|-|
sound-garbage|Sounds/Default_Button.K7V|garbage|plays|-|
sounds-all-removed|Sounds|remove|plays|Sounds\|
gametexts-empty|Langs/GAME.txt|empty|plays|-|
gametexts-half|Langs/GAME.txt|half|plays|-|
level-empty|Pics/Demo/Vals1.txt|empty|plays|Pics\Demo\Vals1.txt, line 1|q
level-half|Pics/Demo/Vals1.txt|half|plays|Pics\Demo\Vals1.txt, line|
level-enemies9|Pics/Demo/Vals1.txt|lines:1=9|plays|Pics\Demo\Vals1.txt, line 1|
set-empty|Pics/Demo/values.txt|empty|plays|Pics\Demo\values.txt, line 6|
set-half|Pics/Demo/values.txt|half|plays|Pics\Demo\values.txt, line|
picture-empty|Pics/Demo/Pic1.K7G|empty|plays|Pics\Demo\Pic1.K7G|
picture-garbage|Pics/Demo/Pic1.K7G|garbage|plays|Pics\Demo\Pic1.K7G|
opps-ofs-empty|Pics/PlayerOpps.Ofs|empty|plays|Pics\PlayerOpps.Ofs, line 1|
bonus-ofs-half|Pics/Bonus.Ofs|half|plays|Pics\Bonus.Ofs, line|
opps-sheet-half|Pics/Opps.K7B|half|plays|Pics\Opps.K7B|
back-empty|Backs/Back.K7G|empty|plays|-|
menu-back-empty|Menu/Back1.K7G|empty|plays|Menu\Back1.K7G|
page-empty|Menu/1.txt|empty|plays|Menu\1.txt|q
page-height6553643|Menu/1.txt|lines:19=6553643|plays|Menu\1.txt, line 19|q
page-width2147483647|Menu/1.txt|lines:18=2147483647|plays|Menu\1.txt, line 18|
page-width-2147483648|Menu/1.txt|lines:18=-2147483648|plays|Menu\1.txt, line 18|
page-3000W-255pt|Menu/1.txt|lines:12=W*3000;13=255|plays|-|q
namepage-empty|Menu/98.txt,GAME.CFG|empty|plays|Menu\98.txt|
overlays-empty|Splash/SpAdd1.K7G,Splash/SpAdd2.K7G,Splash/SpAdd3.K7G|empty|plays|-|
layout-height6553643|Splash/Splash.crd|lines:34=6553643|exit1|Splash\Splash.crd, line 34|q
layout-empty|Splash/Splash.crd|empty|exit1|Splash\Splash.crd|
splashtexts-removed|Langs/SPLASH.txt|remove|exit1|Langs\SPLASH.txt|
no-display|-|unset|nodisp|DISPLAY|q
display-gone|-|gone|nodisp|DISPLAY|
besttimes-60MB-blank|Pics/Demo/Hiscore1_6720.txt|blank:60000000|plays|Pics\Demo\Hiscore1_6720.txt|q
info-60MB-blank|Info/info.txt|blank:60000000|plays|Info\info.txt||click:144,290
manual-200MB-random|Info/manual.rtf|random:200000000|plays|Info\manual.rtf||click:144,290
page-1MB-blank|Menu/1.txt|blank:1000000|plays|Menu\1.txt|
sound-2MB-random|Sounds/Default_Start.K7V|random:2000000|plays|Sounds\Default_Start.K7V|
music-8MB-random|Music/Default.ogg|random:8000000|plays|Music\Default.ogg|
picture-20MB-random|Pics/Demo/Pic1.K7G|random:20000000|plays|Pics\Demo\Pic1.K7G|
fresh-name-page1-empty|Menu/1.txt,GAME.CFG|empty|plays|Menu\1.txt|q
level-goal0|Pics/Demo/Vals1.txt|lines:33=0|plays|Pics\Demo\Vals1.txt, line 33|
level-goal100|Pics/Demo/Vals1.txt|lines:33=100|plays|Pics\Demo\Vals1.txt, line 33|
level-speeds0|Pics/Demo/Vals1.txt|lines:26=0;27=0|plays|Pics\Demo\Vals1.txt, line 26|
set-field65535|Pics/Demo/values.txt|lines:6=65535;7=65535|plays|Pics\Demo\values.txt, line 6|
picture-4096|Pics/Demo/Pic1.K7G|jpeg:4096x4096|plays|Pics\Demo\Pic1.K7G|
menu-back-4096|Menu/Back1.K7G|jpeg:4096x4096|plays|Menu\Back1.K7G|
opps-sheet-1x1|Pics/Opps.K7B,Pics/Oppsa.K7B|bmp:1x1|plays|Pics\Opps.K7B|
filelist-removed|FILELIST.TXT|remove|exit1|FILELIST.TXT|q
filelist-empty|FILELIST.TXT|empty|exit1|FILELIST.TXT|
filelist-half|FILELIST.TXT|half|exit1|FILELIST.TXT|
avatar-removed|Pics/Avatar.k7b|remove|exit1|Pics\Avatar.k7b|
set-folder-removed|Pics/Kosmos|remove|exit1|Pics\Kosmos\values.txt|
picture-a-folder|Pics/Demo/Pic1.K7G|folder|exit1|Pics\Demo\Pic1.K7G|
besttimes-empty|Pics/Demo/Hiscore1_#Demo1#.txt|empty|wins|Pics\Demo\Hiscore1_|q
besttimes-garbled|Pics/Demo/Hiscore1_#Demo1#.txt|text:99:99 - x;::;ab;\x01\xff garbage|wins|Pics\Demo\Hiscore1_|
besttimes-garbage|Pics/Demo/Hiscore1_#Demo1#.txt|garbage|wins|Pics\Demo\Hiscore1_|
setname-lf|Pics/Demo|copyto:Pics/A\nSet|picks|-|
two-copies|-|none|twocopies|-|
'

selected() {  # selected ID QUICK: the row is asked for
  local a
  for a in "${want[@]}"; do
    case $a in
      all) return 0 ;;
      quick) [ "$2" = q ] && return 0 ;;
      "$1") return 0 ;;
    esac
  done
  return 1
}
want=("$@")

# The data folder unscrambled once: damaged text files are edited plain and scrambled again.
"$pack" unpack "$data" "$work/plain" >/dev/null || { echo "cannot unpack $data" >&2; exit 1; }
scramble() {  # scramble REL PLAIN-FILE DEST-FOLDER: the scrambled file REL from PLAIN-FILE
  rm -rf "$work/one" "$work/one-packed"
  mkdir -p "$work/one/$(dirname "$1")"
  cp "$2" "$work/one/$1"
  "$pack" pack "$work/one" "$work/one-packed" >/dev/null || return 1
  rm -f "$3/$1"
  cp "$work/one-packed/$1" "$3/$1"
}
# Settings the rows start from: English, a window (not full screen), a player's name.
printf '0\r\n0\r\n' > "$work/firstint.txt"
printf 'Tester\r\n153\r\nx\r\n-1\r\n1\r\nDemo\r\n1\r\n0\r\n0\r\n0\r\n' > "$work/gamecfg.txt"

expand_codes() {  # expand_codes PATH: each "#TEXT#" replaced by the name code of TEXT
  local p=$1 text
  while [[ $p =~ \#([^#]*)\# ]]; do
    text=${BASH_REMATCH[1]}
    p=${p/"#$text#"/$("$pack" namecode "$text" --max 9999)}
  done
  echo "$p"
}
damage() {  # damage FOLDER REL HOW
  local dir=$1 rel=$2 how=$3 f=$1/$2
  case $how in
    remove) rm -rf "$f" ;;
    empty) rm -f "$f"; : > "$f" ;;
    half) local n; n=$(stat -c %s "$f"); head -c $(( n / 2 )) "$f" > "$work/half"; rm -f "$f"; cp "$work/half" "$f" ;;
    garbage) head -c 3000 /dev/urandom > "$work/garbage"; rm -f "$f"; cp "$work/garbage" "$f" ;;
    blank:*)
      python3 -c 'import sys; sys.stdout.buffer.write(b"\r\n" * (int(sys.argv[1]) // 2))' "${how#blank:}" > "$work/edited"
      scramble "$rel" "$work/edited" "$dir" ;;
    random:*) rm -f "$f"; head -c "${how#random:}" /dev/urandom > "$f" ;;
    jpeg:* | bmp:*)
      python3 - "${how%%:*}" "${how#*:}" "$work/edited" <<'EOF' || return 1
import struct, sys
kind, size, dst = sys.argv[1], sys.argv[2], sys.argv[3]
w, h = (int(v) for v in size.split('x'))
if kind == 'bmp':
    row = (3 * w + 3) // 4 * 4
    pixels = (b'\x80\x80\x80' * w + b'\0' * (row - 3 * w)) * h
    data = b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54) + \
        struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0) + pixels
else:
    # Baseline grey JPEG: one-code Huffman tables, every block a DC step of 0 and an end of block.
    seg = lambda m, body: b'\xff' + bytes([m]) + struct.pack('>H', len(body) + 2) + body
    one = bytes([1] + [0] * 15) + b'\0'
    blocks = ((w + 7) // 8) * ((h + 7) // 8)
    data = (b'\xff\xd8' + seg(0xdb, b'\0' + b'\1' * 64) +
            seg(0xc0, b'\x08' + struct.pack('>HH', h, w) + b'\x01\x01\x11\x00') +
            seg(0xc4, b'\x00' + one) + seg(0xc4, b'\x10' + one) +
            seg(0xda, b'\x01\x01\x00\x00\x3f\x00') + b'\0' * ((2 * blocks + 7) // 8) + b'\xff\xd9')
open(dst, 'wb').write(data)
EOF
      scramble "$rel" "$work/edited" "$dir" ;;
    folder) rm -rf "$f"; mkdir -p "$f" ;;
    copyto:*) cp -al "$f" "$dir/$(printf '%b' "${how#copyto:}")" ;;
    text:*)
      local text=${how#text:}
      printf '%b\r\n' "${text//;/\\r\\n}" > "$work/edited"
      scramble "$rel" "$work/edited" "$dir" ;;
    lines:*)
      local src="$work/plain/$rel"
      [ "$rel" = FIRSTINT.CFG ] && src="$work/firstint.txt"
      [ "$rel" = GAME.CFG ] && src="$work/gamecfg.txt"
      python3 - "$src" "$work/edited" "${how#lines:}" <<'EOF' || return 1
import sys
src, dst, edits = sys.argv[1], sys.argv[2], sys.argv[3]
lines = open(src, 'rb').read().split(b'\r\n')
for e in edits.split(';'):
    n, v = e.split('=', 1)
    if '*' in v and v.split('*')[1].isdigit():
        v = v.split('*')[0] * int(v.split('*')[1])
    lines[int(n)] = v.encode()
open(dst, 'wb').write(b'\r\n'.join(lines))
EOF
      scramble "$rel" "$work/edited" "$dir" ;;
  esac
}

# One desktop for all rows.
. "$here/xvfb.sh"
start_xvfb -screen 0 1024x768x24 || exit 1
pids+=("$XVFB_PID")
openbox >/dev/null 2>&1 & pids+=($!)
sleep 1
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

# Windows as the window manager lists them (SDL's boxes carry a name xdotool's search misses).
clients() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'; }
is_box() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG; }
is_game() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | grep -q '"Morva Lek"'; }
boxes() {  # SDL's error boxes
  local w
  for w in $(clients); do is_box "$w" && echo "$((w))"; done
}
answer_boxes() {  # answers every error box; prints how many
  local n=0 w
  for w in $(boxes); do
    if [ $n -eq 0 ] && xwd -root -silent > "$work/box.xwd" 2>/dev/null; then
      python3 "$here/xwd2png.py" "$work/box.xwd" "$out/$id-box.png" >/dev/null 2>&1
    fi
    xdotool windowactivate --sync "$w" 2>/dev/null
    xdotool key Return 2>/dev/null
    n=$((n + 1))
    sleep 0.3
  done
  echo "$n"
}
start_screen() {  # the start screen, once shown
  local w
  for w in $(clients); do
    is_box "$w" || ! is_game "$w" && continue
    local X=0 Y=0 WIDTH=0 HEIGHT=0  # a window that is gone meanwhile reads as nothing
    eval "$(xdotool getwindowgeometry --shell "$((w))" 2>/dev/null)"
    [ "$WIDTH" -lt 800 ] && { echo "$((w))"; return 0; }
  done
  return 1
}
main_window() {  # main_window [OTHER]: the game's main window (800 x 600, or the whole screen), not OTHER
  local w
  for w in $(clients); do
    is_box "$w" || ! is_game "$w" && continue
    [ "$((w))" = "${1:-}" ] && continue
    local X=0 Y=0 WIDTH=0 HEIGHT=0  # a window that is gone meanwhile reads as nothing
    eval "$(xdotool getwindowgeometry --shell "$((w))" 2>/dev/null)"
    [ "$WIDTH" -ge 800 ] && [ "$HEIGHT" -ge 600 ] && { echo "$((w))"; return 0; }
  done
  return 1
}
peak_mb() { awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$1/status" 2>/dev/null || echo 0; }
window_dump() {  # window_dump NAME WINDOW: the window's part of the screen
  local X=0 Y=0 WIDTH=0 HEIGHT=0
  eval "$(xdotool getwindowgeometry --shell "$2" 2>/dev/null)"
  xwd -root -silent > "$work/$1.xwd"
  echo "$X $Y $WIDTH $HEIGHT" > "$work/$1.geom"
}
screen_state() {  # screen_state DUMP: "COLOURS BLACK-PERCENT" of the window's part
  python3 - "$here" "$work/$1.xwd" $(cat "$work/$1.geom") <<'EOF'
import sys
sys.path.insert(0, sys.argv[1])
from xwd2png import decode
w, h, rows = decode(sys.argv[2])
x0, y0, ww, hh = (int(v) for v in sys.argv[3:7])
colours, black, total = set(), 0, 0
for y in range(max(y0, 0), min(y0 + hh, h), 2):
    row = rows[y]
    for x in range(max(x0, 0), min(x0 + ww, w), 2):
        p = row[3 * x:3 * x + 3]
        colours.add(p)
        black += p == b'\0\0\0'
        total += 1
print(len(colours), 100 * black // max(total, 1))
EOF
}
changed() {  # changed A B: pixels of the window that differ between two dumps
  read -r x y w h < "$work/$1.geom"
  python3 "$here/xwddiff.py" "$work/$1.xwd" "$work/$2.xwd" "$x" "$y" $((x + w)) $((y + h))
}

passed=0 failed=0
table="$out/faults.txt"
: > "$table"
report() {  # report RESULT TEXT
  printf '%-26s %-5s %s\n' "$id" "$1" "$2" | tee -a "$table"
  if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}

# The error boxes' texts go to standard error after the caption.
unnamed_box() {  # unnamed_box LOG: the first error box that names no file
  grep -aE '^(Morva Lek|Error): ' "$1" | grep -avE '[A-Za-z0-9_]\.(txt|TXT|CFG|K7G|K7B|K7V|k7b|ogg|Ofs|crd|rtf)' | head -n 1 | cut -c 1-110
}
win_demo1() {  # win_demo1 WINDOW: one cut from the bottom border to the top wins Demo 1 (no field enemies)
  xdotool windowactivate --sync "$1" 2>/dev/null
  sleep 1
  xdotool keydown Up; sleep 9; xdotool keyup Up; sleep 2
}
best_times() {  # best_times DATADMOR: "LINES TIMES" of Demo 1's best-time file, TIMES the player's
  python3 - "$pack" "$1" "$work/bt" "$(expand_codes 'Pics/Demo/Hiscore1_#Demo1#.txt')" <<'EOF'
import os, re, shutil, subprocess, sys
pack, data, tmp, rel = sys.argv[1:5]
shutil.rmtree(tmp, ignore_errors=True)
if not os.path.isfile(os.path.join(data, rel)):
    print('no file')
    sys.exit()
os.makedirs(os.path.join(tmp, 'in', os.path.dirname(rel)))
shutil.copy(os.path.join(data, rel), os.path.join(tmp, 'in', rel))
subprocess.run([pack, 'unpack', tmp + '/in', tmp + '/out'], stdout=subprocess.DEVNULL, check=True)
text = open(os.path.join(tmp, 'out', rel), 'rb').read()
print(text.count(b'\r\n'), sum(1 for l in text.split(b'\r\n') if re.fullmatch(rb'\d\d:[0-5]\d - Tester', l)))
EOF
}

# Two copies of the game on one data folder, each to its main window, then each wins Demo 1.
run_two() {
  local log a b wa="" wb="" t rc problems=""
  for copy in a b; do
    log="$out/$id-$copy.log"
    (cd "$work/game" && exec ./morva-lek) > "$log" 2>&1 &
    local gpid=$! splash=""
    pids+=("$gpid")
    for t in $(seq 100); do
      answer_boxes >/dev/null
      splash=$(start_screen) && break
      sleep 0.1
    done
    [ -n "$splash" ] || { report FAIL "copy $copy: no start screen"; return; }
    sleep 0.5
    local X=0 Y=0 WIDTH=640 HEIGHT=400
    eval "$(xdotool getwindowgeometry --shell "$splash" 2>/dev/null)"
    local dx=$(( (WIDTH - 640) / 2 ))
    xdotool mousemove --window "$splash" $(( 90 + dx )) $(( 348 + HEIGHT - 400 - dx )) sleep 0.2 click 1 2>/dev/null
    local w=""
    for t in $(seq 150); do
      answer_boxes >/dev/null
      w=$(main_window "$wa") && break
      sleep 0.1
    done
    [ -n "$w" ] || { report FAIL "copy $copy: no main window: $(head -c 300 "$log")"; return; }
    sleep 1
    if [ $copy = a ]; then a=$gpid wa=$w; else b=$gpid wb=$w; fi
  done
  # Both have read the list (no file yet); each closes its menu and wins in turn.
  local after_a
  for w in "$wa" "$wb"; do
    xdotool windowactivate --sync "$w" 2>/dev/null; xdotool key Escape; sleep 1
    win_demo1 "$w"
    [ "$w" = "$wa" ] && after_a=$(best_times "$work/game/DATADMOR")
  done
  local won
  won=$(best_times "$work/game/DATADMOR")
  for w in "$wa" "$wb"; do xdotool windowactivate --sync "$w" 2>/dev/null; xdotool key alt+F4; sleep 0.5; done
  for gpid in "$a" "$b"; do
    for t in $(seq 50); do kill -0 "$gpid" 2>/dev/null || break; answer_boxes >/dev/null; sleep 0.2; done
    kill -0 "$gpid" 2>/dev/null && { kill "$gpid"; problems+=" a copy did not end;"; continue; }
    wait "$gpid"; rc=$?
    [ "$rc" -eq 0 ] || problems+=" exit $rc;"
  done
  [ "$after_a" = "5 1" ] || problems+=" after the first win: $after_a (lines, Tester's times);"
  [ "$won" = "5 2" ] || problems+=" after the second win: $won (lines, Tester's times);"
  if [ -z "$problems" ]; then
    report ok "both won: the best-time file holds both times ($won)"
  else
    report FAIL "$problems"
  fi
}

run_row() {
  local files=$1 how=$2 expect=$3 named=$4 visit=${5:-}
  rm -rf "$work/game"
  fresh_install "$game" "$data" "$work/game" morva-lek || { report FAIL "cannot copy the game"; return; }
  scramble FIRSTINT.CFG "$work/firstint.txt" "$work/game/DATADMOR" || { report FAIL "cannot write FIRSTINT.CFG"; return; }
  scramble GAME.CFG "$work/gamecfg.txt" "$work/game/DATADMOR" || { report FAIL "cannot write GAME.CFG"; return; }
  local rel i=0
  if [ "$files" != - ]; then
    IFS=, read -ra list <<< "$files"
    IFS=+ read -ra hows <<< "$how"
    for rel in "${list[@]}"; do
      rel=$(expand_codes "$rel")
      local one=${hows[$i]:-${hows[0]}}
      i=$((i + 1))
      damage "$work/game/DATADMOR" "$rel" "$one" || { report FAIL "cannot damage $rel"; return; }
    done
  fi
  local log="$out/$id.log"
  if [ "$expect" = nodisp ]; then
    local start end rc
    start=$(date +%s%N)
    if [ "$how" = unset ]; then
      (cd "$work/game" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 ./morva-lek) > "$log" 2>&1
    else
      (cd "$work/game" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:65000 timeout 10 ./morva-lek) > "$log" 2>&1
    fi
    rc=$?
    end=$(date +%s%N)
    local ms=$(( (end - start) / 1000000 ))
    if [ "$rc" -eq 1 ] && [ "$ms" -lt 1000 ] && grep -q 'DISPLAY' "$log" && grep -q 'WAYLAND_DISPLAY' "$log"; then
      report ok "exit 1 after $ms ms: $(grep -o 'No display[^(]*([^)]*)' "$log" | head -n 1)"
    else
      report FAIL "exit $rc after $ms ms: $(head -c 300 "$log")"
    fi
    return
  fi
  if [ "$expect" = twocopies ]; then
    run_two
    return
  fi
  (cd "$work/game" && exec ./morva-lek) > "$log" 2>&1 &
  local gpid=$! peak=0 shown=0 n win="" t splash=""
  pids+=("$gpid")
  # Until the start screen: boxes of a damaged start are answered.
  for t in $(seq 100); do
    kill -0 "$gpid" 2>/dev/null || break
    shown=$((shown + $(answer_boxes)))
    splash=$(start_screen) && break
    sleep 0.1
  done
  if kill -0 "$gpid" 2>/dev/null && [ -n "${splash:-}" ]; then
    sleep 0.5
    # Play, at 90, 348 of the start screen's 640 x 400 picture, inside the window's own frame.
    local X=0 Y=0 WIDTH=640 HEIGHT=400
    eval "$(xdotool getwindowgeometry --shell "$splash" 2>/dev/null)"
    local dx=$(( (WIDTH - 640) / 2 ))
    xdotool mousemove --window "$splash" $(( 90 + dx )) $(( 348 + HEIGHT - 400 - dx )) sleep 0.2 click 1 2>/dev/null
  fi
  # Until the main window, answering the boxes of its creation.
  for t in $(seq 150); do
    kill -0 "$gpid" 2>/dev/null || break
    peak=$(peak_mb "$gpid")
    shown=$((shown + $(answer_boxes)))
    win=$(main_window) && break
    sleep 0.1
  done
  if [ "$expect" = exit1 ]; then
    for t in $(seq 50); do
      kill -0 "$gpid" 2>/dev/null || break
      shown=$((shown + $(answer_boxes)))
      sleep 0.1
    done
    kill -0 "$gpid" 2>/dev/null && { kill "$gpid"; report FAIL "still running"; return; }
    wait "$gpid"; local rc=$?
    if [ "$rc" -eq 1 ] && grep -aqF "$named" "$log"; then
      report ok "exit 1, $shown box(es): $(grep -aF "$named" "$log" | head -n 1)"
    else
      report FAIL "exit $rc, expected 1 naming $named: $(head -c 300 "$log")"
    fi
    return
  fi
  [ -n "$win" ] || { kill "$gpid" 2>/dev/null; report FAIL "no main window: $(head -c 300 "$log")"; return; }
  # The creation's boxes come while the window shows; give them a moment, then look.
  for t in $(seq 10); do
    n=$(answer_boxes); shown=$((shown + n))
    [ "$n" -eq 0 ] && [ "$t" -gt 5 ] && break
    sleep 0.2
  done
  xdotool windowactivate --sync "$win" 2>/dev/null
  xdotool type --delay 60 "Tester"; xdotool key Return; sleep 0.5   # a name page takes a name
  shown=$((shown + $(answer_boxes)))
  if [ -n "$visit" ]; then  # a scene point, inside the window's own frame
    local X=0 Y=0 WIDTH=800 HEIGHT=600 at=${visit#click:}
    eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null)"
    local fx=$(( (WIDTH - 800) / 2 ))
    xdotool mousemove --window "$win" $(( ${at%,*} + fx )) $(( ${at#*,} + HEIGHT - 600 - fx )) sleep 0.2 click 1 2>/dev/null
    for t in $(seq 10); do
      n=$(answer_boxes); shown=$((shown + n))
      [ "$n" -eq 0 ] && [ "$t" -gt 5 ] && break
      sleep 0.2
    done
  fi
  if [ "$expect" = picks ]; then  # Picture sets, the first set of the list, Play
    local c
    for c in "157 215" "117 184" "143 469"; do
      xdotool mousemove --window "$win" $c sleep 0.2 click 1 sleep 1 2>/dev/null
      shown=$((shown + $(answer_boxes)))
    done
  fi
  window_dump before "$win"
  python3 "$here/xwd2png.py" "$work/before.xwd" "$out/$id.png" >/dev/null 2>&1
  read -r colours black <<< "$(screen_state before)"
  # The menu answers Escape: the panel closes, or a box says why it cannot.
  xdotool windowactivate --sync "$win" 2>/dev/null; xdotool key Escape; sleep 1
  local answered
  answered=$(answer_boxes)
  shown=$((shown + answered))
  window_dump after "$win"
  local diff
  diff=$(changed before after)
  peak=$(peak_mb "$gpid")
  local won=""
  if [ "$expect" = wins ]; then
    win_demo1 "$win"
    shown=$((shown + $(answer_boxes)))
    won=$(best_times "$work/game/DATADMOR")
  fi
  xdotool windowactivate --sync "$win" 2>/dev/null; xdotool key alt+F4
  local rc=0 ended=0
  for t in $(seq 50); do
    kill -0 "$gpid" 2>/dev/null || { ended=1; break; }
    shown=$((shown + $(answer_boxes)))
    sleep 0.2
  done
  [ $ended -eq 1 ] || { kill "$gpid" 2>/dev/null; report FAIL "Alt+F4 did not end the game"; return; }
  wait "$gpid"; rc=$?
  local cfg_lines
  cfg_lines=$(python3 - "$pack" "$work/game/DATADMOR" "$work/cfg" <<'EOF'
import subprocess, sys, os, shutil
pack, data, tmp = sys.argv[1:4]
shutil.rmtree(tmp, ignore_errors=True)
os.makedirs(tmp + '/in')
shutil.copy(data + '/GAME.CFG', tmp + '/in/GAME.CFG')
subprocess.run([pack, 'unpack', tmp + '/in', tmp + '/out'], stdout=subprocess.DEVNULL, check=True)
print(open(tmp + '/out/GAME.CFG', 'rb').read().count(b'\r\n'))
EOF
)
  local problems=""
  [ "$named" = - ] || grep -aqF "$named" "$log" || problems+=" no error naming \"$named\";"
  [ "$colours" -gt 8 ] && [ "$black" -lt 90 ] || problems+=" screen black ($colours colours, $black% black);"
  [ "$diff" -gt 1000 ] || [ "$answered" -gt 0 ] || problems+=" Escape changed nothing ($diff pixels);"
  [ "$peak" -lt 512 ] || problems+=" peak $peak MB;"
  [ "$rc" -eq 0 ] || problems+=" exit $rc;"
  [ "$cfg_lines" = 10 ] || problems+=" GAME.CFG has $cfg_lines lines;"
  [ "$expect" != wins ] || [ "$won" = "5 1" ] || problems+=" best-time file after the win: $won (lines, Tester's times);"
  local unnamed
  unnamed=$(unnamed_box "$log")
  [ -z "$unnamed" ] || problems+=" a box without its file: $unnamed;"
  local first
  first=$(grep -av '^error: XDG_RUNTIME_DIR' "$log" | grep -aF "${named#-}" | head -n 1 | cut -c 1-110 | tr -c '[:print:]\n' '?')
  if [ -z "$problems" ]; then
    report ok "${expect}: $shown box(es), Escape ${diff}px/${answered} box, ${peak} MB, $colours colours; ${first:-no error}"
  else
    report FAIL "$problems $(head -c 200 "$log")"
  fi
}

while IFS='|' read -r id files how expect named quick visit; do
  [ -n "$id" ] || continue
  selected "$id" "$quick" || continue
  run_row "$files" "$how" "$expect" "$named" "$visit"
done <<< "$rows"
echo "fault rows: $passed passed, $failed failed (table in $table)"
[ "$failed" -eq 0 ]
