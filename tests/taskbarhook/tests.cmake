orlo_add_test(taskbar_hook_test SOURCES taskbarhook/TaskbarHookTest.cpp LIBS orlo_taskbar)
orlo_add_test(close_button_on_device_test SOURCES taskbarhook/CloseButtonOnDeviceTest.cpp state/Devctl.cpp LIBS common_settings PROFILES qvga vga)
