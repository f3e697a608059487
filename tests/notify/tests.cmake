# Registry change notifications and file-change messages to a window.
orlo_add_test(notify_test SOURCES notify/RegistryNotifyTest.cpp notify/FileChangeTest.cpp)
