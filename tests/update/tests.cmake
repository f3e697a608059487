# The update check against an HTTP server the test runs on 127.0.0.1.
orlo_add_test(update_check_test SOURCES update/UpdateCheckTest.cpp LIBS common_update)
# orlo's automatic check on a booted device: the task panel in the test
# process, the server on 127.0.0.1, the new-version dialog.
orlo_add_test(automatic_update_test
  SOURCES update/AutomaticCheckTest.cpp taskpanel/PanelTesting.cpp tasks/TaskTesting.cpp
  LIBS orlo_items PROFILES qvga vga qvga-landscape vga-landscape)
# orlo itself ending while its check waits on a server that never answers.
orlo_add_test(bar_ends_during_check_test SOURCES update/BarEndsDuringCheckTest.cpp LIBS common_settings common_update)
