# The Debian package, made in a build folder by `cpack -G DEB` (the package
# preset "deb"): the installed tree under /usr, with the copyright file and
# the changelog Debian asks for, and the shared libraries it links as its
# dependencies (dpkg-shlibdeps, from dpkg-dev).
set(VELQUARRAN_PACKAGE_NAME velquarranland)
set(VELQUARRAN_PACKAGE_MAINTAINER "The Velquarran Land developers <velquarranland@users.noreply.invalid>"
  CACHE STRING "The Debian package's maintainer, as \"Name <address>\"")

# What Debian has in places of its own, in the package only (cmake --install
# leaves out components excluded from all): the command in games/, where
# Debian keeps the games' commands, the copyright file, the changelog and a
# manual page.
set(VELQUARRAN_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${VELQUARRAN_PACKAGE_NAME})
file(RELATIVE_PATH VELQUARRAN_PACKAGE_LINK /games /${VELQUARRAN_INSTALL_GAMEDIR}/VelquarranLand)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/debian)
file(CREATE_LINK ${VELQUARRAN_PACKAGE_LINK} ${CMAKE_BINARY_DIR}/debian/VelquarranLand SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/debian/VelquarranLand DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
execute_process(COMMAND date -u -R -d "${VELQUARRAN_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE VELQUARRAN_PACKAGE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/debian/changelog
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz DESTINATION ${VELQUARRAN_PACKAGE_DOCDIR}
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE RENAME copyright DESTINATION ${VELQUARRAN_PACKAGE_DOCDIR}
  COMPONENT debian EXCLUDE_FROM_ALL)
install(CODE "
  set(VELQUARRAN_GAME \"$<TARGET_FILE:VelquarranLand>\")
  set(VELQUARRAN_PAGE \"${CMAKE_BINARY_DIR}/debian/VelquarranLand.6.gz\")
  set(VELQUARRAN_VERSION \"${PROJECT_VERSION}\")
  set(VELQUARRAN_DATE \"${VELQUARRAN_RELEASE_DATE}\")
  set(CMAKE_INSTALL_MANDIR \"${CMAKE_INSTALL_MANDIR}\")" COMPONENT debian EXCLUDE_FROM_ALL)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/man_page.cmake COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VELQUARRAN_PACKAGE_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platform game in ten short levels")
set(CPACK_PACKAGE_DESCRIPTION "A small two-dimensional platform game. The heroine walks, runs, jumps,
ducks and climbs through ten short levels, collects gems and dodges hazards
and enemies on her way to each level's goal; each level carries a rule of its
own. Played with the keyboard or a game controller, full screen or in a
window, in magnified pixels.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The game, its pictures and its desktop files, and Debian's; not the command
# in bin/, the licence in the game's own doc folder (copyright has it) nor
# the install list.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VELQUARRAN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(VELQUARRAN_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELQUARRAN_HOMEPAGE}")
endif()
# cpack packages what is built; it does not build the tools first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
