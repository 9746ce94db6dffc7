/*
 * Works in two steps: the kind of action fixes the order in which the writings are considered,
 * then one loop drops those that did not change or are already known and joins the rest with
 * spaces. What is known starts as the user's own writings and grows with each one said, so no base
 * and text pair is spoken twice.
 */
#include "riepilogo.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Scrittura {
    std::int32_t base;
    std::string testo;
    bool cambiata;
};

// A new base counts as a change even when the text stays the same: zero is "0" in every base, yet
// going from base 2 to 3 gives "Su base 3: 0."
Scrittura Casella(const Scritture& detto, const Scritture& ora, Lato lato)
{
    if (lato == Lato::A)
        return {ora.baseA, ora.a, ora.baseA != detto.baseA || ora.a != detto.a};
    return {ora.baseB, ora.b, ora.baseB != detto.baseB || ora.b != detto.b};
}

Lato Altro(Lato lato) { return lato == Lato::A ? Lato::B : Lato::A; }

} // namespace

NumeroInBase NellaCasella(const Scritture& scritture, Lato lato)
{
    return lato == Lato::A ? NumeroInBase{scritture.baseA, scritture.a}
                           : NumeroInBase{scritture.baseB, scritture.b};
}

std::string Riepilogo(const Scritture& detto, const Scritture& ora, const UltimaAzione& azione,
                      const std::vector<NumeroInBase>& scritti)
{
    const Scrittura decimale{10, ora.decimale, ora.decimale != detto.decimale};
    // The writings in the order they are said, and those the user wrote.
    std::vector<Scrittura> inOrdine;
    std::vector<NumeroInBase> giaNoti = scritti;
    std::optional<Lato> nudo;
    switch (azione.tipo) {
    case UltimaAzione::Tipo::Modifica: {
        const Lato scritto = azione.lato.value_or(Lato::A);
        // The edited box is no candidate itself; listing its number as known also silences another
        // writing with the same base and text.
        giaNoti.push_back(NellaCasella(ora, scritto));
        inOrdine = {Casella(detto, ora, Altro(scritto)), decimale};
        break;
    }
    case UltimaAzione::Tipo::Base: {
        const Lato cambiato = azione.lato.value_or(Lato::A);
        inOrdine = {Casella(detto, ora, cambiato), Casella(detto, ora, Altro(cambiato)), decimale};
        break;
    }
    case UltimaAzione::Tipo::Passo:
        nudo = azione.lato;
        if (nudo)
            inOrdine = {Casella(detto, ora, *nudo), Casella(detto, ora, Altro(*nudo)), decimale};
        else
            inOrdine = {Casella(detto, ora, Lato::A), Casella(detto, ora, Lato::B), decimale};
        break;
    }

    std::string detti;
    for (std::size_t i = 0; i < inOrdine.size(); ++i) {
        const Scrittura& s = inOrdine[i];
        const NumeroInBase chiave{s.base, s.testo};
        if (!s.cambiata || std::ranges::find(giaNoti, chiave) != giaNoti.end())
            continue;
        // With side A focused in base 10 and B in base 2, a step from 19 to 20 gives "20. Su base
        // 2: 10100."; the decimal 20 matches the pair recorded for A and is skipped.
        giaNoti.push_back(chiave);
        if (!detti.empty())
            detti += ' ';
        // The index counts candidates, not what was said: if the focused box is skipped, the next
        // writing still names its base.
        if (i == 0 && nudo)
            detti += s.testo + '.';
        else
            detti += "Su base " + std::to_string(s.base) + ": " + s.testo + '.';
    }
    return detti;
}
