# The platform's input and dialog services: the tap-and-hold recogniser, the
# dialog initialisation and the soft-key bar, on real windows under Wine.
orlo_add_test(input_test
  SOURCES input/TapAndHoldTest.cpp input/ShellDialogTest.cpp input/SoftKeyBarTest.cpp input/InputTest.rc
  PROFILES qvga vga)
