#!/usr/bin/env bash
# The program folder's data copy: new and unchanged shipped files follow data/, files the user
# changed or added stay, files no longer shipped go unless the user changed them.
# With "full-disk": on a full program folder the shipped file being replaced stays as it was,
# nothing half-copied is left, and the build step fails (exit 77 where no tmpfs can be mounted).
# Usage: sync_data_test.sh <cmake> <SyncData.cmake> [full-disk]
set -euo pipefail
cmake="$1"; script="$2"; mode="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
src="$work/data"; dst="$work/program"
fail() { echo "FAIL: $*"; exit 1; }
sync() { "$cmake" -DSRC="$src" -DDST="$dst" -P "$script" >/dev/null; }

if [ "$mode" = full-disk ]; then
  mkdir -p "$src/Colour Systems" "$dst"
  mount -t tmpfs -o size=64k tmpfs "$dst" 2>/dev/null || { echo "skipped: cannot mount a small tmpfs"; exit 77; }
  trap 'umount "$dst" 2>/dev/null; rm -rf "$work"' EXIT
  echo small-1 > "$src/Colour Systems/groups.xml"
  sync
  head -c 200000 /dev/zero > "$src/Colour Systems/groups.xml"
  manifest_before="$(cat "$dst/.shipped")"
  if "$cmake" -DSRC="$src" -DDST="$dst" -P "$script" >/dev/null 2>&1; then fail "a full disk reported as success"; fi
  [ "$(cat "$dst/Colour Systems/groups.xml")" = small-1 ] || fail "old file damaged on a full disk"
  [ -z "$(find "$dst" -name '*.sync-tmp')" ] || fail "half-copied file left behind"
  [ "$(cat "$dst/.shipped")" = "$manifest_before" ] || fail "manifest written after a failed copy"
  echo "ok"
  exit 0
fi

mkdir -p "$src/Colour Systems/Info"
echo shipped-1 > "$src/Colour Systems/groups.xml"
echo chart-1 > "$src/Colour Systems/Old Chart.bcs"
echo chart-1 > "$src/Colour Systems/Kept Chart.bcs"
echo info-1 > "$src/Colour Systems/Info/Kept Chart.txt"
sync
[ "$(cat "$dst/Colour Systems/groups.xml")" = shipped-1 ] || fail "first copy"
[ -f "$dst/.shipped" ] || fail "no manifest"

# The user changes the groups file and the info text, and adds a system of their own.
echo user-groups > "$dst/Colour Systems/groups.xml"
echo user-system > "$dst/Colour Systems/Mine.bcs"
echo user-edited > "$dst/Colour Systems/Old Chart.bcs"
# The next version of data/: groups.xml and the info text change, one chart is renamed.
echo shipped-2 > "$src/Colour Systems/groups.xml"
echo info-2 > "$src/Colour Systems/Info/Kept Chart.txt"
mv "$src/Colour Systems/Old Chart.bcs" "$src/Colour Systems/New Chart.bcs"
echo chart-1 > "$src/Colour Systems/Gone Chart.bcs"
sync
rm "$src/Colour Systems/Gone Chart.bcs"
sync

[ "$(cat "$dst/Colour Systems/groups.xml")" = user-groups ] || fail "user's groups file replaced"
[ "$(cat "$dst/Colour Systems/Info/Kept Chart.txt")" = info-2 ] || fail "unchanged file not updated"
[ "$(cat "$dst/Colour Systems/Mine.bcs")" = user-system ] || fail "user's own file touched"
[ -f "$dst/Colour Systems/New Chart.bcs" ] || fail "new file not copied"
[ ! -e "$dst/Colour Systems/Gone Chart.bcs" ] || fail "file no longer shipped left behind"
[ "$(cat "$dst/Colour Systems/Old Chart.bcs")" = user-edited ] || fail "user-changed file removed"
[ ! -e "$dst/.shipped.tmp" ] || fail "manifest left half-written"
echo "ok"
