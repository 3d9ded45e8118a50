# Sourced by scripts/sanitize.sh and scripts/fuzz.sh: the checked build in ./build-asan (clang,
# AddressSanitizer, UndefinedBehaviorSanitizer, libFuzzer coverage and the fuzz targets) and the
# sanitizer options for what runs from it.

# Configures ./build-asan. -O1 keeps the build and the checked run quick; -g1 gives the reports
# their source lines; ccache is used when it is there.
configure_asan_build() {
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DSYLVOSEER_SANITIZE=ON -DSYLVOSEER_FUZZ=ON -DSYLVOSEER_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
}

# Every undefined-behaviour report ends the process; leaks inside system libraries are suppressed
# by name (tests/sanitizers/lsan-suppressions.txt), any other leak fails.
export_sanitizer_options() {
  export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan-suppressions.txt:print_suppressions=0"
  if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
  fi
}
