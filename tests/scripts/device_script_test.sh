#!/bin/bash
# scripts/device.sh keeps a headless device running and scripts/devctl.sh
# drives it, as the README shows: a new device boots three times in a row
# with the sample in front of the Today screen and the bar up; the kept
# device turns, takes a screenshot and a tap, and --stop ends it, after which
# a tap exits 1.
#   device_script_test.sh BUILD_DIR
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
export ORLO_BUILD_DIR=${1:?usage: device_script_test.sh BUILD_DIR} ORLO_SKIP_BUILD=1
WORK=$(mktemp -d "${TMPDIR:-/tmp}/orlo-device-script.XXXXXX")
export ORLO_DEVICE_DIR=$WORK
KEPT=
source "$ROOT/scripts/wine-env.sh"
cleanup() {
  [ -n "$KEPT" ] && kill "$KEPT" 2>/dev/null; wait 2>/dev/null
  # The last devctl's own Wine server of the device may still be going.
  WINEPREFIX="$WORK/qvga" "$WINESERVER" -w 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
fail=0
bad() { echo "FAILED: $*"; fail=1; }
devctl() { "$ROOT/scripts/devctl.sh" "$@" | tr -d '\r'; return "${PIPESTATUS[0]}"; }

# Starts the kept device and waits for its "runs headless" lines.
start_kept() {
  "$ROOT/scripts/device.sh" --keep-alive --fresh > "$WORK/out.log" 2>&1 &
  KEPT=$!
  local i
  for i in $(seq 1 300); do
    grep -q "Stop it:" "$WORK/out.log" && return 0
    kill -0 "$KEPT" 2>/dev/null || break
    sleep 0.5
  done
  bad "the kept device did not come up:"; cat "$WORK/out.log"
  return 1
}

# The window list is in z-order, the topmost first. A devctl that Wine
# refused to start under load lists nothing, and is asked again.
line_of() { echo "$2" | grep -n "	visible	$1	" | head -1 | cut -d: -f1; }

for run in 1 2 3; do
  start_kept || break
  for _ in 1 2 3 4 5; do
    list=$(devctl windows)
    reminder=$(line_of OrloSampleApp "$list") today=$(line_of DesktopExplorerWindow "$list")
    [ -n "$reminder" ] && [ -n "$today" ] && break
    sleep 1
  done
  if [ -z "$reminder" ] || [ -z "$today" ] || [ "$reminder" -gt "$today" ]; then
    bad "boot $run: the sample is not in front of the Today screen"; echo "$list"
  fi
  devctl windows | grep -q "	Orlo2	" || bad "boot $run: orlo did not start"
  [ -s "$WORK/qvga.png" ] || bad "boot $run: no first screenshot"
  if [ $run = 1 ]; then
    devctl rotate 90 || bad "rotate 90 exited $?"
    [ "$(devctl orientation)" = 90 ] || bad "the orientation is not 90"
    (cd "$WORK" && devctl screenshot turned.png) || bad "screenshot exited $?"
    [ "$(identify -format '%wx%h' "$WORK/turned.png" 2>/dev/null)" = 320x240 ] || bad "the turned screenshot is not 320x240"
    devctl rotate 0 || bad "rotate 0 exited $?"
    devctl tap 120 200 || bad "a tap on the kept device exited $?"
    "$ROOT/scripts/device.sh" --keep-alive > "$WORK/second.log" 2>&1 && bad "a second copy of the running device started"
  fi
  "$ROOT/scripts/device.sh" --stop || bad "boot $run: --stop exited $?"
  wait "$KEPT"; rc=$?
  [ $rc = 0 ] || bad "boot $run: the kept device ended with $rc"
  KEPT=
done

devctl tap 10 10 2>/dev/null; rc=$?
[ $rc = 1 ] || bad "a tap with no device running exited $rc, not 1"
"$ROOT/scripts/device.sh" --stop 2>/dev/null && bad "--stop with no device running succeeded"
[ $fail = 0 ] && echo "ok: three kept boots, rotation, screenshot, tap and stop"
exit $fail
