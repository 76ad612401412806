#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# fuzzes every reader of outside input for a bounded number of inputs (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${CORVANE_TEST_BUILD:-build-test}
jobs=$(nproc)
# Line tables only, compressed: enough for sanitizer reports, and full debug info of every test
# binary (each links the whole grid) fills a small disk.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 -gz"
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs")
bash scripts/fuzz.sh
