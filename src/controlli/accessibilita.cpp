#include "accessibilita.h"

#include "coppiafrecce.h"
#include "ottobit.h"
#include "tedit.h"
#include "tform.h"
#include "tlabel.h"
#include "tspinedit.h"
#include "tstatusbar.h"
#include "tupdown.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSizeGrip>
#include <QToolButton>
#include <algorithm>

// --- Any control with arrows ----------------------------------------------

void* AccessibileConFrecce::interface_cast(QAccessible::InterfaceType tipo)
{
    if (tipo == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(tipo);
}

QStringList AccessibileConFrecce::actionNames() const
{
    QStringList azioni = QAccessibleWidget::actionNames();
    if (widget()->isEnabled())
        azioni << QAccessibleActionInterface::increaseAction()
               << QAccessibleActionInterface::decreaseAction();
    return azioni;
}

void AccessibileConFrecce::doAction(const QString& azione)
{
    if (!widget()->isEnabled())
        return;
    // A click on the arrow: one step, through the control's own handling.
    if (azione == QAccessibleActionInterface::increaseAction())
        Frecce()->FrecciaSu()->click();
    else if (azione == QAccessibleActionInterface::decreaseAction())
        Frecce()->FrecciaGiu()->click();
    else
        QAccessibleWidget::doAction(azione);
}

// --- The arrows ------------------------------------------------------------

AccessibileFrecce::AccessibileFrecce(CoppiaFrecce* frecce)
    : AccessibileConFrecce(frecce, QAccessible::SpinBox)
{
}

CoppiaFrecce* AccessibileFrecce::Frecce() const { return static_cast<CoppiaFrecce*>(widget()); }

namespace {

TSpinEdit* SpinEditDi(const CoppiaFrecce* frecce)
{
    return qobject_cast<TSpinEdit*>(frecce->parentWidget());
}

QString SenzaSpaziFinali(QString testo)
{
    while (testo.endsWith(u' '))
        testo.chop(1);
    return testo;
}

} // namespace

QString AccessibileFrecce::text(QAccessible::Text quale) const
{
    if (quale == QAccessible::Value)
        return currentValue().toString();
    if (quale == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        if (const TSpinEdit* spin = SpinEditDi(Frecce()))
            if (const QString nome = spin->accessibleName(); !nome.isEmpty())
                return nome + QStringLiteral(" (frecce)");
    }
    return QAccessibleWidget::text(quale);
}

namespace {

// Reads a figure of the control the arrows belong to: the up-down itself, or
// the spin edit they sit in.
template <class DallUpDown, class DalloSpinEdit>
QVariant DelControllo(const CoppiaFrecce* frecce, DallUpDown dallUpDown,
                      DalloSpinEdit dalloSpinEdit)
{
    if (const auto* updown = qobject_cast<const TUpDown*>(frecce))
        return dallUpDown(*updown);
    if (const TSpinEdit* spin = SpinEditDi(frecce))
        return dalloSpinEdit(*spin);
    return {};
}

} // namespace

QVariant AccessibileFrecce::currentValue() const
{
    return DelControllo(
        Frecce(), [](const TUpDown& u) { return int(u.Position()); },
        [](const TSpinEdit& s) { return s.Value(); });
}

QVariant AccessibileFrecce::maximumValue() const
{
    return DelControllo(
        Frecce(), [](const TUpDown& u) { return u.Max(); },
        [](const TSpinEdit& s) { return s.MaxValue(); });
}

QVariant AccessibileFrecce::minimumValue() const
{
    return DelControllo(
        Frecce(), [](const TUpDown& u) { return u.Min(); },
        [](const TSpinEdit& s) { return s.MinValue(); });
}

// --- The labels --------------------------------------------------------------

AccessibileEtichetta::AccessibileEtichetta(TLabel* etichetta)
    : QAccessibleWidget(etichetta, QAccessible::StaticText)
{
}

QString AccessibileEtichetta::Didascalia() const
{
    return static_cast<const QLabel*>(widget())->text();
}

QString AccessibileEtichetta::text(QAccessible::Text quale) const
{
    switch (quale) {
    case QAccessible::Name:
        if (const QString nome = widget()->accessibleName(); !nome.isEmpty())
            return nome;
        return SenzaSpaziFinali(Didascalia());
    case QAccessible::Value:
        return Didascalia();
    default:
        return QAccessibleWidget::text(quale);
    }
}

void* AccessibileEtichetta::interface_cast(QAccessible::InterfaceType tipo)
{
    if (tipo == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(tipo);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
AccessibileEtichetta::relations(QAccessible::Relation quali) const
{
    auto relazioni = QAccessibleWidget::relations(quali);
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
    inizio = std::clamp(inizio, 0, fine);
    return didascalia.mid(inizio, fine - inizio);
}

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
    const int alto = contenuto.top() + (contenuto.height() - metriche.height()) / 2;
    const QRect nellEtichetta(sinistra, alto, InizioDelCarattere(posizione + 1) - sinistra,
                              metriche.height());
    return nellEtichetta.translated(etichetta->mapToGlobal(QPoint(0, 0)));
}

int AccessibileEtichetta::offsetAtPoint(const QPoint& punto) const
{
    const QPoint locale = widget()->mapFromGlobal(punto);
    if (!widget()->rect().contains(locale))
        return -1;
    for (int i = 0; i < characterCount(); ++i)
        if (locale.x() < InizioDelCarattere(i + 1))
            return i;
    return -1;
}

QString AccessibileEtichetta::attributes(int, int* inizio, int* fine) const
{
    *inizio = 0;
    *fine = characterCount();
    return {};
}

// --- The spin edits ----------------------------------------------------------

AccessibileSpinEdit::AccessibileSpinEdit(TSpinEdit* spin)
    : AccessibileConFrecce(spin, QAccessible::SpinBox)
{
}

TSpinEdit* AccessibileSpinEdit::Spin() const { return static_cast<TSpinEdit*>(widget()); }

CoppiaFrecce* AccessibileSpinEdit::Frecce() const { return Spin()->Frecce(); }

QLineEdit* AccessibileSpinEdit::Casella() const { return Spin(); }

QAccessible::State AccessibileSpinEdit::state() const
{
    QAccessible::State stato = StatoDellaCasella(QAccessibleWidget::state());
    stato.hasPopup = true; // its context menu
    return stato;
}

QString AccessibileSpinEdit::text(QAccessible::Text quale) const
{
    return quale == QAccessible::Value ? Spin()->text() : QAccessibleWidget::text(quale);
}

void AccessibileSpinEdit::setText(QAccessible::Text quale, const QString& testo)
{
    if (!ScriviValore(quale, testo))
        QAccessibleWidget::setText(quale, testo);
}

void* AccessibileSpinEdit::interface_cast(QAccessible::InterfaceType tipo)
{
    if (void* interfaccia = InterfacciaDiTesto(tipo))
        return interfaccia;
    return AccessibileConFrecce::interface_cast(tipo);
}

QVariant AccessibileSpinEdit::currentValue() const { return Spin()->Value(); }

void AccessibileSpinEdit::setCurrentValue(const QVariant& valore)
{
    // A value is set whole, as the arrows set one: within the range, both
    // ways (what is typed may pass through values outside it; this may not).
    const TSpinEdit* spin = Spin();
    const int entro =
        std::clamp(valore.toInt(), spin->MinValue(), std::max(spin->MinValue(), spin->MaxValue()));
    Spin()->setText(QString::number(entro));
}

QVariant AccessibileSpinEdit::maximumValue() const { return Spin()->MaxValue(); }
QVariant AccessibileSpinEdit::minimumValue() const { return Spin()->MinValue(); }

// --- The text of an edit box ----------------------------------------------

void TestoDellaCasella::selection(int indice, int* inizio, int* fine) const
{
    *inizio = *fine = 0;
    if (indice != 0 || !Casella()->hasSelectedText())
        return;
    *inizio = Casella()->selectionStart();
    *fine = Casella()->selectionEnd();
}

int TestoDellaCasella::selectionCount() const { return Casella()->hasSelectedText() ? 1 : 0; }

void TestoDellaCasella::addSelection(int inizio, int fine) { setSelection(0, inizio, fine); }

void TestoDellaCasella::removeSelection(int indice)
{
    if (indice == 0)
        Casella()->deselect();
}

void TestoDellaCasella::setSelection(int indice, int inizio, int fine)
{
    if (indice == 0)
        Casella()->setSelection(inizio, fine - inizio);
}

int TestoDellaCasella::cursorPosition() const { return Casella()->cursorPosition(); }

void TestoDellaCasella::setCursorPosition(int posizione)
{
    Casella()->setCursorPosition(posizione);
}

QString TestoDellaCasella::text(int inizio, int fine) const
{
    const QString testo = Casella()->text();
    if (fine < 0 || fine > testo.size())
        fine = int(testo.size());
    inizio = std::clamp(inizio, 0, fine);
    return testo.mid(inizio, fine - inizio);
}

int TestoDellaCasella::characterCount() const { return int(Casella()->text().size()); }

QRect TestoDellaCasella::characterRect(int posizione) const
{
    const QString testo = Casella()->text();
    if (posizione < 0 || posizione >= testo.size())
        return {};
    // From the caret positions the box itself reports for the points
    // along its middle line.
    const QFontMetrics metriche(Casella()->font());
    const QRect contenuto = Casella()->contentsRect().marginsRemoved(Casella()->textMargins());
    int sinistra = contenuto.left();
    const int meta = contenuto.center().y();
    while (sinistra < contenuto.right() &&
           Casella()->cursorPositionAt(QPoint(sinistra, meta)) <= posizione)
        ++sinistra;
    const int larghezza = metriche.horizontalAdvance(testo.at(posizione));
    const QRect nellaCasella(sinistra - larghezza / 2, meta - metriche.height() / 2, larghezza,
                             metriche.height());
    return nellaCasella.translated(Casella()->mapToGlobal(QPoint(0, 0)));
}

int TestoDellaCasella::offsetAtPoint(const QPoint& punto) const
{
    const QPoint locale = Casella()->mapFromGlobal(punto);
    if (!Casella()->rect().contains(locale))
        return -1;
    return Casella()->cursorPositionAt(locale);
}

QString TestoDellaCasella::attributes(int, int* inizio, int* fine) const
{
    // One run, the whole text: a reader that reads a line run by run reads
    // it to its last character.
    *inizio = 0;
    *fine = characterCount();
    return {};
}

void TestoDellaCasella::deleteText(int inizio, int fine)
{
    Casella()->setText(Casella()->text().remove(inizio, fine - inizio));
}

void TestoDellaCasella::insertText(int posizione, const QString& testo)
{
    Casella()->setText(Casella()->text().insert(posizione, testo));
}

void TestoDellaCasella::replaceText(int inizio, int fine, const QString& testo)
{
    Casella()->setText(Casella()->text().replace(inizio, fine - inizio, testo));
}

QAccessible::State TestoDellaCasella::StatoDellaCasella(QAccessible::State stato) const
{
    stato.editable = !Casella()->isReadOnly();
    stato.readOnly = Casella()->isReadOnly();
    stato.selectableText = true;
    return stato;
}

bool TestoDellaCasella::ScriviValore(QAccessible::Text quale, const QString& testo)
{
    if (quale != QAccessible::Value)
        return false;
    Casella()->setText(testo);
    return true;
}

void* TestoDellaCasella::InterfacciaDiTesto(QAccessible::InterfaceType tipo)
{
    switch (tipo) {
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return nullptr;
    }
}

// --- The edit boxes ----------------------------------------------------------

AccessibileCasella::AccessibileCasella(TEdit* casella)
    : QAccessibleWidget(casella, QAccessible::EditableText)
{
}

QLineEdit* AccessibileCasella::Casella() const { return static_cast<QLineEdit*>(widget()); }

QAccessible::State AccessibileCasella::state() const
{
    return StatoDellaCasella(QAccessibleWidget::state());
}

QString AccessibileCasella::text(QAccessible::Text quale) const
{
    return quale == QAccessible::Value ? Casella()->text() : QAccessibleWidget::text(quale);
}

void AccessibileCasella::setText(QAccessible::Text quale, const QString& testo)
{
    if (!ScriviValore(quale, testo))
        QAccessibleWidget::setText(quale, testo);
}

void* AccessibileCasella::interface_cast(QAccessible::InterfaceType tipo)
{
    if (void* interfaccia = InterfacciaDiTesto(tipo))
        return interfaccia;
    return QAccessibleWidget::interface_cast(tipo);
}

// --- The status bar ---------------------------------------------------------

AccessibileBarraDiStato::AccessibileBarraDiStato(TStatusBar* barra)
    : QAccessibleWidget(barra, QAccessible::StatusBar)
{
}

QString AccessibileBarraDiStato::text(QAccessible::Text quale) const
{
    if (quale == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        const std::string testo = static_cast<TStatusBar*>(widget())->Panel(0).AnsiText();
        return DaOttoBit(testo);
    }
    return QAccessibleWidget::text(quale);
}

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
    return int(Figli().indexOf(qobject_cast<QWidget*>(figlio->object())));
}

// --- Registration ------------------------------------------------------------

QAccessibleInterface* FabbricaAccessibile(const QString& classe, QObject* oggetto)
{
    // Qt asks with each class name from the object's own up to QObject, so
    // an up-down arrives here as "TUpDown" and then as "CoppiaFrecce".
    if (classe == QLatin1String("CoppiaFrecce"))
        if (auto* frecce = qobject_cast<CoppiaFrecce*>(oggetto))
            return new AccessibileFrecce(frecce);
    if (classe == QLatin1String("TSpinEdit"))
        if (auto* spin = qobject_cast<TSpinEdit*>(oggetto))
            return new AccessibileSpinEdit(spin);
    if (classe == QLatin1String("TEdit"))
        if (auto* casella = qobject_cast<TEdit*>(oggetto))
            return new AccessibileCasella(casella);
    if (classe == QLatin1String("TLabel"))
        if (auto* etichetta = qobject_cast<TLabel*>(oggetto))
            return new AccessibileEtichetta(etichetta);
    // A window is a frame, captioned with its title, not an anonymous pane.
    if (classe == QLatin1String("TForm"))
        if (auto* finestra = qobject_cast<TForm*>(oggetto); finestra && finestra->isWindow())
            return new QAccessibleWidget(finestra, QAccessible::Window);
    if (classe == QLatin1String("TStatusBar"))
        if (auto* barra = qobject_cast<TStatusBar*>(oggetto))
            return new AccessibileBarraDiStato(barra);
    return nullptr;
}

void RegistraAccessibilita() { QAccessible::installFactory(FabbricaAccessibile); }
