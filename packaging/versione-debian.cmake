# Whether a Debian version is a packaging of the project's version: the
# upstream version exactly, then nothing or a Debian revision or suffix
# (1.0-1, 1.0+b1, 1.0+deb12u1, 1.0~bpo12+1), with an epoch before it or not.
# A rebuild (binNMU), a stable update, a non-maintainer upload or a backport
# adds such a suffix and must still build; only another upstream version
# (1.1-1, 1.0.1-1, 10.0) is refused.
function(ruotacifre_versione_debian_concorda debian progetto esito)
    string(REGEX REPLACE "^[0-9]+:" "" senza_epoca "${debian}")
    string(LENGTH "${progetto}" lunghezza)
    string(LENGTH "${senza_epoca}" lunghezza_debian)
    set(${esito} FALSE PARENT_SCOPE)
    if(lunghezza EQUAL 0 OR lunghezza_debian LESS lunghezza)
        return()
    endif()
    string(SUBSTRING "${senza_epoca}" 0 ${lunghezza} testa)
    string(SUBSTRING "${senza_epoca}" ${lunghezza} -1 coda)
    if(testa STREQUAL progetto AND coda MATCHES "^([-+~].*)?$")
        set(${esito} TRUE PARENT_SCOPE)
    endif()
endfunction()

# As a script, for the tests:
#   cmake -DDEBIAN=1.0+b1 -DPROGETTO=1.0 -P packaging/versione-debian.cmake
# exits 0 when the two agree, and fails saying so otherwise.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    ruotacifre_versione_debian_concorda("${DEBIAN}" "${PROGETTO}" concorda)
    if(NOT concorda)
        message(FATAL_ERROR "la versione Debian ${DEBIAN} non è della versione ${PROGETTO}")
    endif()
endif()
