// How readable a colour is on another: the contrast ratio of the Web Content
// Accessibility Guidelines, from 1:1 (the same luminance) to 21:1 (black on
// white), and the nearest readable colour to one that is not.
#pragma once

#include <QColor>

// Text of ordinary size needs at least this contrast with its background.
constexpr double ContrastoLeggibile = 4.5;

// The relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double Luminanza(const QColor& colore);

// (lighter + 0.05) / (darker + 0.05), whichever way round the two are given.
double Contrasto(const QColor& a, const QColor& b);

// `colore` itself when its contrast with `sfondo` reaches `minimo`; otherwise
// the nearest colour that does among `colore` lightened towards white and
// `colore` darkened towards black, nearest meaning the smallest step (in
// 1/255ths of the way to white or black). Of two at the same step, the one of
// higher contrast. White or black always reaches 4.5:1, so for a minimum up
// to that there is always one.
QColor ColoreLeggibile(const QColor& colore, const QColor& sfondo, double minimo);
