/*
 * Sets and reads a widget's font height in pixels; a font sized in points reads -1.
 */
#include "carattere.h"

#include <QWidget>

void ImpostaAltezzaCarattere(QWidget& controllo, int pixel)
{
    QFont carattere = controllo.font();
    carattere.setPixelSize(pixel);
    controllo.setFont(carattere);
}

int AltezzaCarattere(const QWidget& controllo) { return controllo.font().pixelSize(); }
