# `cmake --install`: the program in bin/, the game's resources in share/grubbit/Resources (the
# desktop host looks there, relative to its own executable, before the source tree), and the
# desktop integration: the launcher entry, the AppStream metainfo and the hicolor icons.
include(GNUInstallDirs)

set(GRUBBIT_APP_ID "com.wobblebee.Grubbit")
set(GRUBBIT_LINUX_DIR "${CMAKE_CURRENT_SOURCE_DIR}/platform/desktop/linux")

if(TARGET grubbit)
  install(TARGETS grubbit RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()

# The whole Resources/ tree ships: every file in it is named by the code or the data files,
# and the two font licences must travel with their fonts.
install(DIRECTORY "${GRUBBIT_RESOURCE_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/grubbit/Resources")

install(FILES "${GRUBBIT_LINUX_DIR}/${GRUBBIT_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${GRUBBIT_LINUX_DIR}/${GRUBBIT_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${GRUBBIT_LINUX_DIR}/icons/hicolor"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
