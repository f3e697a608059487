# The battery and memory gauges on a booted device: children of the device
# shell's taskbar, driven by its remote control, read back from the screen.
set(ORLO_GAUGE_SUPPORT indicators/GaugeTesting.cpp state/Devctl.cpp)
orlo_add_test(battery_gauge_test SOURCES indicators/BatteryGaugeTest.cpp ${ORLO_GAUGE_SUPPORT}
              LIBS orlo_items PROFILES qvga vga)
orlo_add_test(memory_gauge_test SOURCES indicators/MemoryGaugeTest.cpp ${ORLO_GAUGE_SUPPORT}
              LIBS orlo_items PROFILES qvga vga)
# Placement, taps and the joined background depend on the screen's shape.
orlo_add_test(gauge_bar_test SOURCES indicators/GaugeBarTest.cpp ${ORLO_GAUGE_SUPPORT}
              LIBS orlo_items PROFILES qvga vga qvga-landscape vga-landscape)
# The bar's arithmetic at the limits of hand-edited settings, drawn without a device.
orlo_add_test(gauge_limits_test SOURCES indicators/GaugeLimitsTest.cpp LIBS orlo_items)
