# The scrollable list view and its stack, hosted in a window of the test and
# driven with posted stylus messages, keys and the view's real motion timer.
orlo_add_test(scrollview_test
  SOURCES scrollview/ViewHost.cpp scrollview/MotionTest.cpp scrollview/TapAndKeyTest.cpp
          scrollview/ViewStackTest.cpp scrollview/PaintTest.cpp
  LIBS orlo_popup
  PROFILES qvga vga)
