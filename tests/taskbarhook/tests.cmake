orlo_add_test(taskbar_hook_test SOURCES taskbarhook/TaskbarHookTest.cpp LIBS orlo_bar)
orlo_add_test(close_button_on_device_test SOURCES taskbarhook/CloseButtonOnDeviceTest.cpp LIBS common PROFILES qvga vga)
