# The tabbed panel: its cells, the sound levels behind them and the panel
# file, on the real registry, files, skin and contact store.
set(PANEL_TEST_SUPPORT panel/PanelTesting.cpp)
orlo_add_test(panel_tabset_test SOURCES panel/TabSetTest.cpp ${PANEL_TEST_SUPPORT} LIBS orlo_panel PROFILES qvga vga)
orlo_add_test(panel_cell_test SOURCES panel/CellTest.cpp ${PANEL_TEST_SUPPORT} LIBS orlo_panel PROFILES qvga vga)
orlo_add_test(panel_sound_device_test SOURCES panel/SoundDeviceTest.cpp ${PANEL_TEST_SUPPORT} state/Devctl.cpp
              LIBS orlo_panel PROFILES qvga vga qvga-landscape vga-landscape)
orlo_add_test(panel_popup_test SOURCES panel/TabbedPanelTest.cpp ${PANEL_TEST_SUPPORT} state/Devctl.cpp
              LIBS orlo_app PROFILES qvga vga qvga-landscape vga-landscape)
orlo_add_test(panel_editing_test SOURCES panel/PanelEditingTest.cpp panel/UiScript.cpp ${PANEL_TEST_SUPPORT}
              state/Devctl.cpp LIBS orlo_app dialogs_testing PROFILES qvga vga qvga-landscape vga-landscape)
set_tests_properties(panel_editing_test.qvga panel_editing_test.vga panel_editing_test.qvga-landscape
                     panel_editing_test.vga-landscape PROPERTIES COST 60)
