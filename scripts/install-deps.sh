#!/usr/bin/env bash
# Installs the Debian 12 packages Parvela needs. Idempotent: asks apt only for
# what is missing, and refreshes the package lists only then.
#   scripts/install-deps.sh          what building and running need
#   scripts/install-deps.sh --test   that, plus what the tests and benchmarks need
set -euo pipefail

RUN_PACKAGES=(
  g++ cmake make
  qt6-base-dev libzint-dev libboost-stacktrace-dev
  fonts-dejavu-core fonts-liberation2 fonts-wine
  xdg-utils
)
TEST_PACKAGES=(
  cups printer-driver-cups-pdf poppler-utils zbar-tools
  xvfb xauth imagemagick x11-apps
  libbenchmark-dev clang libclang-rt-14-dev ccache
)

packages=("${RUN_PACKAGES[@]}")
if [[ "${1:-}" == "--test" ]]; then
  packages+=("${TEST_PACKAGES[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
