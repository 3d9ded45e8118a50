# Checked builds. SYLVOSEER_SANITIZE builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (every undefined-behaviour report ends the process);
# SYLVOSEER_FUZZ adds libFuzzer's coverage to everything and builds the fuzz targets of
# tests/fuzz (clang only). scripts/sanitize.sh and scripts/fuzz.sh use both.
option(SYLVOSEER_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SYLVOSEER_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(SYLVOSEER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SYLVOSEER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SYLVOSEER_FUZZ needs clang (libFuzzer); configure with CXX=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
