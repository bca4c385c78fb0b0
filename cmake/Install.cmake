# `cmake --install`: the program in bin/, the game's resources in share/grubbit/Resources (the
# desktop host looks there, relative to its own executable, before the source tree), the manual
# page, the copyright and changelog in share/doc/grubbit, and the desktop integration: the
# launcher entry, the AppStream metainfo and the hicolor icons.
#
# The Debian package (`make package`) lays the same files out as Debian does for a game:
# -DCMAKE_INSTALL_BINDIR=games puts the program in /usr/games, and -DGRUBBIT_SYSTEM_FONTS=ON
# installs the two fonts as links to the files of fonts-lato and fonts-cherrybomb, on which the
# package then depends, instead of copies of them.
include(GNUInstallDirs)

option(GRUBBIT_SYSTEM_FONTS
  "Install the fonts as links into the prefix's share/fonts (fonts-lato, fonts-cherrybomb) instead of copies" OFF)

set(GRUBBIT_APP_ID "com.wobblebee.Grubbit")
set(GRUBBIT_LINUX_DIR "${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/linux")
set(GRUBBIT_INSTALLED_RESOURCES "${CMAKE_INSTALL_DATADIR}/grubbit/Resources")

# The program looks for ../share/grubbit/Resources from its own directory: a layout where that
# is not where the resources go would install a program that falls back to the source tree.
file(RELATIVE_PATH resources_from_program "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/grubbit/Resources")
if(NOT resources_from_program STREQUAL "../share/grubbit/Resources")
  message(FATAL_ERROR "The installed program finds its resources at ../share/grubbit/Resources from its own "
    "directory, but CMAKE_INSTALL_BINDIR=${CMAKE_INSTALL_BINDIR} and CMAKE_INSTALL_DATADIR=${CMAKE_INSTALL_DATADIR} "
    "put them at ${resources_from_program}: choose a program directory one level below the prefix (bin, games).")
endif()

install(TARGETS grubbit RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The font files and where the Debian font packages keep them, below share/.
set(GRUBBIT_FONTS
  "Lato-Bold.ttf|fonts/truetype/lato/Lato-Bold.ttf"
  "CherryBomb-Regular.otf|fonts/opentype/cherrybomb/CherryBomb-Regular.otf")

# The whole Resources/ tree ships: every file in it is named by the code or the data files, and
# copies of the two fonts travel with their licences. Linked fonts leave both to their packages.
if(GRUBBIT_SYSTEM_FONTS)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
    message(FATAL_ERROR "GRUBBIT_SYSTEM_FONTS links the fonts relative to the prefix's share/: "
      "CMAKE_INSTALL_DATADIR must be relative (it is ${CMAKE_INSTALL_DATADIR})")
  endif()
  set(font_excludes PATTERN "*-LICENSE.txt" EXCLUDE)
  foreach(font IN LISTS GRUBBIT_FONTS)
    string(REPLACE "|" ";" font "${font}")
    list(GET font 0 name)
    list(APPEND font_excludes PATTERN "${name}" EXCLUDE)
  endforeach()
  install(DIRECTORY "${GRUBBIT_RESOURCE_DIR}/" DESTINATION "${GRUBBIT_INSTALLED_RESOURCES}" ${font_excludes})
  # Relative links, as Debian wants them within /usr; they resolve once the font packages are in.
  foreach(font IN LISTS GRUBBIT_FONTS)
    string(REPLACE "|" ";" font "${font}")
    list(GET font 0 name)
    list(GET font 1 system_file)
    file(RELATIVE_PATH link_target "/${GRUBBIT_INSTALLED_RESOURCES}/ttf" "/${CMAKE_INSTALL_DATADIR}/${system_file}")
    install(CODE "
      set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GRUBBIT_INSTALLED_RESOURCES}/ttf/${name}\")
      message(STATUS \"Installing: \${link} -> ${link_target}\")
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${GRUBBIT_INSTALLED_RESOURCES}/ttf\")
      file(CREATE_LINK \"${link_target}\" \"\${link}\" SYMBOLIC)")
  endforeach()
else()
  install(DIRECTORY "${GRUBBIT_RESOURCE_DIR}/" DESTINATION "${GRUBBIT_INSTALLED_RESOURCES}")
endif()

# The manual page and the changelog go compressed, the way man and Debian read them; gzip -n
# leaves the name and time out, so the same page gives the same bytes.
set(compressed_dir "${CMAKE_CURRENT_BINARY_DIR}/compressed")
file(MAKE_DIRECTORY "${compressed_dir}")
foreach(document "grubbit.6" "changelog")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${GRUBBIT_LINUX_DIR}/${document}")
  execute_process(COMMAND gzip -9 -n -c
    INPUT_FILE "${GRUBBIT_LINUX_DIR}/${document}"
    OUTPUT_FILE "${compressed_dir}/${document}.gz"
    RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${GRUBBIT_LINUX_DIR}/${document}: ${gzip_result}")
  endif()
endforeach()
install(FILES "${compressed_dir}/grubbit.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
# The documentation directory is named after the package, not the project.
install(FILES "${GRUBBIT_LINUX_DIR}/copyright" "${compressed_dir}/changelog.gz"
  DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/grubbit")

install(FILES "${GRUBBIT_LINUX_DIR}/${GRUBBIT_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${GRUBBIT_LINUX_DIR}/${GRUBBIT_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${GRUBBIT_LINUX_DIR}/icons/hicolor"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
