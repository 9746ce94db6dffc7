/*
 * Runs handlers behind a barrier that no exception crosses, and keeps two replaceable functions,
 * one reporting failures and one sounding a refusal. The sound runs behind the same barrier, so
 * its failure is reported like a handler's.
 */
#include "eventi.h"

#include <QApplication>
#include <cstdio>
#include <utility>

namespace {

void SegnalaSuStandardError(std::exception_ptr guasto)
{
    try {
        std::rethrow_exception(guasto);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Eccezione sconosciuta\n");
    }
}

SegnalatoreGuasti& Segnalatore()
{
    // Built on first use, so a reporter can be set even while other files' statics are being
    // initialised.
    static SegnalatoreGuasti segnalatore = SegnalaSuStandardError;
    return segnalatore;
}

Suono& SuonoCorrente()
{
    static Suono suono = [] { QApplication::beep(); };
    return suono;
}

} // namespace

SegnalatoreGuasti ImpostaSegnalatoreGuasti(SegnalatoreGuasti segnalatore)
{
    // The previous reporter goes back to the caller, who can restore it later; an empty one
    // silences reports.
    return std::exchange(Segnalatore(), std::move(segnalatore));
}

void EseguiGestore(const std::function<void()>& gestore) noexcept
{
    try {
        if (gestore)
            gestore();
    } catch (...) {
        try {
            if (auto& segnala = Segnalatore())
                segnala(std::current_exception());
        } catch (...) {
            // A reporter that fails itself has nobody left to tell.
        }
    }
}

Suono ImpostaSuonoDiRifiuto(Suono suono)
{
    return std::exchange(SuonoCorrente(), std::move(suono));
}

void SuonaRifiuto()
{
    EseguiGestore([] {
        if (auto& suona = SuonoCorrente())
            suona();
    });
}
