# The tabbed panel's frame: a full paint of a tab of 200 cells against a
# BitBlt of the same area, and tabs of 20 and of 2,000 cells (scrolled to the
# middle) against each other. Once per density.
orlo_add_bench(panel SOURCES PanelBench.cpp LIBS orlo_panel)
set_tests_properties(bench.panel PROPERTIES ENVIRONMENT "ORLO_DEVICE_PROFILE=qvga")
add_test(NAME bench.panel.vga COMMAND panel_bench CONFIGURATIONS Bench)
set_tests_properties(bench.panel.vga PROPERTIES LABELS bench TIMEOUT 600 ENVIRONMENT "ORLO_DEVICE_PROFILE=vga")
