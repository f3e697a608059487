orlo_add_test(bar_item_test SOURCES baritems/BarItemTest.cpp LIBS orlo_items PROFILES qvga vga qvga-landscape wvga square)
