# `cpack` in the build folder makes a Debian package of what `cmake --install` puts under /usr.
# Its Depends come from the libraries the programs link (dpkg-shlibdeps), so the package names
# the very library versions of the machine it was built on.
set(HEXDROP_PACKAGE_CONTACT "The Hexdrop developers <hexdrop@example.org>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexdrop)
set(CPACK_PACKAGE_VENDOR "The Hexdrop developers")
set(CPACK_PACKAGE_CONTACT "${HEXDROP_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bubble-shooter puzzle game")
# Lines of the long description stay within the 80 columns that package tools show.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A launcher fires coloured bubbles into a hexagonal field that hangs from the"
  "top; groups of three or more pop, and bubbles that no longer hang fall into"
  "the score slots. Levels on a map of 100 in four missions, special bubbles,"
  "boosters bought with coins, and an endless mode.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HEXDROP_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened where first needed rather than linked (the first web request, text, picture file and
# painted picture), so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, libcairo2")
# The game finds DejaVu Sans through fontconfig and falls back to a plainer font without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
include(CPack)
