# The Debian package, made by CPack from the built tree (`cpack -G DEB` in the build folder, or
# scripts/package.sh): one binary package "sylvoseer" holding everything Install.cmake installs,
# under /usr. Library dependencies are computed by dpkg-shlibdeps; what the program needs beyond
# linked libraries is named here.
set(SYLVOSEER_PACKAGE_MAINTAINER "sylvoseer developers <sylvoseer@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sylvoseer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SYLVOSEER_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed files are stripped; the build tree keeps its debug information.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/sylvoseer/sylvoseer)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The Japanese interface needs its font; the window needs a Qt platform plugin, which the Qt
# libraries only recommend; pgrep (procps) tells the user timer whether a program is running.
# GIO (the session bus) comes with the shared libraries the package links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins, procps")
# Qt's own buttons and dialogs in Japanese; the document types and the desktop entry made known
# to file managers and menus.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, shared-mime-info, desktop-file-utils")

# The control file's description: a synopsis, then paragraphs in English and in Japanese.
file(READ ${PROJECT_SOURCE_DIR}/data/debian/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)

include(CPack)
