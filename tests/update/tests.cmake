# The update check against an HTTP server the test runs on 127.0.0.1.
orlo_add_test(update_check_test SOURCES update/UpdateCheckTest.cpp LIBS common_update)
