orlo_add_test(orlo_lifecycle_test SOURCES bar/LifecycleTest.cpp LIBS orlo_app)
# Its soak of 10,000 messages takes minutes on a slow machine.
orlo_add_test(bar_messages_test SOURCES bar/BarMessagesTest.cpp LIMIT 480)
orlo_add_test(task_messages_test SOURCES bar/TaskMessagesTest.cpp LIBS orlo_tasks)
orlo_add_test(bar_items_on_device_test SOURCES bar/BarItemsOnDeviceTest.cpp LIBS common_settings PROFILES qvga vga)
orlo_add_test(object_leak_check_test SOURCES bar/ObjectLeakCheckTest.cpp LIBS orlo_app OWN_MAIN)
# The boundary of the bar's window procedures, and a reload during the bar's
# modal loops, on the bar's windows in the test process.
orlo_add_test(guarded_proc_test SOURCES bar/GuardedProcTest.cpp LIBS orlo_app)
orlo_add_test(reload_during_modal_loop_test SOURCES bar/ReloadDuringModalLoopTest.cpp LIBS orlo_app)
# The bar stays with the device shell's taskbar: seen over it after what
# raises it, hidden with it for a full-screen program; read from the screen.
orlo_add_test(bar_over_taskbar_test SOURCES bar/BarOverTaskbarTest.cpp state/Devctl.cpp LIBS common_settings
              PROFILES qvga vga)
# The load error's box at start, on every screen.
orlo_add_test(error_box_test SOURCES bar/ErrorBoxTest.cpp LIBS common_settings
  PROFILES qvga vga qvga-landscape vga-landscape)
# A reload builds again what it read before: a skin image replaced under the
# same name shows anew, the tasks' icons come back to the same objects.
orlo_add_test(reload_reuse_test SOURCES bar/ReloadReuseTest.cpp LIBS common_settings appearance_fixtures)
