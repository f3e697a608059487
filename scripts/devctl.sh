#!/bin/bash
# Runs the device's remote control (devctl.exe) on the device that
# scripts/device.sh keeps in build/device/PROFILE, from any folder:
#
#   scripts/devctl.sh [--profile PROFILE] COMMAND [ARGUMENTS]
#
# for example scripts/devctl.sh battery 40, scripts/devctl.sh rotate 90,
# scripts/devctl.sh screenshot /tmp/device.png; scripts/devctl.sh help lists
# the commands. Its exit code is devctl's: 2 for bad input, 1 when the device
# cannot do it (a tap with no device running, say).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ORLO_BUILD_DIR:-$ROOT/build}
PROFILE=qvga
if [ "${1:-}" = --profile ]; then PROFILE=${2:-}; shift 2; fi
source "$ROOT/scripts/wine-env.sh"
device_profile_geometry "$PROFILE" >/dev/null ||
  { echo "devctl.sh: unknown profile '$PROFILE' (one of $DEVICE_PROFILES)" >&2; exit 2; }
DEVICE=$(device_folder "$PROFILE")
if [ ! -f "$DEVICE/drive_c/windows/devctl.exe" ]; then
  echo "devctl.sh: there is no device '$PROFILE' in $DEVICE; scripts/device.sh --keep-alive makes and runs one" >&2
  exit 1
fi
# Wine wants the prefix as an absolute path; the display is the running
# device's (without one, nothing opens a window on the host's display).
export WINEPREFIX=$(cd "$DEVICE" && pwd)
if running_device_pid "$DEVICE" >/dev/null; then export DISPLAY=$(running_device_display "$DEVICE"); else unset DISPLAY; fi
# A file the command writes or reads is named from the caller's folder.
args=()
for a in "$@"; do
  case "$a" in
    *.png|*.jpg|*.gif|*.bmp) [[ "$a" != [A-Za-z]:* ]] && a=$(winepath_of "$(realpath -m "$a")") ;;
  esac
  args+=("$a")
done
exec "$WINE" 'C:\windows\devctl.exe' "${args[@]}"
