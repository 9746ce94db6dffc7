/*
 * Shows a small label under a control and hides it when a single-shot timer runs out.
 */
#include "avviso.h"

#include "annunci.h"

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
    hide();
    scadenza_.setSingleShot(true);
    scadenza_.setInterval(Durata);
    connect(&scadenza_, &QTimer::timeout, this, &QWidget::hide);
}

void AvvisoSotto::Mostra(const QWidget* controllo, const QString& testo)
{
    setText(testo);
    adjustSize();
    // mapTo() needs the parent to be an ancestor of the control; one 24 high at y 100 puts the
    // notice at y 126.
    move(controllo->mapTo(parentWidget(), QPoint(0, controllo->height() + 2)));
    raise();
    show();
    // Restarts a running countdown, so a replacing text gets its full time.
    scadenza_.start();
    AnnunciaAvviso(window(), testo);
}
