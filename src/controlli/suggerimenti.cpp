#include "suggerimenti.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QThread>
#include <QToolTip>
#include <algorithm>
#include <utility>

namespace {

// How far below the pointer's hot spot the tooltip's top edge lies: clear of
// the arrow pointer's own picture.
constexpr int sottoIlPuntatore = 20;

// The tooltip window: plain text on the system's tooltip colours, drawn the
// way the style draws tooltips. The pointer goes through it to the window
// below, and it never takes the focus or the activation.
class Fumetto : public QLabel {
public:
    Fumetto()
        : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget |
                              Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setTextFormat(Qt::PlainText);
        setWordWrap(false);
        ensurePolished();
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setFrameStyle(QFrame::NoFrame);
        setAlignment(Qt::AlignLeft);
        setIndent(1);
    }

protected:
    void paintEvent(QPaintEvent* evento) override
    {
        QStylePainter pittore(this);
        QStyleOptionFrame opzione;
        opzione.initFrom(this);
        pittore.drawPrimitive(QStyle::PE_PanelTipLabel, opzione);
        pittore.end();
        QLabel::paintEvent(evento);
    }
};

// Where a tooltip of `dimensione` goes for the pointer at `puntatore`: just
// below it, or just above it where the screen ends, and always on the screen.
QPoint PosizioneDelFumetto(const QPoint& puntatore, const QSize& dimensione)
{
    QPoint posizione(puntatore.x(), puntatore.y() + sottoIlPuntatore);
    QScreen* schermo = QGuiApplication::screenAt(puntatore);
    if (!schermo)
        schermo = QGuiApplication::primaryScreen();
    if (!schermo)
        return posizione;
    const QRect area = schermo->availableGeometry();
    if (posizione.y() + dimensione.height() > area.bottom() + 1)
        posizione.setY(puntatore.y() - dimensione.height());
    posizione.setX(std::clamp(posizione.x(), area.left(),
                              std::max(area.left(), area.right() + 1 - dimensione.width())));
    posizione.setY(std::max(posizione.y(), area.top()));
    return posizione;
}

// Each widget up from `widget` to its window, the window included.
template <class Widget, class Azione>
Widget* RisalendoFinoAllaFinestra(Widget* widget, Azione azione)
{
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (azione(widget))
            return widget;
    return nullptr;
}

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

Suggerimenti::Suggerimenti(QObject& mittente) : mittente_(mittente)
{
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &Suggerimenti::PrimaDiAttendere);

    attesa_.setSingleShot(true);
    attesa_.setInterval(AttesaDelFumetto);
    connect(&attesa_, &QTimer::timeout, this, [this] { EseguiGestore([this] { FineAttesa(); }); });
    durata_.setSingleShot(true);
    durata_.setInterval(DurataDelFumetto);
    connect(&durata_, &QTimer::timeout, this, [this] { EseguiGestore([this] { Annulla(); }); });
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

std::string Suggerimenti::HintDi(const QWidget* controllo)
{
    QString hint;
    RisalendoFinoAllaFinestra(controllo, [&](const QWidget* widget) {
        hint = widget->property("Hint").toString();
        return !hint.isEmpty();
    });
    return hint.toLatin1().toStdString();
}

std::string Suggerimenti::ParteLunga(const std::string& hint)
{
    const auto barra = hint.find('|');
    return barra == std::string::npos ? hint : hint.substr(barra + 1);
}

std::string Suggerimenti::ParteBreve(const std::string& hint)
{
    return hint.substr(0, hint.find('|'));
}

QWidget* Suggerimenti::ControlloConFumetto(QWidget* widget)
{
    // The nearest widget that says whether it shows a tooltip decides.
    QWidget* decide = RisalendoFinoAllaFinestra(
        widget, [](QWidget* w) { return w->property("ShowHint").isValid(); });
    return decide && decide->property("ShowHint").toBool() ? decide : nullptr;
}

QWidget* Suggerimenti::ControlloSotto(const QPoint& globale) const
{
    QWidget* sotto = QApplication::widgetAt(globale);
    if (!sotto || !fumetto_ || sotto->window() != fumetto_.get())
        return sotto;
    // Over the tooltip itself: what counts is the window it belongs to.
    QWidget* finestra = controllo_ ? controllo_->window() : nullptr;
    if (!finestra)
        return nullptr;
    const QPoint locale = finestra->mapFromGlobal(globale);
    if (!finestra->rect().contains(locale))
        return nullptr;
    QWidget* figlio = finestra->childAt(locale);
    return figlio ? figlio : finestra;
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
    std::string hint = ParteLunga(HintDi(ControlloSotto(QCursor::pos())));
    if (hint == hint_)
        return;
    hint_ = std::move(hint);
    if (OnHint)
        OnHint(&mittente_);
}

bool Suggerimenti::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (PuoSpostareIlPuntatore(evento->type()))
        daRicalcolare_ = true;
    switch (evento->type()) {
    // The pointer's comings and goings, seen once each where the platform
    // hands them to a window, before they reach any widget.
    case QEvent::MouseMove:
        if (oggetto->isWindowType()) {
            const QPoint globale = static_cast<QMouseEvent*>(evento)->globalPosition().toPoint();
            EseguiGestore([&] { PuntatoreIn(globale); });
        }
        break;
    case QEvent::Enter:
        if (oggetto->isWindowType()) {
            const QPoint globale = static_cast<QEnterEvent*>(evento)->globalPosition().toPoint();
            EseguiGestore([&] { PuntatoreIn(globale); });
        }
        break;
    case QEvent::Leave:
        if (oggetto->isWindowType()) {
            ultimaPosizione_.reset();
            Annulla();
        }
        break;
    // What takes a tooltip away wherever the pointer is.
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        Annulla();
        break;
    // Qt's own tooltips stay away from the controls that show ours.
    case QEvent::ToolTip:
        if (oggetto->isWidgetType() && ControlloConFumetto(static_cast<QWidget*>(oggetto))) {
            evento->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void Suggerimenti::PuntatoreIn(const QPoint& globale)
{
    // Windows shown or hidden around a pointer at rest bring moves and
    // crossings where the pointer has not moved: they are no movement.
    if (ultimaPosizione_ == globale)
        return;
    ultimaPosizione_ = globale;
    QWidget* controllo = ControlloConFumetto(ControlloSotto(globale));
    if (!controllo || QGuiApplication::mouseButtons() != Qt::NoButton ||
        !controllo->isActiveWindow() || ParteBreve(HintDi(controllo)).empty()) {
        Annulla();
        return;
    }
    if (controllo == controllo_)
        return; // moving within the control changes nothing
    const bool subito = mostrato_;
    Annulla();
    controllo_ = controllo;
    if (subito)
        Mostra(globale);
    else
        attesa_.start();
}

void Suggerimenti::FineAttesa()
{
    if (controllo_ && controllo_->isActiveWindow())
        Mostra(QCursor::pos());
    else
        Annulla();
}

void Suggerimenti::Mostra(const QPoint& puntatore)
{
    const std::string testo = ParteBreve(HintDi(controllo_));
    if (!fumetto_)
        fumetto_ = std::make_unique<Fumetto>();
    fumetto_->setText(QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size())));
    fumetto_->adjustSize();
    fumetto_->move(PosizioneDelFumetto(puntatore, fumetto_->size()));
    fumetto_->show();
    mostrato_ = true;
    attesa_.stop();
    durata_.start();
}

void Suggerimenti::Annulla()
{
    attesa_.stop();
    durata_.stop();
    if (fumetto_ && mostrato_)
        fumetto_->hide();
    mostrato_ = false;
    controllo_ = nullptr;
}
