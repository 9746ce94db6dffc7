// Checks the numeral routines on every number from 0 to 2147483647 in every
// base from 2 to 10: the written digits equal std::to_chars's, and reading
// them back gives the number again. Uses every core; prints its run time.
#include "numerali.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Held in 64 bits so that block starts and the loop counter can pass INT32_MAX without
// overflowing.
constexpr std::int64_t ultimo = INT32_MAX;
// 2^20 numbers, so the whole range of 2^31 makes 2048 blocks.
constexpr std::int64_t blocco = 1 << 20;

std::atomic<std::int64_t> prossimoBlocco{0};
std::atomic<std::uint64_t> errori{0};
std::atomic<std::uint64_t> controlli{0};

// fetch_add returns the count before this error, so the first 20 are printed and later ones are
// only counted.
void Segnala(std::int32_t numero, std::int32_t base, const char* cosa)
{
    if (errori.fetch_add(1) < 20)
        std::fprintf(stderr, "%d in base %d: %s\n", numero, base, cosa);
}

// Run by every thread at once: each claims the next block until the range is used up, so a slow
// thread holds up no other.
void Lavora()
{
    // Room for the longest case, 31 digits in base 2.
    char riferimento[40];
    std::uint64_t fatti = 0;
    for (;;) {
        const std::int64_t inizio = prossimoBlocco.fetch_add(blocco);
        if (inizio > ultimo)
            break;
        const std::int64_t fine = std::min(inizio + blocco - 1, ultimo);
        for (std::int32_t base = 2; base <= 10; ++base) {
            // A 32-bit counter could not step past INT32_MAX to end the last block.
            for (std::int64_t n = inizio; n <= fine; ++n) {
                const auto numero = static_cast<std::int32_t>(n);
                const std::string scritto = ConvertiInBase(numero, base);
                const auto [fineRif, ec] =
                    std::to_chars(riferimento, riferimento + sizeof riferimento, numero, base);
                // std::to_chars writes no terminating null, so the view is bounded by the end
                // pointer it returned.
                if (ec != std::errc{} || std::string_view(riferimento, fineRif) != scritto)
                    Segnala(numero, base, "digits differ from std::to_chars");
                if (ValoreInBase(scritto, base) != numero)
                    Segnala(numero, base, "does not read back");
            }
            // Counts each number once per base, nine times in all.
            fatti += static_cast<std::uint64_t>(fine - inizio + 1);
        }
    }
    // Added once per thread, which keeps the shared counter out of the inner loops.
    controlli += fatti;
}

} // namespace

int main()
{
    const auto partenza = std::chrono::steady_clock::now();
    // hardware_concurrency may return 0 when the count is unknown; one worker is then started.
    const unsigned nuclei = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> operai;
    for (unsigned i = 0; i < nuclei; ++i)
        operai.emplace_back(Lavora);
    // The totals are complete only after every worker has been joined.
    for (auto& operaio : operai)
        operaio.join();
    const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - partenza;
    std::printf("%llu numbers checked in bases 2..10 on %u cores in %.0f s: %llu errors\n",
                static_cast<unsigned long long>(controlli.load()), nuclei, durata.count(),
                static_cast<unsigned long long>(errori.load()));
    return errori == 0 ? 0 : 1;
}
