orlo_add_test(tools_test SOURCES tools/ToolsTest.cpp LIBS platform PROFILES qvga qvga-landscape)
