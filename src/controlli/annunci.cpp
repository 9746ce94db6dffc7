#include "annunci.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QStatusBar>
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
// focus; a child of its status bar (or of the window) as screen readers see
// it, though no list of children holds it.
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

} // namespace

namespace {

// How many of the latest texts stay readable: a screen reader reads a
// notification's name when it gets to its event, which at typing speed may
// come many texts later.
constexpr qsizetype AvvisiTenuti = 32;

// Where the window's notifications live: in its status bar, where a screen
// reader speaks them as the bar's news, without calling each a
// notification; in the window itself where it has no status bar.
QObject* CasaDegliAvvisi(QWidget* radice)
{
    if (auto* barra = radice->findChild<QStatusBar*>())
        return barra;
    return radice;
}

QList<QObject*> AvvisiIn(const QWidget* radice)
{
    return radice->findChildren<QObject*>(QString::fromLatin1(NomeDellAvviso));
}

} // namespace

QObject* AvvisoDi(const QWidget* finestra)
{
    const QList<QObject*> avvisi = AvvisiIn(finestra);
    return avvisi.isEmpty() ? nullptr : avvisi.last();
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
    // Each text is a notification of its own, named once, so a late reader
    // still finds its words; the oldest go.
    const QList<QObject*> vecchi = AvvisiIn(radice);
    for (qsizetype i = 0; i + AvvisiTenuti <= vecchi.size(); ++i)
        delete vecchi[i];
    auto* avviso = new QObject(CasaDegliAvvisi(radice));
    avviso->setObjectName(QString::fromLatin1(NomeDellAvviso));
    avviso->setProperty("testo", testo);
    auto* interfaccia = new AccessibileAvviso(avviso);
    // The cache owns it from here, and drops it with the object.
    QAccessible::registerAccessibleInterface(interfaccia);
    QAccessibleEvent mostrato(interfaccia, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrato);
#endif
}
