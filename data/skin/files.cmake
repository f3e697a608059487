# The default skin and colour scheme, drawn by us: one SVG per image in
# data/skin/, rendered to PNG with alpha at build time into the device image.
#
# The look, so that a new image fits in: glyphs on a 24-unit grid, stroke 2
# with round caps and joins, corners of radius 2 inside a glyph and 4 on the
# rounded tiles; white glyphs on flat tiles of the palette below, and white
# glyphs with a black shadow one unit down and right where they stand on the
# dark bar. The colours are the device theme's and default.csm's:
#   bar       #10346f .. #3a6ebe   tiles  blue  #4f86d6 .. #2f5fae
#   attention amber #f3ad42 .. #d4821b    stop  red   #e2604f .. #b8372d
#   phone     green #4fb35a .. #2e8a3b    off   slate #a0a9b6 .. #737e8e
#
# Where the images go:
#   skins/default/small   the fixed images on devices with icons of at most
#                         32 pixels (QVGA); skins/default/medium twice the
#                         size (VGA). "big_" variants are the big-icons option's.
#   skins/                images named by the default settings (start button,
#                         notification and download buttons, gesture cells);
#                         drawn as they are on every screen, so at QVGA size.
#   the program folder    the bar highlight masks.
set(ORLO_SKIN_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(ORLO_PROGRAM_IMAGE "${ORLO_DEVICE_IMAGE}/Program Files/ZovoDad")
set(ORLO_SKIN_OUTPUTS)

# Renders data/skin/svg.svg to dir/name at width x height.
function(orlo_skin_image svg dir name width height)
  if(dir STREQUAL ".")
    set(out "${ORLO_PROGRAM_IMAGE}/${name}")
  else()
    set(out "${ORLO_PROGRAM_IMAGE}/${dir}/${name}")
  endif()
  orlo_render_png(${ORLO_SKIN_SOURCE}/${svg}.svg "${out}" ${width} ${height})
  set(ORLO_SKIN_OUTPUTS ${ORLO_SKIN_OUTPUTS} "${out}" PARENT_SCOPE)
endfunction()

# The fixed images: name|width|height at the small size|"big" when the
# menus also ask for a big_ variant (the command buttons, twice the size).
set(ORLO_SKIN_FIXED
  # command buttons of the task manager popup, and its notification row
  "today|16|16|big" "close_all|16|16|big" "softreset|16|16|big"
  "rotate_left|16|16|big" "rotate_0|16|16|big" "rotate_right|16|16|big"
  "options|16|16|big" "exit|16|16|big" "mail|16|16|big" "phone_call|16|16|big"
  # panel cells: level cells, the volume cell's strip of three sound modes,
  # lock and contact cells
  "backlight_on|32|32|" "backlight_off|32|32|" "speaker|32|32|" "speaker_off|32|32|"
  "phone|32|32|" "phone_off|32|32|" "volume|96|32|" "lock|32|32|" "nophoto|32|32|"
  # gesture grid and tab strip: frames (drawn in nine pieces), the empty-cell
  # sign and the page arrows
  "gesture_cell|64|64|" "gesture_cell_select|64|64|" "plus|24|24|"
  "prev_gestures|24|24|" "next_gestures|24|24|"
  # the default gesture actions and the bar's own buttons, also here so a
  # skin chooser finds the whole set in one folder
  "startmenu|32|32|" "taskmanager|32|32|" "tabbedpanel|32|32|"
  "notify|72|24|" "download|24|24|")

foreach(entry IN LISTS ORLO_SKIN_FIXED)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 width)
  list(GET fields 2 height)
  list(GET fields 3 big)
  math(EXPR width2 "${width} * 2")
  math(EXPR height2 "${height} * 2")
  orlo_skin_image(${name} skins/default/small ${name}.png ${width} ${height})
  orlo_skin_image(${name} skins/default/medium ${name}.png ${width2} ${height2})
  if(big)
    math(EXPR width4 "${width} * 4")
    math(EXPR height4 "${height} * 4")
    orlo_skin_image(${name} skins/default/small big_${name}.png ${width2} ${height2})
    orlo_skin_image(${name} skins/default/medium big_${name}.png ${width4} ${height4})
  endif()
endforeach()

# Images the default settings name, relative to the skins folder.
orlo_skin_image(winlogo skins winlogo24.png 24 24)
orlo_skin_image(winlogo skins winlogo48.png 48 48)
orlo_skin_image(notify skins notify.png 72 24)
orlo_skin_image(download skins download.png 24 24)
orlo_skin_image(home skins home24x24.png 24 24)  # a new button's image in the options
foreach(name startmenu taskmanager tabbedpanel)
  orlo_skin_image(${name} skins ${name}.png 32 32)
endforeach()

# The bar highlight: stretched over the upper half of the bar (26 pixels
# high at QVGA, 52 at VGA), less the bottom band.
orlo_skin_image(maskwm6 . maskwm6.png 240 11)
orlo_skin_image(maskwm6 . maskwm6vga.png 480 22)

add_custom_target(skin_artwork ALL DEPENDS ${ORLO_SKIN_OUTPUTS})
orlo_device_text(skin_artwork ${ORLO_SKIN_SOURCE}/default.csm "Program Files/ZovoDad/settings")
add_dependencies(device_image skin_artwork)
