/*
 * Compares only the first argument, by exact match, and returns an empty optional for anything it
 * does not answer, so the caller can tell "carry on" from exit code 0.
 */
#include "rigadicomando.h"

#include <string_view>

namespace {

// The project's version, given by the build from its one definition.
constexpr std::string_view versione = RUOTACIFRE_VERSIONE;

constexpr std::string_view uso =
    "Uso: ruotacifre [--help | -h | --version]\n"
    "     ruotacifre [OPZIONI DI QT]\n"
    "\n"
    "Apre una finestra che mostra lo stesso numero intero, da 0 a 2147483647,\n"
    "in base A e in base B, due basi da 2 a 10 scelte da te, e in base 10.\n"
    "\n"
    "  --help, -h  mostra questo aiuto ed esce\n"
    "  --version   mostra la versione ed esce\n"
    "\n"
    "Le opzioni comuni a ogni programma Qt, come -style, -stylesheet, -platform\n"
    "e -reverse, valgono anche qui; ogni altro argomento viene ignorato.\n"
    "Il manuale: man ruotacifre\n";

} // namespace

std::optional<int> RispostaAllaRigaDiComando(int argc, const char* const argv[],
                                             std::ostream& uscita, std::ostream& errori)
{
    // The count is tested first, so argv[1] is read only when it lies within the arguments.
    if (argc < 2 || argv[1] == nullptr)
        return std::nullopt;
    const std::string_view primo = argv[1];
    if (primo == "--help" || primo == "-h")
        uscita << uso;
    else if (primo == "--version")
        uscita << "ruotacifre " << versione << '\n';
    else
        return std::nullopt;
    // A full disk or a closed pipe must not pass for an answer given.
    uscita.flush();
    // Stream errors persist, so this one test after the flush covers the writes above as well;
    // without the flush, text still buffered could fail later, after 0 had been returned.
    if (uscita)
        return 0;
    errori << "ruotacifre: impossibile scrivere sullo standard output.\n" << std::flush;
    return 1;
}
