# Registry change notifications and file-change messages to a window.
orlo_add_test(notify_test SOURCES notify/RegistryNotifyTest.cpp notify/FileChangeTest.cpp)
# The task panel's notification button on a booted device, driven by devctl.
orlo_add_test(notification_button_test
  SOURCES notify/NotificationButtonTest.cpp taskpanel/PanelTesting.cpp tasks/TaskTesting.cpp state/Devctl.cpp
  LIBS orlo_items PROFILES qvga vga)
