# The Debian package, built by `make deb` (cpack -G DEB in the build folder):
# the installed files under /usr, with the libraries' packages found by
# dpkg-shlibdeps and what the program needs at run time besides them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruotacifre)
set(CPACK_PACKAGE_VENDOR Ruotacifre)
# Who answers for it: the project's contact, not a changelog entry's signer.
set(RUOTACIFRE_MANUTENTORE "Ruotacifre <ruotacifre@users.noreply.github.com>"
    CACHE STRING "Maintainer of the package make deb builds")
set(CPACK_PACKAGE_CONTACT "${RUOTACIFRE_MANUTENTORE}")
# debian/control's description, in English as Debian translates from it.
file(READ ${PROJECT_SOURCE_DIR}/debian/control controllo)
string(REGEX MATCH "\nDescription: ([^\n]*)\n(( [^\n]*\n)*)" trovata "${controllo}")
if(NOT trovata)
    message(FATAL_ERROR "debian/control: nessuna Description")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
# The long description, each line without its leading blank; CPack puts the
# summary above it and indents it again.
string(REGEX REPLACE "(^|\n) " "\\1" descrizione "${CMAKE_MATCH_2}")
string(STRIP "${descrizione}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see it: the window's font.
# (Qt's X11 platform plugin comes with libqt6gui6, found from the libraries.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Qt's own texts in Italian, and native on a Wayland desktop; the program
# runs without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
