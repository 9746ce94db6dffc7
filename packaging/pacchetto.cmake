# The Debian package, built by `make deb` (cpack -G DEB in the build folder):
# the installed files under /usr, with the libraries' packages found by
# dpkg-shlibdeps and what the program needs at run time besides them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ruotacifre)
set(CPACK_PACKAGE_VENDOR Ruotacifre)
set(CPACK_PACKAGE_CONTACT "${RUOTACIFRE_MANUTENTORE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "un numero intero in due basi a scelta e in base 10")
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Ruotacifre mostra lo stesso numero intero scritto in tre modi insieme: in
base A e in base B, due basi da 2 a 10 scelte dall'utente, e in base 10.
Scrivendo cifre in una casella, facendo avanzare il numero con le frecce o
cambiando una base, le tre scritture tornano subito a mostrare lo stesso
numero.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see it: the window's font.
# (Qt's X11 platform plugin comes with libqt6gui6, found from the libraries.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
# Native on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
