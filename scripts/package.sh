#!/usr/bin/env bash
# Builds the Debian package build/parvela_<version>_<arch>.deb: the program, its
# tools, the files it ships, the desktop entry, icons, metadata and man page.
# Install it with: apt install ./build/parvela_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${PARVELA_BUILD_DIR:-build}
scripts/install-deps.sh --package
PARVELA_BUILD_TARGET=parvela_programs scripts/build.sh
cmake --build "$BUILD_DIR" -j2 --target parvela_manpage
cd "$BUILD_DIR"
cpack -G DEB
