# The device's state services and its remote control, on a booted device.
orlo_add_test(state_test SOURCES state/DeviceStateTest.cpp state/Devctl.cpp state/RecorderWindow.cpp PROFILES qvga vga)
orlo_add_test(devctl_test SOURCES state/DevctlTest.cpp state/Devctl.cpp state/RecorderWindow.cpp PROFILES qvga vga)
