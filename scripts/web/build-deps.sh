#!/usr/bin/env bash
# Builds the libraries the browser build links with, from Debian's own source packages, with
# Debian's emscripten: SDL2, SDL2_mixer (WAV only), SDL2_image (its stb backend), SDL2_ttf with
# FreeType, Box2D, and the JSON headers. Everything lands in a cache folder outside the
# repository, ~/.cache/rimblade-web (where the web preset looks for them):
#   apt/       a private apt configuration with the source entries (scripts/fetch-source.sh)
#   src/       the unpacked source packages
#   em-cache/  a writable copy of emscripten's frozen cache (EM_CACHE points at it)
#   prefix/    the built libraries and their CMake packages (the web preset looks here)
# The libraries are built once and kept while what they are built from stays the same: this
# script and the fetching one, the versions of the source packages (those of the native build's
# installed libraries, so both builds run the same library code) and of emscripten and its
# compiler. prefix/.inputs records them; when any differs, the sources and the prefix are
# dropped and built again (and emscripten's cache copied again when emscripten changed). A
# library of an interrupted build that was already installed is not built again. Runs at the
# same time wait for each other.
# Every library is compiled with -pthread: the game's worker threads run as web workers.
set -euo pipefail

cache=$HOME/.cache/rimblade-web
jobs=${JOBS:-$(nproc)}
prefix=$cache/prefix
src=$cache/src
apt_dir=$cache/apt
export EM_CACHE=$cache/em-cache
export EM_FROZEN_CACHE=  # empty: not frozen (emscripten reads any other text as true)
# Debian's emscripten finds its JavaScript parser (node-acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
# The source packages are fetched by the script the native build fetches Box2D's with.
fetch=$(dirname "${BASH_SOURCE[0]}")/../fetch-source.sh

for tool in emcc emcmake apt-get dpkg-source flock; do
  command -v "$tool" > /dev/null || { echo "build-deps: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
mkdir -p "$cache"
exec 9> "$cache/.lock"
flock 9

# The source package of each library, by the native build's package of the same library.
sources=(libsdl2:libsdl2-dev freetype:libfreetype-dev libsdl2-ttf:libsdl2-ttf-dev
         libsdl2-image:libsdl2-image-dev libsdl2-mixer:libsdl2-mixer-dev box2d:libbox2d-dev
         nlohmann-json3:nlohmann-json3-dev)
installed_version() {
  dpkg-query -W -f='${Status} ${Version}' "$1" 2>/dev/null | sed -n 's/^install ok installed //p'
}
toolchain() {
  local p
  for p in emscripten clang-14 llvm-14 lld-14 binaryen; do
    echo "tool $p $(installed_version "$p")"
  done
}
inputs() {
  local entry
  echo "script $(cat "${BASH_SOURCE[0]}" "$fetch" | sha256sum | cut -d ' ' -f 1)"
  toolchain
  for entry in "${sources[@]}"; do
    echo "source ${entry%%:*} $(dpkg-query -W -f='${source:Version}' "${entry#*:}" 2>/dev/null)"
  done
}
# The version of source package $1 to fetch (empty: the archive's newest).
wanted_version() {
  sed -n "s/^source $1 //p" "$prefix/.inputs"
}

wanted=$(inputs)
if [ ! -f "$prefix/.inputs" ] || [ "$(cat "$prefix/.inputs")" != "$wanted" ]; then
  if [ -f "$prefix/.inputs" ]; then
    echo "build-deps: the libraries are built again, their inputs changed:"
    diff <(cat "$prefix/.inputs") <(echo "$wanted") | sed -n 's/^[<>] /    /p' || true
  fi
  rm -rf "$prefix" "$src"
  rm -f "$apt_dir/lists/.updated"
  mkdir -p "$prefix"
  echo "$wanted" > "$prefix/.inputs"
fi
mkdir -p "$src" "$apt_dir"

# Debian ships emscripten's cache read-only; libraries it lacks (the threaded ones) are built
# into a copy, made again when the toolchain changes.
if [ "$(cat "$EM_CACHE/.copied" 2>/dev/null)" != "$(toolchain)" ]; then
  echo "build-deps: copying emscripten's cache to $EM_CACHE"
  rm -rf "$EM_CACHE"
  cp -a /usr/share/emscripten/cache "$EM_CACHE"
  toolchain > "$EM_CACHE/.copied"
fi

# Unpacks Debian's source package $1 into src/ once, at the version the native build has where
# the archive still holds it; prints its folder.
source_dir() {
  bash "$fetch" "$cache" "$1" "$(wanted_version "$1")"
}

# build NAME PACKAGE [cmake options...]: configures, builds and installs one library.
build() {
  local name=$1 package=$2
  shift 2
  if [ -f "$prefix/.built-$name" ]; then
    return
  fi
  local dir
  dir=$(source_dir "$package")
  echo "build-deps: $name from $(basename "$dir")"
  local start=$SECONDS
  rm -rf "$dir/build-web"
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
    -DCMAKE_C_FLAGS="-pthread" -DCMAKE_CXX_FLAGS="-pthread" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$dir/build-web.log" 2>&1 ||
    { tail -n 30 "$dir/build-web.log" >&2; echo "build-deps: configuring $name failed" >&2; exit 1; }
  cmake --build "$dir/build-web" -j "$jobs" >> "$dir/build-web.log" 2>&1 &&
    cmake --install "$dir/build-web" >> "$dir/build-web.log" 2>&1 ||
    { tail -n 30 "$dir/build-web.log" >&2; echo "build-deps: building $name failed" >&2; exit 1; }
  touch "$prefix/.built-$name"
  echo "build-deps: $name built in $((SECONDS - start)) s"
}

total=$SECONDS
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON
build freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_PNG=ON
build sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build json nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
echo "build-deps: ready in $((SECONDS - total)) s; libraries in $prefix"
