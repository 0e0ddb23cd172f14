# Sourced by the scripts that run the game or a test under a virtual display (sh or bash).
# start_xvfb [SERVER OPTIONS...]: starts Xvfb on a display number the server picks itself among
# the free ones (-displayfd), waits until it accepts clients and exports DISPLAY; XVFB_PID is the
# server's process. Fails with a message when no server is up within 10 seconds.
start_xvfb() {
  command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed (Debian package xvfb)" >&2; return 1; }
  _xvfb_out=$(mktemp)
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$_xvfb_out" >/dev/null 2>&1 &
  XVFB_PID=$!
  _xvfb_tries=0
  while ! grep -q '^[0-9][0-9]*$' "$_xvfb_out" 2>/dev/null; do
    _xvfb_tries=$((_xvfb_tries + 1))
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$_xvfb_tries" -gt 100 ]; then
      kill "$XVFB_PID" 2>/dev/null
      rm -f "$_xvfb_out"
      echo "Xvfb did not start a display" >&2
      return 1
    fi
    sleep 0.1
  done
  DISPLAY=:$(head -n 1 "$_xvfb_out")
  export DISPLAY
  rm -f "$_xvfb_out"
}

# start_desktop: a 1024 x 768 display from start_xvfb with the openbox window manager on it, and
# SDL set to draw there with dummy audio; DESKTOP_PIDS lists the server and the window manager.
start_desktop() {
  start_xvfb -screen 0 1024x768x24 || return 1
  export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
  openbox >/dev/null 2>&1 &
  DESKTOP_PIDS="$XVFB_PID $!"
  sleep 1
}

# fresh_install PROGRAM DATADMOR FOLDER [NAME]: the program (as NAME, by default its own name)
# beside a copy of its data folder in FOLDER, as a fresh install has them: no settings, best
# times, set markers or temporaries of earlier runs. The copy is hard links where FOLDER shares
# the data folder's file system (the game replaces every file it writes, never writes through
# one), else plain copies.
fresh_install() {
  mkdir -p "$3" && cp "$1" "$3/${4:-$(basename "$1")}" || return 1
  cp -al "$2" "$3/DATADMOR" 2>/dev/null || { rm -rf "$3/DATADMOR"; cp -a "$2" "$3/DATADMOR"; } || return 1
  find "$3/DATADMOR" \( -name FIRSTINT.CFG -o -name GAME.CFG -o -name 'Hiscore*' -o -name 'Solved_*' \
    -o -name '.*.tmp-*' \) -delete
}
