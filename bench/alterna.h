// Google Benchmark, run as pairs: each measurement of ours alternates with
// the same measurement of its reference, run for run (in the order ABBA, so a
// drift in the machine's speed weighs on both alike); the table takes the
// median of each side's runs and of the ratios of the runs of each round.
#pragma once

#include "comune.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

using Misura = std::function<void(benchmark::State&)>;

// Collects the real time per iteration of every run by its name (what comes
// before "#"), and still prints each run on the console as usual.
class Raccoglitore : public benchmark::ConsoleReporter {
public:
    Raccoglitore() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& esecuzioni) override
    {
        for (const Run& esecuzione : esecuzioni) {
            if (esecuzione.run_type != Run::RT_Iteration || esecuzione.error_occurred)
                continue;
            const std::string nome = esecuzione.run_name.function_name;
            tempi_[nome.substr(0, nome.find('#'))].push_back(esecuzione.GetAdjustedRealTime());
        }
        benchmark::ConsoleReporter::ReportRuns(esecuzioni);
    }

    // The times of the runs of that name, in the order they ran, divided by
    // `divisore` (a batch's size, or a change of unit).
    std::vector<double> Tempi(const std::string& nome, double divisore = 1) const
    {
        std::vector<double> tempi;
        if (const auto trovato = tempi_.find(nome); trovato != tempi_.end())
            for (const double t : trovato->second)
                tempi.push_back(t / divisore);
        return tempi;
    }

private:
    std::map<std::string, std::vector<double>> tempi_;
};

// Registers `giri` runs of `nostro` and as many of `riferimento`, alternated
// ABBA, each run at least `tempoMinimo` seconds long.
inline void RegistraAlternati(const std::string& nomeNostro, const Misura& nostro,
                              const std::string& nomeRiferimento, const Misura& riferimento,
                              int giri, double tempoMinimo)
{
    auto registra = [&](const std::string& nome, const Misura& misura, int giro) {
        benchmark::RegisterBenchmark((nome + "#" + std::to_string(giro)).c_str(), misura)
            ->Unit(benchmark::kNanosecond)
            ->MinTime(tempoMinimo)
            ->UseRealTime();
    };
    for (int giro = 0; giro < giri; ++giro) {
        if (giro % 2 == 0) {
            registra(nomeNostro, nostro, giro);
            registra(nomeRiferimento, riferimento, giro);
        } else {
            registra(nomeRiferimento, riferimento, giro);
            registra(nomeNostro, nostro, giro);
        }
    }
}

} // namespace bench
