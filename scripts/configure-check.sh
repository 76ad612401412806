# The one build of the test command, shared by scripts/test.sh and scripts/fuzz.sh: clang with
# AddressSanitizer and UndefinedBehaviorSanitizer, the libraries instrumented for libFuzzer, so the tests,
# the benchmarks and the fuzz targets link the same objects. Sourced, not run.
# Line tables only, compressed: enough for sanitizer reports without filling a small disk.
configure_check() {
  local build=$1
  # A folder configured with another compiler is configured afresh (CMake drops its cache).
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER="$(command -v clang)" -DCMAKE_CXX_COMPILER="$(command -v clang++)" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 -gz" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1 -gz" \
    -DCORVANE_SANITIZE=ON -DCORVANE_FUZZ=ON -DCORVANE_PCH=ON -DCORVANE_TESTS=ON -DCORVANE_BENCH=ON >/dev/null
}
