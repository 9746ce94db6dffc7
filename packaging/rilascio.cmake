# What this release is, beside its version (the project's VERSION): the day
# it was made, read from its own entry at the top of NEWS, "Ruotacifre 1.0
# (2026-12-15)". The AppStream release and the manual pages take it from
# here. Nothing is read from a Debian changelog entry: a distribution's
# rebuild, stable update or backport adds one of its own, by another hand on
# another day, and the release stays what it was.
set(ruotacifre_novita ${PROJECT_SOURCE_DIR}/NEWS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ruotacifre_novita})
file(STRINGS ${ruotacifre_novita} ruotacifre_titolo LIMIT_COUNT 1)
if(NOT ruotacifre_titolo MATCHES
   "^Ruotacifre ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    message(FATAL_ERROR "NEWS: prima riga illeggibile: ${ruotacifre_titolo}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "NEWS parla della versione ${CMAKE_MATCH_1}, il progetto è la "
                        "${PROJECT_VERSION}")
endif()
set(RUOTACIFRE_DATA_DEL_RILASCIO "${CMAKE_MATCH_2}")

# debian/changelog, where there is one, packages this version: its first
# entry's version is the project's, with a Debian revision or suffix or none
# (versione-debian.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/versione-debian.cmake)
set(ruotacifre_cambiamenti ${PROJECT_SOURCE_DIR}/debian/changelog)
if(EXISTS ${ruotacifre_cambiamenti})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ruotacifre_cambiamenti})
    file(STRINGS ${ruotacifre_cambiamenti} ruotacifre_voce LIMIT_COUNT 1)
    if(NOT ruotacifre_voce MATCHES "^ruotacifre \\(([^)]+)\\) ")
        message(FATAL_ERROR "debian/changelog: prima riga illeggibile: ${ruotacifre_voce}")
    endif()
    set(ruotacifre_versione_debian "${CMAKE_MATCH_1}")
    ruotacifre_versione_debian_concorda("${ruotacifre_versione_debian}" "${PROJECT_VERSION}"
                                        ruotacifre_concorda)
    if(NOT ruotacifre_concorda)
        message(FATAL_ERROR "debian/changelog dice la versione ${ruotacifre_versione_debian}, "
                            "che non è un pacchetto della ${PROJECT_VERSION} del progetto")
    endif()
endif()
