#!/usr/bin/env bash
# The long kill run: the autoplaying game killed at random moments on one data folder, a thousand
# times by default, each kill checked as in the test suite's shorter run, then the tally printed.
# Also launches a fresh game many times and reads every state its first saves put on disk.
#
#   bash scripts/kill-run.sh [KILLS] [SEED]
#
# Built with the release preset, so the game gets further between kills.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
seed=${2:-$(date +%s)}
cmake --preset release > /dev/null
cmake --build --preset release -j "${JOBS:-4}" --target kill_tests
RIMBLADE_KILLS=$kills RIMBLADE_KILL_SEED=$seed RIMBLADE_FIRST_LAUNCHES=$((kills / 20 + 8)) \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  build/release/tests/kill/kill_tests --gtest_filter='KillRun.*:FirstLaunch.*'
