# Settings of the browser build (the web preset, Debian's emscripten). The libraries come from
# scripts/web/build-deps.sh, which builds them from Debian's source packages into
# RIMBLADE_WEB_PREFIX; the game's pictures and sounds are drawn by the native build's tools
# (RIMBLADE_HOST_ASSET_DIR), since the generators run on the build machine.

set(RIMBLADE_WEB_PREFIX "$ENV{HOME}/.cache/rimblade-web/prefix" CACHE PATH
    "Where scripts/web/build-deps.sh installed the browser build's libraries")
set(RIMBLADE_HOST_ASSET_DIR "${CMAKE_SOURCE_DIR}/build/debug/assets" CACHE PATH
    "The native build's generated assets folder (art/ and sounds/)")
if(NOT EXISTS ${RIMBLADE_WEB_PREFIX}/.built-sdl2)
  message(FATAL_ERROR "The browser build's libraries are not in ${RIMBLADE_WEB_PREFIX}: "
                      "run scripts/web/build-deps.sh first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${RIMBLADE_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${RIMBLADE_WEB_PREFIX})

# Every thread of the game (the preference writer, the ad networks' workers) is a web worker;
# the page must be served cross-origin isolated for them. The game reports failures by
# exceptions, which the browser build catches like the native one.
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)
# The toolchain's C++ library lacks a few C++20 pieces the game uses (coroutines outside
# std::experimental, std::bit_cast, std::from_chars for numbers): include/ supplies them.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
# Warnings of this compiler (clang) that the native build's does not give, after the shared
# ones: wasm32 has a 32-bit std::streamsize and time_t, and the page's script in EM_ASM names
# its arguments $0, $1...
target_compile_options(rimblade_options INTERFACE -Wno-shorten-64-to-32 -Wno-overloaded-virtual
                       -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine
                       -Wno-unused-const-variable)
# A routine's resumption hands over to the next by a tail call (every current browser has them).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Emscripten's own sysroot has an SDL2 package that would fetch SDL at build time; ours is
# the one built from Debian's source.
set(SDL2_DIR ${RIMBLADE_WEB_PREFIX}/lib/cmake/SDL2 CACHE PATH "SDL2 built for the browser" FORCE)

# The libraries' packages name their static builds apart; the game links the plain names.
function(rimblade_web_alias plain)
  foreach(candidate IN LISTS ARGN)
    if(NOT TARGET ${plain} AND TARGET ${candidate})
      add_library(${plain} INTERFACE IMPORTED)
      target_link_libraries(${plain} INTERFACE ${candidate})
    endif()
  endforeach()
endfunction()

# SDL2_image's package asks for libpng even when its stb backend (the one built) reads PNG
# itself and nothing links libpng.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
