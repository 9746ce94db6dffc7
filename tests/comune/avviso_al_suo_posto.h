// Where a notice must stand to be read: beside the control it speaks of,
// scrolling with it, in sight, and over no other control.
#pragma once

#include "controlli/avvisosotto.h"

#include <QString>
#include <QWidget>

// The rectangle of `w` in the coordinates of `in`, any widget of its window.
inline QRect RettangoloIn(const QWidget& w, const QWidget& in)
{
    return QRect(in.mapFromGlobal(w.mapToGlobal(QPoint(0, 0))), w.size());
}

// What the window shows of `w`'s parent, in the parent's coordinates: in a
// scrolled area, the viewport's part of it.
inline QRect VisibileDelGenitore(const QWidget& w)
{
    const QWidget* genitore = w.parentWidget();
    QRect visibile = genitore->rect();
    for (const QWidget* sopra = genitore->parentWidget(); sopra; sopra = sopra->parentWidget()) {
        visibile &= QRect(genitore->mapFrom(sopra, QPoint(0, 0)), sopra->size());
        if (sopra->isWindow())
            break;
    }
    return visibile;
}

// Why `avviso` does not stand where it can be read next to `controllo`;
// empty when it does.
inline QString AvvisoFuoriPosto(const AvvisoSotto& avviso, const QWidget& controllo)
{
    if (!avviso.isVisible())
        return QStringLiteral("not shown");
    if (avviso.parentWidget() != controllo.parentWidget())
        return QStringLiteral("not among the control's siblings, so it does not scroll with it");
    const QRect posto = avviso.geometry();
    const QRect box = controllo.geometry();
    if (posto.right() < box.left() || posto.left() > box.right())
        return QStringLiteral("not under or over %1").arg(controllo.objectName());
    const int sotto = posto.top() - box.bottom() - 1;
    const int sopra = box.top() - posto.bottom() - 1;
    if (!(sotto >= 0 && sotto <= posto.height()) && !(sopra >= 0 && sopra <= posto.height()))
        return QStringLiteral("%1 pixels under %2").arg(sotto).arg(controllo.objectName());
    if (!VisibileDelGenitore(avviso).contains(posto))
        return QStringLiteral("cut by the window's edge");
    for (const QObject* figlio : avviso.parentWidget()->children()) {
        const auto* altro = qobject_cast<const QWidget*>(figlio);
        if (altro && altro != &avviso && altro->isVisible() && altro->geometry().intersects(posto))
            return QStringLiteral("over %1").arg(altro->objectName());
    }
    return {};
}
