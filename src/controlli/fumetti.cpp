#include "fumetti.h"

#include "gestori.h"
#include "hint.h"
#include "ottobit.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>
#include <QWindow>
#include <algorithm>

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

// The innermost widget of `finestra` under `globale`, the window itself where
// no child is there; null when the point lies outside it.
QWidget* ControlloNellaFinestra(const QPoint& globale, QWidget& finestra)
{
    const QPoint locale = finestra.mapFromGlobal(globale);
    if (!finestra.rect().contains(locale))
        return nullptr;
    QWidget* figlio = finestra.childAt(locale);
    return figlio ? figlio : &finestra;
}

// The widget under `globale` in the window where the platform has just seen
// the pointer move, or null when that window cannot tell: no buttons are held
// (a held button sends the moves to the window it was pressed in, wherever
// the pointer is) and the point lies inside the window.
QWidget* SottoNellaFinestra(const QPoint& globale, QWindow* finestra)
{
    if (!finestra || QGuiApplication::mouseButtons() != Qt::NoButton)
        return nullptr;
    QWidget* widget = QWidget::find(finestra->winId());
    if (!widget || widget->windowHandle() != finestra ||
        widget->testAttribute(Qt::WA_TransparentForMouseEvents))
        return nullptr;
    return ControlloNellaFinestra(globale, *widget);
}

} // namespace

Fumetti::Fumetti()
{
    attesa_.setSingleShot(true);
    attesa_.setInterval(AttesaDelFumetto);
    connect(&attesa_, &QTimer::timeout, this, [this] { EseguiGestore([this] { FineAttesa(); }); });
    durata_.setSingleShot(true);
    durata_.setInterval(DurataDelFumetto);
    connect(&durata_, &QTimer::timeout, this, [this] { EseguiGestore([this] { Annulla(); }); });
    QCoreApplication::instance()->installEventFilter(this);
}

Fumetti::~Fumetti()
{
    if (QCoreApplication* applicazione = QCoreApplication::instance())
        applicazione->removeEventFilter(this);
}

QWidget* Fumetti::ControlloSotto(const QPoint& globale, QWindow* finestra) const
{
    QWidget* sotto = SottoNellaFinestra(globale, finestra);
    if (!sotto)
        sotto = QApplication::widgetAt(globale);
    if (!sotto || !fumetto_ || sotto->window() != fumetto_.get())
        return sotto;
    // Over the tooltip itself: what counts is the window it belongs to.
    QWidget* sua = controllo_ ? controllo_->window() : nullptr;
    if (!sua)
        return nullptr;
    return ControlloNellaFinestra(globale, *sua);
}

bool Fumetti::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    // The pointer's comings and goings, seen once each where the platform
    // hands them to a window, before they reach any widget.
    case QEvent::MouseMove:
    case QEvent::Enter:
        if (oggetto->isWindowType()) {
            const QPoint globale =
                static_cast<QSinglePointEvent*>(evento)->globalPosition().toPoint();
            auto* finestra = static_cast<QWindow*>(oggetto);
            EseguiGestore([&] { PuntatoreIn(globale, finestra); });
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

void Fumetti::PuntatoreIn(const QPoint& globale, QWindow* finestra)
{
    // Windows shown or hidden around a pointer at rest bring moves and
    // crossings where the pointer has not moved: they are no movement.
    if (ultimaPosizione_ == globale)
        return;
    ultimaPosizione_ = globale;
    QWidget* controllo = ControlloConFumetto(ControlloSotto(globale, finestra));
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

void Fumetti::FineAttesa()
{
    if (controllo_ && controllo_->isActiveWindow())
        Mostra(QCursor::pos());
    else
        Annulla();
}

void Fumetti::Mostra(const QPoint& puntatore)
{
    const std::string testo = ParteBreve(HintDi(controllo_));
    if (!fumetto_)
        fumetto_ = std::make_unique<Fumetto>();
    fumetto_->setText(DaOttoBit(testo));
    fumetto_->adjustSize();
    fumetto_->move(PosizioneDelFumetto(puntatore, fumetto_->size()));
    fumetto_->show();
    mostrato_ = true;
    attesa_.stop();
    durata_.start();
}

void Fumetti::Annulla()
{
    attesa_.stop();
    durata_.stop();
    if (fumetto_ && mostrato_)
        fumetto_->hide();
    mostrato_ = false;
    controllo_ = nullptr;
}
