# Shared build helpers: every target of the project goes through these so that
# warnings, sanitizers and include paths stay the same everywhere.

set(MECHAKART_SOURCE_ASSETS "${PROJECT_SOURCE_DIR}/assets")

function(mk_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # No fused multiply-adds: an arm64 compiler fuses a * b + c into one rounding
  # where x86-64 rounds twice, and the race must come out the same bit for bit
  # on every CPU.
  target_compile_options(${target} PRIVATE -ffp-contract=off)
  if(MECHAKART_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(MECHAKART_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()

# mk_library(name SOURCES a.cpp b.cpp DEPS lib1 lib2)
function(mk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  mk_target_defaults(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# mk_test(name SOURCES a_test.cpp DEPS lib1): one GoogleTest binary, discovered by ctest.
function(mk_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mk_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE MECHAKART_SOURCE_ASSETS="${MECHAKART_SOURCE_ASSETS}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "MECHAKART_DATA_DIR=${MECHAKART_SOURCE_ASSETS}" TIMEOUT ${MECHAKART_TEST_TIMEOUT})
endfunction()

# mk_bench(name SOURCES a_bench.cpp DEPS lib1): one Google Benchmark program.
function(mk_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mk_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE MECHAKART_SOURCE_ASSETS="${MECHAKART_SOURCE_ASSETS}")
  add_dependencies(bench ${name})
  set_property(GLOBAL APPEND PROPERTY MECHAKART_BENCH_PROGRAMS ${name})
endfunction()

# The library a game folder builds: game_<dir>, except the props, whose sources
# are part of game_race.
function(mk_library_of out dir)
  if(dir STREQUAL "props")
    set(${out} game_race PARENT_SCOPE)
  else()
    set(${out} game_${dir} PARENT_SCOPE)
  endif()
endfunction()
