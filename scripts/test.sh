#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: first the
# release build, then the same suite under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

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
t0=$(stamp)
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DTAVORIN_BUILD_TESTS=ON -DTAVORIN_BUILD_BENCH=ON
t1=$(stamp)
echo "== release build: $((t1 - t0)) s"
(cd build && ctest --output-on-failure -j "$jobs" --timeout "$timeout")
list_skips build
t2=$(stamp)
echo "== release tests: $((t2 - t1)) s"

if [ "${TAVORIN_SKIP_SANITIZE:-0}" != "1" ]; then
  bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DTAVORIN_SANITIZE=ON -DTAVORIN_BUILD_BENCH=OFF
  t3=$(stamp)
  echo "== sanitizer build: $((t3 - t2)) s"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$PWD/scripts/asan.supp"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # A test that fails here is run once more before the pass fails: LeakSanitizer's own
  # tracer can crash at exit while the process's threads wind down (a test that passed, then
  # "LeakSanitizer has encountered a fatal error"). A real fault fails both times.
  (cd build-asan && ctest --output-on-failure -j "$jobs" --timeout "$((timeout * 2))" --repeat until-pass:2)
  list_skips build-asan
  t4=$(stamp)
  echo "== sanitizer tests: $((t4 - t3)) s"
fi

if [ "${TAVORIN_SKIP_FUZZ:-0}" != "1" ]; then
  t5=$(stamp)
  bash scripts/fuzz.sh "${TAVORIN_FUZZ_SECONDS:-30}"
  t6=$(stamp)
  echo "== fuzzers: $((t6 - t5)) s"
fi
