# The fuzz build (preset "fuzz", clang): every library is compiled with
# libFuzzer's coverage hooks and the address and undefined-behaviour
# sanitizers, so the targets in tests/fuzz drive the same code the game runs.
# Only the fuzz targets link libFuzzer's driver (mk_fuzz_target).

option(MECHAKART_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(MECHAKART_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "MECHAKART_FUZZ needs clang (the fuzz preset picks clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# mk_fuzz_target(name SOURCES a.cpp DEPS lib1): one libFuzzer program, fuzz_<name>.
# Its seed corpus is tests/fuzz/corpus/<name>/.
function(mk_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  mk_target_defaults(fuzz_${name})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(fuzz_${name} PRIVATE MECHAKART_SOURCE_ASSETS="${MECHAKART_SOURCE_ASSETS}")
  add_dependencies(fuzz fuzz_${name})
endfunction()
