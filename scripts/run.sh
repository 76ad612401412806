#!/usr/bin/env bash
# Builds the programs (optimised) and starts corvane from the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${CORVANE_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_TESTS=OFF
cmake --build "$build" -j "$(nproc)"
exec "$build/bin/corvane" "$@"
