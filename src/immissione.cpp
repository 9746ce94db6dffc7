#include "immissione.h"

#include "numerali.h"

#include <algorithm>

bool Spazio(char carattere)
{
    switch (static_cast<unsigned char>(carattere)) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case 0xA0:
        return true;
    default:
        return false;
    }
}

std::optional<std::string> TestoDopoLaModifica(const std::string& testoPrima, std::size_t posizione,
                                               std::size_t rimossi, const std::string& inserito,
                                               std::int32_t base)
{
    std::string testo = testoPrima;
    testo.erase(posizione, rimossi);
    if (inserito.empty())
        return testo;

    const auto inizio = std::find_if_not(inserito.begin(), inserito.end(), Spazio);
    const auto fine = std::find_if_not(inserito.rbegin(), inserito.rend(), Spazio).base();
    if (inizio >= fine)
        return std::nullopt; // blanks only
    const bool cifreDellaBase = std::all_of(
        inizio, fine, [base](char c) { return c >= '0' && c <= '9' && c - '0' < base; });
    if (!cifreDellaBase)
        return std::nullopt;
    testo.insert(posizione, std::string(inizio, fine));
    if (ValoreEsatto(testo, base) == ValoreOltreIlMassimo)
        return std::nullopt;
    return testo;
}

std::string MotivoDelRifiuto(const std::string& inserito, std::int32_t base)
{
    const auto inizio = std::find_if_not(inserito.begin(), inserito.end(), Spazio);
    const auto fine = std::find_if_not(inserito.rbegin(), inserito.rend(), Spazio).base();
    const bool cifreDellaBase = inizio < fine && std::all_of(inizio, fine, [base](char c) {
                                    return c >= '0' && c <= '9' && c - '0' < base;
                                });
    if (cifreDellaBase)
        return "Il numero supererebbe 2147483647.";
    const std::string inBase = "In base " + std::to_string(base) + " si usano solo le cifre ";
    if (base == 2)
        return inBase + "0 e 1.";
    return inBase + "da 0 a " + std::to_string(base - 1) + ".";
}
