#!/usr/bin/env bash
# Builds Rimblade and runs every test: the debug build (warnings as errors) with all tests, the
# window tests among them on a virtual X display; the address and undefined-behaviour sanitizer
# build with all tests and a 100-level soak of the game; the thread sanitizer build of the suites
# that run threads; where clang is installed, a short run of each fuzz target; and, with
# RIMBLADE_WEB_TESTS=1 where Chromium is installed, the browser build played in it
# (scripts/web/test.sh: minutes, not seconds, so it is asked for).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
run() {
  local preset=$1 target=$2 display=$3
  echo "=== $preset"
  cmake --preset "$preset" > /dev/null
  cmake --build --preset "$preset" -j "$jobs" --target "$target"
  if [ "$display" = x11 ]; then
    ctest --preset "$preset" -j "$jobs" --no-tests=error -LE window
    # The window tests share one virtual display: one at a time, so no window takes the focus
    # (and with it a held pointer) from another.
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j 1 --no-tests=error -L window
  else
    ctest --preset "$preset" -j "$jobs" --no-tests=error
  fi
}
run debug all x11
if ! command -v chromium > /dev/null; then
  echo "=== web: not run, chromium is not installed (scripts/install-deps.sh installs it)"
elif [ "${RIMBLADE_WEB_TESTS:-0}" = 1 ]; then
  echo "=== web"
  bash scripts/web/test.sh
else
  echo "=== web: not run; the browser tests build the web version (minutes, and on a fresh machine"
  echo "    its libraries first): RIMBLADE_WEB_TESTS=1 bash scripts/test.sh, or bash scripts/web/test.sh"
fi
run asan all none
echo "=== asan soak"
bash scripts/soak.sh --preset asan --levels 100 --every 5 --curve build/asan/soak-memory.txt
run tsan threaded_tests none
if command -v clang++ > /dev/null; then
  echo "=== fuzz"
  bash scripts/fuzz.sh --runs 300
fi
