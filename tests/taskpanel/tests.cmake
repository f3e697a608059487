# The task panel and the action executor on a booted device: the panel made
# in the test process over the device shell's taskbar, driven with posted
# stylus messages and read back from the screen.
orlo_add_test(task_panel_test
  SOURCES taskpanel/TaskPanelTest.cpp taskpanel/PanelTesting.cpp tasks/TaskTesting.cpp
  LIBS orlo_items PROFILES qvga vga wvga square)
orlo_add_test(action_executor_test
  SOURCES taskpanel/ActionExecutorTest.cpp taskpanel/PanelTesting.cpp
  LIBS orlo_items PROFILES qvga vga)
