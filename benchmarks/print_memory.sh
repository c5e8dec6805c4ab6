#!/usr/bin/env bash
# Peak resident memory of "parvela --print" for long runs, whole process
# (target: at most 40 MiB at 10,000 and at 99,999 labels, i.e. not growing
# with the number of labels):
#   - four labels a sheet on A4, through the driver path (a PDF job);
#   - one label a page on a thermal printer spoken to in ZPL (a raw job).
# User and system CPU seconds are printed beside each figure. For comparison,
# the peak of preparing 10,000 labels for the preview, whose pages wait in a
# spool file (no target), when preview_memory is built.
#
# The queue is the script's own: a raw queue whose device is a listener that
# reads every job to the end and throws it away, so that neither a PDF printer
# nor a slow device holds the run up (a raw queue passes the PDF on as sent).
# Each run's job is waited for before the next starts. The queue is removed at
# the end. Without a reachable print server the script says so and exits 0.
#
#   benchmarks/print_memory.sh [BUILD_DIR]     (SIZES="10000 99999" by default)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath "${1:-${PARVELA_BUILD_DIR:-build}}")
SIZES=${SIZES:-10000 99999}

if [[ -x $BUILD_DIR/preview_memory ]]; then
  env -u DISPLAY "$BUILD_DIR/preview_memory" 10000 "$PWD/resources" 2>/dev/null | sed 's/^preview_memory/print_memory: preview/'
fi

if ! command -v lpstat >/dev/null || ! lpstat -r 2>/dev/null | grep -q "is running"; then
  echo "print_memory: SKIPPED: no print server (cupsd) is reachable"
  exit 0
fi
if [[ ! -x $BUILD_DIR/parvela ]]; then
  echo "print_memory: SKIPPED: $BUILD_DIR/parvela is not built"
  exit 0
fi
if ! command -v python3 >/dev/null || [[ ! -x /usr/bin/time ]]; then
  echo "print_memory: SKIPPED: python3 (for the queue's device) or /usr/bin/time is not installed"
  exit 0
fi

# shellcheck source=draining-queue.sh
source benchmarks/draining-queue.sh
WORK=$(mktemp -d /tmp/print_memory.XXXXXX)
QUEUE=bench_memory_$$
LISTENER=
cleanup() {
  stop_draining_queue "$QUEUE"
  rm -rf "$WORK"
}
trap cleanup EXIT

start_draining_queue "$QUEUE" "$WORK"

# The program as an operator has it: its own folder with the shipped files.
# Each run prints in its own process (not handed to a resident print service),
# so that its peak is the print's.
export PARVELA_PRINT_SERVICE=0
APP=$WORK/app
mkdir -p "$APP"
for f in parvela parvela-cli; do
  [[ -e $BUILD_DIR/$f ]] && cp "$BUILD_DIR/$f" "$APP/"
done
cp resources/PrintLabel.FR3 resources/frxrcClass.xml resources/frxrcDesgn.xml "$APP/"

# Waits until the print server has passed every job of the queue on.
drain_queue() {
  for _ in $(seq 1200); do
    [[ -z $(lpstat -o "$QUEUE" 2>/dev/null) ]] && return 0
    sleep 0.5
  done
  echo "print_memory: jobs of $QUEUE did not finish" >&2
}

measure() {
  local what=$1 settings=$2 n
  printf '%s' "$settings" >"$APP/Parvela.ini"
  for n in $SIZES; do
    env -u DISPLAY /usr/bin/time -f "%U %S %M" -o "$WORK/time" "$APP/parvela" --awb 125-1234-5675 \
      --destination PRG --pieces "$n" --force --print >"$WORK/out" 2>&1 ||
      { echo "print_memory: $what, $n labels: the run failed:" >&2; cat "$WORK/out" >&2; continue; }
    read -r USR SYS KB <"$WORK/time"
    awk -v w="$what" -v n="$n" -v kb="$KB" -v u="$USR" -v s="$SYS" 'BEGIN {
      mib = kb / 1024
      printf "print_memory: %-26s %6d labels  peak %6.1f MiB (target <= 40) %-6s  CPU %s s user, %s s system\n",
             w, n, mib, mib <= 40 ? "ok" : "MISSED", u, s }'
    drain_queue
  done
}

measure "A4 sheets, PDF job" "$(printf '[options]\r\nPrintLaser=1\r\nStartovniStitek=1\r\nDefPrinterName=%s\r\n' "$QUEUE")"
measure "thermal labels, ZPL job" \
  "$(printf '[options]\r\nPrintLaser=0\r\nTypZapatiStitku=1\r\nDefPrinterName=%s\r\n[printer %s]\r\nLanguage=zpl\r\nDpi=203\r\n' \
    "$QUEUE" "$QUEUE")"
