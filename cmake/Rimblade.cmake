# Shared build settings of every Rimblade target.

add_library(rimblade_options INTERFACE)
target_include_directories(rimblade_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(rimblade_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                  -Wno-sign-conversion -Wnon-virtual-dtor)
if(RIMBLADE_WERROR)
  target_compile_options(rimblade_options INTERFACE -Werror)
endif()
if(RIMBLADE_SANITIZE)
  target_compile_options(rimblade_options INTERFACE -fsanitize=${RIMBLADE_SANITIZE}
                                                    -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(rimblade_options INTERFACE -fsanitize=${RIMBLADE_SANITIZE})
endif()

# rimblade_library(NAME SOURCES... [DEPS targets...])
# A static library of our own code; its headers are included from the repository root,
# as "engine/core/Scene.h".
function(rimblade_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC rimblade_options ${ARG_DEPS})
endfunction()

# rimblade_tests(NAME SOURCES... [DEPS targets...] [LABELS labels...])
# One GoogleTest executable; each test case becomes a CTest test.
# Label "threads" marks the tests that the thread sanitizer build runs.
function(rimblade_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE rimblade_options ${ARG_DEPS} GTest::gtest GTest::gtest_main
                                        GTest::gmock Threads::Threads)
  # Suites that count allocations replace the global operator new; GCC 12 wrongly reports the
  # malloc/free pair behind it as mismatched once it inlines them.
  target_compile_options(${name} PRIVATE -Wno-mismatched-new-delete)
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(threaded_tests ${name})
  endif()
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}"
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;RIMBLADE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# The thread sanitizer build compiles only what this target depends on.
add_custom_target(threaded_tests)

# rimblade_benchmark(NAME SOURCES... [DEPS targets...])
function(rimblade_benchmark name)
  if(NOT RIMBLADE_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE rimblade_options ${ARG_DEPS} benchmark::benchmark)
  target_compile_options(${name} PRIVATE -Wno-mismatched-new-delete)
endfunction()
