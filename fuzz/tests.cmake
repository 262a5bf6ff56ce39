# Included by the main build's tests: the fuzz targets built with clang in a
# configuration of their own, each replaying its checked-in corpus and
# fuzzing for a few seconds. Only where clang++ has libFuzzer.
find_program(SW_CLANGXX clang++)
if(SW_CLANGXX)
  execute_process(COMMAND ${SW_CLANGXX} -print-file-name=libclang_rt.fuzzer-x86_64.a
    OUTPUT_VARIABLE SW_LIBFUZZER OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(SW_CLANGXX AND EXISTS "${SW_LIBFUZZER}")
  set(SW_FUZZ_BUILD ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME fuzz/build COMMAND ${CMAKE_CURRENT_LIST_DIR}/build-fuzz ${SW_FUZZ_BUILD})
  set_tests_properties(fuzz/build PROPERTIES FIXTURES_SETUP fuzz-build TIMEOUT 900 ENVIRONMENT CLANGXX=${SW_CLANGXX})
  file(GLOB SW_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzz.cpp)
  foreach(source ${SW_FUZZ_SOURCES})
    get_filename_component(t ${source} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" t ${t})
    add_test(NAME fuzz/${t} COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-fuzz ${SW_FUZZ_BUILD} ${t} 3)
    set_tests_properties(fuzz/${t} PROPERTIES FIXTURES_REQUIRED fuzz-build)
  endforeach()
else()
  message(STATUS "No clang++ with libFuzzer: the fuzz targets are not tested")
endif()
