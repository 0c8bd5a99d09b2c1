#!/usr/bin/env bash
# Builds Rimblade and runs every test: the debug build (warnings as errors) with all tests, the
# address and undefined-behaviour sanitizer build with all tests, and the thread sanitizer build
# of the suites that run threads.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
run() {
  local preset=$1 target=$2
  echo "=== $preset"
  cmake --preset "$preset" > /dev/null
  cmake --build --preset "$preset" -j "$jobs" --target "$target"
  ctest --preset "$preset" -j "$jobs" --no-tests=error
}
run debug all
run asan all
run tsan threaded_tests
