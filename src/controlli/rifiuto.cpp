/*
 * Keeps the refusal sound in one replaceable slot, at first the application beep, and plays it
 * through EseguiGestore; an empty one is silence.
 */
#include "rifiuto.h"

#include "gestori.h"

#include <QApplication>
#include <utility>

namespace {

Suono& SuonoCorrente()
{
    static Suono suono = [] { QApplication::beep(); };
    return suono;
}

} // namespace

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
