# The task manager popup over the whole bar in the test process on a booted
# device, with the sample programs as tasks, driven through the device's
# remote control; and its screenshots on every screen.
orlo_add_test(task_popup_test
  SOURCES taskpopup/TaskPopupTest.cpp taskpanel/PanelTesting.cpp tasks/TaskTesting.cpp state/Devctl.cpp
  LIBS orlo_app PROFILES qvga vga)
orlo_add_test(task_popup_look_test
  SOURCES taskpopup/TaskPopupLookTest.cpp tasks/TaskTesting.cpp
  LIBS orlo_app PROFILES qvga vga qvga-landscape vga-landscape)
