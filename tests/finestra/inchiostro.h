// Where a label's caption puts ink when nothing clips it: drawn the way the
// label draws it, with its font, alignment and device pixel ratio, on a canvas
// with room to spare on every side. Used to check that a label's rectangle
// holds its whole caption.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <algorithm>

// The ink of `etichetta`'s caption in the label's own logical coordinates,
// measured in device pixels and mapped back (so at ratio 2 a half pixel is
// visible). Empty when the caption leaves no ink.
inline QRectF InchiostroDellEtichetta(const QLabel& etichetta)
{
    constexpr int margine = 40;
    const qreal rapporto = etichetta.devicePixelRatioF();
    const QRect contenuto = etichetta.contentsRect();
    QImage tela(qRound((etichetta.width() + 2 * margine) * rapporto),
                qRound((etichetta.height() + 2 * margine) * rapporto), QImage::Format_RGB32);
    tela.setDevicePixelRatio(rapporto);
    tela.fill(Qt::white);
    {
        QPainter pittore(&tela);
        pittore.setFont(etichetta.font());
        pittore.setPen(Qt::black);
        pittore.drawText(contenuto.translated(margine, margine),
                         static_cast<int>(QStyle::visualAlignment(etichetta.layoutDirection(),
                                                                  etichetta.alignment())) |
                             Qt::TextDontClip,
                         etichetta.text());
    }
    int sinistra = tela.width(), destra = -1, alto = tela.height(), basso = -1;
    for (int y = 0; y < tela.height(); ++y) {
        const auto* riga = reinterpret_cast<const QRgb*>(tela.constScanLine(y));
        for (int x = 0; x < tela.width(); ++x) {
            if (riga[x] == qRgb(255, 255, 255))
                continue;
            sinistra = std::min(sinistra, x);
            destra = std::max(destra, x);
            alto = std::min(alto, y);
            basso = std::max(basso, y);
        }
    }
    if (destra < 0)
        return {};
    return QRectF(sinistra / rapporto - margine, alto / rapporto - margine,
                  (destra - sinistra + 1) / rapporto, (basso - alto + 1) / rapporto);
}

// Why the label's rectangle does not hold its whole caption; empty when it
// does. A caption that leaves no ink does not count as held.
inline QString InchiostroFuoriDallEtichetta(const QLabel& etichetta)
{
    const QRectF inchiostro = InchiostroDellEtichetta(etichetta);
    if (inchiostro.isEmpty())
        return QStringLiteral("the caption leaves no ink");
    if (QRectF(etichetta.rect()).contains(inchiostro))
        return {};
    return QStringLiteral("ink %1,%2 %3x%4 outside %5x%6")
        .arg(inchiostro.x())
        .arg(inchiostro.y())
        .arg(inchiostro.width())
        .arg(inchiostro.height())
        .arg(etichetta.width())
        .arg(etichetta.height());
}
