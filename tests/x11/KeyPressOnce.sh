#!/bin/sh
# A key press starts at most one command, whatever modal window it opens.
# Real key events through an X server: Shift+F5 in the house air waybill box
# opens the report designer; a key pressed inside the designer and its closing
# must not let the same Shift+F5 open the designer again. QTest events cannot
# show this, as they never travel through the X server and its focus changes.
#
# Usage: KeyPressOnce.sh PARVELA_EXECUTABLE [SHOT_DIR]
# Exits 77 (skipped) with a message when Xvfb, openbox or xdotool is missing.
set -u
PROGRAM=$1
SHOTS=${2:-}
for Tool in Xvfb openbox xdotool; do
  if ! command -v "$Tool" >/dev/null 2>&1; then
    echo "SKIPPED: $Tool is not installed; scripts/install-deps.sh --test installs it."
    exit 77
  fi
done

WORK=$(mktemp -d)
XVFB_PID=
WM_PID=
APP_PID=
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
  if [ -n "$SHOTS" ] && command -v import >/dev/null 2>&1; then
    DISPLAY=:$DISPLAY_NO import -window root "$SHOTS/KeyPressOnce-failure.png" 2>/dev/null
  fi
  exit 1
}

# The program looks its files up beside its executable: a private copy keeps
# the settings and airline files of this run away from everybody else's.
APP_DIR=$(dirname "$PROGRAM")
cp "$PROGRAM" "$WORK/parvela" || fail "cannot copy $PROGRAM"
for F in PrintLabel.FR3 frxrcClass.xml frxrcDesgn.xml; do
  [ -f "$APP_DIR/$F" ] && cp "$APP_DIR/$F" "$WORK/"
done

# A display nobody else uses.
DISPLAY_NO=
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
# Keyboard focus and closing windows need a window manager.
openbox >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
sleep 0.5

QT_QPA_PLATFORM=xcb "$WORK/parvela" >"$WORK/parvela.log" 2>&1 &
APP_PID=$!
MAIN=$(timeout 20 xdotool search --sync --onlyvisible --name '^Parvela$' | head -n 1)
[ -n "$MAIN" ] || fail "the main window did not appear: $(cat "$WORK/parvela.log")"
sleep 0.5
xdotool windowactivate --sync "$MAIN" 2>/dev/null
# Into the house air waybill box, the deepest-nested box of the window.
xdotool mousemove --window "$MAIN" 150 256 click 1
sleep 0.3

designers() {
  xdotool search --onlyvisible --name 'Report designer' 2>/dev/null | wc -l
}

xdotool key shift+F5
Tries=0
until [ "$(designers)" -ge 1 ]; do
  Tries=$((Tries + 1))
  [ $Tries -lt 100 ] || fail "Shift+F5 did not open the designer: $(cat "$WORK/parvela.log")"
  sleep 0.1
done
DESIGNER=$(xdotool search --onlyvisible --name 'Report designer' | head -n 1)
sleep 0.5
xdotool windowactivate --sync "$DESIGNER" 2>/dev/null
# Any key pressed and released inside the designer.
xdotool key --window "$DESIGNER" shift
xdotool key Right
sleep 0.3
# Close it the way a user does: the window manager's close.
xdotool key alt+F4
Tries=0
until [ "$(designers)" -eq 0 ]; do
  Tries=$((Tries + 1))
  if [ $Tries -ge 30 ]; then
    fail "a designer is open again after the first one was closed ($(designers) window(s))"
  fi
  sleep 0.1
done
# A designer that comes back does so at once; give it time to show.
sleep 1.5
[ "$(designers)" -eq 0 ] || fail "the designer opened again after it was closed: Shift+F5 was handled twice"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended: $(cat "$WORK/parvela.log")"
[ -n "$SHOTS" ] && command -v import >/dev/null 2>&1 && import -window root "$SHOTS/KeyPressOnce.png" 2>/dev/null
echo "PASS: Shift+F5 opened the designer once"
exit 0
