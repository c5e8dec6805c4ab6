# Shared by the real-X tests: a private X server with a window manager and a
# private copy of the program. Sourced; the test sets TEST_NAME and SHOTS first
# and calls need_tools, start_x, copy_program and start_program.
#
# A missing tool skips the test (exit 77) with a message saying so.

WORK=$(mktemp -d)
XVFB_PID=
WM_PID=
APP_PID=
DISPLAY_NO=

finish() {
  for P in $APP_PID $WM_PID $XVFB_PID; do
    kill "$P" 2>/dev/null
  done
  for P in $APP_PID $WM_PID $XVFB_PID; do
    wait "$P" 2>/dev/null
  done
  rm -rf "$WORK"
}
trap finish EXIT

fail() {
  echo "FAIL: $*"
  if [ -n "$SHOTS" ] && [ -n "$DISPLAY_NO" ] && command -v import >/dev/null 2>&1; then
    DISPLAY=:$DISPLAY_NO import -window root "$SHOTS/$TEST_NAME-failure.png" 2>/dev/null
  fi
  exit 1
}

need_tools() {
  for Tool in "$@"; do
    if ! command -v "$Tool" >/dev/null 2>&1; then
      echo "SKIPPED: $Tool is not installed; scripts/install-deps.sh --test installs it."
      exit 77
    fi
  done
}

# A display nobody else uses, its X server and a window manager (keyboard
# focus and closing windows need one).
start_x() {
  N=120
  while [ $N -lt 400 ]; do
    if [ ! -e "/tmp/.X$N-lock" ] && [ ! -e "/tmp/.X11-unix/X$N" ]; then
      DISPLAY_NO=$N
      break
    fi
    N=$((N + 1))
  done
  [ -n "$DISPLAY_NO" ] || fail "no free X display"
  Xvfb ":$DISPLAY_NO" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$DISPLAY_NO"
  Tries=0
  until xdotool getdisplaygeometry >/dev/null 2>&1; do
    Tries=$((Tries + 1))
    [ $Tries -lt 100 ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    sleep 0.1
  done
  openbox >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  sleep 0.5
}

# The program looks its files up beside its executable: a private copy keeps
# the settings and airline files of this run away from everybody else's.
# Arguments: the program, then the data files to copy beside it.
copy_program() {
  Program=$1
  shift
  AppDir=$(dirname "$Program")
  cp "$Program" "$WORK/parvela" || fail "cannot copy $Program"
  # parvela opens its windows through parvela-cli and parvela-window beside it.
  cp "$AppDir/parvela-cli" "$AppDir/parvela-window" "$WORK/" || fail "cannot copy $AppDir/parvela-cli"
  for F in "$@"; do
    [ -f "$AppDir/$F" ] && cp "$AppDir/$F" "$WORK/"
  done
  mkdir -p "$WORK/home"
}

# Starts the copy and waits for its main window; MAIN is its id.
start_program() {
  HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_DATA_HOME="$WORK/home/.local/share" \
    QT_QPA_PLATFORM=xcb "$WORK/parvela" >"$WORK/parvela.log" 2>&1 &
  APP_PID=$!
  MAIN=$(timeout 20 xdotool search --sync --onlyvisible --name '^Parvela$' | head -n 1)
  [ -n "$MAIN" ] || fail "the main window did not appear: $(cat "$WORK/parvela.log")"
  sleep 0.5
  xdotool windowactivate --sync "$MAIN" 2>/dev/null
}

# How many visible windows have a title matching $1.
windows_named() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

# Waits (in tenths of a second, at most $2) until COMMAND ($3...) succeeds.
wait_until() {
  What=$1
  Limit=$2
  shift 2
  Tries=0
  until "$@"; do
    Tries=$((Tries + 1))
    [ $Tries -lt "$Limit" ] || fail "$What"
    sleep 0.1
  done
}
