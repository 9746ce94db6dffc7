# What the desktop around the program sees: the accessibility tree, the
# window at other scale factors, Wayland, the installed files and the package.
ruotacifre_test(tst_accessibilita)
ruotacifre_test(tst_scala)
# Installs into a folder of its own and starts the installed program on X.
ruotacifre_test(tst_installazione XVFB)
target_compile_definitions(tst_installazione PRIVATE
    CMAKE_COMANDO="${CMAKE_COMMAND}" CARTELLA_DI_COSTRUZIONE="${CMAKE_BINARY_DIR}")
add_dependencies(tst_installazione ruotacifre icone)
