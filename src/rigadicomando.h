// The command line, read before anything else starts. A first argument of
// exactly "--help" (or "-h") or "--version" is answered on standard output and
// ends the program without opening a display; any other command line is left
// to Qt, which reads its own options (-style, -platform...), and the window
// opens as usual.
#pragma once

#include <optional>
#include <ostream>

// The exit code when the first argument asked for an answer, written to
// `uscita`: 0, or 1 when the answer could not be written, which is then said
// in one line on `errori`. Empty when the window is to open; nothing is
// written then.
std::optional<int> RispostaAllaRigaDiComando(int argc, const char* const argv[],
                                             std::ostream& uscita, std::ostream& errori);
