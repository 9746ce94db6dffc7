#include "suggerimenti.h"

#include "fumetto.h"
#include "hint.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QThread>
#include <utility>

namespace {

// Whether an event may change which control lies under the pointer: the
// pointer's own moves and crossings, windows and controls that appear, go,
// move or change size, hints that change. Drawing, timers, the keyboard and
// the focus do not.
bool PuoSpostareIlPuntatore(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::Timer:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::MetaCall:
    case QEvent::SockAct:
    case QEvent::DeferredDelete:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethodQuery:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::Expose:
    case QEvent::ToolTip:
    case QEvent::StatusTip:
        return false;
    default:
        return true;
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
        QThread::currentThread()->loopLevel() != livelloPrincipale_ || !daRicalcolare_)
        return;
    daRicalcolare_ = false;
    // This step is not one message's handling: a failure here is not
    // reported and forgotten, it ends the main loop and goes on from there.
    try {
        Ricalcola();
    } catch (...) {
        guasto_ = std::current_exception();
        QCoreApplication::exit(1);
    }
}

void Suggerimenti::Ricalcola()
{
    std::string hint = ParteLunga(HintDi(fumetti_.ControlloSotto(QCursor::pos())));
    if (hint == hint_)
        return;
    hint_ = std::move(hint);
    if (OnHint)
        OnHint(&mittente_);
}

bool Suggerimenti::eventFilter(QObject*, QEvent* evento)
{
    if (PuoSpostareIlPuntatore(evento->type()))
        daRicalcolare_ = true;
    return false;
}
