orlo_add_test(langtable_test SOURCES lang/LangTableTest.cpp LIBS common)
