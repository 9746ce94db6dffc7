#include "areaclient.h"

#include <QChildEvent>

QSize AreaClient::minimumSizeHint() const
{
    QSize necessaria(0, 0);
    for (const QObject* figlio : children())
        if (const auto* controllo = qobject_cast<const QWidget*>(figlio))
            necessaria = necessaria.expandedTo(
                QSize(controllo->geometry().right() + 1, controllo->geometry().bottom() + 1));
    return necessaria;
}

void AreaClient::childEvent(QChildEvent* evento)
{
    if (evento->added())
        evento->child()->installEventFilter(this);
    QWidget::childEvent(evento);
}

bool AreaClient::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize || evento->type() == QEvent::Move)
        updateGeometry();
    return QWidget::eventFilter(oggetto, evento);
}
