# The device image is the tree copied onto the C: drive of every device
# prefix: the programs, the device's own shell and stand-ins, and data files.
# Targets add themselves with orlo_device_install(target "Program Files/ZovoDad").
function(orlo_device_install target dest)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ORLO_DEVICE_IMAGE}/${dest}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:${target}>" "${ORLO_DEVICE_IMAGE}/${dest}/"
    VERBATIM)
endfunction()

# Copies a data file into the image when it changes.
function(orlo_device_data target source dest)
  get_filename_component(name "${source}" NAME)
  set(out "${ORLO_DEVICE_IMAGE}/${dest}/${name}")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ORLO_DEVICE_IMAGE}/${dest}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${out}"
    DEPENDS "${source}" VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()

# Stored text files are UTF-16 LE with FF FE and CR LF; their sources in
# data/ are UTF-8 with LF so that they diff and edit like any text.
function(orlo_device_text target source dest)
  get_filename_component(name "${source}" NAME)
  set(out "${ORLO_DEVICE_IMAGE}/${dest}/${name}")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ORLO_DEVICE_IMAGE}/${dest}"
    COMMAND sh -c "printf '\\377\\376' > \"$1\" && sed 's/$/\\r/' \"$0\" | iconv -f UTF-8 -t UTF-16LE >> \"$1\"" "${source}" "${out}"
    DEPENDS "${source}" VERBATIM)
  target_sources(${target} PRIVATE "${out}")
endfunction()
