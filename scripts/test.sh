#!/usr/bin/env bash
# Builds everything once with clang, AddressSanitizer and UndefinedBehaviorSanitizer and runs every test,
# then fuzzes every reader of outside input for a bounded number of inputs (scripts/fuzz.sh) from the
# same build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${CORVANE_TEST_BUILD:-build-test}
jobs=$(nproc)
source scripts/configure-check.sh
configure_check "$build"
cmake --build "$build" -j "$jobs"
(cd "$build" && ctest --output-on-failure -j "$jobs")
CORVANE_FUZZ_BUILD=$build bash scripts/fuzz.sh
