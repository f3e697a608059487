# The stored files: the sectioned text file and the settings model.
orlo_add_test(inifile_test SOURCES settings/IniFileTest.cpp LIBS common)
orlo_add_test(settings_test SOURCES settings/SettingsTest.cpp LIBS common PROFILES qvga vga)
