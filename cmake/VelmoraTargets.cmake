# One function per kind of target, so that standard, warnings, visibility and
# sanitizer options are set in one place.

option(VELMORA_WERROR "Treat compiler warnings as errors" ON)
include(GoogleTest)

# The fuzz build (VELMORA_FUZZ with clang) compiles every target with the
# fuzzer's coverage instrumentation and the sanitizers, so that a fuzz target
# sees the edges of the parser libraries it links and not only its own file.
# Programs that are no fuzz target link the runtimes without libFuzzer's main.
set(VELMORA_FUZZ_BUILD OFF)
if(VELMORA_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(VELMORA_FUZZ_BUILD ON)
  add_custom_target(velmora_fuzzers)
endif()
set(_VELMORA_FUZZ_INSTRUMENTATION -fsanitize=fuzzer-no-link,address,undefined)

function(_velmora_common target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VELMORA_WERROR}>:-Werror>)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS_FOR_SIGNALS QT_USE_QSTRINGBUILDER)
  if(VELMORA_FUZZ_BUILD)
    target_compile_options(${target} PRIVATE ${_VELMORA_FUZZ_INSTRUMENTATION})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      target_link_options(${target} PRIVATE ${_VELMORA_FUZZ_INSTRUMENTATION})
    endif()
  endif()
endfunction()

# velmora_library(name SOURCES ... DEPS ...): a static library of one folder.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  _velmora_common(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# velmora_shared_library(name SOURCES ... DEPS ...): a deliverable library that
# exports only its extern "C" functions (marked with VELMORA_EXPORT).
function(velmora_shared_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  _velmora_common(${name})
  target_compile_definitions(${name} PRIVATE "VELMORA_EXPORT=__attribute__((visibility(\"default\")))")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# velmora_program(name SOURCES ... DEPS ...): a thin program over the libraries.
function(velmora_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _velmora_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_dependencies(${name} velmora_runtime)
endfunction()

# A GoogleTest program in build/tests with the main() of `support`.
function(_velmora_test_program name support sources deps)
  add_executable(${name} ${sources})
  _velmora_common(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${support} GTest::gtest GTest::gmock ${deps})
endfunction()

# velmora_test(name SOURCES ... DEPS ...): a GoogleTest program. Its main()
# (testsupport) gives every test process fresh VELMORA_HOME, VELMORA_ROOT and
# VELMORA_REGISTRY_DIR folders and an offscreen Qt application.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  _velmora_test_program(${name} velmora_testsupport "${ARG_SOURCES}" "${ARG_DEPS}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# velmora_window_manager_test(name SOURCES ... DEPS ...): a GoogleTest program
# for what only a real window manager shows (window frames, placement). Its
# main() (testsupport) runs the tests on a private Xvfb display with openbox,
# or skips them where those are not installed. CTest runs every test twice:
# on a screen of 1280x800 and, with the suffix ".wide", of 1920x1080.
function(velmora_window_manager_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  _velmora_test_program(${name} velmora_window_manager_testsupport "${ARG_SOURCES}" "${ARG_DEPS}")
  foreach(screen IN ITEMS "1280x800;" "1920x1080;.wide")
    list(GET screen 0 size)
    list(GET screen 1 suffix)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_SUFFIX "${suffix}"
      PROPERTIES ENVIRONMENT "VELMORA_TEST_SCREEN=${size}" TIMEOUT 300)
  endforeach()
endfunction()

# velmora_fuzz(name SOURCE file CORPUS dir DEPS ...): a parser's fuzz target.
# The source defines LLVMFuzzerTestOneInput. CTest always replays the corpus
# through it; with VELMORA_FUZZ and clang a libFuzzer program is built too,
# into build/fuzz (all of them: the target velmora_fuzzers).
function(velmora_fuzz name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS" "DEPS" ${ARGN})
  add_executable(${name}_replay ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/testsupport/fuzz_replay_main.cpp)
  _velmora_common(${name}_replay)
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS})
  add_test(NAME ${name}.corpus COMMAND ${name}_replay ${ARG_CORPUS})
  set_tests_properties(${name}.corpus PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(VELMORA_FUZZ_BUILD)
    add_executable(${name} ${ARG_SOURCE})
    _velmora_common(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    add_dependencies(velmora_fuzzers ${name})
  endif()
endfunction()

# velmora_benchmark(name SOURCES ... DEPS ...): a benchmark program in
# build/bench, run by hand (bench/README.md); benchmarks are no tests.
function(velmora_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _velmora_common(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
