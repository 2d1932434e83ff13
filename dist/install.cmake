# The install: "cmake --install build [--prefix DIR]" puts
#   bin/zot2                                  the game
#   share/zot2/                               its data folder (found from bin/ without --data)
#   share/applications/org.zot2.Zot2.desktop  the desktop entry
#   share/metainfo/org.zot2.Zot2.metainfo.xml the AppStream description
#   share/icons/hicolor/SIZE/apps/org.zot2.Zot2.png   the icon at 48, 128 and 256 pixels
#   share/man/man6/zot2.6                     the manual page
include(GNUInstallDirs)
set(ZOT_APP_ID org.zot2.Zot2)

# The game looks for its installed data relative to its own folder, so the
# whole tree can be installed under any prefix.
file(RELATIVE_PATH ZOT_DATA_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/zot2)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/platform/files.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS ZOT_DATA_FROM_BINARY="${ZOT_DATA_FROM_BINARY}")

install(TARGETS zot2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZOT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${ZOT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zot2.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(ZOT_BUILD_CONTENT)
  # The colour-table cache and the data checker's stamp are no part of the data.
  install(DIRECTORY ${ZOT_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zot2
    PATTERN .datacheck EXCLUDE
    PATTERN Color16.Tbl EXCLUDE)
  foreach(size ${ZOT_ICON_SIZES})
    install(FILES ${ZOT_ART_OUT}/icons/zot2-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${ZOT_APP_ID}.png)
  endforeach()
endif()
