#!/bin/bash
# Opens the simulated Pocket PC with the bar running: builds what is needed,
# makes (or reuses) the device in build/device/PROFILE, boots its shell, starts
# orlo when it is built, and a sample application.
#
#   scripts/device.sh [--profile qvga|qvga-landscape|vga|vga-landscape]
#                     [--headless] [--screenshot FILE] [--fresh]
#                     [--backlight LEVEL] [--vendor-backlight]
#
# With a display the device opens in a window there and the script waits until
# the device shell ends. Without one (or with --headless) the device runs under
# a private Xvfb, and a screenshot is written (default build/device/PROFILE.png).
# --backlight sets the backlight level (0 dimmest, 20 full) with the brightness
# tool once the device runs; --vendor-backlight gives the device the vendor's
# backlight library (else it is taken away).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ORLO_BUILD_DIR:-$ROOT/build}
PROFILE=qvga HEADLESS=0 SHOT= FRESH=0 BACKLIGHT= VENDOR=off
while [ $# -gt 0 ]; do
  case "$1" in
    --profile) PROFILE=$2; shift 2 ;;
    --headless) HEADLESS=1; shift ;;
    --screenshot) SHOT=$2; HEADLESS=1; shift 2 ;;
    --fresh) FRESH=1; shift ;;
    --backlight) BACKLIGHT=$2; shift 2 ;;
    --vendor-backlight) VENDOR=on; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "device.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" >/dev/null

source "$ROOT/scripts/wine-env.sh"
read -r W H DPI < <(device_profile_geometry "$PROFILE") || { echo "unknown profile '$PROFILE'" >&2; exit 2; }
[ -z "${DISPLAY:-}" ] && HEADLESS=1
SHOT=${SHOT:-$BUILD/device/$PROFILE.png}

DEVICE=$BUILD/device/$PROFILE
ensure_template "$BUILD/wine/template"
# A device that was never finished (or whose template changed) is made again.
if [ $FRESH = 1 ] || [ ! -f "$DEVICE/.orlo-device" ] || [ ! -s "$DEVICE/system.reg" ] ||
   [ -n "$(host_links_in "$DEVICE")" ] ||
   [ "$(cat "$DEVICE/.orlo-device" 2>/dev/null)" != "$(wine_version)" ]; then
  orlo_log "making the device $DEVICE"
  clone_template "$BUILD/wine/template" "$DEVICE"
fi
install_image "$BUILD/device-image" "$DEVICE"
export WINEPREFIX=$DEVICE

cleanup() { "$WINESERVER" -k 2>/dev/null || true; stop_xvfb; }
trap cleanup EXIT
if [ $HEADLESS = 1 ]; then start_xvfb "$W" "$H"; fi
apply_profile "$DEVICE" "$PROFILE"
wine_version > "$DEVICE/.orlo-device"

run_windows() { "$WINE" "$@" >/dev/null 2>&1 & }
"$WINE" 'C:\windows\devctl.exe' backlight vendor $VENDOR >/dev/null 2>&1 || true
run_windows 'C:\windows\devshell.exe'
sleep 2
[ -f "$DEVICE/drive_c/Program Files/ZovoDad/orlo.exe" ] && run_windows 'C:\Program Files\ZovoDad\orlo.exe'
run_windows 'C:\Program Files\Samples\reminder.exe' --dialog
sleep 3
if [ -n "$BACKLIGHT" ]; then
  "$WINE" 'C:\Program Files\ZovoDad\brightness.exe' "$BACKLIGHT" >/dev/null 2>&1 || true
  sleep 1
fi

if [ $HEADLESS = 1 ]; then
  mkdir -p "$(dirname "$SHOT")"
  /usr/bin/import -display "$DISPLAY" -window root -crop "${W}x${H}+0+0" "$SHOT"
  echo "Device screenshot written to $SHOT"
else
  echo "The device is open in a window on $DISPLAY; close it (or press Ctrl-C) to end."
  while pgrep -f 'devshell.exe' >/dev/null; do sleep 1; done
fi
