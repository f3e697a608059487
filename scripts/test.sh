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
LOG="$BUILD/Testing/Temporary/test-sh.log"
mkdir -p "$(dirname "$LOG")"
# A test that fails is run once more before it counts: under a full load the
# virtual display can show a new window's picture late, and a real fault
# fails both times.
RC=0
ctest --output-on-failure -j "$JOBS" --repeat until-pass:2 --output-log "$LOG" "$@" || RC=$?
# A test that passed only on its second try is still a fault to find: every
# run names them, so an intermittent one does not go unseen. CTest starts a
# test once per try ("Start N: name") and ends each try with its result.
awk '
  /^ *Start +[0-9]+: / { tries[$3]++ }
  match($0, /Test +#[0-9]+: [^ ]+ /) {
    split(substr($0, RSTART, RLENGTH), words, " ")
    last[words[3]] = ($0 ~ /Passed/) ? "passed the second time" : "failed again"
  }
  END {
    for (name in tries) if (tries[name] > 1) list = list "  " name ": " last[name] "\n"
    if (list != "") printf "\nTests that needed a second try:\n%s", list
    else print "\nNo test needed a second try."
  }' "$LOG"
exit "$RC"
