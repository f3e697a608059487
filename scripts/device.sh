#!/bin/bash
# Opens the simulated Pocket PC with the bar running: builds what is needed,
# makes (or reuses) the device in build/device/PROFILE, boots its shell, starts
# orlo when it is built, and a sample application.
#
#   scripts/device.sh [--profile PROFILE] [--headless] [--screenshot FILE]
#                     [--fresh] [--keep-alive] [--backlight LEVEL]
#                     [--vendor-backlight]
#   scripts/device.sh --stop [--profile PROFILE]
#
# PROFILE: qvga (default), qvga-landscape, vga, vga-landscape, wvga,
# wvga-landscape, square, square-vga.
# With a display the device opens in a window there and the script waits until
# the device shell ends. Without one (or with --headless) the device runs under
# a private Xvfb, and a screenshot is written (default build/device/PROFILE.png).
# --keep-alive keeps the headless device running, to be driven with
# scripts/devctl.sh, until Ctrl-C or scripts/device.sh --stop.
# --backlight sets the backlight level (0 dimmest, 20 full) with the brightness
# tool once the device runs; --vendor-backlight gives the device the vendor's
# backlight library (else it is taken away).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${ORLO_BUILD_DIR:-$ROOT/build}
PROFILE=qvga HEADLESS=0 SHOT= FRESH=0 KEEP=0 STOP=0 BACKLIGHT= VENDOR=off
while [ $# -gt 0 ]; do
  case "$1" in
    --profile) PROFILE=${2:-}; shift 2 ;;
    --headless) HEADLESS=1; shift ;;
    --screenshot) SHOT=${2:-}; HEADLESS=1; shift 2 ;;
    --fresh) FRESH=1; shift ;;
    --keep-alive) KEEP=1; HEADLESS=1; shift ;;
    --stop) STOP=1; shift ;;
    --backlight) BACKLIGHT=${2:-}; shift 2 ;;
    --vendor-backlight) VENDOR=on; shift ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) echo "device.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

source "$ROOT/scripts/wine-env.sh"
read -r W H DPI < <(device_profile_geometry "$PROFILE") ||
  { echo "device.sh: unknown profile '$PROFILE' (one of $DEVICE_PROFILES)" >&2; exit 2; }
DEVICE=$(device_folder "$PROFILE")
[ "$PROFILE" = qvga ] && PROFILE_ARG= || PROFILE_ARG=" --profile $PROFILE"

if [ $STOP = 1 ]; then
  pid=$(running_device_pid "$DEVICE") || { echo "device.sh: no device '$PROFILE' is running" >&2; exit 1; }
  kill -TERM "$pid"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || { echo "The device '$PROFILE' has stopped."; exit 0; }; sleep 0.2; done
  echo "device.sh: the device '$PROFILE' (process $pid) did not stop" >&2
  exit 1
fi
if pid=$(running_device_pid "$DEVICE"); then
  echo "device.sh: the device '$PROFILE' already runs (process $pid); scripts/device.sh --stop$PROFILE_ARG ends it" >&2
  exit 1
fi

if [ "${ORLO_SKIP_BUILD:-0}" != 1 ]; then
  "$ROOT/scripts/install-deps.sh"
  "$ROOT/scripts/build.sh" >/dev/null
fi

[ -z "${DISPLAY:-}" ] && HEADLESS=1
SHOT=${SHOT:-$(dirname "$DEVICE")/$PROFILE.png}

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

cleanup() {
  rm -f "$(device_running_record "$DEVICE")"
  # The server saves the registry as it goes: wait, so that a device made
  # again at once is not removed under it.
  "$WINESERVER" -k 2>/dev/null || true
  "$WINESERVER" -w 2>/dev/null || true
  stop_xvfb || true
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 0' TERM  # scripts/device.sh --stop
# A square screen holds the device in either orientation, so it can turn.
SIDE=$(( W > H ? W : H ))
if [ $HEADLESS = 1 ]; then start_xvfb "$SIDE" "$SIDE"; fi
apply_profile "$DEVICE" "$PROFILE"
wine_version > "$DEVICE/.orlo-device"

run_windows() { "$WINE" "$@" >/dev/null 2>&1 & }
devctl() { "$WINE" 'C:\windows\devctl.exe' "$@" 2>/dev/null; }
# Waits until a visible top-level window of the class is up (the shell's
# hidden control window for the shell: its last, made once the boot is
# complete, provisioning included).
wait_for_window() {
  local class=$1 state=${2:-visible} i
  for i in $(seq 1 150); do
    devctl windows | grep -qE "	($state)	$class	" && return 0
    sleep 0.2
  done
  orlo_log "no window of class $class came up"
  return 1
}

devctl backlight vendor $VENDOR >/dev/null || true
run_windows 'C:\windows\devshell.exe'
SHELL_PID=$!
# Programs are started only once the shell has booted: on a new device the
# shell provisions it first, and a program already in front would be
# covered by the Today screen the shell then shows. The sample is up before
# orlo starts, so orlo's first look at the programs finds it (later ones it
# finds at its next refresh, a few seconds on).
wait_for_window OrloDeviceControl hidden
run_windows 'C:\Program Files\Samples\reminder.exe' --dialog
wait_for_window OrloSampleApp
if [ -f "$DEVICE/drive_c/Program Files/ZovoDad/orlo.exe" ]; then
  run_windows 'C:\Program Files\ZovoDad\orlo.exe'
  wait_for_window Orlo2 'visible|hidden'
fi
if [ -n "$BACKLIGHT" ]; then
  "$WINE" 'C:\Program Files\ZovoDad\brightness.exe' "$BACKLIGHT" >/dev/null 2>&1 || true
fi
# The bar lays its items over the taskbar and repaints them shortly after.
sleep 2
echo "$$ $DISPLAY" > "$(device_running_record "$DEVICE")"

if [ $HEADLESS = 1 ]; then
  mkdir -p "$(dirname "$SHOT")"
  /usr/bin/import -display "$DISPLAY" -window root -crop "${W}x${H}+0+0" "$SHOT"
  echo "Device screenshot written to $SHOT"
fi
if [ $KEEP = 1 ]; then
  cat <<EOF
The device '$PROFILE' runs headless (display $DISPLAY, prefix $DEVICE).
  Drive it:     scripts/devctl.sh$PROFILE_ARG tap 120 160   (scripts/devctl.sh help lists the commands)
  Screenshots:  scripts/devctl.sh$PROFILE_ARG screenshot /tmp/device.png
  Stop it:      scripts/device.sh --stop$PROFILE_ARG   (or Ctrl-C here)
EOF
fi
if [ $KEEP = 1 ] || [ $HEADLESS = 0 ]; then
  [ $HEADLESS = 0 ] && echo "The device is open in a window on $DISPLAY; close it (or press Ctrl-C) to end."
  # Waits in the background, so Ctrl-C and --stop end the wait at once.
  wait "$SHELL_PID" || true
fi
