// The main routine of a program built on this layer: initialise the
// application with what the program tells of itself (its icon, its name),
// create the main window and run it. A failure that escapes them
// is shown in the last-chance box and ends the process with exit code 1.
#pragma once

#include "tapplication.h"

#include <exception>

template <class Finestra>
int Principale(char* argv[], Finestra*& finestra, const DatiDelProgramma& programma = {})
{
    TApplication Application(argv[0], programma);
    try {
        Application.Initialize();
        Application.CreateForm(finestra);
        Application.Run();
    } catch (...) {
        TApplication::MostraErroreFatale(std::current_exception());
        return 1;
    }
    return 0;
}
