#!/usr/bin/env bash
# The browser tests: the web build's libraries (built once from Debian's sources and cached in
# ~/.cache/rimblade-web), the web build, then tests/web in Debian's Chromium, headless, through
# playwright-core from npm. Builds what it needs of the debug build too: its generated assets and
# its headless game, which the browser's seeded run is compared with.
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=$HOME/.cache/rimblade-web
playwright_version=1.66.1

command -v chromium > /dev/null || { echo "web tests: chromium is not installed" >&2; exit 1; }
bash scripts/web/build-deps.sh
cmake --preset debug > /dev/null
cmake --build --preset debug --target rimblade rimblade_assets
cmake --preset web > /dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"
installed=$(node -p "require('$cache/node/node_modules/playwright-core/package.json').version" 2> /dev/null || true)
if [ "$installed" != "$playwright_version" ]; then
  npm install --prefix "$cache/node" --no-audit --no-fund --silent "playwright-core@$playwright_version"
fi
node --test --test-concurrency=1 tests/web/
