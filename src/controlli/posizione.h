// Where a window's frame goes so that the whole of it is on the screen.
#pragma once

#include <QPoint>
#include <QRect>

// The top-left corner for `cornice`: its own when the whole frame lies in
// `area`; otherwise moved by the least distance that brings it inside. Along
// a side on which the frame is larger than the area, it starts where the
// area starts.
QPoint PosizioneDentro(const QRect& cornice, const QRect& area);
