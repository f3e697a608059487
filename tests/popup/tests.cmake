orlo_add_test(popup_test SOURCES popup/PopupTest.cpp LIBS orlo_bar PROFILES qvga vga)
