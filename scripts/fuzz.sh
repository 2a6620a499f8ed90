#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in the sanitizer build folder) and runs each on its kept corpus.
# Usage: scripts/fuzz.sh [seconds per target, default 30] [target ...]
# Targets: every tests/fuzz/fuzz_<name>.cpp as fuzz_<name>; the kept corpus of each is
# tests/fuzz/corpus/<name>/ (replayed by CTest as fuzz_replay_<name> in every build).
# Exits non-zero on a finding; crash inputs are left in build-san/findings/.
# TAVORIN_FUZZ_MERGE=1 merges inputs that reach new code, and the findings, into the kept
# corpus, to be committed with the mend.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in tests/fuzz/fuzz_*.cpp; do
    t=$(basename "$f" .cpp)
    [ "$t" = fuzz_replay_main ] || targets+=("$t")
  done
fi

# The fuzz targets come from the sanitizer build (scripts/configs.sh), which test.sh has
# usually built already; only what is missing is built here.
source scripts/configs.sh
out="$san_dir"
[ -f "$out/build.ninja" ] || configure "$out" "${san_args[@]}"
ninja -C "$out" "${targets[@]}"

mkdir -p "$out/findings" "$out/fuzz-logs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The imports write through fsync'd temporary files; a memory-backed temp folder keeps it fast.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
# One target per core at a time: each still fuzzes for its full time on a core of its own,
# and the whole pass takes a share of the wall time. Each target's output goes to a log of its
# own (build-san/fuzz-logs/); when all have ended, each says how many runs it made, in order,
# and a target that found a fault prints the end of its log.
fuzz_one() {
  local t="$1" name="${1#fuzz_}"
  local work="$out/corpus/$name" kept="tests/fuzz/corpus/$name" log="$out/fuzz-logs/$1.log"
  mkdir -p "$work" "$kept"
  local rc=0
  "$out/tests/fuzz/$t" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix="$out/findings/$t-" "$work" "$kept" >"$log" 2>&1 || rc=$?
  if [ "${TAVORIN_FUZZ_MERGE:-0}" = "1" ]; then
    "$out/tests/fuzz/$t" -merge=1 -max_len=65536 "$kept" "$work" >/dev/null 2>&1 || true
    for f in "$out"/findings/"$t"-*; do
      [ -e "$f" ] && cp "$f" "$kept/"
    done
  fi
  if [ $rc -eq 0 ]; then
    echo "== $t (${seconds}s): $(grep -E '^Done [0-9]+ runs' "$log" | tail -n 1)"
  else
    echo "== $t (${seconds}s): FAILED ($rc)"
    tail -n 80 "$log"
  fi
  return $rc
}

parallel="${TAVORIN_FUZZ_JOBS:-$(nproc)}"
status=0
pids=()
names=()
wait_one() {
  # Waits for the oldest running target and records its result.
  local pid="${pids[0]}" name="${names[0]}"
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
  if ! wait "$pid"; then
    status=1
    echo "!! $name found a fault (inputs in $out/findings/)"
  fi
}
for t in "${targets[@]}"; do
  [ ${#pids[@]} -ge "$parallel" ] && wait_one
  fuzz_one "$t" > "$out/fuzz-logs/$t.summary" 2>&1 &
  pids+=($!)
  names+=("$t")
done
while [ ${#pids[@]} -gt 0 ]; do wait_one; done
for t in "${targets[@]}"; do
  cat "$out/fuzz-logs/$t.summary"
done
exit $status
