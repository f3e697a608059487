# The default skin, the Today watermarks and the default colour scheme as
# they are in the device image.
add_test(NAME skin.images COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/skin_images_test.sh ${ORLO_DEVICE_IMAGE})
orlo_add_test(skin_decode_test SOURCES skin/SkinDecodeTest.cpp)
orlo_add_test(theme_provisioning_test SOURCES skin/ThemeProvisioningTest.cpp PROFILES qvga vga qvga-landscape)
orlo_add_test(default_scheme_test SOURCES skin/DefaultSchemeTest.cpp LIBS common_appearance)
orlo_add_test(skin_on_bar_test SOURCES skin/SkinOnBarTest.cpp LIBS common_appearance appearance_fixtures
              PROFILES qvga vga)
