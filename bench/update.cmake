# The bar's answer to a message while its update check waits on a server
# that never answers, against no check running.
orlo_add_bench(update SOURCES UpdateCheckBench.cpp LIBS test_support common_settings common_update)
set_tests_properties(bench.update PROPERTIES ENVIRONMENT "ORLO_DEVICE_PROFILE=qvga")
