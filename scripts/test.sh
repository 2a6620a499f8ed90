#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the release build (gcc), the
# same suite under AddressSanitizer and UBSan (clang, the build that also makes the fuzz
# targets), the threaded code under ThreadSanitizer, and each fuzz target for a while.
# Every test runs once: a test that fails fails the run, however it did before.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/configs.sh
root=$PWD

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# A hung test fails after this many seconds instead of holding the run (a test's own TIMEOUT
# property wins); sanitizer runs are slower.
timeout="${TAVORIN_TEST_TIMEOUT:-300}"

# Skipped tests pass in ctest's count; name them so that a run which checked less shows it.
list_skips() {
  grep -E '^\[  SKIPPED \] [^0-9]|^SKIP   : ' "$1/Testing/Temporary/LastTest.log" | sort -u || true
}

stamp() { date +%s; }
stage_start=$(stamp)
stage() {
  local now; now=$(stamp)
  echo "== $1: $((now - stage_start)) s"
  stage_start=$now
}

bash scripts/build.sh "$release_dir" "${release_args[@]}"
stage "release build"
(cd "$release_dir" && ctest --output-on-failure -j "$jobs" --timeout "$timeout")
list_skips "$release_dir"
stage "release tests"

if [ "${TAVORIN_SKIP_SANITIZE:-0}" != "1" ]; then
  bash scripts/build.sh "$san_dir" "${san_args[@]}"
  stage "sanitizer build"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$root/scripts/asan.supp"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Tests whose leak check runs with an option of their own (each says why in its CMakeLists).
  remedied=$(cd "$san_dir" && ctest -N -L lsan-remedy | grep -E '^ *Test +#' | sed 's/^ *Test *#[0-9]*: */  /' || true)
  if [ -n "$remedied" ]; then
    echo "Leak check with a remedy of its own:"
    echo "$remedied"
  fi
  (cd "$san_dir" && ctest --output-on-failure -j "$jobs" --timeout "$((timeout * 2))")
  list_skips "$san_dir"
  stage "sanitizer tests"
fi

if [ "${TAVORIN_SKIP_TSAN:-0}" != "1" ]; then
  configure "$tsan_dir" "${tsan_args[@]}"
  cmake --build "$tsan_dir" --target "${tsan_targets[@]}"
  stage "race check build"
  (cd "$tsan_dir" && TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp" \
    ctest --output-on-failure -j "$jobs" --timeout "$((timeout * 2))" -R "$tsan_tests")
  stage "race check tests"
fi

if [ "${TAVORIN_SKIP_FUZZ:-0}" != "1" ]; then
  # Each target runs 30 s where the cores let the stage end within about two and a half
  # minutes; on a machine with few cores the targets get less, never under 10 s.
  fuzz_seconds="${TAVORIN_FUZZ_SECONDS:-}"
  if [ -z "$fuzz_seconds" ]; then
    targets=$(ls tests/fuzz/fuzz_*.cpp | grep -vc fuzz_replay_main)
    rounds=$(( (targets + jobs - 1) / jobs ))
    fuzz_seconds=$(( 150 / rounds ))
    [ "$fuzz_seconds" -le 30 ] || fuzz_seconds=30
    [ "$fuzz_seconds" -ge 10 ] || fuzz_seconds=10
  fi
  bash scripts/fuzz.sh "$fuzz_seconds"
  stage "fuzzers"
fi
