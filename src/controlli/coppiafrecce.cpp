/*
 * Two auto-repeating buttons fill one widget, and their presses become calls of Passo with +1 or
 * -1. The pair is their parent and so deletes them.
 */
#include "coppiafrecce.h"

#include <QToolButton>

namespace {

QToolButton* NuovaFreccia(QWidget* genitore, Qt::ArrowType direzione)
{
    auto* freccia = new QToolButton(genitore);
    freccia->setArrowType(direzione);
    freccia->setFocusPolicy(Qt::NoFocus);
    freccia->setAutoRepeat(true);
    freccia->setAutoRaise(false);
    return freccia;
}

} // namespace

CoppiaFrecce::CoppiaFrecce(QWidget* parent)
    : QWidget(parent), su_(NuovaFreccia(this, Qt::UpArrow)), giu_(NuovaFreccia(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::NoFocus);
    // `pressed` comes once on the press and once more on every repeat.
    connect(su_, &QToolButton::pressed, this, [this] {
        // Passo is read at each press, so it may be assigned after construction; while it is
        // empty, a press does nothing.
        if (Passo)
            Passo(+1);
    });
    connect(giu_, &QToolButton::pressed, this, [this] {
        if (Passo)
            Passo(-1);
    });
}

void CoppiaFrecce::resizeEvent(QResizeEvent*)
{
    // The lower arrow takes the odd pixel: height 21 gives 10 above and 11 below.
    const int meta = height() / 2;
    su_->setGeometry(0, 0, width(), meta);
    giu_->setGeometry(0, meta, width(), height() - meta);
}
