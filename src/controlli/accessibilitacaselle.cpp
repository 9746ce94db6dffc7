// The accessible interfaces of the controls that edit a text: the edit
// boxes and the spin edits, which share their text's interface
// (accessibilita.h).
#include "accessibilita.h"

#include "coppiafrecce.h"
#include "tedit.h"
#include "tspinedit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

// --- The spin edits ----------------------------------------------------------

AccessibileSpinEdit::AccessibileSpinEdit(TSpinEdit* spin)
    : ConTestoModificabile(spin, QAccessible::SpinBox)
{
}

TSpinEdit* AccessibileSpinEdit::Spin() const { return static_cast<TSpinEdit*>(widget()); }

CoppiaFrecce* AccessibileSpinEdit::Frecce() const { return Spin()->Frecce(); }

QLineEdit* AccessibileSpinEdit::Casella() const { return Spin(); }

QAccessible::State AccessibileSpinEdit::state() const
{
    QAccessible::State stato = ConTestoModificabile::state();
    stato.hasPopup = true;
    return stato;
}

QVariant AccessibileSpinEdit::currentValue() const { return Spin()->Value(); }

void AccessibileSpinEdit::setCurrentValue(const QVariant& valore)
{
    // A value is set whole, as the arrows set one: within the range, both
    // ways (what is typed may pass through values outside it; this may not).
    const TSpinEdit* spin = Spin();
    const int entro =
        std::clamp(valore.toInt(), spin->MinValue(), std::max(spin->MinValue(), spin->MaxValue()));
    // Set as the screen reader's text is: a user's edit of the box.
    Casella()->setText(QString::number(entro));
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
    : ConTestoModificabile(casella, QAccessible::EditableText)
{
}

QLineEdit* AccessibileCasella::Casella() const { return static_cast<QLineEdit*>(widget()); }
