orlo_add_test(popup_test SOURCES popup/PopupTest.cpp LIBS orlo_app PROFILES qvga vga)
