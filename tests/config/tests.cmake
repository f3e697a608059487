# orlocfg on a booted device: the sheet, its pages and their dialogs, driven
# in the test's process from a script thread.
add_library(config_testing STATIC config/ConfigTesting.cpp)
target_link_libraries(config_testing PUBLIC dialogs_testing test_support config_app common_settings platform)
target_precompile_headers(config_testing REUSE_FROM test_support)

orlo_add_test(config_sheet_test
  SOURCES config/SheetTest.cpp
  LIBS config_testing
  PROFILES qvga vga qvga-landscape vga-landscape)
