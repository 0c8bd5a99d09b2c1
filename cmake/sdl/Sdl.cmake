# SDL of the native builds: Debian's own source package of the installed libsdl2-dev, which
# scripts/install-deps.sh unpacks into ~/.cache/rimblade-sdl (scripts/fetch-source.sh), built here
# as the shared libSDL2-2.0.so.0 with its window and sound back-ends (X11, Wayland, KMS/DRM,
# PulseAudio, ALSA, ...) opened when SDL first starts one. Debian's own library links every one
# of them, and the sixty libraries they bring are mapped and relocated at each start, headless
# runs included, which use none of them: about half of a headless start.
#
# The game links this library in place of Debian's: SDL2::SDL2 keeps Debian's headers (the same
# version's) and its location is this build's. The library keeps SDL's soname, so Debian's
# SDL_ttf, SDL_image and SDL_mixer, which ask the loader for libSDL2-2.0.so.0, are given the copy
# already loaded: there is one SDL in the process. SDL is zlib-licensed; its LICENSE.txt stays
# with the unpacked sources and is copied next to the library built here.
#
# rimblade_build_sdl() is called from the top folder after find_package(SDL2), so that it can
# move SDL2::SDL2.

include(ExternalProject)
include(${CMAKE_CURRENT_LIST_DIR}/../DebianSource.cmake)

function(rimblade_build_sdl)
  rimblade_debian_source(SDL RIMBLADE_SDL_CACHE rimblade-sdl libsdl2 libsdl2-dev sdl_source_dir)

  set(sdl_prefix ${CMAKE_BINARY_DIR}/sdl)
  set(sdl_library ${sdl_prefix}/build/libSDL2-2.0.so.0)
  # Fixed flags whatever the preset, as Debian optimises it: no sanitizers, no warnings as errors.
  # SDL's own switches are its defaults (each back-end opened on demand) but for what Debian leaves
  # out too: SDL's test programs, the static library, JACK, and a run path.
  ExternalProject_Add(rimblade_sdl_build
    SOURCE_DIR ${sdl_source_dir}
    BINARY_DIR ${sdl_prefix}/build
    CMAKE_CACHE_ARGS
      -DCMAKE_C_COMPILER:FILEPATH=${CMAKE_C_COMPILER}
      -DCMAKE_C_COMPILER_LAUNCHER:STRING=${CMAKE_C_COMPILER_LAUNCHER}
      -DCMAKE_BUILD_TYPE:STRING=Release
      -DCMAKE_C_FLAGS:STRING=
      -DCMAKE_C_FLAGS_RELEASE:STRING=-O2\ -DNDEBUG
      -DSDL_SHARED:BOOL=ON
      -DSDL_STATIC:BOOL=OFF
      -DSDL_TEST:BOOL=OFF
      -DSDL_CCACHE:BOOL=OFF
      -DSDL_RPATH:BOOL=OFF
      -DSDL_JACK:BOOL=OFF
      -DSDL_WERROR:BOOL=OFF
    BUILD_BYPRODUCTS ${sdl_library}
    INSTALL_COMMAND ""
    LOG_CONFIGURE ON
    LOG_BUILD ON
    LOG_OUTPUT_ON_FAILURE ON)

  # Whatever links SDL2::SDL2 waits for the library to be built.
  add_library(rimblade_sdl_ready INTERFACE)
  add_dependencies(rimblade_sdl_ready rimblade_sdl_build)
  set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${sdl_library}
                                              IMPORTED_SONAME libSDL2-2.0.so.0
                                              INTERFACE_LINK_LIBRARIES rimblade_sdl_ready
                                              INTERFACE_LINK_DIRECTORIES "")
  file(MAKE_DIRECTORY ${sdl_prefix})
  file(COPY_FILE ${sdl_source_dir}/LICENSE.txt ${sdl_prefix}/LICENSE.txt ONLY_IF_DIFFERENT)
endfunction()
