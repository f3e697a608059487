# The idle cost of the battery and memory gauges on a booted device: paints
# and timer ticks of each over 60 s with nothing changing, and the process's
# CPU time against the same process without gauges and against a repaint at
# every tick. Once per screen size.
orlo_add_bench(indicators SOURCES IndicatorBench.cpp LIBS orlo_items test_support)
target_link_options(indicators_bench PRIVATE -municode)
set_tests_properties(bench.indicators PROPERTIES ENVIRONMENT "ORLO_DEVICE_PROFILE=qvga")
add_test(NAME bench.indicators.vga COMMAND indicators_bench CONFIGURATIONS Bench)
set_tests_properties(bench.indicators.vga PROPERTIES LABELS bench TIMEOUT 600 ENVIRONMENT "ORLO_DEVICE_PROFILE=vga")
