// The window's own keys, which show nowhere in it: F1 opens a short help in
// Italian (what the window does, its keys, the program's version) over the
// window, and Ctrl+Q closes the window, wherever the focus is in it.
#pragma once

#include <QString>

class QWidget;

// The help's title and text.
QString TitoloDellAiuto();
QString TestoDellAiuto();

// Gives `finestra` its F1 and Ctrl+Q; each runs through the handlers'
// boundary (controlli/gestori.h).
void TastiDellaFinestra(QWidget* finestra);
