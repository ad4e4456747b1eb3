# What `cmake --install` puts under the prefix, in the places desktops and package tools look:
# the programs, the level file, the desktop entry and its icons, the AppStream metainfo and the
# man pages. Packagers may move any folder with the GNUInstallDirs variables; the programs find
# the level file from their own folder by the configured layout (see app/shipped_files.hpp).
include(GNUInstallDirs)

set(HEXDROP_APP_ID "org.hexdrop.Hexdrop" CACHE STRING "Reverse-DNS id of the desktop entry, icons and metainfo")
set(HEXDROP_HOMEPAGE "https://hexdrop.example.org" CACHE STRING "The game's web page, for the metainfo and the package")
set(HEXDROP_SCREENSHOTS_URL "${HEXDROP_HOMEPAGE}/screenshots" CACHE STRING
    "Where the pictures of docs/screenshots are published, for the metainfo")

# The level tool installs with the game once it exists.
set(HEXDROP_PROGRAMS hexdrop hexdrop-sim)
set(HEXDROP_PAGES hexdrop hexdrop-sim)
if(TARGET hexdrop-levels)
  # Its render command runs hexdrop-levels-render from the same folder.
  list(APPEND HEXDROP_PROGRAMS hexdrop-levels hexdrop-levels-render)
  list(APPEND HEXDROP_PAGES hexdrop-levels)
endif()
install(TARGETS ${HEXDROP_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${HEXDROP_CONTENT_DIR}/levels/gamedata.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/hexdrop/levels)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/level-format.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(dist ${CMAKE_BINARY_DIR}/dist)
configure_file(${CMAKE_SOURCE_DIR}/dist/hexdrop.desktop.in ${dist}/${HEXDROP_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/hexdrop.metainfo.xml.in ${dist}/${HEXDROP_APP_ID}.metainfo.xml @ONLY)
install(FILES ${dist}/${HEXDROP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${HEXDROP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(page ${HEXDROP_PAGES})
  configure_file(${CMAKE_SOURCE_DIR}/dist/${page}.6.in ${dist}/${page}.6 @ONLY)
  install(FILES ${dist}/${page}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endforeach()

# The icons are painted by the game's own art code, in the hicolor theme's layout.
set(icons ${CMAKE_BINARY_DIR}/icons)
set(icon_files ${icons}/scalable/apps/${HEXDROP_APP_ID}.svg)
set(icon_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}/scalable/apps
                  COMMAND hexdrop-app-icons ${icons}/scalable/apps/${HEXDROP_APP_ID}.svg)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${icons}/${size}x${size}/apps/${HEXDROP_APP_ID}.png)
  list(APPEND icon_files ${png})
  list(APPEND icon_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}/${size}x${size}/apps
                            COMMAND hexdrop-app-icons ${png} ${size})
endforeach()
add_custom_command(OUTPUT ${icon_files} ${icon_commands} DEPENDS hexdrop-app-icons VERBATIM
                   COMMENT "Painting the desktop icons")
add_custom_target(hexdrop_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icons}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
