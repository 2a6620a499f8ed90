#!/usr/bin/env bash
# Configures and builds one configuration: build.sh <build-dir> [extra cmake args...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/configs.sh
dir="$1"; shift
configure "$dir" "$@"
cmake --build "$dir"
