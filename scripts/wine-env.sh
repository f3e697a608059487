# Shared shell functions for running the programs under Wine on a simulated
# device: the template prefix, cloning it into a device, the device screen
# profiles and a private Xvfb display. Sourced by the Wine runner and by
# scripts/device.sh; it never touches a prefix outside the folders it is given.

WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install prompts: the programs use neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

orlo_log() { echo "[device] $*" >&2; }

# Screen size and dpi of a device profile: "W H DPI".
device_profile_geometry() {
  case "$1" in
    qvga|"")        echo "240 320 96" ;;
    qvga-landscape) echo "320 240 96" ;;
    vga)            echo "480 640 192" ;;
    vga-landscape)  echo "640 480 192" ;;
    wvga)           echo "480 800 192" ;;
    wvga-landscape) echo "800 480 192" ;;
    square)         echo "240 240 96" ;;
    square-vga)     echo "480 480 192" ;;
    *) return 1 ;;
  esac
}
DEVICE_PROFILES="qvga|qvga-landscape|vga|vga-landscape|wvga|wvga-landscape|square|square-vga"

# Where scripts/device.sh keeps the device of a profile.
device_folder() { echo "${ORLO_DEVICE_DIR:-$BUILD/device}/$1"; }

# A device that scripts/device.sh runs records its script's process and its
# display in the device folder while it runs: "PID DISPLAY".
device_running_record() { echo "$1/.orlo-running"; }
running_device_pid() {
  local record; record=$(device_running_record "$1")
  [ -f "$record" ] || return 1
  local pid display
  read -r pid display < "$record" || return 1
  kill -0 "$pid" 2>/dev/null || return 1
  echo "$pid"
}
running_device_display() {
  local pid display
  read -r pid display < "$(device_running_record "$1")" 2>/dev/null && echo "$display"
}

wine_version() { "$WINE" --version 2>/dev/null || echo unknown; }

# A template is whole when wineboot finished and recorded the Wine version
# it was made with; anything else (a run killed half-way, a Wine upgrade,
# files deleted by hand) is made again.
template_is_whole() {
  local t=$1
  [ -f "$t/.orlo-template" ] &&
  [ "$(cat "$t/.orlo-template")" = "$(wine_version)" ] &&
  [ -s "$t/system.reg" ] && [ -s "$t/user.reg" ] &&
  [ -f "$t/drive_c/windows/system32/kernel32.dll" ] &&
  [ -L "$t/dosdevices/c:" ] &&
  [ -z "$(host_links_in "$t")" ]
}

# Wine links a new user's Desktop, Documents, Downloads, Music, Pictures,
# Videos and Templates to the host's home folder. A device must not reach the
# host: every link below the users' folders becomes a real, empty folder.
host_links_in() { find "$1/drive_c/users" -type l 2>/dev/null; }
detach_user_folders() {
  local link
  while IFS= read -r link; do
    [ -n "$link" ] || continue
    rm -f "$link" && mkdir -p "$link"
  done < <(host_links_in "$1")
}

# Settings every device shares, whatever its screen.
write_template_reg() {
  cat > "$1" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

REG
}

# Makes (or re-makes) the template prefix under a lock, so that parallel
# test runs wait for one wineboot instead of racing.
ensure_template() {
  local t=$1
  mkdir -p "$(dirname "$t")"
  (
    flock 9
    if template_is_whole "$t"; then exit 0; fi
    orlo_log "making the Wine template prefix in $t (once)"
    rm -rf "$t" "$t.partial"
    local reg="$(dirname "$t")/template.reg"
    write_template_reg "$reg"
    WINEPREFIX="$t.partial" DISPLAY= "$WINE" wineboot -i >/dev/null 2>&1
    WINEPREFIX="$t.partial" DISPLAY= "$WINE" regedit /S "$(winepath_of "$reg")" >/dev/null 2>&1
    WINEPREFIX="$t.partial" "$WINESERVER" -w
    detach_user_folders "$t.partial"
    mv "$t.partial" "$t"
    wine_version > "$t/.orlo-template"
    template_is_whole "$t" || { orlo_log "wineboot did not make a whole prefix in $t"; exit 1; }
  ) 9>"$t.lock"
}

# Wine maps the Unix root as Z:.
winepath_of() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }

# Clones the template into a device prefix: the large system folders, which
# Wine only reads, are hard links; everything Wine writes (registry, user
# folders) is a real copy.
clone_template() {
  local t=$1 d=$2
  rm -rf "$d"; mkdir -p "$d"
  tar -C "$t" --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/syswow64 \
      --exclude=./drive_c/windows/winsxs --exclude=./.orlo-template -cf - . | tar -C "$d" -xf -
  local sub
  for sub in system32 syswow64 winsxs; do
    [ -d "$t/drive_c/windows/$sub" ] && cp -al "$t/drive_c/windows/$sub" "$d/drive_c/windows/$sub"
  done
  return 0
}

# Copies the device image (programs, shell, stand-ins, data) onto C:.
install_image() {
  local image=$1 d=$2
  [ -d "$image" ] && cp -r "$image/." "$d/drive_c/"
  return 0
}

# Registry of a screen profile: every program runs in the virtual desktop
# "Device" of the profile's size, at its dpi. Wine treats a desktop named
# "Default" as the whole display; and measured here, a template that already
# named the desktop before its first boot on a display booted full-screen, so
# the name is set here, at every boot.
write_profile_reg() {
  local file=$1 w=$2 h=$3 dpi=$4
  local hexdpi; hexdpi=$(printf '%08x' "$dpi")
  cat > "$file" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Device"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Device"="${w}x${h}"

[HKEY_CURRENT_USER\\Control Panel\\Desktop]
"LogPixels"=dword:${hexdpi}

[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts]
"LogPixels"=dword:${hexdpi}
REG
}

apply_profile() {
  local d=$1 profile=$2 w h dpi
  read -r w h dpi < <(device_profile_geometry "$profile") || { orlo_log "unknown device profile '$profile'"; return 1; }
  write_profile_reg "$d/profile.reg" "$w" "$h" "$dpi"
  # reg.exe is a console program: unlike regedit it opens no desktop, which
  # would then exist before the virtual one. Under a heavy load its start
  # can fail now and then; it is tried again before the run gives up.
  local attempt
  for attempt in 1 2 3; do
    WINEPREFIX="$d" "$WINE" reg import "$(winepath_of "$d/profile.reg")" >/dev/null 2>&1 && return 0
    sleep 1
  done
  orlo_log "the device profile '$profile' could not be written into $d"
  return 1
}

# Starts a private Xvfb with a W x H screen; sets XVFB_PID and DISPLAY.
start_xvfb() {
  local w=$1 h=$2 out
  out=$(mktemp)
  Xvfb -displayfd 9 -screen 0 "${w}x${h}x24" -nolisten tcp -dpi 96 9>"$out" >/dev/null 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$out" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$out" ]; then rm -f "$out"; orlo_log "Xvfb did not start"; return 1; fi
  export DISPLAY=":$(tr -d '[:space:]' < "$out")"
  rm -f "$out"
}

stop_xvfb() { [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null; wait "$XVFB_PID" 2>/dev/null; XVFB_PID=; return 0; }


