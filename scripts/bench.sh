#!/usr/bin/env bash
# Builds the release preset and prints every performance figure of the game in one table:
# figure | goal | measured | verdict. The frame, allocation and reload rows come from the
# Google Benchmark programs of bench/ (medians of their repetitions); the autoplay, start and
# memory rows from runs of the game itself, measured in this run:
#   - headless autoplay: `rimblade --headless --autoplay --levels 100`, start included, game
#     seconds (its "time:" line) over wall seconds; its peak resident memory by /usr/bin/time
#   - start: `rimblade --bench-start` prints the wall-clock moment its first frame was out; the
#     script notes the moment just before it launched the process, so loading the libraries and
#     SDL's own start are part of the figure. The window's rows need a display (a virtual one by
#     xvfb-run when there is none) and also give the worst frame of the first five seconds, with
#     the bot playing.
# BENCH_RUNS (default 5) sets the runs of each game measurement, JOBS (4) the build's jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${BENCH_RUNS:-5}
now_us() { date +%s%6N; }

# The window's start, run inside the display: one line "first_frame_us worst_frame_ms" per run.
if [ "${1:-}" = "--window-start" ]; then
  exe=$2 data=$3
  for _ in $(seq "$runs"); do
    t0=$(now_us)
    out=$("$exe" --data-dir "$data" --bench-start 2>&1 || true)
    first=$(sed -n 's/^start: first frame at \([0-9]*\) us$/\1/p' <<<"$out")
    worst=$(sed -n 's/^start: worst frame \([0-9.]*\) ms.*/\1/p' <<<"$out")
    [ -n "$first" ] && echo "$((first - t0)) ${worst:-nan}"
  done
  exit 0
fi

for tool in jq /usr/bin/time cmake; do
  command -v "$tool" >/dev/null || { echo "bench.sh needs $tool: run scripts/install-deps.sh" >&2; exit 2; }
done
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-4}" \
  --target rimblade game_bench core_bench reload_bench >/dev/null
build=build/release
exe=$build/app/rimblade
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ---- the benchmark programs ---------------------------------------------------------------
echo "running the benchmarks (a few minutes)..." >&2
"$build/bench/game/game_bench" --benchmark_out="$work/game.json" --benchmark_out_format=json \
  >"$work/game.txt" 2>&1
"$build/bench/core/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/core.json" --benchmark_out_format=json >/dev/null 2>&1
"$build/bench/reload/reload_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_out="$work/reload.json" \
  --benchmark_out_format=json >/dev/null 2>&1

# median FILE RUN_NAME [FIELD]: the median's real time (or a counter) in the benchmark's unit;
# empty when the program has no such case. RUN_NAME may leave out the run's options
# ("BM_Throw/0" for "BM_Throw/0/iterations:200/manual_time").
median() {
  jq -r --arg run "$2" --arg field "${3:-real_time}" \
    '[.benchmarks[] | select((.run_name == $run or (.run_name | startswith($run + "/"))) and
       (.aggregate_name == "median" or (.run_type == "iteration" and .repetitions <= 1)))
     | .[$field]] | first // empty' "$1"
}

# ---- the game itself ------------------------------------------------------------------------
echo "running the game (${runs} runs of each)..." >&2
for i in $(seq "$runs"); do
  start=$(now_us)
  /usr/bin/time -f "%M" -o "$work/rss.$i" \
    "$exe" --headless --data-dir "$work/autoplay.$i" --seed "$i" --autoplay --levels 100 \
    >"$work/autoplay.$i.txt"
  end=$(now_us)
  game=$(sed -n 's/^time: \([0-9.]*\) game seconds$/\1/p' "$work/autoplay.$i.txt")
  echo "$game $(( end - start )) $(cat "$work/rss.$i")" >>"$work/autoplay"
done
for i in $(seq "$runs"); do
  t0=$(now_us)
  first=$("$exe" --headless --data-dir "$work/start" --bench-start |
          sed -n 's/^start: first frame at \([0-9]*\) us$/\1/p')
  echo "$((first - t0))" >>"$work/start.headless"
done
if [ -n "${DISPLAY:-}" ]; then
  bash "$0" --window-start "$exe" "$work/window" >"$work/start.window" || true
elif command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --window-start "$exe" "$work/window" \
    >"$work/start.window" || true
fi

# pick FILE COLUMN min|median|max: of the numbers in that column
pick() {
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk -v what="$3" '
    { v[NR] = $1 }
    END { if (NR == 0) exit; if (what == "min") print v[1]; else if (what == "max") print v[NR];
          else print v[int((NR + 1) / 2)] }'
}

# ---- the table ------------------------------------------------------------------------------
rows=()
# row FIGURE GOAL MEASURED VERDICT
row() { rows+=("| $1 | $2 | $3 | $4 |"); }
# verdict VALUE le|ge LIMIT
verdict() {
  [ -z "$1" ] && { echo "?"; return; }
  awk -v v="$1" -v op="$2" -v l="$3" 'BEGIN { ok = (op == "le") ? v <= l : v >= l;
                                              print ok ? "✔" : "✘" }'
}
fmt() { [ -z "$1" ] && echo "n/a" || printf "%.${2:-2}f" "$1"; }

