// The accessible interfaces of the labels and the status bar, and their
// registration with every other control's (accessibilita.h).
#include "accessibilita.h"

#include "coppiafrecce.h"
#include "ottobit.h"
#include "tedit.h"
#include "tform.h"
#include "tlabel.h"
#include "tspinedit.h"
#include "tstatusbar.h"
#include "tupdown.h"

#include <QFontMetrics>
#include <QSizeGrip>
#include <algorithm>
#include <string>

// --- The labels --------------------------------------------------------------

namespace {

// Drops spaces at the end only: "Base A " becomes "Base A", and the inner space stays.
QString SenzaSpaziFinali(QString testo)
{
    while (testo.endsWith(u' '))
        testo.chop(1);
    return testo;
}

} // namespace

AccessibileEtichetta::AccessibileEtichetta(TLabel* etichetta)
    : QAccessibleWidget(etichetta, QAccessible::StaticText)
{
}

// The one source of the caption, end spaces included, so that counts, offsets and rectangles all
// refer to the same string.
QString AccessibileEtichetta::Didascalia() const
{
    return static_cast<const QLabel*>(widget())->text();
}

QString AccessibileEtichetta::text(QAccessible::Text quale) const
{
    switch (quale) {
    case QAccessible::Name:
        // A name set explicitly on the widget wins over the caption.
        if (const QString nome = widget()->accessibleName(); !nome.isEmpty())
            return nome;
        return SenzaSpaziFinali(Didascalia());
    case QAccessible::Value:
        // Untrimmed, to agree with the text interface: "Base A " has 7 characters here and 6 as a
        // name.
        return Didascalia();
    default:
        return QAccessibleWidget::text(quale);
    }
}

