#include "numerali.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace {

// Two's-complement reinterpretation; well defined in C++20.
std::int32_t ComeSegnato(std::uint32_t valore) { return static_cast<std::int32_t>(valore); }

std::uint32_t ComeNaturale(std::int32_t valore) { return static_cast<std::uint32_t>(valore); }

// Digit value of a character left of the units: its code minus 48, modulo 256.
std::uint32_t CifraInterna(char carattere)
{
    return static_cast<std::uint8_t>(static_cast<unsigned char>(carattere) - 48u);
}

// Digit value of the units character: its code minus 48, not reduced.
std::int32_t CifraUnita(char carattere) { return static_cast<unsigned char>(carattere) - 48; }

// Every number below B*B written with two digits in base B, "00" to the
// largest: the digits can be written two at a time.
template <std::uint32_t B>
constexpr std::array<char, 2 * B * B> coppieDiCifre = [] {
    std::array<char, 2 * B * B> coppie{};
    for (std::uint32_t i = 0; i < B * B; ++i) {
        coppie[2 * i] = static_cast<char>('0' + i / B);
        coppie[2 * i + 1] = static_cast<char>('0' + i % B);
    }
    return coppie;
}();

// Writes the digits of `resto` in base B, most significant first, ending just
// before `fine`, and returns where they start. With the base fixed at compile
// time the compiler divides by a multiplication, or by a shift for 2, 4 and 8;
// each division gives two digits.
template <std::uint32_t B>
char* CifreInBase(std::uint32_t resto, char* fine)
{
    constexpr std::uint32_t quadrato = B * B;
    while (resto >= quadrato) {
        const std::uint32_t coppia = resto % quadrato;
        resto /= quadrato;
        fine -= 2;
        std::memcpy(fine, &coppieDiCifre<B>[2 * coppia], 2);
    }
    if (resto >= B) {
        fine -= 2;
        std::memcpy(fine, &coppieDiCifre<B>[2 * resto], 2);
    } else {
        *--fine = static_cast<char>('0' + resto);
    }
    return fine;
}

} // namespace

std::string ConvertiInBase(std::int32_t numero, std::int32_t base)
{
    if (base < 2 || base > 10)
        throw std::invalid_argument("Base non valida: " + std::to_string(base));

    // The magnitude fits an unsigned 32-bit number even for the smallest int32.
    std::uint32_t resto = numero < 0 ? 0u - ComeNaturale(numero) : ComeNaturale(numero);

    char cifre[33];
    char* fine = cifre + sizeof cifre;
    // One writer per base, each with its base fixed at compile time.
    static constexpr char* (*scrittori[])(std::uint32_t, char*) = {
        CifreInBase<2>, CifreInBase<3>, CifreInBase<4>, CifreInBase<5>, CifreInBase<6>,
        CifreInBase<7>, CifreInBase<8>, CifreInBase<9>, CifreInBase<10>};
    char* inizio = scrittori[base - 2](resto, fine);
    if (numero < 0)
        *--inizio = '-';
    return std::string(inizio, fine);
}

std::int32_t Potenza(std::int32_t base, std::int32_t esponente)
{
    std::uint32_t risultato = 1;
    std::uint32_t fattore = ComeNaturale(base);
    for (auto e = esponente > 0 ? static_cast<std::uint32_t>(esponente) : 0u; e != 0; e >>= 1) {
        if (e & 1u)
            risultato *= fattore;
        fattore *= fattore;
    }
    return ComeSegnato(risultato);
}

std::int32_t ValoreInBase(const std::string& testo, std::int32_t base)
{
    if (testo.empty())
        return 0;
    // Horner's rule gives the same sum of digit times power, since every step
    // is modulo 2^32.
    const std::uint32_t b = ComeNaturale(base);
    std::uint32_t valore = 0;
    for (std::size_t i = 0; i + 1 < testo.size(); ++i)
        valore = valore * b + CifraInterna(testo[i]);
    valore = valore * b + ComeNaturale(CifraUnita(testo.back()));
    return ComeSegnato(valore);
}

std::int64_t ValoreEsatto(const std::string& testo, std::int32_t base)
{
    if (testo.empty())
        return 0;
    // Digits left of the units are never negative, so once the running value
    // passes the cap it can only stay beyond the maximum; the cap keeps the
    // products well inside 64 bits.
    constexpr std::int64_t tetto = std::int64_t{1} << 40;
    std::int64_t valore = 0;
    for (std::size_t i = 0; i + 1 < testo.size(); ++i)
        valore = std::min(valore * base + CifraInterna(testo[i]), tetto);
    valore = valore * base + CifraUnita(testo.back());
    return std::clamp(valore, std::int64_t{0}, ValoreOltreIlMassimo);
}
