# The unpacked Debian source package of an installed -dev package, which scripts/install-deps.sh
# fetches into ~/.cache/rimblade-NAME (scripts/fetch-source.sh) for the native builds to compile.
#
#   rimblade_debian_source(LABEL CACHE_VAR CACHE_NAME SOURCE_PACKAGE DEV_PACKAGE OUT_DIR)
#
# sets OUT_DIR to the unpacked folder, configures again when the source is fetched again, and
# stops with the command to run when the source is missing or of another version than the
# installed DEV_PACKAGE.
function(rimblade_debian_source label cache_var cache_name source_package dev_package out_dir)
  set(${cache_var} "$ENV{HOME}/.cache/${cache_name}" CACHE PATH
      "Where scripts/install-deps.sh unpacked Debian's ${label} source package")
  set(cache ${${cache_var}})
  set(fetch_command "bash scripts/install-deps.sh")
  set(stamp ${cache}/src/${source_package}.version)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${stamp})

  file(GLOB unpacked LIST_DIRECTORIES true ${cache}/src/${source_package}-[0-9]*)
  if(NOT EXISTS ${stamp} OR NOT unpacked)
    message(FATAL_ERROR "${label}'s source is not in ${cache}: the native builds compile "
                        "${label} from Debian's source package of the installed ${dev_package}. "
                        "Run `${fetch_command}` first (it fetches the source once).")
  endif()
  list(GET unpacked 0 source_dir)
  file(STRINGS ${stamp} fetched LIMIT_COUNT 1)
  find_program(RIMBLADE_DPKG_QUERY dpkg-query)
  if(RIMBLADE_DPKG_QUERY)
    execute_process(COMMAND ${RIMBLADE_DPKG_QUERY} -W -f=\${source:Version} ${dev_package}
                    OUTPUT_VARIABLE installed ERROR_QUIET)
    if(NOT installed STREQUAL fetched)
      message(FATAL_ERROR "${label}'s source in ${cache} is of version '${fetched}', "
                          "the installed ${dev_package} of '${installed}'. "
                          "Run `${fetch_command}` to fetch the installed version's source.")
    endif()
  endif()
  message(STATUS "${label}: compiled from Debian's source ${fetched} in ${source_dir}")
  set(${out_dir} ${source_dir} PARENT_SCOPE)
endfunction()
