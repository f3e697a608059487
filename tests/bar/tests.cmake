orlo_add_test(orlo_lifecycle_test SOURCES bar/LifecycleTest.cpp LIBS orlo_bar)
orlo_add_test(bar_messages_test SOURCES bar/BarMessagesTest.cpp)
orlo_add_test(task_messages_test SOURCES bar/TaskMessagesTest.cpp LIBS orlo_bar)
orlo_add_test(bar_items_on_device_test SOURCES bar/BarItemsOnDeviceTest.cpp LIBS common PROFILES qvga vga)
