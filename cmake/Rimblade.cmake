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

# LLVM's linker links the many test executables in a fraction of the GNU linker's time; the
# GNU linker stays where lld is missing or the toolchain brings its own.
if(RIMBLADE_LLD AND NOT ANDROID AND NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld RIMBLADE_HAS_LLD)
  if(RIMBLADE_HAS_LLD)
    target_link_options(rimblade_options INTERFACE -fuse-ld=lld)
  endif()
endif()

# Every suite parses the test framework and the standard headers around it, which outweigh most
# of a suite's own code; GCC compiles them once into a precompiled header that every suite reuses.
# (The JSON library stays out: a precompiled copy of it costs each source that never uses it more
# than parsing it costs the few that do.) The holder target is built with the suites' own flags,
# so a suite whose flags differ fails loudly (-Winvalid-pch under -Werror) instead of silently
# parsing everything again. The suites name the header through -Wp so that clang-based tools
# reading the compile commands (clang-tidy) parse the plain header instead of choking on GCC's
# precompiled file.
if(RIMBLADE_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CMAKE_CONFIGURATION_TYPES)
  set(rimblade_tests_pch_source ${CMAKE_BINARY_DIR}/rimblade_tests_pch.cpp)
  file(CONFIGURE OUTPUT ${rimblade_tests_pch_source}
       CONTENT "// Holds the precompiled header the test suites share.\n")
  add_library(rimblade_tests_pch OBJECT ${rimblade_tests_pch_source})
  target_link_libraries(rimblade_tests_pch PRIVATE rimblade_options GTest::gtest GTest::gmock
                                                   Threads::Threads)
  target_compile_options(rimblade_tests_pch PRIVATE -Wno-mismatched-new-delete)
  target_precompile_headers(rimblade_tests_pch PRIVATE
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <chrono> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <set> <sstream> <string> <string_view> <utility> <vector>)
  # Where CMake's single-configuration generators write the header and its precompiled form.
  set(RIMBLADE_TESTS_PCH_HEADER ${CMAKE_BINARY_DIR}/CMakeFiles/rimblade_tests_pch.dir/cmake_pch.hxx)
endif()

# rimblade_use_tests_pch(TARGET)
# Compiles a suite's sources with the shared precompiled header in front. Each source waits for
# the header and is rebuilt when it is; that is settled once the suite's folder is read, so that
# sources added to the suite later (target_sources) count too.
function(rimblade_use_tests_pch name)
  if(NOT TARGET rimblade_tests_pch)
    return()
  endif()
  # Named from the build folder, where Ninja runs every compile, so that the command is the same
  # in every clone and the compiler cache serves one clone what another compiled.
  file(RELATIVE_PATH header ${CMAKE_BINARY_DIR} ${RIMBLADE_TESTS_PCH_HEADER})
  target_compile_options(${name} PRIVATE -Winvalid-pch -Wp,-include,${header})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL rimblade_tests_pch_depends [[${name}]])")
endfunction()

function(rimblade_tests_pch_depends name)
  get_target_property(sources ${name} SOURCES)
  set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS ${RIMBLADE_TESTS_PCH_HEADER}.gch)
endfunction()

# The counting global operator new and delete of tests/support/CountingNew.h, linked into the
# test and benchmark programs that prove play takes nothing from the heap.
add_library(rimblade_counting_new OBJECT EXCLUDE_FROM_ALL
            ${CMAKE_SOURCE_DIR}/tests/support/CountingNew.cpp)
target_link_libraries(rimblade_counting_new PRIVATE rimblade_options)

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
  rimblade_use_tests_pch(${name})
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

# rimblade_jvm_tests(NAME STANDINS target JNI_LIB target JAVA paths... COMMENT text)
# A tests executable that starts a JVM of its own: the Java stand-ins are compiled by the
# STANDINS target into the folder's standin-classes/, and the JNI code under test is linked in.
function(rimblade_jvm_tests name)
  cmake_parse_arguments(ARG "" "STANDINS;JNI_LIB;COMMENT" "JAVA" ${ARGN})
  set(classes ${CMAKE_CURRENT_BINARY_DIR}/standin-classes)
  add_custom_command(OUTPUT ${classes}/stamp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${classes}
    COMMAND ${RIMBLADE_JDK_JAVAC} -d ${classes} ${ARG_JAVA}
    COMMAND ${CMAKE_COMMAND} -E touch ${classes}/stamp
    DEPENDS ${ARG_JAVA}
    COMMENT "${ARG_COMMENT}")
  add_custom_target(${ARG_STANDINS} DEPENDS ${classes}/stamp)
  add_dependencies(${name} ${ARG_STANDINS})
  target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/TestJvm.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_JNI_LIB})
  target_compile_definitions(${name} PRIVATE
    RIMBLADE_LIBJVM="${RIMBLADE_LIBJVM}" RIMBLADE_STANDIN_CLASSES="${classes}")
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
