/*
 * Judges edits of a number box as plain text, without touching the box. TestoDopoLaModifica builds
 * the text an edit would leave, or returns nothing to refuse it; MotivoDelRifiuto then repeats the
 * digit test on the same insertion to tell which rule failed.
 */
#include "immissione.h"

#include "numerali.h"

#include <algorithm>

bool Spazio(char carattere)
{
    // Where char is signed, 0xA0 would be negative and miss its case without the cast.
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

bool CifraDellaBase(char carattere, std::int32_t base)
{
    return carattere >= '0' && carattere <= '9' && carattere - '0' < base;
}

bool CifreDellaBase(std::string_view testo, std::int32_t base)
{
    return !testo.empty() && std::all_of(testo.begin(), testo.end(),
                                         [base](char c) { return CifraDellaBase(c, base); });
}

namespace {

// `testo` without the blanks at its start and end.
std::string_view SenzaSpaziAiLati(std::string_view testo)
{
    const auto inizio = std::find_if_not(testo.begin(), testo.end(), Spazio);
    const auto fine = std::find_if_not(testo.rbegin(), testo.rend(), Spazio).base();
    // With blanks only, inizio is the end and fine the start, so the result is empty.
    return inizio < fine ? std::string_view(inizio, fine) : std::string_view();
}

} // namespace

std::optional<std::string> TestoDopoLaModifica(const std::string& testoPrima, std::size_t posizione,
                                               std::size_t rimossi, const std::string& inserito,
                                               std::int32_t base)
{
    std::string testo = testoPrima;
    testo.erase(posizione, rimossi);
    // A pure deletion stands without a check of the text left.
    if (inserito.empty())
        return testo;

    // Blanks only are no digits either.
    const std::string_view cifre = SenzaSpaziAiLati(inserito);
    if (!CifreDellaBase(cifre, base))
        return std::nullopt;
    // In base 2, "101" with its middle character replaced by " 11 " becomes "1111", read as 15.
    testo.insert(posizione, cifre);
    if (ValoreEsatto(testo, base) == ValoreOltreIlMassimo)
        return std::nullopt;
    return testo;
}

std::string MotivoDelRifiuto(const std::string& inserito, std::int32_t base)
{
    // An insertion made of valid digits can only have been refused for the size of the whole
    // number.
    if (CifreDellaBase(SenzaSpaziAiLati(inserito), base))
        return "Il numero supererebbe 2147483647.";
    const std::string inBase = "In base " + std::to_string(base) + " si usano solo le cifre ";
    if (base == 2)
        return inBase + "0 e 1.";
    return inBase + "da 0 a " + std::to_string(base - 1) + ".";
}
