# A Debian package of what the install rules lay out (scripts/package.sh makes it from a Release build).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dayvane-companion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quillmark)
set(CPACK_PACKAGE_CONTACT "Dayvane Companion developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Schedule ticker and sticky notes for the Dayvane organizer")
set(CPACK_PACKAGE_DESCRIPTION
    "A tray program that scrolls one day of appointments and to-dos above the taskbar or in a vertical
panel, and keeps sticky notes on the desktop. The organizer or a script hands records over through
the shared data folder and the per-user registry store; dvnote, dvreg and dvagenda do the same from
a terminal.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from the executables themselves (dpkg-shlibdeps); plugins are loaded at run
# time where that scan cannot see them: the SVG icon engine draws the tray and window icons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
include(CPack)
