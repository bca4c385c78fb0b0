# Toolchain for the browser build: Debian's emscripten with the static libraries that
# scripts/web/build-deps.sh builds from Debian's source packages.
#
#   prefix="$(scripts/web/build-deps.sh | tail -n1)"
#   cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/web/EmscriptenToolchain.cmake \
#         -DGRUBBIT_WEB_DEPS="$prefix"
#
# pkg-config and every find_* call look in that prefix only (never the host's libraries), so
# pkg_check_modules(... IMPORTED_TARGET ...) links the prefix's .a files by full path. A bare
# -lSDL2 or -lSDL2_mixer must never reach emcc: it maps such names to its own ports, which it
# would try to download.
cmake_minimum_required(VERSION 3.21)

if(NOT GRUBBIT_WEB_DEPS AND DEFINED ENV{GRUBBIT_WEB_DEPS})
  set(GRUBBIT_WEB_DEPS "$ENV{GRUBBIT_WEB_DEPS}")
endif()
if(NOT GRUBBIT_WEB_DEPS OR NOT EXISTS "${GRUBBIT_WEB_DEPS}/.complete")
  message(FATAL_ERROR
    "GRUBBIT_WEB_DEPS must name a finished prefix of scripts/web/build-deps.sh "
    "(got \"${GRUBBIT_WEB_DEPS}\"): -DGRUBBIT_WEB_DEPS=$(scripts/web/build-deps.sh | tail -n1)")
endif()
set(GRUBBIT_WEB_DEPS "${GRUBBIT_WEB_DEPS}" CACHE PATH "Prefix of the browser build's libraries")
# A new prefix (other package versions, say) in an old build folder: pkg_check_modules would keep
# the library paths it found in the old one. Forget them all so it looks again.
get_property(grubbit_cache_entries GLOBAL PROPERTY CACHE_VARIABLES)
set(grubbit_stale_paths OFF)
foreach(entry IN LISTS grubbit_cache_entries)
  if(entry MATCHES "^pkgcfg_lib_" AND NOT "$CACHE{${entry}}" MATCHES "^${GRUBBIT_WEB_DEPS}/")
    set(grubbit_stale_paths ON)
  endif()
endforeach()
if(grubbit_stale_paths)
  foreach(entry IN LISTS grubbit_cache_entries)
    if(entry MATCHES "^(pkgcfg_lib_|__pkg_config_checked_|__pkg_config_arguments_)")
      unset(${entry} CACHE)
    endif()
  endforeach()
endif()
# try_compile projects read this file again; they need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GRUBBIT_WEB_DEPS)
set(ENV{GRUBBIT_WEB_DEPS} "${GRUBBIT_WEB_DEPS}")

# emcc's JavaScript optimiser (-O1 and above at link time) needs Debian's acorn module, which
# node does not find by itself. Configure-time runs see this environment; builds get it through
# the launchers.
set(GRUBBIT_WEB_NODE_PATH /usr/share/nodejs)
set(ENV{NODE_PATH} "${GRUBBIT_WEB_NODE_PATH}")
set(CMAKE_C_COMPILER_LAUNCHER /usr/bin/env "NODE_PATH=${GRUBBIT_WEB_NODE_PATH}")
set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env "NODE_PATH=${GRUBBIT_WEB_NODE_PATH}")
set(CMAKE_C_LINKER_LAUNCHER /usr/bin/env "NODE_PATH=${GRUBBIT_WEB_NODE_PATH}")
set(CMAKE_CXX_LINKER_LAUNCHER /usr/bin/env "NODE_PATH=${GRUBBIT_WEB_NODE_PATH}")

# Programs (try_run, tests) run under node. emscripten's default asks for
# --experimental-wasm-threads, which node 20 refuses; node 20's fetch cannot load the .wasm.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Libraries, headers and CMake packages come from the prefix (and emscripten's own sysroot,
# which the file above has put on this list already).
list(PREPEND CMAKE_FIND_ROOT_PATH "${GRUBBIT_WEB_DEPS}")
list(PREPEND CMAKE_PREFIX_PATH "${GRUBBIT_WEB_DEPS}")
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config (the host's program) reads the prefix's .pc files and no others. Those files list
# what each static library needs in Requires/Libs, so a plain pkg_check_modules gets it all.
set(PKG_CONFIG_EXECUTABLE /usr/bin/pkg-config CACHE FILEPATH "pkg-config")
set(ENV{PKG_CONFIG_LIBDIR} "${GRUBBIT_WEB_DEPS}/lib/pkgconfig:${GRUBBIT_WEB_DEPS}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

# SDL2's Web Audio code calls two JavaScript helpers that emcc does not link unless asked.
# The names start with '$', which CMake would expand, so they come from a response file.
set(GRUBBIT_WEB_LINK_FLAGS_FILE "${CMAKE_CURRENT_LIST_DIR}/sdl2-web-audio.rsp")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " @${GRUBBIT_WEB_LINK_FLAGS_FILE}")
