#!/bin/bash
# Contact sheets of the skin images in a build's device image, for a person
# to look at: every image of the small and the medium folder, of the skins
# folder and the program folder, once on a checkerboard (shows the alpha
# edges) and once on the dark bar colour (shows the white glyphs); the Today
# watermarks; and mock-ups of where the images are drawn, in the colours of
# the device theme and default.csm: the bar at QVGA and VGA (the theme
# gradient, the highlight mask over its upper half, the start button, two
# notification frames, the download button), the task manager's command
# row (small and big icons, one selected), the tabbed panel's level cells
# with their percentages, and the gesture grid with its selected frame drawn
# in nine pieces as the cell painter draws it. They approximate the real
# drawing code; the device draws the real thing.
#
#   scripts/skin-sheet.sh [BUILD_DIR]     (default: build)
#
# Writes BUILD_DIR/skin-sheet/*.png and prints their names.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
program="$build/device-image/Program Files/ZovoDad"
windows="$build/device-image/windows"
out="$build/skin-sheet"
montage=/usr/bin/montage-im6.q16
convert=/usr/bin/convert-im6.q16

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
# The device theme's taskbar colours and default.csm's menu colours.
bar_dark='#10346f'
bar_light='#3a6ebe'
menu_background='rgb(244,247,252)'
menu_select='rgb(200,219,246)'

if [ ! -d "$program/skins/default/small" ]; then
  echo "no skin in $program: build the device image first (cmake --build $build --target device_image)" >&2
  exit 1
fi
mkdir -p "$out"

