# What `cmake --install` puts where, and the Debian package CPack makes of it
# (scripts/package). The program finds its assets relative to itself
# (engine/CMakeLists.txt), so the tree works under any prefix; the player's
# data folder (XDG data home) is never part of it.
include(GNUInstallDirs)
# Installing builds only what it installs (the program), not every target.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The analytics library is the program's own: kept in a private folder the
# program's run path names, not among the system's libraries.
set(BUBBLE_INSTALL_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/bubble)
set_target_properties(bubble PROPERTIES
    INSTALL_RPATH "$ORIGIN/../${BUBBLE_INSTALL_PRIVATE_LIBDIR}")
install(TARGETS bubble RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS bubble_analytics LIBRARY DESTINATION ${BUBBLE_INSTALL_PRIVATE_LIBDIR}
    NAMELINK_SKIP)

set(bubble_source ${CMAKE_CURRENT_LIST_DIR}/..)
install(DIRECTORY ${bubble_source}/assets/ DESTINATION ${BUBBLE_INSTALL_ASSET_DIR})
install(FILES ${bubble_source}/packaging/bubbles.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(side 16 24 32 48 64 128 256)
    install(FILES ${bubble_source}/assets/icon/bubbles-${side}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps
        RENAME bubbles.png)
endforeach()
install(FILES ${bubble_source}/assets/icon/bubbles.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps)
configure_file(${bubble_source}/packaging/bubbles.metainfo.xml
    ${CMAKE_CURRENT_BINARY_DIR}/bubbles.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/bubbles.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bubbles)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bubble-shooter puzzle game with 60 levels")
set(CPACK_PACKAGE_DESCRIPTION "Aim the launcher, shoot coloured bubbles into the field and \
burst groups of three or more; what no longer hangs from the top falls into the pots below.")
set(CPACK_PACKAGE_CONTACT "Bubbles developers <bubbles@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries' packages from what the program links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_CURRENT_BINARY_DIR}/analytics)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
