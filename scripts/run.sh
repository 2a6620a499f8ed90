#!/usr/bin/env bash
# Installs what is missing, builds, and starts TAVORIN on the shipped data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DTAVORIN_BUILD_TESTS=OFF -DTAVORIN_BUILD_BENCH=OFF
exec ./build/program/tavorin "$@"
