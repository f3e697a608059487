# How fast orlo works through a burst of messages on a booted device: the
# span from the last post until nothing waits, against one background
# rebuild.
orlo_add_bench(drain SOURCES DrainBench.cpp LIBS test_support)
set_tests_properties(bench.drain PROPERTIES ENVIRONMENT "ORLO_DEVICE_PROFILE=qvga")
