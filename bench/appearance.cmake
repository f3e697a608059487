# The bar background slice and 20 skin icons drawn into a memory DC against a
# plain BitBlt of the same area. Once per screen profile.
orlo_add_bench(appearance SOURCES AppearanceBench.cpp LIBS common_appearance)
set_tests_properties(bench.appearance PROPERTIES ENVIRONMENT "ORLO_DEVICE_PROFILE=qvga")
add_test(NAME bench.appearance.vga COMMAND appearance_bench CONFIGURATIONS Bench)
set_tests_properties(bench.appearance.vga PROPERTIES LABELS bench TIMEOUT 600 ENVIRONMENT "ORLO_DEVICE_PROFILE=vga")
