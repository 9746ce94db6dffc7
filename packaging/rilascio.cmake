# What this release is, beside its version (the project's VERSION): the day it
# was made and who answers for the package. The AppStream release, the Debian
# changelog and the manual pages take them from here.
set(RUOTACIFRE_MANUTENTORE "Ruotacifre <ruotacifre@users.noreply.github.com>")
set(RUOTACIFRE_DATA_DEL_RILASCIO 2026-12-15)

# The same day as Debian's changelog writes it, "Tue, 15 Dec 2026"; the day
# of the week by Sakamoto's method.
function(ruotacifre_data_rfc5322 iso uscita)
    string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" trovata "${iso}")
    if(NOT trovata)
        message(FATAL_ERROR "data del rilascio non nel formato AAAA-MM-GG: ${iso}")
    endif()
    math(EXPR anno "${CMAKE_MATCH_1}")
    math(EXPR mese "${CMAKE_MATCH_2}")
    set(giorno "${CMAKE_MATCH_3}")
    set(scarti 0 3 2 5 0 3 5 1 4 6 2 4)
    set(nomi_dei_mesi Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    set(nomi_dei_giorni Sun Mon Tue Wed Thu Fri Sat)
    math(EXPR indice_del_mese "${mese} - 1")
    list(GET scarti ${indice_del_mese} scarto)
    list(GET nomi_dei_mesi ${indice_del_mese} nome_del_mese)
    set(a ${anno})
    if(mese LESS 3)
        math(EXPR a "${a} - 1")
    endif()
    math(EXPR settimana "(${a} + ${a} / 4 - ${a} / 100 + ${a} / 400 + ${scarto} + ${giorno}) % 7")
    list(GET nomi_dei_giorni ${settimana} nome_del_giorno)
    set(${uscita} "${nome_del_giorno}, ${giorno} ${nome_del_mese} ${anno}" PARENT_SCOPE)
endfunction()
ruotacifre_data_rfc5322(${RUOTACIFRE_DATA_DEL_RILASCIO} RUOTACIFRE_DATA_DEL_RILASCIO_RFC5322)
