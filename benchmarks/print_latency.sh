#!/usr/bin/env bash
# Wall time of one label to a print queue, against lp submitting the same label
# as a ready PDF to the same queue:
#   - "parvela --print" of one label, whole process, through the print service
#     (target: at most 2 x lp); an uncounted first print starts the service;
#   - the same without the service (PARVELA_PRINT_SERVICE=0), a process that
#     starts Qt for the one print, for comparison;
#   - F5 in the main window until the server answered with the job id
#     (target: at most 1.5 x lp), when print_f5_latency is built.
# Runs are interleaved (lp, parvela, parvela without the service, lp, ...) so
# that a busy machine weighs on all alike; medians are printed with the ratios.
# The service started here is stopped at the end.
#
# The queue is the script's own: a raw queue whose device is a listener that
# throws the data away (no driver, no PDF printer work in the background). It
# is removed at the end. Without a reachable print server the script says so
# and exits 0.
#
#   benchmarks/print_latency.sh [BUILD_DIR]     (ROUNDS=N, default 9)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath "${1:-${PARVELA_BUILD_DIR:-build}}")
ROUNDS=${ROUNDS:-9}

if ! command -v lpstat >/dev/null || ! lpstat -r 2>/dev/null | grep -q "is running"; then
  echo "print_latency: SKIPPED: no print server (cupsd) is reachable"
  exit 0
fi
if [[ ! -x $BUILD_DIR/parvela ]]; then
  echo "print_latency: SKIPPED: $BUILD_DIR/parvela is not built"
  exit 0
fi
if ! command -v python3 >/dev/null; then
  echo "print_latency: SKIPPED: python3 (for the queue's device) is not installed"
  exit 0
fi

# shellcheck source=draining-queue.sh
source benchmarks/draining-queue.sh
WORK=$(mktemp -d /tmp/print_latency.XXXXXX)
QUEUE=bench_latency_$$
LISTENER=
APP=$WORK/app
# The service's socket in a folder of the script's own.
export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 0700 "$XDG_RUNTIME_DIR"
stop_service() { [[ -x $APP/parvela-cli ]] && env -u DISPLAY "$APP/parvela-cli" --serve-prints stop >/dev/null 2>&1 || true; }
cleanup() {
  stop_service
  stop_draining_queue "$QUEUE"
  rm -rf "$WORK"
}
trap cleanup EXIT

start_draining_queue "$QUEUE" "$WORK"

# The program as an operator has it: its own folder with the shipped files and
# settings for a label printer on the queue.
mkdir -p "$APP"
cp "$BUILD_DIR/parvela" "$BUILD_DIR/parvela-cli" "$APP/"
cp resources/PrintLabel.FR3 resources/frxrcClass.xml resources/frxrcDesgn.xml "$APP/"
printf '[options]\r\nPrintLaser=0\r\nTypZapatiStitku=1\r\nDefPrinterName=%s\r\n' "$QUEUE" >"$APP/Parvela.ini"
LABEL=(--awb 125-1234-5675 --destination PRG --pieces 1 --force)
run_parvela() { env -u DISPLAY "$APP/parvela" "${LABEL[@]}" "$@" >/dev/null 2>&1; }
run_parvela --pdf "$WORK/ready.pdf"

median() { sort -n | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m}'; }
ms_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN {printf "%.1f\n", (b - a) * 1000}'; }

# One of each first, uncounted: the files they read are then in the cache, and
# the first print starts the service; a second print is its first.
lp -d "$QUEUE" "$WORK/ready.pdf" >/dev/null
run_parvela --print
for _ in $(seq 100); do compgen -G "$XDG_RUNTIME_DIR/parvela/*.sock" >/dev/null && break; sleep 0.05; done
run_parvela --print
PARVELA_PRINT_SERVICE=0 run_parvela --print
: >"$WORK/lp.txt"
: >"$WORK/print.txt"
: >"$WORK/cold.txt"
for _ in $(seq "$ROUNDS"); do
  T=$EPOCHREALTIME
  lp -d "$QUEUE" "$WORK/ready.pdf" >/dev/null
  ms_since "$T" >>"$WORK/lp.txt"
  T=$EPOCHREALTIME
  run_parvela --print
  ms_since "$T" >>"$WORK/print.txt"
  T=$EPOCHREALTIME
  PARVELA_PRINT_SERVICE=0 run_parvela --print
  ms_since "$T" >>"$WORK/cold.txt"
done
stop_service
LP=$(median <"$WORK/lp.txt")
PRINT=$(median <"$WORK/print.txt")
COLD=$(median <"$WORK/cold.txt")
echo "print_latency: lp of a ready one-label PDF:  median $LP ms   (runs: $(paste -sd' ' "$WORK/lp.txt"))"
echo "print_latency: parvela --print of one label: median $PRINT ms   (runs: $(paste -sd' ' "$WORK/print.txt"))"
echo "print_latency: the same without the service: median $COLD ms   (runs: $(paste -sd' ' "$WORK/cold.txt"))"
awk -v p="$PRINT" -v l="$LP" 'BEGIN {printf "print_latency: parvela --print / lp = %.2f (target <= 2.0)\n", p / l}'
awk -v p="$COLD" -v l="$LP" 'BEGIN {printf "print_latency: without the service / lp = %.2f\n", p / l}'

F5=$BUILD_DIR/print_f5_latency
if [[ -x $F5 ]]; then
  "$F5" "$QUEUE" "$WORK/ready.pdf" "$PWD/resources" "$ROUNDS" 2>/dev/null | sed 's/^/print_latency: /' |
    awk '{print} /ratio/ {split($0, a, "ratio "); printf "print_latency: F5 / lp = %s (target <= 1.5)\n", a[2]}'
else
  echo "print_latency: F5 not measured: $F5 is not built"
fi
