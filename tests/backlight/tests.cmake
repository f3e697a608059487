# Backlight control and the brightness tool on a booted device, checked by
# what the device's backlight received.
orlo_add_test(backlight_control_test
  SOURCES backlight/BacklightControlTest.cpp backlight/BacklightTestSupport.cpp state/Devctl.cpp state/RecorderWindow.cpp
  LIBS common_backlight PROFILES qvga vga)
orlo_add_test(brightness_tool_test
  SOURCES backlight/BrightnessToolTest.cpp backlight/BacklightTestSupport.cpp
  LIBS common_backlight)
orlo_add_test(backlight_reload_test
  SOURCES backlight/BacklightReloadTest.cpp backlight/BacklightTestSupport.cpp
  LIBS orlo_app)
