#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang with the address and undefined-behaviour
# sanitizers) and runs each one from the hand-made bad files of tests/corpus, under a memory
# limit and a time limit per input, so a crash, a hang or memory without bound all fail it:
#   fuzz_store         the store file's reader and its round trip (tests/corpus/store)
#   fuzz_reward_time   the daily reward's stored date-time decoding
#   fuzz_content       the content loader, once for every file of assets/config
#                      (tests/corpus/content/FILE and the shipped FILE as seeds)
#
#   bash scripts/fuzz.sh [--seconds S | --runs N]
#
# By default each target (each content file) runs for 180 seconds; --runs N runs N inputs each
# instead (the test script's short run). What the fuzzer finds new is kept in build/fuzz/corpus;
# a failing input is written to build/fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=180)
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "fuzz: unknown argument $1" >&2; exit 2 ;;
  esac
done

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "${JOBS:-4}"
bin=build/fuzz/fuzz
mkdir -p build/fuzz/corpus build/fuzz/crashes
options=(-rss_limit_mb=2048 -timeout=10 -max_len=65536 -print_final_stats=1
         -artifact_prefix=build/fuzz/crashes/)
failed=0

# fuzz NAME TARGET SEEDS... : one run of a target, its outcome on one line.
fuzz() {
  local name=$1 target=$2
  shift 2
  local work=build/fuzz/corpus/$name
  mkdir -p "$work"
  local started=$SECONDS status=0
  "$bin/$target" "${options[@]}" "${limit[@]}" "$work" "$@" > "build/fuzz/$name.log" 2>&1 || status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$name.log" | grep -o '[0-9]*$' || echo '?')
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $name: $runs inputs in $((SECONDS - started)) s, no fault"
  else
    echo "fuzz: $name: FAILED after $((SECONDS - started)) s (see build/fuzz/$name.log):"
    grep -E 'ERROR|error|==[0-9]+==|SUMMARY|Fault|what' "build/fuzz/$name.log" | head -n 8
    failed=1
  fi
}

fuzz store fuzz_store tests/corpus/store
fuzz reward_time fuzz_reward_time
for file in assets/config/*.json; do
  name=$(basename "$file")
  seeds=$(mktemp -d)
  cp "$file" "$seeds/"
  [ -d "tests/corpus/content/$name" ] && cp "tests/corpus/content/$name"/* "$seeds/"
  RIMBLADE_FUZZ_FILE=$name fuzz "content_${name%.json}" fuzz_content "$seeds"
  rm -rf "$seeds"
done
exit $failed
