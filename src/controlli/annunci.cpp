#include "annunci.h"

#include <QAccessible>
#include <QString>

void AnnunciaTesto(QObject* etichetta, const QString& prima, const QString& dopo)
{
    // The whole caption replaced: AT-SPI hears a deletion and an insertion.
    QAccessibleTextUpdateEvent evento(etichetta, 0, prima, dopo);
    QAccessible::updateAccessibility(&evento);
}

void AnnunciaValore(QObject* controllo, int valore)
{
    QAccessibleValueChangeEvent evento(controllo, valore);
    QAccessible::updateAccessibility(&evento);
}

void AnnunciaNome(QObject* controllo)
{
    QAccessibleEvent evento(controllo, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&evento);
}
