# The Debian package: `cpack -G DEB` in the build folder makes quillet_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VENDOR "The Quillet developers")
set(CPACK_PACKAGE_CONTACT "The Quillet developers")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUILLET_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the texts stored in PNG images")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quillet edits the text metadata of PNG images: the ten standard tEXt keywords\n"
    "(Title, Author, Copyright, Creation Time, Software, Disclaimer, Warning, Source,\n"
    "Comment, Description). It rewrites a file with only those texts replaced and every\n"
    "other byte kept in place, and checks the new file before it replaces the old one.\n"
    "\n"
    "The package holds the window, quillet, and the command-line companion quillet-cli,\n"
    "which shows and sets the texts of many files at once.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps (package dpkg-dev); Qt loads its
# platform plugin at run time, where no linker sees it, so that package is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Menus and messages are Japanese: the font the window's fixed layout is drawn for (IPA P Gothic,
# with the metrics of the Windows font; another Japanese font would not fit the captions as
# well), and Qt's own dialogs in Japanese. Qt's Wayland platform plugin, so that the window runs
# natively in a Wayland session (without it Qt needs XWayland and, without that, cannot start).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-ipafont-gothic, fonts-dejavu-core, qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
# No maintainer scripts: dpkg triggers of desktop-file-utils, hicolor-icon-theme and man-db
# refresh the desktop's MIME cache, the icon cache and the manual index when files land in
# their folders.

# Debian's conventions for the staged tree: manual pages compressed, the licence as copyright.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/debian_tree.cmake")

include(CPack)
