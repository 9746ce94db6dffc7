/*
 * Measures the room its child widgets take and signals when it may have changed. An event filter
 * on each added child catches its moves, resizes, shows and hides; sizes are computed afresh from
 * the children's geometry, with no cache. Marked children count in the size hint, but not in the
 * margin width or the signal.
 */
#include "areaclient.h"

#include <QChildEvent>
#include <algorithm>

namespace {

constexpr char senzaPosto[] = "ruotacifre-senza-posto";

bool Passeggero(const QObject* figlio) { return figlio->property(senzaPosto).toBool(); }

// A control that is there to be seen: every control but one hidden on
// purpose (a widget not yet shown counts as hidden too).
const QWidget* Presente(const QObject* figlio)
{
    const auto* controllo = qobject_cast<const QWidget*>(figlio);
    // Qt also calls a child hidden before its first show; the attribute tells an explicit hide()
    // apart, so controls are measured before the window appears.
    if (!controllo ||
        (controllo->isHidden() && controllo->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        return nullptr;
    return controllo;
}

} // namespace

QSize AreaClient::minimumSizeHint() const
{
    QSize necessaria(0, 0);
    for (const QObject* figlio : children())
        if (const QWidget* controllo = Presente(figlio))
            necessaria = necessaria.expandedTo(
                QSize(controllo->geometry().right() + 1, controllo->geometry().bottom() + 1));
    return necessaria;
}

int AreaClient::LarghezzaConMargine() const
{
    int destra = 0;
    int sinistra = -1;
    for (const QObject* figlio : children())
        if (const QWidget* controllo = Presente(figlio); controllo && !Passeggero(controllo)) {
            destra = std::max(destra, controllo->geometry().right() + 1);
            sinistra = sinistra < 0 ? controllo->x() : std::min(sinistra, controllo->x());
        }
    // Controls spanning x 8 to 107 and 20 to 219 give 220 + 8 = 228; with none, -1 is clamped and
    // the result is 0.
    return destra + std::max(0, sinistra);
}

void AreaClient::SenzaPosto(QWidget* passeggero) { passeggero->setProperty(senzaPosto, true); }

void AreaClient::childEvent(QChildEvent* evento)
{
    if (evento->added())
        evento->child()->installEventFilter(this);
    QWidget::childEvent(evento);
}

bool AreaClient::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize || evento->type() == QEvent::Move ||
        evento->type() == QEvent::Show || evento->type() == QEvent::Hide) {
        updateGeometry();
        if (!Passeggero(oggetto))
            emit NecessitaCambiata();
    }
    return QWidget::eventFilter(oggetto, evento);
}
