# Appearance: images, colour schemes, the Skin and its backgrounds.
add_library(appearance_fixtures STATIC appearance/Fixtures.cpp)
target_link_libraries(appearance_fixtures PUBLIC platform)
orlo_add_test(appearance_image_test SOURCES appearance/ImageTest.cpp LIBS common_appearance appearance_fixtures
              PROFILES qvga vga)
orlo_add_test(appearance_skin_test SOURCES appearance/SkinTest.cpp LIBS common_appearance appearance_fixtures
              PROFILES qvga vga)
orlo_add_test(appearance_background_test SOURCES appearance/BackgroundTest.cpp LIBS common_appearance appearance_fixtures
              PROFILES qvga vga)
orlo_add_test(appearance_contact_test SOURCES appearance/ContactPictureTest.cpp LIBS common_appearance appearance_fixtures)
# Pictures of the skin on a booted device; scripts/skin-screenshots.sh runs it.
orlo_add_test(appearance_sheet_test SOURCES appearance/SkinSheetTest.cpp LIBS common_appearance appearance_fixtures
              PROFILES qvga vga)
target_compile_definitions(appearance_sheet_test PRIVATE
                           ORLO_SKIN_SCREENSHOT_DEFAULT="${CMAKE_BINARY_DIR}/skin-screenshots")
orlo_add_test(appearance_system_version_test SOURCES appearance/SystemVersionTest.cpp LIBS common_appearance appearance_fixtures)
# Hostile image files through every image path.
orlo_add_test(appearance_hostile_test SOURCES appearance/HostileImageTest.cpp platform/HostileImages.cpp
              LIBS common_appearance appearance_fixtures)
# orlo on a booted device whose skin images are hostile files.
orlo_add_test(appearance_hostile_skin_test SOURCES appearance/HostileSkinOnDeviceTest.cpp platform/HostileImages.cpp
              LIBS common_appearance PROFILES qvga vga)
# Mutated default skin images through every image path, with a hang guard.
orlo_add_test(appearance_mutation_test SOURCES appearance/ImageMutationTest.cpp platform/HostileImages.cpp LIBS common_appearance appearance_fixtures)
# The kept copies of drawn pictures against drawing without them.
orlo_add_test(appearance_drawing_cache_test SOURCES appearance/DrawingCacheTest.cpp LIBS common_appearance
              appearance_fixtures PROFILES qvga vga)
# The bar's background copy on a booted device: new system colours, a turn.
orlo_add_test(appearance_bar_colours_test SOURCES appearance/BarColoursOnDeviceTest.cpp LIBS common_appearance
              appearance_fixtures PROFILES qvga vga)
# Skin images decoded once per version of their file.
orlo_add_test(appearance_skin_image_files_test SOURCES appearance/SkinImageFilesTest.cpp
              LIBS common_appearance appearance_fixtures)
