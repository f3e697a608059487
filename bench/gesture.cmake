# Opening the gesture grid (screen picture, layout, window, first paint)
# against one full-screen BitBlt. Once per density.
orlo_add_bench(gesture SOURCES GestureBench.cpp LIBS orlo_gesture)
set_tests_properties(bench.gesture PROPERTIES ENVIRONMENT "ORLO_DEVICE_PROFILE=qvga")
add_test(NAME bench.gesture.vga COMMAND gesture_bench CONFIGURATIONS Bench)
set_tests_properties(bench.gesture.vga PROPERTIES LABELS bench TIMEOUT 600 ENVIRONMENT "ORLO_DEVICE_PROFILE=vga")
