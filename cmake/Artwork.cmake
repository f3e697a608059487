# Artwork is drawn as SVG in data/ and rendered at build time: PNG with
# rsvg-convert, icons by packing PNGs of several sizes with ImageMagick.
find_program(ORLO_RSVG rsvg-convert REQUIRED)
# Call ImageMagick by its versioned name: a plain "convert" on PATH may be
# something else entirely.
find_program(ORLO_IM_CONVERT NAMES convert-im6.q16 convert-im6 magick PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# Renders svg to out (a PNG) at width x height.
function(orlo_render_png svg out width height)
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "$<PATH:GET_PARENT_PATH,${out}>"
    COMMAND ${ORLO_RSVG} -w ${width} -h ${height} -o "${out}" "${svg}"
    DEPENDS "${svg}" VERBATIM)
endfunction()

# Makes out (an .ico) from svg with 16, 32 and 48 pixel images.
function(orlo_render_icon svg out)
  get_filename_component(base "${out}" NAME_WE)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/icon-${base}")
  set(pngs)
  foreach(size 16 32 48)
    list(APPEND pngs "${dir}/${size}.png")
  endforeach()
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${ORLO_RSVG} -w 16 -h 16 -o "${dir}/16.png" "${svg}"
    COMMAND ${ORLO_RSVG} -w 32 -h 32 -o "${dir}/32.png" "${svg}"
    COMMAND ${ORLO_RSVG} -w 48 -h 48 -o "${dir}/48.png" "${svg}"
    COMMAND ${ORLO_IM_CONVERT} ${pngs} "${out}"
    DEPENDS "${svg}" VERBATIM)
endfunction()
