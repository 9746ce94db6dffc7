# What this release is, beside its version (the project's VERSION): the day it
# was made and who answers for the package, both read from the release's
# first entry in debian/changelog. The AppStream release and the manual pages
# take them from here.
set(ruotacifre_cambiamenti ${PROJECT_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ruotacifre_cambiamenti})
file(STRINGS ${ruotacifre_cambiamenti} ruotacifre_voce LIMIT_COUNT 1)
if(NOT ruotacifre_voce MATCHES "^ruotacifre \\(([^)]+)\\) ")
    message(FATAL_ERROR "debian/changelog: prima riga illeggibile: ${ruotacifre_voce}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog dice la versione ${CMAKE_MATCH_1}, "
                        "il progetto ${PROJECT_VERSION}")
endif()
file(STRINGS ${ruotacifre_cambiamenti} ruotacifre_firme REGEX "^ -- ")
list(GET ruotacifre_firme 0 ruotacifre_firma)
# " -- Name <address>  Tue, 15 Dec 2026 00:00:00 +0000"
if(NOT ruotacifre_firma MATCHES
   "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog: firma illeggibile: ${ruotacifre_firma}")
endif()
set(RUOTACIFRE_MANUTENTORE "${CMAKE_MATCH_1}")
set(ruotacifre_mesi Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND ruotacifre_mesi ${CMAKE_MATCH_3} ruotacifre_mese)
math(EXPR ruotacifre_mese "${ruotacifre_mese} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${CMAKE_MATCH_2}" ruotacifre_cifre)
set(ruotacifre_giorno "${CMAKE_MATCH_2}")
if(ruotacifre_cifre EQUAL 1)
    set(ruotacifre_giorno "0${ruotacifre_giorno}")
endif()
if(ruotacifre_mese LESS 10)
    set(ruotacifre_mese "0${ruotacifre_mese}")
endif()
set(RUOTACIFRE_DATA_DEL_RILASCIO "${CMAKE_MATCH_4}-${ruotacifre_mese}-${ruotacifre_giorno}")
