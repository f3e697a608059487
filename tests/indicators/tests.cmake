# The battery and memory gauges on a booted device: children of the device
# shell's taskbar, driven by its remote control, read back from the screen.
set(ORLO_GAUGE_SUPPORT indicators/GaugeTesting.cpp state/Devctl.cpp)
orlo_add_test(battery_gauge_test SOURCES indicators/BatteryGaugeTest.cpp ${ORLO_GAUGE_SUPPORT}
              LIBS orlo_items PROFILES qvga vga wvga square)
orlo_add_test(memory_gauge_test SOURCES indicators/MemoryGaugeTest.cpp ${ORLO_GAUGE_SUPPORT}
              LIBS orlo_items PROFILES qvga vga wvga square)
# Placement, taps and the joined background depend on the screen's shape.
orlo_add_test(gauge_bar_test SOURCES indicators/GaugeBarTest.cpp ${ORLO_GAUGE_SUPPORT}
              LIBS orlo_items PROFILES qvga vga qvga-landscape vga-landscape wvga square)
# The bar's arithmetic at the limits of hand-edited settings, drawn without a device.
orlo_add_test(gauge_limits_test SOURCES indicators/GaugeLimitsTest.cpp LIBS orlo_items)
# The same limits, and those of the zones the settings compute, with the
# zone and gauge arithmetic compiled again to trap on undefined arithmetic
# (signed overflow, a float converted out of range, an overlong shift): it
# ends the test instead of giving some result. The copies are linked in
# place of the libraries' own objects.
set(ORLO_ARITHMETIC_UNDER_TEST ${CMAKE_SOURCE_DIR}/common/settings/Settings.cpp
    ${CMAKE_SOURCE_DIR}/bar/items/IndicatorModel.cpp)
set_source_files_properties(${ORLO_ARITHMETIC_UNDER_TEST} PROPERTIES
  COMPILE_OPTIONS "-fsanitize=signed-integer-overflow,float-cast-overflow,shift;-fsanitize-undefined-trap-on-error"
  SKIP_PRECOMPILE_HEADERS ON)
orlo_add_test(undefined_arithmetic_test
  SOURCES indicators/GaugeLimitsTest.cpp settings/SettingsTest.cpp ${ORLO_ARITHMETIC_UNDER_TEST}
  LIBS orlo_items
  ARGS "--gtest_filter=GaugeLimits.*:ZoneRect.*:SettingsTest.ZonesFromExtremeGeometryInTheFileStayOnTheScreen")
