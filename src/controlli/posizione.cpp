/*
 * Fits a window's frame into an area of the screen, working out each axis on its own.
 */
#include "posizione.h"

#include <algorithm>

namespace {

int LungoUnLato(int inizio, int lunghezza, int inizioArea, int lunghezzaArea)
{
    // Must come before the clamp: 1200 in an area of 1000 would put its upper bound below the
    // lower.
    if (lunghezza > lunghezzaArea)
        return inizioArea;
    return std::clamp(inizio, inizioArea, inizioArea + lunghezzaArea - lunghezza);
}

} // namespace

QPoint PosizioneDentro(const QRect& cornice, const QRect& area)
{
    return {LungoUnLato(cornice.x(), cornice.width(), area.x(), area.width()),
            LungoUnLato(cornice.y(), cornice.height(), area.y(), area.height())};
}

QSize DimensioneDentro(const QSize& voluta, const QSize& bordi, const QRect& area)
{
    return voluta.boundedTo(area.size() - bordi);
}
