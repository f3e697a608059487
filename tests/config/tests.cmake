# orlocfg on a booted device: the sheet, its pages and their dialogs, driven
# in the test's process from a script thread.
add_library(config_testing STATIC config/ConfigTesting.cpp)
target_link_libraries(config_testing PUBLIC dialogs_testing test_support config_app common_settings platform)
target_precompile_headers(config_testing REUSE_FROM test_support)

orlo_add_test(config_sheet_test
  SOURCES config/SheetTest.cpp
  LIBS config_form_checks
  PROFILES qvga vga qvga-landscape vga-landscape)

# The Sizes dialog, the Menu page with the Font dialog, and the battery and
# memory pages; their forms checked for fit on every screen.
add_library(config_form_checks STATIC config/FormChecks.cpp)
target_link_libraries(config_form_checks PUBLIC config_testing config_forms)
target_precompile_headers(config_form_checks REUSE_FROM test_support)

orlo_add_test(config_zone_size_test
  SOURCES config/ZoneSizeDialogTest.cpp
  LIBS config_form_checks
  PROFILES qvga vga qvga-landscape vga-landscape)

orlo_add_test(config_menu_page_test
  SOURCES config/MenuPageTest.cpp
  LIBS config_form_checks
  PROFILES qvga vga qvga-landscape vga-landscape)

orlo_add_test(config_indicator_pages_test
  SOURCES config/IndicatorPagesTest.cpp
  LIBS config_form_checks
  PROFILES qvga vga qvga-landscape vga-landscape)

orlo_add_test(config_buttons_test
  SOURCES config/ButtonDialogsTest.cpp config/TreeTesting.cpp
  LIBS config_form_checks
  PROFILES qvga vga qvga-landscape vga-landscape)

orlo_add_test(config_taskmanager_test
  SOURCES config/TaskManagerPageTest.cpp config/TreeTesting.cpp
  LIBS config_form_checks
  PROFILES qvga vga qvga-landscape vga-landscape)

# orlocfg's General, Backlight and Update pages, a whole run in the test's
# process and the device's orlocfg.exe.
orlo_add_test(config_general_test
  SOURCES config/GeneralPageTest.cpp
  LIBS config_testing
  PROFILES qvga vga qvga-landscape vga-landscape)
orlo_add_test(config_backlight_test SOURCES config/BacklightPageTest.cpp LIBS config_testing)
orlo_add_test(config_update_test SOURCES config/UpdatePageTest.cpp LIBS config_testing PROFILES qvga vga-landscape)
orlo_add_test(config_run_test SOURCES config/ConfigRunTest.cpp LIBS config_testing PROFILES qvga vga-landscape)
set_tests_properties(config_run_test.qvga config_run_test.vga-landscape PROPERTIES COST 30)

orlo_add_test(config_color_editor_test
  SOURCES config/ColorEditorTest.cpp
  LIBS config_form_checks
  PROFILES qvga vga qvga-landscape vga-landscape)
