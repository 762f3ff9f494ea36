# One function per kind of target, so that standard, warnings, visibility,
# sanitizer options, the target's layer and the headers it sees are set in
# one place. Every wrapper takes LAYER <name> to name the target's layer; it
# defaults to the layer of the folder (VelmoraLayers.cmake). An argument a
# wrapper does not know stops the configuration.

option(VELMORA_WERROR "Treat compiler warnings as errors" ON)
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/VelmoraLayers.cmake)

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

# Stops at arguments a wrapper did not parse and at words in capitals among
# the values of its lists (`lists`: the list keywords): a misspelt keyword
# would otherwise drop sources or links, or turn them into sources, without
# a word. Reads the wrapper's ARG_ variables.
function(_velmora_check_arguments wrapper name)
  set(unknown ${ARG_UNPARSED_ARGUMENTS})
  foreach(list IN LISTS ARGN)
    foreach(value IN LISTS ARG_${list})
      if(value MATCHES "^[A-Z][A-Z_]+$")
        list(APPEND unknown ${value})
      endif()
    endforeach()
  endforeach()
  if(unknown)
    list(JOIN unknown " " words)
    message(FATAL_ERROR "${wrapper}(${name}): unknown arguments: ${words}")
  endif()
endfunction()

# The settings every target of the project shares. QT_NO_KEYWORDS: the code
# says Q_SIGNALS, Q_SLOTS and Q_EMIT, so that no Qt macro takes a plain word.
function(_velmora_common target layer)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow $<$<BOOL:${VELMORA_WERROR}>:-Werror>)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  velmora_place_target(${target} "${layer}")
  if(VELMORA_FUZZ_BUILD)
    target_compile_options(${target} PRIVATE ${_VELMORA_FUZZ_INSTRUMENTATION})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      target_link_options(${target} PRIVATE ${_VELMORA_FUZZ_INSTRUMENTATION})
    endif()
  endif()
endfunction()

# velmora_library(name SOURCES ... DEPS ... [LAYER layer]): a static library
# of one folder.
function(velmora_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LAYER" "SOURCES;DEPS")
  _velmora_check_arguments(velmora_library ${name} SOURCES DEPS)
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  _velmora_common(${name} "${ARG_LAYER}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# velmora_header_library(name DEPS ... [LAYER layer]): the headers of one
# folder without sources of their own.
function(velmora_header_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LAYER" "DEPS")
  _velmora_check_arguments(velmora_header_library ${name} DEPS)
  add_library(${name} INTERFACE)
  velmora_place_target(${name} "${ARG_LAYER}")
  target_link_libraries(${name} INTERFACE ${ARG_DEPS})
endfunction()

# velmora_shared_library(name SOURCES ... DEPS ... [LAYER layer]): a
# deliverable library that exports only its extern "C" functions (marked
# with VELMORA_EXPORT).
function(velmora_shared_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LAYER" "SOURCES;DEPS")
  _velmora_check_arguments(velmora_shared_library ${name} SOURCES DEPS)
  add_library(${name} SHARED ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  _velmora_common(${name} "${ARG_LAYER}")
  target_compile_definitions(${name} PRIVATE "VELMORA_EXPORT=__attribute__((visibility(\"default\")))")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# velmora_program(name SOURCES ... DEPS ... [LAYER layer]): a thin program
# over the libraries.
function(velmora_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LAYER" "SOURCES;DEPS")
  _velmora_check_arguments(velmora_program ${name} SOURCES DEPS)
  add_executable(${name} ${ARG_SOURCES})
  _velmora_common(${name} "${ARG_LAYER}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_dependencies(${name} velmora_runtime)
endfunction()

# A GoogleTest program in build/tests with the main() of `support`.
function(_velmora_gtest_program name support sources deps)
  add_executable(${name} ${sources})
  _velmora_common(${name} test)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${support} GTest::gtest GTest::gmock ${deps})
endfunction()

# velmora_test(name SOURCES ... DEPS ...): a GoogleTest program. Its main()
# (testsupport) gives every test process fresh VELMORA_HOME, VELMORA_ROOT and
# VELMORA_REGISTRY_DIR folders and an offscreen Qt application.
function(velmora_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPS")
  _velmora_check_arguments(velmora_test ${name} SOURCES DEPS)
  _velmora_gtest_program(${name} velmora_testsupport "${ARG_SOURCES}" "${ARG_DEPS}")
  # Cases of parameterised tests keep the names their table gives them
  # (testsupport/case_names.h), not a dump of their parameter.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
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
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPS")
  _velmora_check_arguments(velmora_window_manager_test ${name} SOURCES DEPS)
  _velmora_gtest_program(${name} velmora_window_manager_testsupport "${ARG_SOURCES}" "${ARG_DEPS}")
  foreach(screen IN ITEMS "1280x800;" "1920x1080;.wide")
    list(GET screen 0 size)
    list(GET screen 1 suffix)
    gtest_discover_tests(${name}
      NO_PRETTY_VALUES
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      TEST_SUFFIX "${suffix}"
      PROPERTIES ENVIRONMENT "VELMORA_TEST_SCREEN=${size}" TIMEOUT 300)
  endforeach()
endfunction()

# velmora_test_program(name SOURCES ... DEPS ... [DIRECTORY dir]): a program
# a test starts (a second process, a probe), built into build/tests or the
# folder given.
function(velmora_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DIRECTORY" "SOURCES;DEPS")
  _velmora_check_arguments(velmora_test_program ${name} SOURCES DEPS)
  if(NOT ARG_DIRECTORY)
    set(ARG_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  _velmora_common(${name} test)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ARG_DIRECTORY})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# velmora_fuzz(name SOURCE file CORPUS dir DEPS ...): a parser's fuzz target.
# The source defines LLVMFuzzerTestOneInput. CTest always replays the corpus
# through it; with VELMORA_FUZZ and clang a libFuzzer program is built too,
# into build/fuzz (all of them: the target velmora_fuzzers).
function(velmora_fuzz name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "SOURCE;CORPUS" "DEPS")
  _velmora_check_arguments(velmora_fuzz ${name} DEPS)
  add_executable(${name}_replay ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/testsupport/fuzz_replay_main.cpp)
  _velmora_common(${name}_replay test)
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS})
  add_test(NAME ${name}.corpus COMMAND ${name}_replay ${ARG_CORPUS})
  set_tests_properties(${name}.corpus PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(VELMORA_FUZZ_BUILD)
    add_executable(${name} ${ARG_SOURCE})
    _velmora_common(${name} test)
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
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPS")
  _velmora_check_arguments(velmora_benchmark ${name} SOURCES DEPS)
  add_executable(${name} ${ARG_SOURCES})
  _velmora_common(${name} test)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
