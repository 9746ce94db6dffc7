# What the desktop around the program sees: the accessibility tree, the
# window at other scale factors, Wayland, the installed files and the package.
ruotacifre_test(tst_accessibilita)
ruotacifre_test(tst_scala)
