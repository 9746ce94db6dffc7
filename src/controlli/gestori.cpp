/*
 * Handlers run here so that their exceptions stop at this boundary: held buttons are released,
 * then the current reporter gets the exception. The default reporter turns it into a description
 * and prints the message to standard error.
 */
#include "gestori.h"

#include <QAbstractButton>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <utility>

namespace {

void SegnalaSuStandardError(std::exception_ptr guasto)
{
    std::fprintf(stderr, "%s\n", DescriviGuasto(guasto).messaggio.c_str());
}

SegnalatoreGuasti& Segnalatore()
{
    static SegnalatoreGuasti segnalatore = SegnalaSuStandardError;
    return segnalatore;
}

void RilasciaIPulsantiPremuti()
{
    for (QWidget* controllo : QApplication::allWidgets())
        if (auto* pulsante = qobject_cast<QAbstractButton*>(controllo);
            pulsante && pulsante->isDown())
            pulsante->setDown(false); // also stops its repeat
}

} // namespace

DescrizioneGuasto DescriviGuasto(std::exception_ptr guasto)
{
    try {
        std::rethrow_exception(guasto);
    } catch (const std::exception& e) {
        // The description keeps the address of the exception itself, which is valid only while an
        // exception_ptr such as guasto still holds it.
        DescrizioneGuasto descrizione{"Exception", &e, e.what()};
        int stato = 0;
        char* nome = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &stato);
        // If demangling fails, the type stays "Exception".
        if (stato == 0 && nome)
            descrizione.tipo = nome;
        // The demangled name is allocated with malloc, so it needs free, which accepts null too.
        std::free(nome);
        return descrizione;
    } catch (...) {
        return {"Exception", nullptr, "Eccezione sconosciuta"};
    }
}

SegnalatoreGuasti ImpostaSegnalatoreGuasti(SegnalatoreGuasti segnalatore)
{
    return std::exchange(Segnalatore(), std::move(segnalatore));
}

void EseguiGestore(const std::function<void()>& gestore) noexcept
{
    try {
        if (gestore)
            gestore();
    } catch (...) {
        try {
            // This comes before the report, because a reporter that runs an event loop would let a
            // held auto-repeat button fire the handler again.
            RilasciaIPulsantiPremuti();
            if (auto& segnala = Segnalatore())
                segnala(std::current_exception());
        } catch (...) {
            // A reporter that fails itself has nobody left to tell.
        }
    }
}
