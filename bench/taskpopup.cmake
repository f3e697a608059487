# The task manager popup on a booted device: from the panel's tap to the
# popup's first paint with 5 and with 100 tasks, in one run.
orlo_add_bench(task_popup SOURCES TaskPopupBench.cpp LIBS orlo_app test_support)
target_link_options(task_popup_bench PRIVATE -municode)
set_tests_properties(bench.task_popup PROPERTIES ENVIRONMENT "ORLO_DEVICE_PROFILE=qvga")
