orlo_add_test(platform_files_test SOURCES platform/ImageFileTest.cpp platform/SpecialFoldersTest.cpp
              platform/ImageCheckTest.cpp platform/HostileImages.cpp)
orlo_add_test(object_counts_test SOURCES platform/ObjectCountsTest.cpp)
orlo_add_test(message_box_test SOURCES platform/MessageBoxTest.cpp PROFILES qvga vga)
