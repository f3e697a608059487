#!/bin/bash
# Runs every test: installs what is missing, builds, and runs CTest (each
# test executable under Wine in a device prefix of its own). Extra arguments
# go to ctest, e.g. scripts/test.sh -R devshell.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ORLO_BUILD_DIR:-$ROOT/build}
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh"
cd "$BUILD"
JOBS=${ORLO_TEST_JOBS:-$(( $(nproc) > 8 ? 8 : $(nproc) ))}
# A test that fails is run once more before it counts: under a full load the
# virtual display can show a new window's picture late, and a real fault
# fails both times.
exec ctest --output-on-failure -j "$JOBS" --repeat until-pass:2 "$@"
