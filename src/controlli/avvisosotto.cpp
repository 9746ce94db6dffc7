#include "avvisosotto.h"

#include "annunci.h"
#include "areaclient.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The part of `widget` that its ancestors let be seen, in its own
// coordinates: in a scrolled area, what the viewport shows of it.
QRect ParteVisibile(const QWidget* widget)
{
    QRect visibile = widget->rect();
    for (const QWidget* figlio = widget; !figlio->isWindow() && figlio->parentWidget();
         figlio = figlio->parentWidget()) {
        const QWidget* genitore = figlio->parentWidget();
        visibile &= QRect(widget->mapFrom(genitore, QPoint(0, 0)), genitore->size());
    }
    return visibile;
}

int Area(const QRect& r) { return r.isEmpty() ? 0 : r.width() * r.height(); }

} // namespace

AvvisoSotto::AvvisoSotto(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Drawn as the tooltips are, so that it reads as a passing remark.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFrameShape(QFrame::Box);
    setMargin(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AreaClient::SenzaPosto(this);
    hide();
    scadenza_.setSingleShot(true);
    scadenza_.setInterval(Durata);
    connect(&scadenza_, &QTimer::timeout, this, &AvvisoSotto::Ritira);
}

void AvvisoSotto::Mostra(QWidget* controllo, const QString& testo)
{
    if (QWidget* genitore = controllo->parentWidget(); genitore && genitore != parentWidget())
        setParent(genitore);
    controllo_ = controllo;
    // Resizing the window, or the view of a scrolled area, moves the edges
    // it must keep inside.
    for (QWidget* sopra : std::exchange(sopra_, {}))
        if (sopra)
            sopra->removeEventFilter(this);
    // Not the parent itself, which grows for the notice as it shows.
    QWidget* primo = parentWidget()->isWindow() ? parentWidget() : parentWidget()->parentWidget();
    for (QWidget* sopra = primo; sopra; sopra = sopra->parentWidget()) {
        sopra->installEventFilter(this);
        sopra_.push_back(sopra);
        if (sopra->isWindow())
            break;
    }
    setText(testo);
    adjustSize();
    raise();
    show();
    Colloca();
    scadenza_.start();
    AnnunciaAvviso(window(), testo);
}

void AvvisoSotto::Ritira()
{
    scadenza_.stop();
    hide();
}

bool AvvisoSotto::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize && isVisible() && oggetto->isWidgetType() && !collocando_)
        Colloca();
    return QLabel::eventFilter(oggetto, evento);
}

void AvvisoSotto::Colloca()
{
    QWidget* genitore = parentWidget();
    if (!controllo_ || !genitore)
        return;
    // Scrolling to the notice resizes what it watches: once is enough.
    const QScopedValueRollback<bool> unaVolta(collocando_, true);
    auto* vista = qobject_cast<QScrollArea*>(
        genitore->parentWidget() ? genitore->parentWidget()->parentWidget() : nullptr);
    if (vista && vista->widget() != genitore)
        vista = nullptr;
    // In a scrolled area, anywhere in the area or under it, which then
    // grows to reach it, and the view scrolls to show it with its control.
    // Where the view cannot show both, or nothing scrolls, it goes where the
    // view shows it now.
    QRect entro = genitore->rect();
    if (vista)
        entro.setBottom(INT_MAX / 2);
    QRect posto = Posto(entro);
    move(posto.topLeft());
    if (ParteVisibile(genitore).contains(posto))
        return;
    if (vista) {
        const QRect insieme = posto | controllo_->geometry();
        if (insieme.width() <= vista->viewport()->width() &&
            insieme.height() <= vista->viewport()->height()) {
            // The area's room and the scroll bars' ranges for the notice as
            // it now stands, before scrolling to it.
            QEvent richiesta(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(vista, &richiesta);
            vista->ensureVisible(insieme.center().x(), insieme.center().y(),
                                 (insieme.width() + 1) / 2, (insieme.height() + 1) / 2);
        }
    }
    if (const QRect visibile = ParteVisibile(genitore); !visibile.contains(posto))
        move(Posto(visibile).topLeft());
}

QRect AvvisoSotto::Posto(const QRect& entro) const
{
    const QWidget* genitore = parentWidget();
    const QRect box = controllo_->geometry();
    const QSize dimensione = size();
    std::vector<QRect> altri;
    for (const QObject* figlio : genitore->children())
        if (const auto* controllo = qobject_cast<const QWidget*>(figlio);
            controllo && controllo != this && !controllo->isHidden())
            altri.push_back(controllo->geometry());

    // Under the control or above it, from its left edge or its right one,
    // or just clear of a control in the way.
    std::vector<int> altezze = {box.bottom() + 1 + 2, box.top() - 2 - dimensione.height()};
    std::vector<int> ascisse = {box.left(), box.right() + 1 - dimensione.width()};
    for (const QRect& altro : altri) {
        altezze.push_back(altro.bottom() + 1 + 2);
        altezze.push_back(altro.top() - 2 - dimensione.height());
        ascisse.push_back(altro.right() + 1 + 2);
        ascisse.push_back(altro.left() - 2 - dimensione.width());
    }
    // What is left out first, then what is covered, then how far it strays
    // from under the control's left edge: the least of each wins.
    using Costo = std::tuple<int, int, int>;
    Costo migliore{INT_MAX, INT_MAX, INT_MAX};
    const QPoint sotto(box.left(), altezze.front());
    QRect scelto(sotto, dimensione);
    for (const int altezza : altezze)
        for (const int ascissa : ascisse) {
            QRect posto(QPoint(ascissa, altezza), dimensione);
            // Inside, if it can be: no edge cuts the notice.
            posto.moveLeft(
                std::max(entro.left(), std::min(posto.left(), entro.right() + 1 - posto.width())));
            posto.moveTop(
                std::max(entro.top(), std::min(posto.top(), entro.bottom() + 1 - posto.height())));
            // Still beside the control it speaks of.
            if (posto.right() < box.left() || posto.left() > box.right())
                continue;
            int coperto = 0;
            for (const QRect& altro : altri)
                coperto += Area(posto & altro);
            const Costo costo{Area(posto) - Area(posto & entro), coperto,
                              (posto.topLeft() - sotto).manhattanLength()};
            if (costo < migliore) {
                migliore = costo;
                scelto = posto;
            }
        }
    return scelto;
}
