#!/usr/bin/env bash
# Installs what Parvela needs, builds it (the program and its tools, not the
# tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
PARVELA_BUILD_TARGET=parvela_programs scripts/build.sh
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  # The whole help text is read: "grep -q" leaving early would break the pipe
  # of a help text longer than one write, and pipefail would count it as failed.
  usage=$( [[ -x build/parvela ]] && build/parvela --help 2>/dev/null || true)
  if [[ $usage == *--pdf* ]]; then
    out="$PWD/parvela-sample.pdf"
    QT_QPA_PLATFORM=offscreen build/parvela --awb 125-1234-5675 --destination PRG --pieces 4 --pdf "$out"
    echo "No display: the window cannot open here. A sample sheet of labels was written to $out"
  else
    echo "No display (DISPLAY is not set): Parvela is a desktop program; start it from a graphical session, or under xvfb-run."
  fi
  exit 0
fi
exec build/parvela "$@"
