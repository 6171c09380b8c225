# Read right after the project's project() call by the fuzz preset. The whole build gets the
# coverage that libFuzzer steers by and the sanitizers that turn a fault into a crash; the fuzz
# targets are added once the rest of the project, the literal walks of the tests among it, has
# been read.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang for libFuzzer, not ${CMAKE_CXX_COMPILER_ID}")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
cmake_language(EVAL CODE
    "cmake_language(DEFER CALL include [[${CMAKE_CURRENT_LIST_DIR}/FuzzTargets.cmake]])")
