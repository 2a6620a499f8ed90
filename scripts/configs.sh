# The configurations the scripts build, in one place (sourced by test.sh and fuzz.sh).
#   release: gcc, optimised, the program with its tests and benchmarks.
#   san:     clang with AddressSanitizer, UndefinedBehaviorSanitizer (float-to-integer overflow
#            included) and libFuzzer coverage: one build serves the sanitizer pass of the whole
#            suite and the fuzz targets. -O1 keeps the runs quick; line tables name the lines
#            in reports at little compile cost. The program's libraries are built without
#            precompiled headers, so that a file of the program using a Qt class it does not
#            include fails here (the precompiled headers of the release build would hide it);
#            the tests take the precompiled headers, which keeps this build within a two-core
#            CI machine's time.
#   tsan:    clang with ThreadSanitizer, built only for the threaded code and its tests.
release_dir=build
release_args=(-DCMAKE_BUILD_TYPE=Release -DTAVORIN_BUILD_TESTS=ON -DTAVORIN_BUILD_BENCH=ON)

san_dir=build-san
san_args=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"
  -DTAVORIN_SANITIZE=ON -DTAVORIN_BUILD_FUZZ=ON -DTAVORIN_BUILD_TESTS=ON -DTAVORIN_BUILD_BENCH=OFF
  -DTAVORIN_PCH_LIBRARIES=OFF)

tsan_dir=build-tsan
tsan_args=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  "-DCMAKE_C_FLAGS_DEBUG=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"
  -DTAVORIN_TSAN=ON -DTAVORIN_BUILD_TESTS=ON -DTAVORIN_BUILD_BENCH=OFF)
# The threaded code: the nearest-colour workers, group comparison and compare-all, and the
# tests that drive them from several threads; the 3D software renderer's bands.
tsan_tests='^(nearest_search_test|nearest_compareall_test|nearest_panel_test|Space3DSoftRenderer_test)$'
tsan_targets=(nearest_search_test nearest_compareall_test nearest_panel_test Space3DSoftRenderer_test)

# configure <dir> <args...>: configures a build folder with ccache when there is one.
configure() {
  local dir="$1"; shift
  local launcher=()
  if command -v ccache >/dev/null; then
    # The precompiled headers need ccache's pch sloppiness (without it every compile that takes
    # one is uncacheable), and the base folder makes paths relative, so a second checkout or a
    # worktree of the project hits the same cache.
    local cc="env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;CCACHE_BASEDIR=$PWD;ccache"
    launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=$cc" "-DCMAKE_C_COMPILER_LAUNCHER=$cc")
  fi
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@"
}
