# The start menu: BuildRoot over 2,000 shortcuts in 50 folders against a
# bare FindFirstFileW walk, icons kept off the UI thread, and the time to
# the popup's first paint with 20 and 2,000 root entries.
orlo_add_bench(startmenu SOURCES StartMenuBench.cpp LIBS orlo_startmenu)
set_tests_properties(bench.startmenu PROPERTIES ENVIRONMENT "ORLO_DEVICE_PROFILE=qvga")
