/*
 * Builds the icon from compiled-in XPM data, by way of QImage.
 */
#include "icona.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "mainicon.xpm"

QImage ImmagineMAINICON() { return QImage(mainicon); }

// QPixmap needs the QGuiApplication to exist first; QImage does not.
QIcon IconaMAINICON() { return QIcon(QPixmap::fromImage(ImmagineMAINICON())); }
