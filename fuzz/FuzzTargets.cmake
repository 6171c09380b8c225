# The fuzz targets, read into the top directory once the rest of the project has been read.
set(kc_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
set(kc_fuzz_binary_dir ${CMAKE_BINARY_DIR}/fuzz)
add_custom_target(fuzzers)

# kc_add_fuzzer(NAME SOURCE MAX_LEN LIBS...): a libFuzzer target, and a CTest test that runs it
# for FUZZ_SECONDS seconds (3 unless set) from the seeds in corpus/NAME.
function(kc_add_fuzzer name source max_len)
    add_executable(fuzz_${name} ${kc_fuzz_dir}/${source})
    target_link_libraries(fuzz_${name} PRIVATE ${ARGN})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
        RUNTIME_OUTPUT_DIRECTORY ${kc_fuzz_binary_dir})
    add_dependencies(fuzzers fuzz_${name})
    add_test(NAME fuzz_${name}
        COMMAND ${kc_fuzz_dir}/run-fuzzer $<TARGET_FILE:fuzz_${name}> ${max_len}
            ${kc_fuzz_dir}/corpus/${name} ${kc_fuzz_binary_dir}/found/${name})
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz)
endfunction()

# Longer than two chunks of the cleaning, so that inputs cross the chunk boundaries.
kc_add_fuzzer(clean_input_text FuzzCleanInputText.cpp 5000 literal_walks core)
kc_add_fuzzer(substitute FuzzSubstitute.cpp 4096 literal_walks core)
kc_add_fuzzer(five_letter_blocks FuzzFiveLetterBlocks.cpp 4096 literal_walks core)
kc_add_fuzzer(cp1252 FuzzCp1252.cpp 4096 forms)
