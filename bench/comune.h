// What the benchmarks share: medians, and the rows of the table that
// `make bench` prints. Every figure is paired with a reference measured in
// the same run, and the verdict is always on the ratio, never on a time.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline double Mediana(std::vector<double> valori)
{
    if (valori.empty())
        return 0.0;
    std::sort(valori.begin(), valori.end());
    const std::size_t n = valori.size();
    return n % 2 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2.0;
}

// One row: what is measured, our median, the reference's, their ratio, the
// goal for the ratio and whether it is met. Lines start with "RIGA|" so that
// bench/esegui.sh can pick them out of everything else a program prints.
inline bool StampaRiga(const std::string& misura, double nostro, double riferimento,
                       const std::string& unita, double obiettivo, int decimali = 1)
{
    const double rapporto = riferimento > 0 ? nostro / riferimento : 0.0;
    const bool raggiunto = riferimento > 0 && rapporto <= obiettivo;
    std::printf("RIGA|%s|%.*f %s|%.*f %s|%.2f|<= %.2f|%s\n", misura.c_str(), decimali, nostro,
                unita.c_str(), decimali, riferimento, unita.c_str(), rapporto, obiettivo,
                raggiunto ? "ok" : "OVER");
    std::fflush(stdout);
    return raggiunto;
}

// A row whose goal is an absolute count or amount rather than a ratio (what
// a program does while nothing happens): both figures and the verdict.
inline void StampaRigaAssoluta(const std::string& misura, const std::string& nostro,
                               const std::string& riferimento, const std::string& obiettivo,
                               bool raggiunto)
{
    std::printf("RIGA|%s|%s|%s|-|%s|%s\n", misura.c_str(), nostro.c_str(), riferimento.c_str(),
                obiettivo.c_str(), raggiunto ? "ok" : "OVER");
    std::fflush(stdout);
}

} // namespace bench
