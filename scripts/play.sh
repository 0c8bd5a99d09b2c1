#!/usr/bin/env bash
# Builds Rimblade and starts it: in a window when there is a display, otherwise a short
# headless demo that plays by itself, prints what it did and writes a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/app/rimblade "$@"
fi
echo "No display found: running the headless demo (screenshot in build/demo/demo.png)."
mkdir -p build/demo
exec ./build/release/app/rimblade --headless --demo --data-dir build/demo "$@"
