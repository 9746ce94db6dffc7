// Ruotacifre's main routine: an answer to --help or --version, or else its
// one window, run by the layer's main routine with the program's icon and
// name.
#include "controlli/principale.h"
#include "icona.h"
#include "main.h"
#include "rigadicomando.h"

#include <iostream>

int main(int argc, char* argv[])
{
    if (const auto esito = RispostaAllaRigaDiComando(argc, argv, std::cout, std::cerr))
        return *esito;
    return Principale(argc, argv, Form1, {.icona = ImmagineMAINICON(), .nome = "ruotacifre"});
}
