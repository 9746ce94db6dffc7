#!/usr/bin/env bash
# `make bench`: builds the benchmarks in Release in
# build-bench/, runs them all on a private X server and prints one table.
# Every speed is a ratio against a reference measured in the same run, runs
# alternating with the reference's; the figures are medians.
# The whole output of the programs goes to build-bench/bench.log.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_BENCH=${BUILD_BENCH:-build-bench}
GIRI_AVVIO=${GIRI_AVVIO:-25}
GIRI_QUIETE=${GIRI_QUIETE:-2}
GIRI_PUNTATORE=${GIRI_PUNTATORE:-6}
GIRI_PARI=${GIRI_PARI:-5}
b="$BUILD_BENCH/bench"
registro="$BUILD_BENCH/bench.log"

# Run on the private display: every benchmark in turn, each one's rows on
# standard output, everything it prints in the log.
if [ "${1:-}" = --sul-display ]; then
    : >"$registro"
    corri() {
        echo "== $*" >>"$registro"
        if ! "$@" 2>&1 | tee -a "$registro" | { grep '^RIGA|' || true; } | cut -d'|' -f2-; then
            echo "${1##*/} ${2:-}: failed, see $registro|-|-|-|-|FAILED"
        fi
    }
    corri "$b/cronometro_finestre" avvio "$GIRI_AVVIO" "$BUILD_BENCH/src/ruotacifre" "$b/finestra_nuda"
    corri "$b/cronometro_finestre" istruzioni "$BUILD_BENCH" "$BUILD_BENCH/src/ruotacifre" "$b/finestra_nuda"
    corri "$b/bench_tasto"
    corri "$b/bench_numerali"
    corri "$b/cronometro_finestre" quiete "$GIRI_QUIETE" "$BUILD_BENCH/src/ruotacifre" "$b/finestra_nuda"
    corri "$b/cronometro_finestre" puntatore "$GIRI_PUNTATORE" "$BUILD_BENCH/src/ruotacifre" "$b/finestra_nuda"
    # Other calculators, only those this machine has: none is ever installed here.
    pari=()
    for voce in "SpeedCrunch=speedcrunch" "KCalc=kcalc" "galculator=galculator" \
        "Qalculate! (GTK)=qalculate-gtk" "Qalculate! (Qt)=qalculate-qt" \
        "GNOME Calculator=gnome-calculator" "MATE Calculator=mate-calc" "xcalc=xcalc"; do
        if command -v "${voce#*=}" >/dev/null; then
            pari+=("$voce")
        else
            echo "PARI-ASSENTE|${voce%%=*}"
        fi
    done
    if [ ${#pari[@]} -gt 0 ]; then
        echo "== pari" >>"$registro"
        "$b/cronometro_finestre" pari "$GIRI_PARI" "$BUILD_BENCH/src/ruotacifre" "${pari[@]}" \
            2>&1 | tee -a "$registro" | { grep '^PARI|' || true; } ||
            echo "PARI-GUASTO|$registro"
    fi
    exit 0
fi

# What the benchmarks need beside the build (libbenchmark, valgrind, Xvfb
# with openbox) is installed by `make bench`.
# The "bench" preset of CMakePresets.json: Release, the benchmarks, no tests.
cmake --preset bench -B "$BUILD_BENCH" >/dev/null
cmake --build "$BUILD_BENCH" -j "$(nproc)" --target benchmark_tutti

carico_prima=$(cut -d' ' -f1-3 /proc/loadavg)
export QT_QPA_PLATFORM=xcb
# A runtime folder of the run's own, as a desktop session has.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# A session bus of the run's own too, where the machine has the means: without
# one, the first program to look for a bus would start one tied to the display.
sessione=()
command -v dbus-run-session >/dev/null && sessione=(dbus-run-session --)
righe=$(scripts/con-xvfb.sh "${sessione[@]}" bench/esegui.sh --sul-display)

echo
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //'), load average $carico_prima before the run, $(cut -d' ' -f1-3 /proc/loadavg) after"
echo "Commit: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src || echo ' + uncommitted changes in src/')"
echo
echo "| Measure | Ruotacifre | Reference | Ratio | Goal | |"
echo "| --- | ---: | ---: | ---: | --- | --- |"
while IFS='|' read -r misura nostro suo rapporto obiettivo esito; do
    [ -n "$misura" ] || continue
    echo "| $misura | $nostro | $suo | $rapporto | $obiettivo | $esito |"
done < <(grep -v '^PARI' <<<"$righe")

echo
echo "Other calculators on this machine, each alternated with Ruotacifre ($GIRI_PARI rounds; medians, paired ratios ours/theirs):"
echo
if grep -q '^PARI|' <<<"$righe"; then
    echo "| Calculator | First window mapped: ours / theirs | Ratio | RSS: ours / theirs | Ratio | PSS: ours / theirs | Ratio | Private: ours / theirs | Ratio |"
    echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
    while IFS='|' read -r _ nome ms1 ms2 msr rss1 rss2 rssr pss1 pss2 pssr pr1 pr2 prr; do
        echo "| $nome | $ms1 / $ms2 ms | $msr | $rss1 / $rss2 MiB | $rssr | $pss1 / $pss2 MiB | $pssr | $pr1 / $pr2 MiB | $prr |"
    done < <(grep '^PARI|' <<<"$righe")
fi
assenti=$(grep '^PARI-ASSENTE|' <<<"$righe" | cut -d'|' -f2 | paste -sd, - | sed 's/,/, /g')
[ -z "$assenti" ] || echo "Not installed, left out: $assenti."
! grep -q '^PARI-GUASTO|' <<<"$righe" || echo "The run of the other calculators failed: see $registro."
