#!/usr/bin/env bash
# Configures and builds Parvela into build/ (RelWithDebInfo, two jobs).
# Extra arguments go to CMake's configure step, e.g. -DPARVELA_SANITIZE=ON.
# PARVELA_BUILD_TARGET builds one target instead of everything.
# ccache, when installed, keeps rebuilds (and the sanitizer build) short.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${PARVELA_BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout, so another clone of the same sources
  # (a CI run, a second work tree) finds what this one compiled.
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
fi
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build "$BUILD_DIR" -j2 ${PARVELA_BUILD_TARGET:+--target "$PARVELA_BUILD_TARGET"}
