#include "suggerimenti.h"

#include "fumetti.h"
#include "hint.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QSinglePointEvent>
#include <QThread>
#include <algorithm>
#include <utility>

namespace {

// Whether an event may change which control lies under the pointer: the
// pointer's own moves and crossings, windows and controls that appear, go,
// move or change size, hints that change. Drawing, timers, the keyboard and
// the focus do not.
bool PuoSpostareIlPuntatore(QEvent::Type tipo)
{
    static constexpr QEvent::Type lavoroDelCiclo[] = {
        QEvent::Timer,  QEvent::Paint,         QEvent::UpdateRequest, QEvent::UpdateLater,
        QEvent::Expose, QEvent::MetaCall,      QEvent::SockAct,       QEvent::DeferredDelete,
        QEvent::Polish, QEvent::PolishRequest, QEvent::ToolTip,       QEvent::StatusTip};
    static constexpr QEvent::Type tastieraEFuoco[] = {
        QEvent::KeyPress, QEvent::KeyRelease, QEvent::ShortcutOverride,  QEvent::InputMethodQuery,
        QEvent::FocusIn,  QEvent::FocusOut,   QEvent::FocusAboutToChange};
    return std::ranges::count(lavoroDelCiclo, tipo) == 0 &&
           std::ranges::count(tastieraEFuoco, tipo) == 0;
}

// The events that only pass a move or crossing of the pointer, already seen
// where the platform handed it to a window, on to the widgets in it.
bool SeguitoDelPuntatore(const QObject* oggetto, QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
        return !oggetto->isWindowType();
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        return true;
    default:
        return false;
    }
}

} // namespace

Suggerimenti::Suggerimenti(QObject& mittente, const Fumetti& fumetti)
    : mittente_(mittente), fumetti_(fumetti)
{
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &Suggerimenti::PrimaDiAttendere);
    QCoreApplication::instance()->installEventFilter(this);
}

Suggerimenti::~Suggerimenti()
{
    if (QCoreApplication* applicazione = QCoreApplication::instance())
        applicazione->removeEventFilter(this);
}

void Suggerimenti::CicloPrincipaleIniziato()
{
    guasto_ = nullptr;
    livelloPrincipale_ = QThread::currentThread()->loopLevel() + 1;
}

void Suggerimenti::CicloPrincipaleFinito()
{
    livelloPrincipale_ = 0;
    if (guasto_)
        std::rethrow_exception(std::exchange(guasto_, nullptr));
}

void Suggerimenti::PrimaDiAttendere() noexcept
{
    // Only the main loop's own idle moments, and none after a failure; and
    // only when something since the last one may have changed what lies
    // under the pointer: asking the window system where the pointer is costs
    // a round trip, which a caret blinking in a box should not wake.
    if (livelloPrincipale_ == 0 || guasto_ ||
        QThread::currentThread()->loopLevel() != livelloPrincipale_ ||
        ricalcolo_ == Ricalcolo::Nessuno)
        return;
    const Ricalcolo ricalcolo = std::exchange(ricalcolo_, Ricalcolo::Nessuno);
    // This step is not one message's handling: a failure here is not
    // reported and forgotten, it ends the main loop and goes on from there.
    try {
        Ricalcola(ricalcolo);
    } catch (...) {
        guasto_ = std::current_exception();
        QCoreApplication::exit(1);
    }
}

void Suggerimenti::Ricalcola(Ricalcolo ricalcolo)
{
    QWidget* sotto = nullptr;
    if (ricalcolo == Ricalcolo::Interrogando)
        sotto = fumetti_.ControlloSotto(QCursor::pos());
    else if (finestraDelPuntatore_)
        sotto = fumetti_.ControlloSotto(puntatore_, finestraDelPuntatore_);
    std::string hint = ParteLunga(HintDi(sotto));
    if (hint == hint_)
        return;
    hint_ = std::move(hint);
    if (OnHint)
        OnHint(&mittente_);
}

bool Suggerimenti::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (!PuoSpostareIlPuntatore(tipo) || SeguitoDelPuntatore(oggetto, tipo))
        return false;
    // The pointer's own moves and crossings, seen where the platform hands
    // them to a window: where it went is known.
    if ((tipo == QEvent::MouseMove || tipo == QEvent::Enter) && oggetto->isWindowType()) {
        finestraDelPuntatore_ = static_cast<QWindow*>(oggetto);
        puntatore_ = static_cast<QSinglePointEvent*>(evento)->globalPosition().toPoint();
    } else if (tipo == QEvent::Leave && oggetto->isWindowType()) {
        if (finestraDelPuntatore_ == oggetto)
            finestraDelPuntatore_ = nullptr;
    } else {
        ricalcolo_ = Ricalcolo::Interrogando;
        return false;
    }
    if (ricalcolo_ == Ricalcolo::Nessuno)
        ricalcolo_ = Ricalcolo::DalPuntatore;
    return false;
}
