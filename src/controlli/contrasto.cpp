/*
 * Channels are linearised and weighted into a luminance, two luminances make a ratio, and the
 * search for a readable colour tests that ratio for a lighter and a darker candidate at each step.
 * Nothing is kept between calls. Alpha plays no part, and the colour returned is opaque.
 */
#include "contrasto.h"

#include <algorithm>
#include <cmath>

namespace {

double Lineare(int canale)
{
    // Channels up to 10 (10/255 = 0.0392) take the straight piece, those from 11 (0.0431) the
    // power curve.
    const double c = canale / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// `colore` moved `passo` 255ths of the way towards `meta` (white or black).
QColor Verso(const QColor& colore, int meta, int passo)
{
    // Channel 100 towards 255 at passo 51 gives 100 + 155 * 51 / 255 = 131.
    const auto canale = [&](int c) { return c + int(std::lround((meta - c) * passo / 255.0)); };
    return QColor(canale(colore.red()), canale(colore.green()), canale(colore.blue()));
}

} // namespace

double Luminanza(const QColor& colore)
{
    const QColor rgb = colore.toRgb();
    return 0.2126 * Lineare(rgb.red()) + 0.7152 * Lineare(rgb.green()) +
           0.0722 * Lineare(rgb.blue());
}

double Contrasto(const QColor& a, const QColor& b)
{
    const double la = Luminanza(a), lb = Luminanza(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ColoreLeggibile(const QColor& colore, const QColor& sfondo, double minimo)
{
    const QColor rgb = colore.toRgb();
    for (int passo = 0; passo <= 255; ++passo) {
        const QColor chiaro = Verso(rgb, 255, passo);
        const QColor scuro = Verso(rgb, 0, passo);
        const double cChiaro = Contrasto(chiaro, sfondo), cScuro = Contrasto(scuro, sfondo);
        if (cChiaro >= minimo || cScuro >= minimo)
            return cChiaro >= cScuro ? chiaro : scuro;
    }
    // Past 4.5:1 neither white nor black may be enough: the higher of the two.
    return Contrasto(Qt::white, sfondo) >= Contrasto(Qt::black, sfondo) ? QColor(Qt::white)
                                                                        : QColor(Qt::black);
}
