#include "annunci.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QString>
#include <QWidget>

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

namespace {

constexpr auto NomeDellAvviso = "ruotacifre-avviso";

// The window's notification: not a widget, so it takes no room and no
// focus; a child of the window in the tree that screen readers walk.
class AccessibileAvviso : public QAccessibleObject {
public:
    explicit AccessibileAvviso(QObject* avviso) : QAccessibleObject(avviso) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text quale) const override
    {
        if (quale == QAccessible::Name || quale == QAccessible::Description)
            return object()->property("testo").toString();
        return {};
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

QAccessibleInterface* InterfacciaDellAvviso(QWidget* finestra)
{
    QObject* avviso = AvvisoDi(finestra);
    if (!avviso) {
        avviso = new QObject(finestra);
        avviso->setObjectName(QString::fromLatin1(NomeDellAvviso));
        auto* interfaccia = new AccessibileAvviso(avviso);
        // The cache owns it from here, and drops it with the object.
        QAccessible::registerAccessibleInterface(interfaccia);
        return interfaccia;
    }
    return QAccessible::queryAccessibleInterface(avviso);
}

} // namespace

QObject* AvvisoDi(const QWidget* finestra)
{
    return finestra->findChild<QObject*>(QString::fromLatin1(NomeDellAvviso),
                                         Qt::FindDirectChildrenOnly);
}

void AnnunciaAvviso(QWidget* finestra, const QString& testo)
{
    if (!finestra || testo.isEmpty())
        return;
    QWidget* radice = finestra->window();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent annuncio(radice, testo);
    annuncio.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&annuncio);
#else
    QAccessibleInterface* avviso = InterfacciaDellAvviso(radice);
    avviso->object()->setProperty("testo", testo);
    QAccessibleEvent nome(avviso, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nome);
    QAccessibleEvent mostrato(avviso, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrato);
#endif
}
