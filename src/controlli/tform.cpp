#include "tform.h"

#include "carattere.h"

#include <QEvent>

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window colour is the system's button face.
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, tavolozza.color(QPalette::Button));
    setPalette(tavolozza);
    setAutoFillBackground(true);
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

void TForm::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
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
