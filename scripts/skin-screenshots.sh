#!/bin/bash
# Pictures of the skin as the appearance code draws it, for a person to look
# at: boots the simulated device at QVGA and at VGA and renders, with the
# programs' own Skin, the screen as the bar and its popups see it (bar
# background, popup background) and a sheet of every default skin image of
# that screen's icon size.
#
#   scripts/skin-screenshots.sh [BUILD_DIR]     (default: build)
#
# Writes BUILD_DIR/skin-screenshots/{bar,skin-sheet}-{qvga,vga}.png and
# prints their names.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out="$build/skin-screenshots"
cmake --build "$build" -j"$(nproc)" --target appearance_sheet_test device_image >/dev/null
(cd "$build" && ctest -R '^appearance_sheet_test\.(qvga|vga)$' --output-on-failure)
ls -1 "$out"/*.png
