#!/bin/bash
# Skin test: the device image holds every fixed image of the default skin at
# both sizes, as PNG with alpha and of the size the bar, its popups, the
# panel cells and the gesture grid draw them at; the images the default
# settings name; the bar masks; the Today watermarks; and the default colour
# scheme as a UTF-16 file with every colour filled in.
#
#   skin_images_test.sh DEVICE_IMAGE
set -uo pipefail

image=${1:?usage: skin_images_test.sh DEVICE_IMAGE}
program="$image/Program Files/ZovoDad"
identify=/usr/bin/identify-im6.q16
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# png FILE WIDTH HEIGHT [opaque]: FILE is a PNG of that size; unless
# "opaque", it has an alpha channel and uses it.
png() {
  local file=$1 width=$2 height=$3 kind=${4:-}
  if [ ! -f "$file" ]; then
    fail "missing ${file#"$image"/}"
    return
  fi
  local info
  info=$($identify -format '%m %w %h %[channels] %[opaque]' "$file" 2>&1) || {
    fail "unreadable ${file#"$image"/}: $info"
    return
  }
  read -r format w h channels opaque <<<"$info"
  [ "$format" = PNG ] || fail "${file#"$image"/} is $format, not PNG"
  [ "$w" = "$width" ] && [ "$h" = "$height" ] ||
    fail "${file#"$image"/} is ${w}x$h, expected ${width}x$height"
  if [ "$kind" != opaque ]; then
    case "$channels" in
      *a) ;;
      *) fail "${file#"$image"/} has no alpha channel ($channels)" ;;
    esac
    [ "${opaque,,}" = false ] || fail "${file#"$image"/} has no transparent pixel"
  fi
}

# The fixed images by name and small size; "big" when the menus also ask for
# the big_ variant. The medium folder holds each at twice the size.
fixed_images=(
  "today 16 16 big" "close_all 16 16 big" "softreset 16 16 big"
  "rotate_left 16 16 big" "rotate_0 16 16 big" "rotate_right 16 16 big"
  "options 16 16 big" "exit 16 16 big" "mail 16 16 big" "phone_call 16 16 big"
  "backlight_on 32 32" "backlight_off 32 32" "speaker 32 32" "speaker_off 32 32"
  "phone 32 32" "phone_off 32 32" "volume 96 32" "lock 32 32" "nophoto 32 32"
  "gesture_cell 64 64" "gesture_cell_select 64 64" "plus 24 24"
  "prev_gestures 24 24" "next_gestures 24 24"
  "startmenu 32 32" "taskmanager 32 32" "tabbedpanel 32 32"
  "notify 72 24" "download 24 24"
)
for entry in "${fixed_images[@]}"; do
  read -r name width height big <<<"$entry"
  png "$program/skins/default/small/$name.png" "$width" "$height"
  png "$program/skins/default/medium/$name.png" $((width * 2)) $((height * 2))
  if [ "${big:-}" = big ]; then
    png "$program/skins/default/small/big_$name.png" $((width * 2)) $((height * 2))
    png "$program/skins/default/medium/big_$name.png" $((width * 4)) $((height * 4))
  fi
done

# Images of the default settings, relative to the skins folder: each bar
# button fits the 26-pixel bar of QVGA (the start button also the 52 of VGA).
png "$program/skins/winlogo24.png" 24 24
png "$program/skins/winlogo48.png" 48 48
png "$program/skins/notify.png" 72 24
png "$program/skins/download.png" 24 24
png "$program/skins/home24x24.png" 24 24
for name in startmenu taskmanager tabbedpanel; do
  png "$program/skins/$name.png" 32 32
done

# The notification button is one frame wide: its image is three square frames.
for file in "$program/skins/notify.png" "$program/skins/default/small/notify.png" \
            "$program/skins/default/medium/notify.png"; do
  [ -f "$file" ] || continue
  read -r w h <<<"$($identify -format '%w %h' "$file")"
  [ $((w)) -eq $((h * 3)) ] || fail "${file#"$image"/} is ${w}x$h: not three square frames"
done

# The nine-piece cell frames stretch a 50-pixel strip from their middle:
# they must be wider and higher than that, and fit the smallest grid cell
# (74 pixels high on a 320x240 screen, 148 at 640x480).
for size in small:74 medium:148; do
  folder=${size%:*} limit=${size#*:}
  for name in gesture_cell gesture_cell_select; do
    file="$program/skins/default/$folder/$name.png"
    [ -f "$file" ] || continue
    read -r w h <<<"$($identify -format '%w %h' "$file")"
    [ "$w" -ge 50 ] && [ "$h" -ge 50 ] && [ "$w" -le "$limit" ] && [ "$h" -le "$limit" ] ||
      fail "$folder/$name.png is ${w}x$h: the frame must lie between 50 and $limit pixels"
  done
done

# The bar highlight masks in the program folder itself.
png "$program/maskwm6.png" 240 11
png "$program/maskwm6vga.png" 480 22

# The Today watermark at every screen size of the device.
for size in 240x320 320x240 480x640 640x480; do
  png "$image/windows/stwater_${size%x*}_${size#*x}.png" "${size%x*}" "${size#*x}" opaque
done

# The default colour scheme: UTF-16 LE with the byte-order mark, CR LF lines,
# every section and every colour key with a colour of three numbers 0..255.
scheme="$program/settings/default.csm"
if [ ! -f "$scheme" ]; then
  fail "missing default.csm"
else
  [ "$(head -c 2 "$scheme" | od -An -tx1 | tr -d ' ')" = fffe ] || fail "default.csm does not start with FF FE"
  if ! text=$(tail -c +3 "$scheme" | iconv -f UTF-16LE -t UTF-8 2>&1); then
    fail "default.csm is not UTF-16 LE: $text"
  else
    lines=$(printf '%s\n' "$text" | grep -c '')
    crlf=$(printf '%s\n' "$text" | grep -c $'\r$')
    [ "$lines" -eq "$crlf" ] || fail "default.csm: $((lines - crlf)) of $lines lines do not end in CR LF"
    text=$(printf '%s\n' "$text" | tr -d '\r')
    # value SECTION KEY: the value of KEY in [SECTION].
    value() {
      printf '%s\n' "$text" | awk -v section="[$1]" -v key="$2" '
        /^\[/ { inside = ($0 == section) ; next }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }'
    }
    [ -n "$(value Common Name)" ] || fail "default.csm: no Name"
    keys=()
    for key in MenuBackground MenuText MenuSelectBackground MenuSelectText MenuSepator TaskBackground ToolbarArrow; do
      keys+=("Common $key")
    done
    for section in Battery Memory ToolsIndicators; do
      for zone in Red Yellow Green Gray; do
        for colour in Color1 Color2 Color3 Color4 Border; do
          keys+=("$section $zone$colour")
        done
      done
    done
    for entry in "${keys[@]}"; do
      read -r section key <<<"$entry"
      colour=$(value "$section" "$key")
      if [[ ! "$colour" =~ ^([0-9]{1,3}),([0-9]{1,3}),([0-9]{1,3})$ ]]; then
        fail "default.csm: [$section] $key is '$colour', not a colour"
      elif [ "${BASH_REMATCH[1]}" -gt 255 ] || [ "${BASH_REMATCH[2]}" -gt 255 ] || [ "${BASH_REMATCH[3]}" -gt 255 ]; then
        fail "default.csm: [$section] $key is '$colour': a part above 255"
      fi
    done
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "skin images and colour scheme: all present"
