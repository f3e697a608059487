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
exec ctest --output-on-failure -j "$JOBS" "$@"
