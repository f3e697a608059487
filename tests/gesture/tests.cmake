# The gesture grid and its chooser on a booted device: a task panel made in
# the test process over the device shell's taskbar, dragged with posted
# stylus messages; screenshots at both densities and orientations.
orlo_add_test(gesture_grid_test
  SOURCES gesture/GestureGridTest.cpp taskpanel/PanelTesting.cpp tasks/TaskTesting.cpp
  LIBS orlo_items dialogs_testing PROFILES qvga vga qvga-landscape vga-landscape)
# orlo itself, dragged with the device's remote control.
orlo_add_test(gesture_orlo_test
  SOURCES gesture/GestureOrloTest.cpp state/Devctl.cpp
  LIBS orlo_gesture PROFILES qvga vga-landscape)
