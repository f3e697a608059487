# The stored files: the sectioned text file and the settings model.
orlo_add_test(inifile_test SOURCES settings/IniFileTest.cpp LIBS common_settings)
orlo_add_test(settings_test SOURCES settings/SettingsTest.cpp LIBS common_settings PROFILES qvga vga)
# The parser against a unit-by-unit reading of the format, and the lookups'
# comparison against the system's.
orlo_add_test(iniparse_reference_test SOURCES settings/IniParseReferenceTest.cpp LIBS common_settings)
# Any input to the file reader and the settings loader: seeded random and
# mutated files (ORLO_FUZZ_SEED, ORLO_FUZZ_COUNT); minutes of file traffic
# on a slow machine.
orlo_add_test(inifile_fuzz_test SOURCES settings/IniFuzzTest.cpp LIBS common_settings LIMIT 480)
# A save interrupted at any step of the atomic write keeps the old file.
orlo_add_test(atomic_save_test SOURCES settings/AtomicSaveTest.cpp LIBS common_settings)
