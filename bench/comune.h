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

// The ratio ours/reference: the median of the ratios of the runs paired in
// the same round (each round runs both, back to back), so that a change in
// the machine between rounds, such as another program sharing or ceasing to
// share the same libraries, weighs on both sides of every ratio alike.
inline double RapportoAppaiato(const std::vector<double>& nostri, const std::vector<double>& suoi)
{
    std::vector<double> rapporti;
    for (std::size_t i = 0; i < nostri.size() && i < suoi.size(); ++i)
        if (suoi[i] > 0)
            rapporti.push_back(nostri[i] / suoi[i]);
    return Mediana(rapporti);
}

// One row: what is measured, the median of our runs and of the reference's,
// the paired ratio, the goal for the ratio and whether it is met. Lines start
// with "RIGA|" so that bench/esegui.sh can pick them out of everything else a
// program prints.
inline bool StampaRiga(const std::string& misura, const std::vector<double>& nostri,
                       const std::vector<double>& suoi, const std::string& unita, double obiettivo,
                       int decimali = 1)
{
    const double rapporto = RapportoAppaiato(nostri, suoi);
    const bool raggiunto = rapporto > 0 && rapporto <= obiettivo;
    std::printf("RIGA|%s|%.*f %s|%.*f %s|%.2f|<= %.2f|%s\n", misura.c_str(), decimali,
                Mediana(nostri), unita.c_str(), decimali, Mediana(suoi), unita.c_str(), rapporto,
                obiettivo, raggiunto ? "ok" : "OVER");
    std::fflush(stdout);
    return raggiunto;
}

// A row whose goal is an absolute count or amount rather than a ratio (what
// a program does while nothing happens): both figures and the verdict, or
// only the figures when the goal is "-".
inline void StampaRigaAssoluta(const std::string& misura, const std::string& nostro,
                               const std::string& riferimento, const std::string& obiettivo,
                               bool raggiunto)
{
    std::printf("RIGA|%s|%s|%s|-|%s|%s\n", misura.c_str(), nostro.c_str(), riferimento.c_str(),
                obiettivo.c_str(),
                obiettivo == "-" ? "-"
                : raggiunto      ? "ok"
                                 : "OVER");
    std::fflush(stdout);
}

} // namespace bench
