#!/usr/bin/env bash
# Builds Rimblade and runs every test: the debug build (warnings as errors) with all tests, the
# window tests among them on a virtual X display; where Chromium is installed, the browser build
# played in it (scripts/web/test.sh; RIMBLADE_WEB_TESTS=0 leaves it out); the address and
# undefined-behaviour sanitizer build with all tests and a 100-level soak of the game; the thread
# sanitizer build of the suites that run threads; where clang is installed, a short run of each
# fuzz target. Every build compiles through ccache (~/.cache/rimblade-ccache, see
# CMakePresets.json), so a second run, in this clone or a fresh one, compiles little. At the end
# it prints the time of each stage and the compiler cache's hits during the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
export CCACHE_DIR=$HOME/.cache/rimblade-ccache

stages=()
# cpu_now: the processor time, in seconds, of everything this script has started and waited for
# (`times` runs in this shell: in a subshell it would count only the subshell's own children).
times_file=$(mktemp)
trap 'rm -f "$times_file"' EXIT
take_cpu_time() {
  times > "$times_file"
  cpu_now=$(tail -n 1 "$times_file" |
    awk '{ for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] } } END { printf "%d", s }')
}
# stage NAME COMMAND...: runs one stage and keeps its wall and processor time for the summary.
stage() {
  local name=$1 start=$SECONDS cpu
  shift
  echo "=== $name"
  take_cpu_time
  cpu=$cpu_now
  "$@"
  take_cpu_time
  stages+=("$(printf '%-6s %5d s, processor %5d s' "$name" $((SECONDS - start)) $((cpu_now - cpu)))")
}
run() {
  local preset=$1 target=$2 display=$3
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
# The compiler cache's hits and misses so far (of every build using it, this run's and others').
cache_counts() {
  ccache --print-stats 2>/dev/null |
    awk '$1 ~ /^(direct|preprocessed)_cache_hit$/ { hit += $2 } $1 == "cache_miss" { miss += $2 }
         END { print hit + 0, miss + 0 }'
}

total=$SECONDS
read -r hits0 misses0 < <(cache_counts)
stage debug run debug all x11
if ! command -v chromium > /dev/null; then
  echo "=== web: not run, chromium is not installed (scripts/install-deps.sh installs it)"
elif [ "${RIMBLADE_WEB_TESTS:-1}" = 0 ]; then
  echo "=== web: not run (RIMBLADE_WEB_TESTS=0)"
else
  stage web bash scripts/web/test.sh
fi
stage asan run asan all none
stage soak bash scripts/soak.sh --preset asan --levels 100 --every 5 --curve build/asan/soak-memory.txt
stage tsan run tsan threaded_tests none
if command -v clang++ > /dev/null; then
  stage fuzz bash scripts/fuzz.sh --runs 300
fi
read -r hits1 misses1 < <(cache_counts)
echo "=== every test passed in $((SECONDS - total)) s on $jobs cores:"
printf '    %s\n' "${stages[@]}"
echo "    compiler cache: $((hits1 - hits0)) hits, $((misses1 - misses0)) misses ($CCACHE_DIR)"
