orlo_add_test(bar_item_test SOURCES baritems/BarItemTest.cpp LIBS orlo_bar PROFILES qvga vga qvga-landscape)
