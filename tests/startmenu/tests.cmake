# The start menu: its file and tree, the folders it lists from the file
# system and the device's control-panel applets (icons at both dpi), and on
# a booted device the popup: navigation, starting programs and applets, the
# recent-programs row, the icon loaders under a storm of rebuilds, and
# screenshots.
orlo_add_test(startmenu_model_test
  SOURCES startmenu/MenuFileTest.cpp startmenu/GeneratedFoldersTest.cpp startmenu/StartMenuTesting.cpp
  LIBS orlo_startmenu
  PROFILES qvga vga)
