# What the desktop around the program sees: the accessibility tree, the
# window at other scale factors, Wayland, the installed files and the package.
ruotacifre_test(tst_accessibilita LIBRERIE finestra)
# It turns Qt's accessibility on as a screen reader would, through Qt's
# platform layer, to hear every event in process.
target_link_libraries(tst_accessibilita PRIVATE Qt6::GuiPrivate)
ruotacifre_test(tst_scala LIBRERIE finestra)
# Installs into a folder of its own and starts the installed program on X.
ruotacifre_test(tst_installazione XVFB LIBRERIE risorse)
target_compile_definitions(tst_installazione PRIVATE
    CMAKE_COMANDO="${CMAKE_COMMAND}" CARTELLA_DI_COSTRUZIONE="${CMAKE_BINARY_DIR}")
add_dependencies(tst_installazione ruotacifre icone documenti)
# The Debian package, from the ordinary build only: a sanitizer build is no
# program to ship.
if(NOT RUOTACIFRE_SANITIZE)
    ruotacifre_test(tst_pacchetto PACCHETTO)
    target_compile_definitions(tst_pacchetto PRIVATE
        VERSIONE="${PROJECT_VERSION}" LICENZA="${PROJECT_SOURCE_DIR}/LICENSE"
        SORGENTE="${PROJECT_SOURCE_DIR}" CTEST_COMANDO="${CMAKE_CTEST_COMMAND}"
        CMAKE_COMANDO="${CMAKE_COMMAND}" RUOTACIFRE="$<TARGET_FILE:ruotacifre>"
        CARTELLA_DI_COSTRUZIONE="${CMAKE_BINARY_DIR}")
    add_dependencies(tst_pacchetto ruotacifre icone documenti)
    set_property(TEST tst_pacchetto APPEND PROPERTY RESOURCE_LOCK installazione)
    # Two builds of the program (make deb, dpkg-buildpackage) and the unit
    # tests: Qt Test's watchdog, five minutes a function by default, and
    # ctest's are given an hour.
    set_property(TEST tst_pacchetto APPEND PROPERTY ENVIRONMENT QTEST_FUNCTION_TIMEOUT=3600000)
    set_tests_properties(tst_pacchetto PROPERTIES TIMEOUT 3600)
endif()
set_property(TEST tst_installazione APPEND PROPERTY RESOURCE_LOCK installazione)
# Weston's headless backend and the program on Qt's Wayland platform.
ruotacifre_test(tst_wayland SCHERMO LIBRERIE finestra)
target_compile_definitions(tst_wayland PRIVATE RUOTACIFRE="$<TARGET_FILE:ruotacifre>"
    LANCIATORE="${PROJECT_SOURCE_DIR}/packaging/io.github.ruotacifre.Ruotacifre.desktop")
add_dependencies(tst_wayland ruotacifre)
# The accessibility tree through AT-SPI, as a screen reader reads it, with
# Debian's own Python (where python3-pyatspi installs).
find_program(RUOTACIFRE_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
# A Python suite against the real program on a private X server, skipped
# (exit code 77) where Debian's python3 is missing.
function(ruotacifre_test_python nome)
    if(RUOTACIFRE_PYTHON3)
        add_test(NAME ${nome}
            COMMAND ${RUOTACIFRE_ERMETICO} ${RUOTACIFRE_CON_XVFB} ${RUOTACIFRE_PYTHON3}
                ${CMAKE_CURRENT_SOURCE_DIR}/${nome}.py $<TARGET_FILE:ruotacifre>)
    else()
        add_test(NAME ${nome} COMMAND sh -c "echo 'SKIP: /usr/bin/python3 non trovato'; exit 77")
    endif()
endfunction()
ruotacifre_test_python(tst_atspi)
# What Orca says as the keys go in: the real screen reader, on the private
# X server, its accessibility bus and a private session bus.
ruotacifre_test_python(tst_orca)
# The program's sanitizer settings, as the suites have them.
get_test_property(tst_accessibilita ENVIRONMENT ambiente)
list(FILTER ambiente EXCLUDE REGEX "^(QT_QPA_PLATFORM|TMPDIR)=")
set_tests_properties(tst_atspi tst_orca PROPERTIES LABELS display SKIP_RETURN_CODE 77
    ENVIRONMENT "${ambiente}")
# --help and --version with and without a display, other arguments opening
# the window on X, and the manual pages as man renders them.
ruotacifre_test(tst_rigadicomando XVFB LIBRERIE rigadicomando)
target_compile_definitions(tst_rigadicomando PRIVATE
    RUOTACIFRE="$<TARGET_FILE:ruotacifre>" VERSIONE="${PROJECT_VERSION}"
    PAGINA_INGLESE="${RUOTACIFRE_PAGINA_INGLESE}" PAGINA_ITALIANA="${RUOTACIFRE_PAGINA_ITALIANA}")
add_dependencies(tst_rigadicomando ruotacifre documenti)
target_link_libraries(tst_accessibilita PRIVATE Qt6::GuiPrivate)
