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
    ruotacifre_test(tst_pacchetto)
    target_compile_definitions(tst_pacchetto PRIVATE
        CPACK_COMANDO="${CMAKE_CPACK_COMMAND}"
        CPACK_CONFIGURAZIONE="${CMAKE_BINARY_DIR}/CPackConfig.cmake"
        VERSIONE="${PROJECT_VERSION}" LICENZA="${PROJECT_SOURCE_DIR}/LICENSE")
    add_dependencies(tst_pacchetto ruotacifre icone documenti)
    set_property(TEST tst_pacchetto APPEND PROPERTY RESOURCE_LOCK installazione)
endif()
set_property(TEST tst_installazione APPEND PROPERTY RESOURCE_LOCK installazione)
# Weston's headless backend and the program on Qt's Wayland platform.
ruotacifre_test(tst_wayland LIBRERIE finestra)
target_compile_definitions(tst_wayland PRIVATE RUOTACIFRE="$<TARGET_FILE:ruotacifre>"
    LANCIATORE="${PROJECT_SOURCE_DIR}/packaging/io.github.ruotacifre.Ruotacifre.desktop")
add_dependencies(tst_wayland ruotacifre)
# The accessibility tree through AT-SPI, as a screen reader reads it, with
# Debian's own Python (where python3-pyatspi installs).
find_program(RUOTACIFRE_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(RUOTACIFRE_PYTHON3)
    add_test(NAME tst_atspi
        COMMAND ${RUOTACIFRE_ERMETICO} ${RUOTACIFRE_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/tst_atspi.py $<TARGET_FILE:ruotacifre>)
else()
    add_test(NAME tst_atspi COMMAND sh -c "echo 'SKIP: /usr/bin/python3 non trovato'; exit 77")
endif()
# What Orca says as the keys go in: the real screen reader, on the private
# X server, its accessibility bus and a private session bus.
if(RUOTACIFRE_PYTHON3)
    add_test(NAME tst_orca
        COMMAND ${RUOTACIFRE_ERMETICO} ${RUOTACIFRE_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/tst_orca.py $<TARGET_FILE:ruotacifre>)
else()
    add_test(NAME tst_orca COMMAND sh -c "echo 'SKIP: /usr/bin/python3 non trovato'; exit 77")
endif()
# The program's sanitizer settings, as the suites have them.
get_test_property(tst_accessibilita ENVIRONMENT ambiente)
list(FILTER ambiente EXCLUDE REGEX "^QT_QPA_PLATFORM=")
set_tests_properties(tst_atspi tst_orca PROPERTIES LABELS xvfb RESOURCE_LOCK schermo_x
    SKIP_RETURN_CODE 77 ENVIRONMENT "${ambiente}")
# --help and --version with and without a display, other arguments opening
# the window on X, and the manual pages as man renders them.
ruotacifre_test(tst_rigadicomando XVFB LIBRERIE rigadicomando)
target_compile_definitions(tst_rigadicomando PRIVATE
    RUOTACIFRE="$<TARGET_FILE:ruotacifre>" VERSIONE="${PROJECT_VERSION}"
    PAGINA_INGLESE="${RUOTACIFRE_PAGINA_INGLESE}" PAGINA_ITALIANA="${RUOTACIFRE_PAGINA_ITALIANA}")
add_dependencies(tst_rigadicomando ruotacifre documenti)
