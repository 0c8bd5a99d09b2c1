#!/usr/bin/env bash
# Builds the browser version into build/web (rimblade.html, .js, .wasm, .data): the libraries
# first when they are not cached yet, and the native build's generated assets it packs.
# Serve it with: node build/web/serve.mjs   (then open http://127.0.0.1:8080/rimblade.html)
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/install-deps.sh
bash scripts/web/build-deps.sh
cmake --preset debug > /dev/null
cmake --build --preset debug --target rimblade_assets
cmake --preset web > /dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"
