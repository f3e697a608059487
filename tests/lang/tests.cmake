orlo_add_test(langtable_test SOURCES lang/LangTableTest.cpp LIBS common_lang)
orlo_add_test(language_files_test SOURCES lang/LanguageFilesTest.cpp LIBS common_lang PROFILES qvga vga)
orlo_add_test(language_switch_test SOURCES lang/LanguageSwitchTest.cpp LIBS orlo_app)

# The text numbers on the source tree: the names, the shape of the language
# files and the numbers the code asks for. Runs in bash, not under Wine; the
# second run shows that a broken copy of the tree is caught.
add_test(NAME lang.text_ids_check COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/lang/text_ids_check.sh ${CMAKE_SOURCE_DIR})
add_test(NAME lang.text_ids_check_catches
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/lang/text_ids_check.sh --self-test ${CMAKE_SOURCE_DIR})
