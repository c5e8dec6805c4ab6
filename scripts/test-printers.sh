#!/usr/bin/env bash
# The test print server: a real cupsd with two cups-pdf queues, LabelPDF (the
# default, 100 x 140 mm) and A4PDF. "stop" stops only a cupsd this script started.
#   scripts/test-printers.sh start|stop
set -euo pipefail
STATE=/tmp/parvela-test-printers.started

wait_running() {
  for _ in $(seq 1 100); do
    if lpstat -r 2>/dev/null | grep -q "scheduler is running"; then return 0; fi
    sleep 0.1
  done
  echo "cupsd did not start" >&2
  return 1
}

ensure_queue() {
  local name=$1 size=$2
  if ! lpstat -p "$name" >/dev/null 2>&1; then
    lpadmin -p "$name" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
  fi
  lpadmin -p "$name" -o PageSize="$size" 2>/dev/null
  cupsenable "$name" 2>/dev/null || true
  cupsaccept "$name" 2>/dev/null || true
}

case "${1:-}" in
  start)
    if ! lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
      mkdir -p /run/cups
      /usr/sbin/cupsd
      touch "$STATE"
      wait_running
    fi
    ensure_queue LabelPDF Custom.100x140mm
    ensure_queue A4PDF A4
    lpadmin -d LabelPDF
    ;;
  stop)
    if [[ -f "$STATE" ]]; then
      pid=$(cat /run/cups/cupsd.pid 2>/dev/null || pgrep -x cupsd || true)
      if [[ -n "$pid" ]]; then
        kill "$pid" 2>/dev/null || true
        # Wait for it to go, so a start right after does not meet a dying server.
        for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      fi
      rm -f "$STATE"
    fi
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
