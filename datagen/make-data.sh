#!/usr/bin/env bash
# Regenerates the shipped colour data under data/ from open Debian data:
#   icc-profiles-free  /usr/share/color/icc/FOGRA39L.ti3, FOGRA29L.ti3, TR002.ti3
#   argyll-ref         /usr/share/color/argyll/ref/*.cie
#   x11-common         /usr/share/X11/rgb.txt
# and ArgyllCMS (colprof) for the CMYK model of the coated data.
#
#   datagen/make-data.sh            regenerate data/"Colour Systems"
#   datagen/make-data.sh --remodel  also rebuild datagen/model/FOGRA39L-model.icc with colprof
#
# The generator runs twice into scratch folders; the two results must be byte-identical
# before they replace data/"Colour Systems".
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TAVORIN_DATAGEN_BUILD:-$ROOT/build-datagen}
MODEL=$ROOT/datagen/model/FOGRA39L-model.icc
ICC_DIR=${TAVORIN_ICC_DIR:-/usr/share/color/icc}

for f in "$ICC_DIR/FOGRA39L.ti3" "$ICC_DIR/FOGRA29L.ti3" "$ICC_DIR/TR002.ti3" \
         /usr/share/color/argyll/ref/ColorChecker.cie /usr/share/X11/rgb.txt; do
  [ -f "$f" ] || { echo "missing $f (install icc-profiles-free argyll-ref x11-common)" >&2; exit 1; }
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The model: an ICC output profile fitted to FOGRA39L by colprof (medium quality, Lab cLUT,
# no B2A tables). colprof is deterministic except for the creation date in the header,
# which is set to a fixed date so that the committed profile does not change on a rerun.
if [ ! -f "$MODEL" ] || [ "${1:-}" = "--remodel" ]; then
  command -v colprof >/dev/null || { echo "colprof (argyll) is needed to build the model" >&2; exit 1; }
  cp "$ICC_DIR/FOGRA39L.ti3" "$WORK/model.ti3"
  (cd "$WORK" && colprof -qm -al -bn -D "FOGRA39L CMYK model" -C "Fitted to FOGRA39L (icc-profiles-free, zlib licence)" -O model.icc model >/dev/null)
  # 2026-01-01 00:00:00 as ICC dateTimeNumber (six big-endian 16-bit fields at byte 24).
  printf '\x07\xea\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00' | dd of="$WORK/model.icc" bs=1 seek=24 conv=notrunc status=none
  mkdir -p "$(dirname "$MODEL")"
  cp "$WORK/model.icc" "$MODEL"
fi

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVORIN_BUILD_TESTS=OFF -DTAVORIN_BUILD_BENCH=OFF >/dev/null
fi
ninja -C "$BUILD" tavorin_datagen >/dev/null
GEN=$(find "$BUILD" -name tavorin_datagen -type f -perm -u+x | head -n 1)

for run in 1 2; do
  mkdir -p "$WORK/data$run" "$WORK/work$run"
  QT_QPA_PLATFORM=offscreen "$GEN" --data "$WORK/data$run" --model "$MODEL" \
      --info "$ROOT/datagen/info" --work "$WORK/work$run"
done
if ! diff -r "$WORK/data1" "$WORK/data2" >/dev/null; then
  echo "the generator is not deterministic: two runs differ" >&2
  diff -r "$WORK/data1" "$WORK/data2" | head >&2
  exit 1
fi

rm -rf "$ROOT/data/Colour Systems"
cp -r "$WORK/data1/Colour Systems" "$ROOT/data/Colour Systems"
echo "data/Colour Systems regenerated ($(du -sh "$ROOT/data/Colour Systems" | cut -f1))"
