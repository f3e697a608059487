# Backlight profiles for the simulated device: one section for each way the
# device takes a level (registry value and driver codes, registry alone,
# level register, display escape, the driver's vendor code).
add_custom_target(backlight_profiles)
orlo_device_text(backlight_profiles ${CMAKE_CURRENT_LIST_DIR}/orlodevice.txt "Program Files/ZovoDad/settings/backlight")
add_dependencies(device_image backlight_profiles)
