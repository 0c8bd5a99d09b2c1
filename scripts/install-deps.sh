#!/usr/bin/env bash
# Installs the Debian packages Rimblade builds, runs and tests with (nothing when all are there),
# then unpacks Debian's source of the installed libbox2d-dev into ~/.cache/rimblade-box2d and that of
# the installed libsdl2-dev into ~/.cache/rimblade-sdl, which the native builds compile Box2D
# (cmake/box2d) and SDL (cmake/sdl) from; each is fetched again only when the installed version
# changes.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
          libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
          lld xvfb xauth fonts-dejavu-core tzdata imagemagick clang-format clang-tidy
          clang libclang-rt-dev debian-archive-keyring
          openjdk-17-jdk-headless jq time ccache
          emscripten chromium)
# The browser tests fetch playwright-core with npm; a machine without node's own npm gets Debian's.
command -v npm > /dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
bash "$(dirname "$0")/fetch-source.sh" "$HOME/.cache/rimblade-box2d" box2d \
  "$(dpkg-query -W -f='${source:Version}' libbox2d-dev)" > /dev/null
bash "$(dirname "$0")/fetch-source.sh" "$HOME/.cache/rimblade-sdl" libsdl2 \
  "$(dpkg-query -W -f='${source:Version}' libsdl2-dev)" > /dev/null
