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
