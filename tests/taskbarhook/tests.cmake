orlo_add_test(taskbar_hook_test SOURCES taskbarhook/TaskbarHookTest.cpp LIBS orlo_bar)
