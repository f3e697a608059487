# The small dialogs on a booted device: the file and folder browser, the
# name prompt and the skin image chooser, driven by taps.
add_library(dialogs_testing STATIC dialogs/DialogTesting.cpp)
target_link_libraries(dialogs_testing PUBLIC test_support platform)
orlo_add_test(small_dialogs_test
  SOURCES dialogs/SmallDialogsTest.cpp startmenu/StartMenuTesting.cpp
  LIBS common_dialogs orlo_startmenu dialogs_testing appearance_fixtures
  PROFILES qvga vga qvga-landscape vga-landscape)