void* AccessibileEtichetta::interface_cast(QAccessible::InterfaceType tipo)
{
    // The cast moves the pointer to the text interface's part of this object; the caller gets a
    // bare void* and could not adjust it itself.
    if (tipo == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(tipo);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibileEtichetta::relations(QAccessible::Relation quali) const
{
    auto relazioni = QAccessibleWidget::relations(quali);
    // `quali` is a set of flags, so the buddy is looked up only when Labelled is among them. The
    // relation is told from the label's side: the buddy is the one labelled.
    if (quali & QAccessible::Labelled)
        if (QWidget* compagno = static_cast<const QLabel*>(widget())->buddy())
            if (QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(compagno))
                relazioni.append({interfaccia, QAccessible::Labelled});
    return relazioni;
}

int AccessibileEtichetta::characterCount() const { return int(Didascalia().size()); }

QString AccessibileEtichetta::text(int inizio, int fine) const
{
    const QString didascalia = Didascalia();
    // -1 as the end means the end of the text, as assistive technology asks.
    if (fine < 0 || fine > didascalia.size())
        fine = int(didascalia.size());
    // The end is settled first because std::clamp needs a lower bound no greater than the upper.
    // On "Base B", (4, -1) becomes 4 to 6 and gives " B"; (9, 3) becomes 3 to 3 and gives an empty
    // string.
    inizio = std::clamp(inizio, 0, fine);
    return didascalia.mid(inizio, fine - inizio);
}

// The x of a character's left edge, in the label's coordinates, found by measuring all the text
// before it. It takes the caption as one line starting at the left of the contents. A position
// equal to the length gives the right edge of the last character, which the callers rely on.
int AccessibileEtichetta::InizioDelCarattere(int posizione) const
{
    const auto* etichetta = static_cast<const QLabel*>(widget());
    return etichetta->contentsRect().left() +
           QFontMetrics(etichetta->font()).horizontalAdvance(Didascalia().left(posizione));
}

QRect AccessibileEtichetta::characterRect(int posizione) const
{
    const QString didascalia = Didascalia();
    if (posizione < 0 || posizione >= didascalia.size())
        return {};
    const auto* etichetta = static_cast<const QLabel*>(widget());
    const QFontMetrics metriche(etichetta->font());
    const QRect contenuto = etichetta->contentsRect();
    const int sinistra = InizioDelCarattere(posizione);
    // Centres the line vertically: contents 20 high and a font 14 high put it 3 pixels below the
    // top.
    const int alto = contenuto.top() + (contenuto.height() - metriche.height()) / 2;
    // The width is the distance between two neighbouring edges, so the rectangles of adjacent
    // characters meet without gaps.
    const QRect nellEtichetta(sinistra, alto, InizioDelCarattere(posizione + 1) - sinistra,
                              metriche.height());
    return nellEtichetta.translated(etichetta->mapToGlobal(QPoint(0, 0)));
}

int AccessibileEtichetta::offsetAtPoint(const QPoint& punto) const
{
    const QPoint locale = widget()->mapFromGlobal(punto);
    if (!widget()->rect().contains(locale))
        return -1;
    // Takes the first character whose right edge lies beyond the point. With edges at 0, 8 and 15,
    // x = 7 gives 0 and x = 8 gives 1; x = 15 lies past the text and gives -1, even though it is
    // inside the label.
    for (int i = 0; i < characterCount(); ++i)
        if (locale.x() < InizioDelCarattere(i + 1))
            return i;
    return -1;
}

// The whole caption is one run without attributes, whatever the offset asked. Both pointers are
// written unchecked, so they must be valid.
QString AccessibileEtichetta::attributes(int, int* inizio, int* fine) const
{
    *inizio = 0;
    *fine = characterCount();
    return {};
}

// --- The status bar ---------------------------------------------------------

AccessibileBarraDiStato::AccessibileBarraDiStato(TStatusBar* barra)
    : QAccessibleWidget(barra, QAccessible::StatusBar)
{
}

QString AccessibileBarraDiStato::text(QAccessible::Text quale) const
{
    // Without a name of its own the bar is called by its first panel's text, read anew at each
    // request, so the name follows what the panel shows.
    if (quale == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        const std::string testo = static_cast<TStatusBar*>(widget())->Panel(0).AnsiText();
        return DaOttoBit(testo);
    }
    return QAccessibleWidget::text(quale);
}

// The list on which childCount, child and indexOfChild all rest, which keeps their indices in
// agreement. It is rebuilt at each call, so it follows children that come and go; layouts and
// other non-widgets fall out at the cast.
QList<QWidget*> AccessibileBarraDiStato::Figli() const
{
    QList<QWidget*> figli;
    for (QObject* figlio : widget()->children())
        if (auto* w = qobject_cast<QWidget*>(figlio);
            w && !w->isWindow() && !qobject_cast<QSizeGrip*>(w))
            figli.append(w);
    return figli;
}

int AccessibileBarraDiStato::childCount() const { return int(Figli().size()); }

QAccessibleInterface* AccessibileBarraDiStato::child(int indice) const
{
    const QList<QWidget*> figli = Figli();
    if (indice < 0 || indice >= figli.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(figli.at(indice));
}

int AccessibileBarraDiStato::indexOfChild(const QAccessibleInterface* figlio) const
{
    if (!figlio)
        return -1;
    // An object that is gone or is no widget casts to null, which is not in the list, and so gives
    // -1, as the size grip does.
    return int(Figli().indexOf(qobject_cast<QWidget*>(figlio->object())));
}

// --- Registration ------------------------------------------------------------

namespace {

// The interface of class Interfaccia for an object of class Controllo.
template <class Controllo, class Interfaccia>
QAccessibleInterface* InterfacciaPer(QObject* oggetto)
{
    // An object of another class gives null. Qt's cache takes over the interface created here.
    auto* controllo = qobject_cast<Controllo*>(oggetto);
    return controllo ? new Interfaccia(controllo) : nullptr;
}

// A window is a frame, captioned with its title, not an anonymous pane.
QAccessibleInterface* InterfacciaDellaFinestra(QObject* oggetto)
{
    // A TForm placed inside another widget gets null, which leaves Qt to go on with its search.
    auto* finestra = qobject_cast<TForm*>(oggetto);
    return finestra && finestra->isWindow() ? new QAccessibleWidget(finestra, QAccessible::Window)
                                            : nullptr;
}

struct Fabbrica {
    const char* classe;
    QAccessibleInterface* (*interfaccia)(QObject*);
};

// Names are compared whole, so the order of the rows does not matter. A row also serves derived
// classes that have none of their own; a new control needs a row here and an interface class built
// from a pointer to it.
constexpr Fabbrica Fabbriche[] = {
    {"CoppiaFrecce", InterfacciaPer<CoppiaFrecce, AccessibileFrecce>},
    {"TSpinEdit", InterfacciaPer<TSpinEdit, AccessibileSpinEdit>},
    {"TEdit", InterfacciaPer<TEdit, AccessibileCasella>},
    {"TLabel", InterfacciaPer<TLabel, AccessibileEtichetta>},
    {"TForm", InterfacciaDellaFinestra},
    {"TStatusBar", InterfacciaPer<TStatusBar, AccessibileBarraDiStato>},
};

} // namespace

QAccessibleInterface* FabbricaAccessibile(const QString& classe, QObject* oggetto)
{
    // Qt asks with each class name from the object's own up to QObject, so
    // an up-down arrives here as "TUpDown" and then as "CoppiaFrecce".
    for (const Fabbrica& fabbrica : Fabbriche)
        if (classe == QLatin1String(fabbrica.classe))
            return fabbrica.interfaccia(oggetto);
    // Null is no failure: it tells Qt that this factory has nothing for that class name.
    return nullptr;
}

// Qt keeps the interface once made for an object, so this must run before the controls are first
// queried.
void RegistraAccessibilita() { QAccessible::installFactory(FabbricaAccessibile); }
