# Hostile image files refused by the imaging factory, and the largest
# picture it decodes, against decoding one skin icon.
orlo_add_bench(hostile SOURCES HostileImageBench.cpp ${CMAKE_SOURCE_DIR}/tests/platform/HostileImages.cpp
               LIBS platform)
target_include_directories(hostile_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
