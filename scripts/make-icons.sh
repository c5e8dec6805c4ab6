#!/usr/bin/env bash
# Renders the program's icon, dist/icons/parvela.svg, into the PNG sizes of the
# hicolor icon theme (dist/icons/<size>.png). The PNGs are kept in the tree so
# that building needs no SVG renderer; run this after changing the SVG.
# Needs rsvg-convert (apt-get install librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../dist/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" parvela.svg -o "$size.png"
done
