// Font heights given in pixels, as the window's description stores them.
#pragma once

class QWidget;

// Sets the pixel height of `controllo`'s font, keeping its family and weight.
void ImpostaAltezzaCarattere(QWidget& controllo, int pixel);
int AltezzaCarattere(const QWidget& controllo);
