// The numeral routines against the standard library, in every base 2..10:
// ConvertiInBase against std::to_chars into a std::string, and ValoreInBase
// against std::from_chars, on the same numbers and the same texts.
//
// The numbers are what the window holds, 0..2147483647, drawn so that every
// length of numeral is equally common (a fixed seed: every run the same).
#include "alterna.h"
#include "numerali.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Each benchmark iteration goes through all these numbers, so this is also the divisor that turns
// an iteration's time into a time per number.
constexpr int quantiNumeri = 1024;
constexpr int giri = 9;
constexpr double tempoMinimo = 0.05;

std::vector<std::int32_t> Numeri()
{
    std::mt19937 generatore(20240531);
    // Draws a bit length rather than a value: a uniform draw over 0..2147483647 would give numbers
    // of 30 or 31 bits about three times in four.
    std::uniform_int_distribution<int> bit(0, 31);
    std::vector<std::int32_t> numeri;
    for (int i = 0; i < quantiNumeri; ++i) {
        const int b = bit(generatore);
        // Zero has no leading bit, and the shift below would be by -1.
        if (b == 0) {
            numeri.push_back(0);
            continue;
        }
        // The numbers of exactly b bits: b = 4 gives 8..15, and b = 31 gives
        // 1073741824..2147483647, which still fits the signed type. The arithmetic is unsigned
        // because basso * 2 would overflow an int at b = 31.
        const std::uint32_t basso = std::uint32_t{1} << (b - 1);
        std::uniform_int_distribution<std::uint32_t> valore(basso, basso * 2 - 1);
        numeri.push_back(static_cast<std::int32_t>(valore(generatore)));
    }
    return numeri;
}

std::string ConTochars(std::int32_t numero, int base)
{
    // Room for the longest case, base 2: 32 digits and a minus sign. std::to_chars writes no
    // terminating null, so the string is built from the range that ends at the returned pointer.
    char cifre[33];
    const auto risultato = std::to_chars(cifre, cifre + sizeof cifre, numero, base);
    return std::string(cifre, risultato.ptr);
}

std::int32_t ConFromchars(const std::string& testo, int base)
{
    // std::from_chars leaves this untouched when it can't parse, so a failure returns 0.
    std::int32_t valore = 0;
    std::from_chars(testo.data(), testo.data() + testo.size(), valore, base);
    return valore;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::vector<std::int32_t> numeri = Numeri();

    // Indexed by the base itself, so entries 0 and 1 stay empty. The benchmarks registered below
    // keep references to these texts and to numeri, so neither may change or go away until the
    // runs are over.
    std::vector<std::vector<std::string>> testi(11);
    for (int base = 2; base <= 10; ++base) {
        for (const std::int32_t numero : numeri) {
            testi[base].push_back(ConvertiInBase(numero, base));
            // Both sides must give the same results, or the race means nothing.
            if (testi[base].back() != ConTochars(numero, base) ||
                ValoreInBase(testi[base].back(), base) != numero ||
                ConFromchars(testi[base].back(), base) != numero) {
                std::fprintf(stderr, "risultati diversi: %d in base %d\n", numero, base);
                return 1;
            }
        }
    }

    for (int base = 2; base <= 10; ++base) {
        const std::string b = std::to_string(base);
        bench::RegistraAlternati(
            "ConvertiInBase/" + b,
            [&numeri, base](benchmark::State& stato) {
                for (auto _ : stato)
                    for (const std::int32_t numero : numeri) {
                        std::string testo = ConvertiInBase(numero, base);
                        benchmark::DoNotOptimize(testo);
                    }
            },
            "to_chars/" + b,
            [&numeri, base](benchmark::State& stato) {
                for (auto _ : stato)
                    for (const std::int32_t numero : numeri) {
                        std::string testo = ConTochars(numero, base);
                        benchmark::DoNotOptimize(testo);
                    }
            },
            giri, tempoMinimo);
        // Refers to the element of testi, which outlives this pass of the loop; base is captured
        // by value because the loop changes it.
        const std::vector<std::string>& suoi = testi[base];
        bench::RegistraAlternati(
            "ValoreInBase/" + b,
            [&suoi, base](benchmark::State& stato) {
                for (auto _ : stato)
                    for (const std::string& testo : suoi) {
                        std::int32_t valore = ValoreInBase(testo, base);
                        benchmark::DoNotOptimize(valore);
                    }
            },
            "from_chars/" + b,
            [&suoi, base](benchmark::State& stato) {
                for (auto _ : stato)
                    for (const std::string& testo : suoi) {
                        std::int32_t valore = ConFromchars(testo, base);
                        benchmark::DoNotOptimize(valore);
                    }
            },
            giri, tempoMinimo);
    }

    bench::Raccoglitore raccoglitore;
    // The registered lambdas run only now, and the reporter files their times by name.
    benchmark::RunSpecifiedBenchmarks(&raccoglitore);
    benchmark::Shutdown();

    // Per number, in nanoseconds.
    for (int base = 2; base <= 10; ++base) {
        // The names must match the registered ones up to "#". A name with no runs gives empty
        // lists, a ratio of 0 and the verdict OVER.
        const std::string b = std::to_string(base);
        bench::StampaRiga("ConvertiInBase / to_chars, base " + b,
                          raccoglitore.Tempi("ConvertiInBase/" + b, quantiNumeri),
                          raccoglitore.Tempi("to_chars/" + b, quantiNumeri), "ns", 1.5);
    }
    for (int base = 2; base <= 10; ++base) {
        const std::string b = std::to_string(base);
        bench::StampaRiga("ValoreInBase / from_chars, base " + b,
                          raccoglitore.Tempi("ValoreInBase/" + b, quantiNumeri),
                          raccoglitore.Tempi("from_chars/" + b, quantiNumeri), "ns", 1.5);
    }
    // An OVER row doesn't change the exit status.
    return 0;
}
