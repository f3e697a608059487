orlo_add_test(subclass_test SOURCES subclass/WindowSubclassTest.cpp OWN_MAIN)