# sheet NAME ZOOM TILE BACKGROUND-OPTIONS FILES...: one labelled montage,
# each image in a tile TILE wide and 2/3 as high (only larger images
# shrink), the whole sheet magnified ZOOM times without smoothing.
sheet() {
  local name=$1 zoom=$2 tile=$3 background=$4
  shift 4
  [ $# -gt 0 ] || return 0
  # shellcheck disable=SC2086
  $montage -font "$font" -label '%t\n%wx%h' -pointsize $((14 / zoom)) -fill '#cfd8e6' \
    -geometry "${tile}x$((tile * 2 / 3))>+4+4" -tile 6x $background "$@" miff:- |
    $convert miff:- -filter point -resize "$((zoom * 100))%" "$out/$name.png"
  echo "$out/$name.png"
}

checker="-texture pattern:checkerboard"
dark="-background $bar_dark"

for size in small medium; do
  files=("$program/skins/default/$size"/*.png)
  zoom=1 tile=200
  [ $size = small ] && zoom=2 tile=100
  sheet "$size-checker" $zoom $tile "$checker" "${files[@]}"
  sheet "$size-bar" $zoom $tile "$dark" "${files[@]}"
done

others=("$program/skins"/*.png "$program"/*.png)
sheet "skins-checker" 1 200 "$checker" "${others[@]}"
sheet "skins-bar" 1 200 "$dark" "${others[@]}"

themes=("$windows"/stwater_*.png)
[ -e "${themes[0]}" ] && sheet "theme" 1 320 "-background #808080" "${themes[@]}"

# bar WIDTH HEIGHT MASK START NOTIFY DOWNLOAD: the bar mock-up.
bar() {
  local width=$1 height=$2 mask=$3 start=$4 notify=$5 download=$6 name=$7
  local half=$((width / 2)) shine=$((height / 2 - height / 13)) frame
  frame=$($convert "$notify" -format '%h' info:)
  $convert -size "${height}x${half}" "gradient:$bar_dark-$bar_light" -rotate -90 \
    \( -size "${height}x${half}" "gradient:$bar_light-$bar_dark" -rotate -90 \) +append \
    \( "$mask" -resize "${width}x${shine}!" \) -geometry +0+0 -composite \
    -fill black -draw "rectangle 0,$((height - height / 26)) $width,$height" \
    \( "$start" \) -gravity west -geometry +0+0 -composite \
    \( "$notify" +gravity -crop "${frame}x${frame}+0+0" +repage \) -gravity east -geometry "+$((frame * 2))+0" -composite \
    \( "$notify" +gravity -crop "${frame}x${frame}+$((frame * 2))+0" +repage \) -gravity east -geometry "+$frame+0" -composite \
    \( "$download" \) -gravity east -geometry +0+0 -composite \
    -filter point -resize 200% "$out/$name.png"
  echo "$out/$name.png"
}

bar 240 26 "$program/maskwm6.png" "$program/skins/winlogo24.png" \
  "$program/skins/default/small/notify.png" "$program/skins/default/small/download.png" bar-qvga
bar 480 52 "$program/maskwm6vga.png" "$program/skins/winlogo48.png" \
  "$program/skins/default/medium/notify.png" "$program/skins/default/medium/download.png" bar-vga

# row FOLDER PREFIX CELL NAME: the task manager's command-button row on the
# scheme's menu background, one cell per command, the second one selected.
row() {
  local folder=$1 prefix=$2 cell=$3 name=$4 args=() x=0 i=0
  for command in today close_all softreset rotate_left rotate_0 rotate_right options exit mail phone_call; do
    local file="$folder/$prefix$command.png" w h
    read -r w h <<<"$($convert "$file" -format '%w %h' info:)"
    [ $i -eq 1 ] && args+=(-fill "$menu_select" -draw "rectangle $x,0 $((x + cell - 1)),$((cell - 1))")
    args+=("$file" -geometry "+$((x + (cell - w) / 2))+$(((cell - h) / 2))" -composite)
    x=$((x + cell)) i=$((i + 1))
  done
  $convert -size "${x}x${cell}" "xc:$menu_background" "${args[@]}" -filter point -resize 300% "$out/$name.png"
  echo "$out/$name.png"
}
row "$program/skins/default/small" "" 22 row-qvga
row "$program/skins/default/small" big_ 38 row-qvga-big

# panel FOLDER CELL TEXT NAME: the tabbed panel's default level cells, three
# by three over the part of the wallpaper that lies under the popup, each
# image centred with its percentage along the bottom in shadowed white.
panel() {
  local folder=$1 cell=$2 text=$3 name=$4 args=() i=0 percent
  local images=(backlight_on backlight_off backlight_off speaker_off speaker speaker_off phone_off phone_off phone)
  local levels=(100 50 10 100 50 0 2 1 0)
  local screen=$((cell * 240 / 45))
  for image in "${images[@]}"; do
    local x=$(((i % 3) * cell)) y=$(((i / 3) * cell)) file="$folder/$image.png" w
    w=$($convert "$file" -format '%w' info:)
    percent="${levels[$i]}%"
    args+=("$file" -geometry "+$((x + (cell - w) / 2))+$((y + (cell - w) / 2))" -composite
      -fill black -annotate "+$((x + cell / 2 - text))+$((y + cell - 1))" "$percent"
      -fill white -annotate "+$((x + cell / 2 - text - 1))+$((y + cell - 2))" "$percent")
    i=$((i + 1))
  done
  $convert "$windows/wallpaper.png" -resize "${screen}x" -crop "$((cell * 3))x$((cell * 3))+0+$((screen * 26 / 240))" +repage \
    -font "$bold" -pointsize $((text * 3 / 2)) "${args[@]}" -filter point -resize 300% "$out/$name.png"
  echo "$out/$name.png"
}
panel "$program/skins/default/small" 45 8 panel-qvga

# nine FRAME WIDTH HEIGHT OUT: the cell frame drawn into WIDTH x HEIGHT the
# way the cell painter draws it: corners of half the image unstretched, the
# 50-pixel middle strips of the edges and the centre stretched.
nine() {
  local frame=$1 width=$2 height=$3 result=$4 sw sh pieces=()
  read -r sw sh <<<"$($convert "$frame" -format '%w %h' info:)"
  local cw=$((sw / 2)) ch=$((sh / 2)) mw=$((width - sw)) mh=$((height - sh))
  local sx=$((sw / 2 - 25)) sy=$((sh / 2 - 25))
  piece() { # source geometry, destination size, destination offset
    pieces+=(\( "$frame" -crop "$1" +repage -resize "$2!" \) -geometry "$3" -composite)
  }
  piece "${cw}x${ch}+0+0" "${cw}x${ch}" +0+0
  piece "${cw}x${ch}+$cw+0" "${cw}x${ch}" "+$((width - cw))+0"
  piece "${cw}x${ch}+0+$ch" "${cw}x${ch}" "+0+$((height - ch))"
  piece "${cw}x${ch}+$cw+$ch" "${cw}x${ch}" "+$((width - cw))+$((height - ch))"
  piece "50x${ch}+$sx+0" "${mw}x${ch}" "+$cw+0"
  piece "50x${ch}+$sx+$ch" "${mw}x${ch}" "+$cw+$((height - ch))"
  piece "${cw}x50+0+$sy" "${cw}x${mh}" "+0+$ch"
  piece "${cw}x50+$cw+$sy" "${cw}x${mh}" "+$((width - cw))+$ch"
  piece "50x50+$sx+$sy" "${mw}x${mh}" "+$cw+$ch"
  $convert -size "${width}x${height}" xc:none "${pieces[@]}" "$result"
}

# grid FOLDER SKINS WIDTH HEIGHT NAME: the gesture grid over the wallpaper:
# the three default actions, six empty cells, the second cell selected.
grid() {
  local folder=$1 skins=$2 width=$3 height=$4 name=$5 args=() i
  local header=$((height / 10)) cw=$((width / 3)) ch=$(((height - height / 10) / 3))
  local tmp
  tmp=$(mktemp -d)
  nine "$folder/gesture_cell_select.png" $cw $ch "$tmp/selected.png"
  args+=("$tmp/selected.png" -geometry "+$cw+$header" -composite)
  for i in 0 1 2 3 4 5 6 7 8; do
    local x=$(((i % 3) * cw)) y=$((header + (i / 3) * ch)) file w h
    case $i in
      0) file=$skins/startmenu.png ;; 1) file=$skins/taskmanager.png ;; 2) file=$skins/tabbedpanel.png ;;
      *) file=$folder/plus.png ;;
    esac
    read -r w h <<<"$($convert "$file" -format '%w %h' info:)"
    args+=("$file" -geometry "+$((x + (cw - w) / 2))+$((y + (ch - h) / 2))" -composite)
  done
  $convert "$windows/wallpaper.png" -resize "${width}x${height}!" "${args[@]}" "$out/$name.png"
  rm -rf "$tmp"
  echo "$out/$name.png"
}
grid "$program/skins/default/small" "$program/skins" 240 320 grid-qvga
grid "$program/skins/default/medium" "$program/skins" 480 640 grid-vga
