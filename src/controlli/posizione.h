// Where a window's frame goes, and how large the window may be, so that the
// whole of its frame is on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for `cornice`: its own when the whole frame lies in
// `area`; otherwise moved by the least distance that brings it inside. Along
// a side on which the frame is larger than the area, it starts where the
// area starts.
QPoint PosizioneDentro(const QRect& cornice, const QRect& area);

// The size for a window that would be `voluta` (its frame `bordi` larger
// each way): that size, cut along each side where the frame would be larger
// than `area`, so that the frame just fills the area there.
QSize DimensioneDentro(const QSize& voluta, const QSize& bordi, const QRect& area);
