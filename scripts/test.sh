#!/usr/bin/env bash
# Installs what Parvela and its tests need, builds, starts the test print server,
# runs every test and stops what it started. Exits non-zero on any failure.
# Extra arguments go to ctest (e.g. -R settings).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
scripts/install-deps.sh --test
scripts/build.sh
scripts/test-printers.sh start
trap '"$ROOT/scripts/test-printers.sh" stop' EXIT
cd "${PARVELA_BUILD_DIR:-build}"
export PARVELA_REQUIRE_PRINTERS=1
ctest --output-on-failure "$@"
