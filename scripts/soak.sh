#!/usr/bin/env bash
# Lets the bot play the headless game for many levels in one process and keeps its memory curve:
# every few seconds a line "seconds finished_levels rss_kb peak_kb log_lines" goes to the curve
# file (log_lines: the debug log's lines written so far). At the end it prints the memory after
# the first level, when the game's debug log filled (it keeps its newest 100,000 lines, so it
# grows until then), at the end and at its peak, and the trend after the fill; it fails when the
# game did not finish every level, ended badly, or a sanitizer wrote a report.
#
#   bash scripts/soak.sh [--preset release|asan|debug] [--levels N] [--miss-rate R] [--seed N]
#                        [--every SECONDS] [--curve FILE]
#
# Defaults: release, 20000 levels, miss rate 0.1, seed 1, a sample every 10 s, the curve in
# build/PRESET/soak-memory.txt. With --preset asan the run is also checked by the address and
# undefined-behaviour sanitizers (a report ends it at once).
set -euo pipefail
cd "$(dirname "$0")/.."

preset=release
levels=20000
miss=0.1
seed=1
every=10
curve=""
while [ $# -gt 0 ]; do
  case "$1" in
    --preset) preset=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --miss-rate) miss=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --every) every=$2; shift 2 ;;
    --curve) curve=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "soak: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$curve" ] || curve=build/$preset/soak-memory.txt

cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j "${JOBS:-4}" --target rimblade
exe=build/$preset/app/rimblade

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

"$exe" --headless --data-dir "$work/data" --seed "$seed" --autoplay="$miss" --levels "$levels" \
  > "$work/out.txt" 2> "$work/err.txt" &
pid=$!
started=$(date +%s)
mkdir -p "$(dirname "$curve")"
echo "# $exe --autoplay=$miss --levels $levels --seed $seed" > "$curve"
echo "# seconds finished_levels rss_kb peak_kb log_lines" >> "$curve"
log_capacity=100000

# One line of the curve from the running game; nothing once it has gone.
sample() {
  local status rss peak finished lines
  status=$(cat "/proc/$pid/status" 2> /dev/null) || return 1
  rss=$(awk '/^VmRSS:/ {print $2}' <<< "$status")
  peak=$(awk '/^VmHWM:/ {print $2}' <<< "$status")
  [ -n "$rss" ] || return 1
  finished=$(grep -c 'result=finished' "$work/out.txt" || true)
  lines=$(grep -c '^log: ' "$work/out.txt" || true)
  echo "$(($(date +%s) - started)) $finished $rss $peak $lines" >> "$curve"
}

# The first sample once a level is finished (the game has loaded everything), then every few
# seconds.
until grep -q 'result=finished' "$work/out.txt" 2> /dev/null || ! kill -0 "$pid" 2> /dev/null; do
  sleep 0.2
done
while sample; do
  sleep "$every"
done
status=0
wait "$pid" || status=$?

finished=$(grep -c 'result=finished' "$work/out.txt" || true)
failed=$(grep -c 'result=failed' "$work/out.txt" || true)
samples=$(grep -v '^#' "$curve" || true)
first=$(head -n 1 <<< "$samples")
last=$(tail -n 1 <<< "$samples")
echo "soak: $finished levels finished, $failed attempts failed, $(($(date +%s) - started)) s, exit $status"
if [ -n "$first" ]; then
  read -r _ first_levels first_rss _ <<< "$first"
  read -r _ last_levels last_rss last_peak _ <<< "$last"
  echo "soak: memory $first_rss kB after $first_levels levels, $last_rss kB after $last_levels," \
       "peak $last_peak kB (curve in $curve)"
  full=$(awk -v cap="$log_capacity" '$5 >= cap {print; exit}' <<< "$samples")
  if [ -n "$full" ]; then
    read -r _ full_levels full_rss _ <<< "$full"
    echo "soak: the debug log filled after $full_levels levels, at $full_rss kB; since then" \
         "$((last_rss - full_rss)) kB over $((last_levels - full_levels)) levels"
  else
    echo "soak: the debug log did not fill (it keeps $log_capacity lines)"
  fi
fi
if [ -s "$work/err.txt" ]; then
  echo "soak: the game wrote to its error output:" >&2
  head -n 60 "$work/err.txt" >&2
  exit 1
fi
if [ "$status" -ne 0 ] || [ "$finished" -lt "$levels" ]; then
  echo "soak: the run did not finish its $levels levels" >&2
  tail -n 20 "$work/out.txt" >&2
  exit 1
fi
