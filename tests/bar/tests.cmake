orlo_add_test(orlo_lifecycle_test SOURCES bar/LifecycleTest.cpp LIBS orlo_app)
orlo_add_test(bar_messages_test SOURCES bar/BarMessagesTest.cpp)
orlo_add_test(task_messages_test SOURCES bar/TaskMessagesTest.cpp LIBS orlo_tasks)
orlo_add_test(bar_items_on_device_test SOURCES bar/BarItemsOnDeviceTest.cpp LIBS common_settings PROFILES qvga vga)
