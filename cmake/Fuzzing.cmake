# libFuzzer builds: a separate tree configured with clang and -DVELMORA_FUZZ=ON. Everything in the
# tree is instrumented for coverage and built with AddressSanitizer and UndefinedBehaviorSanitizer;
# fuzz targets link libFuzzer's main.
#
# velmora_add_fuzzer(<name> SOURCES <files...> [LINK <targets...>] [SEEDS <dir>])
# adds the fuzz target <name>. SEEDS (default: tests/fuzz/seeds/<name>) is its seed corpus in the
# repository; scripts/test-fuzz.sh runs every target listed in <build>/fuzzers/ over it.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "Fuzz builds need clang (configure with CC=clang CXX=clang++)")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)

add_custom_target(velmora_fuzzers)
file(REMOVE_RECURSE "${CMAKE_BINARY_DIR}/fuzzers")

function(velmora_add_fuzzer name)
    cmake_parse_arguments(arg "" "SEEDS" "SOURCES;LINK" ${ARGN})
    if(NOT arg_SOURCES)
        message(FATAL_ERROR "velmora_add_fuzzer(${name}): no SOURCES")
    endif()
    if(NOT arg_SEEDS)
        set(arg_SEEDS "${PROJECT_SOURCE_DIR}/tests/fuzz/seeds/${name}")
    endif()

    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(velmora_fuzzers ${name})

    # One file per target, one line: name, executable, seed corpus.
    file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/fuzzers/${name}.txt"
         CONTENT "${name}\t$<TARGET_FILE:${name}>\t${arg_SEEDS}\n")
endfunction()
