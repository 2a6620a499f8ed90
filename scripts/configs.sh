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
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@"
}
