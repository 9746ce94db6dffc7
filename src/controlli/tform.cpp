#include "tform.h"

#include "areaclient.h"
#include "carattere.h"
#include "posizione.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <utility>

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    ColoreDellaFinestra();
    setAutoFillBackground(true);
}

TForm::~TForm()
{
    if (const AreaClient* area = findChild<AreaClient*>())
        disconnect(area, nullptr, this, nullptr);
}

void TForm::ColoreDellaFinestra()
{
    // The window colour is the system's button face, whatever the palette.
    QPalette tavolozza = palette();
    if (tavolozza.color(QPalette::Window) == tavolozza.color(QPalette::Button))
        return;
    tavolozza.setColor(QPalette::Window, tavolozza.color(QPalette::Button));
    setPalette(tavolozza);
}

int TForm::FontHeight() const { return AltezzaCarattere(*this); }

void TForm::SetFontHeight(int pixel) { ImpostaAltezzaCarattere(*this, pixel); }

bool TForm::MaximizeButton() const { return windowFlags().testFlag(Qt::WindowMaximizeButtonHint); }

void TForm::SetMaximizeButton(bool presente)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint |
                   (presente ? Qt::WindowMaximizeButtonHint : Qt::WindowType{}));
}

bool TForm::event(QEvent* evento)
{
    const bool gestito = QWidget::event(evento);
    if (evento->type() == QEvent::WindowActivate && !focusWidget())
        focusNextPrevChild(true);
    return gestito;
}

void TForm::setVisible(bool visibile)
{
    const bool primaVolta = visibile && isWindow() && !std::exchange(mostrata_, true);
    // Before the window is made on the screen, so that the frame's corner is
    // what moves: with the frame's size as far as it is known, which on X11
    // is not at all until the window manager has framed the window.
    if (primaVolta) {
        if (const AreaClient* area = findChild<AreaClient*>())
            connect(area, &AreaClient::NecessitaCambiata, this,
                    [this] { AdattaAlloSchermo(false); });
        AdattaAlloSchermo(true);
    }
    QWidget::setVisible(visibile);
    if (primaVolta && windowHandle()) {
        windowHandle()->installEventFilter(this);
        corniceDaMisurare_ = true;
    }
}

bool TForm::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Once on the screen, the window is framed: again, with the whole frame.
    if (corniceDaMisurare_ && oggetto == windowHandle() && evento->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        corniceDaMisurare_ = false;
        oggetto->removeEventFilter(this);
        AdattaAlloSchermo(true);
    }
    return QWidget::eventFilter(oggetto, evento);
}

void TForm::ContenutoNuovo()
{
    if (mostrata_ && isVisible())
        AdattaAlloSchermo(false, true);
}

void TForm::AdattaAlloSchermo(bool appenaMostrata, bool contenutoNuovo)
{
    const QScreen* schermo = screen();
    if (!schermo || !mostrata_)
        return;
    int necessaria = 0;
    int accanto = 0;
    if (const AreaClient* area = findChild<AreaClient*>()) {
        // The area fills the window's width, beside a vertical scroll bar
        // where there is one.
        if (const auto* scorrimento = findChild<QScrollArea*>();
            scorrimento && scorrimento->verticalScrollBar()->isVisible())
            accanto = scorrimento->verticalScrollBar()->width();
        necessaria = area->LarghezzaConMargine();
    }
    // Only controls that grow, or show something new, and no longer fit
    // widen the window: a width the user dragged it to stands until then.
    const bool cresciuta = necessaria > necessaria_;
    necessaria_ = necessaria;
    const bool daAllargare = (cresciuta || contenutoNuovo) && necessaria + accanto > width();
    if (!daAllargare && !appenaMostrata)
        return;
    const int larghezza = daAllargare ? necessaria + accanto : width();
    const QRect disponibile = schermo->availableGeometry();
    const QRect corniceOra = frameGeometry();
    const QSize bordi = corniceOra.size() - size();
    const QSize dimensione = DimensioneDentro(QSize(larghezza, height()), bordi, disponibile);
    if (dimensione == size() && !appenaMostrata)
        return;
    if (dimensione != size())
        resize(dimensione);
    const QRect cornice(corniceOra.topLeft(), dimensione + bordi);
    const QPoint dove = PosizioneDentro(cornice, disponibile);
    if (dove != cornice.topLeft())
        move(dove);
}

void TForm::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    if (evento->type() == QEvent::PaletteChange)
        ColoreDellaFinestra();
    if (evento->type() != QEvent::WindowStateChange || MaximizeButton() ||
        !windowState().testFlag(Qt::WindowMaximized))
        return;
    // Once the change is over, so that the window manager sees an answer to
    // its own request.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!MaximizeButton())
                setWindowState(windowState() & ~Qt::WindowMaximized);
        },
        Qt::QueuedConnection);
}
