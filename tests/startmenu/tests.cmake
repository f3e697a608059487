# The start menu: its file and tree, the folders it lists from the file
# system and the device's control-panel applets (icons at both dpi), and on
# a booted device the popup: navigation, starting programs and applets, the
# recent-programs row, the icon loaders under a storm of rebuilds, and
# screenshots.
orlo_add_test(startmenu_model_test
  SOURCES startmenu/MenuFileTest.cpp startmenu/GeneratedFoldersTest.cpp startmenu/StartMenuTesting.cpp
  LIBS orlo_startmenu
  PROFILES qvga vga)
orlo_add_test(startmenu_popup_test
  SOURCES startmenu/StartMenuPopupTest.cpp startmenu/StartMenuTesting.cpp
  LIBS orlo_app
  PROFILES qvga qvga-landscape vga vga-landscape)
set_tests_properties(startmenu_popup_test.qvga startmenu_popup_test.vga PROPERTIES COST 50)
# Editing the start menu from its popup, by holds and taps on a booted device.
orlo_add_test(startmenu_editing_test
  SOURCES startmenu/StartMenuEditingTest.cpp startmenu/StartMenuTesting.cpp
  LIBS orlo_app dialogs_testing
  PROFILES qvga vga qvga-landscape vga-landscape)
set_tests_properties(startmenu_editing_test.qvga startmenu_editing_test.vga PROPERTIES COST 50)
