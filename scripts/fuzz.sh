#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a few seconds on its
# seed corpus. Usage: scripts/fuzz.sh [seconds per target, default 10] [target ...]
# Targets: fuzz_bcs_reader fuzz_text_import fuzz_groups_file fuzz_icc_profile fuzz_nvms_reader. Exits non-zero on a finding;
# crash inputs are left in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_bcs_reader fuzz_text_import fuzz_groups_file fuzz_icc_profile fuzz_nvms_reader)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DTAVORIN_BUILD_FUZZ=ON -DTAVORIN_BUILD_BENCH=OFF -DTAVORIN_BUILD_DATAGEN=OFF >/dev/null
ninja -C build-fuzz "${targets[@]}"

declare -A corpus=([fuzz_bcs_reader]=bcs [fuzz_text_import]=text [fuzz_groups_file]=groups [fuzz_icc_profile]=icc [fuzz_nvms_reader]=nvms)
mkdir -p build-fuzz/findings
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
# The text import writes through QSaveFile (fsync); a memory-backed temp folder keeps it fast.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
status=0
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/${corpus[$t]}"
  mkdir -p "$work"
  echo "== $t (${seconds}s)"
  if ! "build-fuzz/tests/fuzz/$t" -max_total_time="$seconds" -max_len=65536 \
      -artifact_prefix="build-fuzz/findings/$t-" "$work" "tests/fuzz/corpus/${corpus[$t]}"; then
    status=1
  fi
done
exit $status
