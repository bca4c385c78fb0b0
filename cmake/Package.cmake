# `make package`: a Debian package of what cmake/Install.cmake installs, under /usr (the DEB
# generator's own prefix), in the layout the Makefile configures for it (see cmake/Install.cmake).
# The runtime dependencies are written out rather than computed, so the package says what the
# game needs even where it draws on a package without a library of its own (the Noto fonts
# that fontconfig hands to the labels for non-Latin scripts). The package check
# (tests/package/check-deb.sh) looks up the package of every library the program links and
# fails when one is missing from this list, so a newly linked library cannot go undeclared.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "grubbit")
set(CPACK_PACKAGE_VENDOR "Wobblebee Games")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: slice the foods thrown up in waves")
# Lines of the extended description stay within 80 columns of the control file.
set(CPACK_PACKAGE_DESCRIPTION
  "Foods fly up from below the screen in waves; swipe across them to slice\n\
them before they fall back. Bombs, extra lives and power-ups are mixed\n\
into the waves, and every hundred points opens the next level.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Wobblebee Games <packages@wobblebee.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
# Debian 12 names; the minimum versions are those the game is built and tested with where it
# uses newer functions (SDL_RenderGeometry needs SDL 2.0.18, the HarfBuzz script and
# direction calls need SDL2_ttf 2.20).
set(GRUBBIT_DEB_DEPENDS
  "libc6 (>= 2.34)"
  "libstdc++6 (>= 12)"
  "libgcc-s1"
  "libsdl2-2.0-0 (>= 2.0.18)"
  "libsdl2-image-2.0-0"
  "libpng16-16"
  "libsdl2-mixer-2.0-0"
  "libsdl2-ttf-2.0-0 (>= 2.20)"
  "libbox2d2 (>= 2.4)"
  "libtinyxml2-9"
  "libfontconfig1"
  "libfribidi0"
  "fonts-noto-core"
  "fonts-noto-cjk")
# The fonts of the theme, when the package links to them instead of shipping copies.
if(GRUBBIT_SYSTEM_FONTS)
  list(APPEND GRUBBIT_DEB_DEPENDS "fonts-lato" "fonts-cherrybomb")
endif()
list(JOIN GRUBBIT_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

# `make package_source` (CPack's own target) must not sweep up build trees and the history.
set(CPACK_SOURCE_GENERATOR "TGZ")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/" "/build-[^/]*/" "/tools/art/out/" "/tools/sound/out/")

include(CPack)
