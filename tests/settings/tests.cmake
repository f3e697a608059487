# The stored files: the sectioned text file and the settings model.
orlo_add_test(inifile_test SOURCES settings/IniFileTest.cpp LIBS common)
