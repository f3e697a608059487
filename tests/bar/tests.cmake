orlo_add_test(orlo_lifecycle_test SOURCES bar/LifecycleTest.cpp LIBS orlo_bar)
