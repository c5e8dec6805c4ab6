#!/usr/bin/env bash
# Installs what Parvela and its tests need, builds, starts the test print server,
# runs every test and stops what it started. Exits non-zero on any failure.
# Extra arguments go to ctest (e.g. -R settings).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
scripts/install-deps.sh --test
scripts/build.sh
# Set before the start, so that a start that fails half-way leaves nothing running.
trap '"$ROOT/scripts/test-printers.sh" stop' EXIT
scripts/test-printers.sh start
cd "${PARVELA_BUILD_DIR:-build}"
export PARVELA_REQUIRE_PRINTERS=1
ctest --output-on-failure "$@"
