# The list view's frame: a full paint of a 1,000-row view into the popup's
# back buffer against a BitBlt of the same rectangle, one motion step, and
# paints of 100 and 10,000 rows. Once per screen profile.
orlo_add_bench(scrollview SOURCES ScrollViewBench.cpp LIBS orlo_popup)
set_tests_properties(bench.scrollview PROPERTIES ENVIRONMENT "ORLO_DEVICE_PROFILE=qvga")
add_test(NAME bench.scrollview.vga COMMAND scrollview_bench CONFIGURATIONS Bench)
set_tests_properties(bench.scrollview.vga PROPERTIES LABELS bench TIMEOUT 600 ENVIRONMENT "ORLO_DEVICE_PROFILE=vga")