frame=$(median "$work/game.json" BM_PlayingFrame)
row "playing frame: logic + physics + draw list, recording renderer" "≤ 10 µs" \
    "$(fmt "$frame") µs" "$(verdict "$frame" le 10)"

ours=$(median "$work/game.json" BM_SoftwareFrame)
direct=$(median "$work/game.json" BM_SoftwareDirect)
ratio=""
[ -n "$ours" ] && [ -n "$direct" ] && ratio=$(awk -v a="$ours" -v b="$direct" 'BEGIN { print a / b }')
row "the same frame on SDL's software renderer ÷ SDL drawing the same list directly" "≤ 1.1×" \
    "$(fmt "$ours" 1) µs ÷ $(fmt "$direct" 1) µs = $(fmt "$ratio")×" "$(verdict "$ratio" le 1.1)"

runtime=$(median "$work/core.json" BM_SteadyFrameStartingRoutines/100)
row "runtime frame, 100 objects with Update and a routine" "≤ 20 µs" \
    "$(fmt "$runtime") µs" "$(verdict "$runtime" le 20)"

reload=$(median "$work/reload.json" BM_SceneReload)
row "scene reload between levels (the frame that applies it)" "≤ 2 ms" \
    "$(fmt "$reload" 3) ms" "$(verdict "$reload" le 2)"

awk '{ if ($2 > 0) print $1 / ($2 / 1e6) }' "$work/autoplay" >"$work/speed"
speed=$(pick "$work/speed" 1 median)
row "headless autoplay, game seconds per wall second (100 levels, start included)" "≥ 3000×" \
    "$(fmt "$speed" 0)× (min $(fmt "$(pick "$work/speed" 1 min)" 0)×, max $(fmt "$(pick "$work/speed" 1 max)" 0)×; $(fmt "$(pick "$work/autoplay" 1 median)" 0) game s in $(fmt "$(awk '{print $2 / 1e6}' "$work/autoplay" | sort -g | head -1)") wall s at best)" \
    "$(verdict "$speed" ge 3000)"

allocs="" worst_alloc="" missing=""
for kind in plain coin 1st; do
  for pace in 0 90; do
    value=$(median "$work/game.json" "BM_Throw/$pace" "allocs/$kind")
    [ -z "$value" ] && missing=1
    [ "$pace" = 0 ] && allocs+="$kind $(fmt "$value")" || allocs+=" / $(fmt "$value"); "
    worst_alloc=$(printf "%s\n" ${worst_alloc:+"$worst_alloc"} ${value:+"$value"} | sort -g | tail -1)
  done
done
[ -n "$missing" ] && worst_alloc=""
row "heap allocations in a throw (meeting only the target, through a coin, a level's first; back to back / at a player's pace; after the warm-up below)" "0" \
    "${allocs%; }" "$(verdict "$worst_alloc" le 0)"
# The first throws of each case fill the recycled memory up to what play needs; shown, not judged.
# The repetitions run in one process, whose recycled memory only the first case finds empty (about
# one allocation a throw there); the median is that of the later, partly filled ones.
warm0=$(median "$work/game.json" "BM_Throw/0" "allocs/warm-up")
warm90=$(median "$work/game.json" "BM_Throw/90" "allocs/warm-up")
row "heap allocations per throw in the warm-up (each case's first 30 throws, the recycled memory filling; median of the repetitions)" "—" \
    "$(fmt "$warm0") / $(fmt "$warm90")" "—"

head_start_ms=$(awk '{print $1 / 1000}' "$work/start.headless" >"$work/start.headless.ms"; pick "$work/start.headless.ms" 1 median)
row "process start to the first frame, headless" "≤ 50 ms" \
    "$(fmt "$head_start_ms" 1) ms (min $(fmt "$(pick "$work/start.headless.ms" 1 min)" 1) ms)" \
    "$(verdict "$head_start_ms" le 50)"

if [ -s "$work/start.window" ]; then
  awk '{print $1 / 1000}' "$work/start.window" >"$work/start.window.ms"
  window_ms=$(pick "$work/start.window.ms" 1 median)
  worst_ms=$(pick "$work/start.window" 2 max)
  row "process start to the first frame, window" "≤ 150 ms" \
      "$(fmt "$window_ms" 1) ms (min $(fmt "$(pick "$work/start.window.ms" 1 min)" 1) ms)" \
      "$(verdict "$window_ms" le 150)"
  row "worst frame of the window's first 5 s, the bot playing" "no hitch (≤ 33 ms)" \
      "$(fmt "$worst_ms" 1) ms (median of the runs' worst $(fmt "$(pick "$work/start.window" 2 median)" 1) ms)" \
      "$(verdict "$worst_ms" le 33.4)"
else
  row "process start to the first frame, window" "≤ 150 ms" "no display" "?"
fi

rss_mb=$(awk '{print $3 / 1024}' "$work/autoplay" | sort -g | tail -1)
row "peak memory, 100 headless levels (the autoplay runs above)" "≤ 32 MB" \
    "$(fmt "$rss_mb" 1) MB" "$(verdict "$rss_mb" le 32)"

echo
echo "| figure | goal | measured | verdict |"
echo "|---|---|---|---|"
printf "%s\n" "${rows[@]}"
echo
echo "($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $(date -u '+%Y-%m-%d %H:%M UTC'))"
