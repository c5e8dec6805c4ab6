#!/usr/bin/env bash
# Builds and runs the benchmark set in one go and prints its figures:
#  - CPU time of 10,000 piece labels four per A4 sheet to PDF against the
#    yardstick (the leanest drawing of the same page with QPdfWriter), as the
#    median ratio of BENCH_REPETITIONS runs (default 5), both in one process;
#  - peak resident memory of the program's own --pdf run at 10,000 and
#    99,999 labels (four per sheet, median of BENCH_RSS_RUNS runs, default 1);
#  - every executable benchmarks/*.sh (their own figures, e.g. print latency).
# The machine should be quiet: the figures are compared against targets.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${PARVELA_BUILD_DIR:-build}
REPS=${BENCH_REPETITIONS:-5}
RSS_RUNS=${BENCH_RSS_RUNS:-1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

PARVELA_BUILD_DIR=$BUILD_DIR PARVELA_BUILD_TARGET=parvela scripts/build.sh
if ! cmake --build "$BUILD_DIR" -j2 --target bench_label_pdf >/dev/null 2>&1; then
  echo "bench.sh: bench_label_pdf not built (is Google Benchmark installed? scripts/install-deps.sh --test)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== 10,000 labels four per A4 sheet to PDF, CPU time against the yardstick (median of $REPS)"
"$BUILD_DIR/bench_label_pdf" --benchmark_repetitions="$REPS" --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$work/pdf.json" --benchmark_out_format=json >/dev/null
python3 - "$work/pdf.json" <<'PY'
import json, sys
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
y = runs["BM_YardstickLabelsToPdf/10000/process_time"]
p = runs["BM_ParvelaLabelsToPdf/10000/process_time"]
print(f"yardstick  {y['cpu_time'] / 1000:.3f} s CPU")
print(f"Parvela    {p['cpu_time'] / 1000:.3f} s CPU")
r = p["cpu_time"] / y["cpu_time"]
print(f"ratio      {r:.2f} x (target <= 1.2)  {'ok' if r <= 1.2 else 'MISSED'}")
PY

echo "== peak resident memory of parvela --pdf (four per sheet)"
# The program reads its settings and template beside itself: a copy of it
# in a directory of its own, with four labels a sheet set.
app="$work/app"
mkdir -p "$app"
for f in parvela parvela-cli PrintLabel.FR3 frxrcClass.xml frxrcDesgn.xml; do
  [ -e "$BUILD_DIR/$f" ] && cp "$BUILD_DIR/$f" "$app/"
done
printf '[options]\nPrintLaser=1\nStartovniStitek=1\n' >"$app/Parvela.ini"
for n in 10000 99999; do
  peaks=()
  for ((i = 0; i < RSS_RUNS; i++)); do
    /usr/bin/time -f "%M" -o "$work/time" "$app/parvela" --awb 125-1234-5675 --destination PRG \
      --pieces "$n" --pdf "$work/labels.pdf" --force >/dev/null 2>&1
    peaks+=("$(cat "$work/time")")
  done
  median=$(printf '%s\n' "${peaks[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  awk -v n="$n" -v kb="$median" 'BEGIN {
    mib = kb / 1024; printf "%6d labels  %.1f MiB (target <= 40)  %s\n", n, mib, mib <= 40 ? "ok" : "MISSED" }'
done

for script in benchmarks/*.sh; do
  [ -x "$script" ] || continue
  echo "== $script"
  PARVELA_BUILD_DIR=$BUILD_DIR "$ROOT/$script"
done
