// What assistive technology (a screen reader, through Qt's accessibility
// bridge) learns about the controls that Qt does not know by itself.
//
// - An up-down, and the pair of arrows inside a spin edit, is one spin
//   button: no children, its position as value, and "increase" and
//   "decrease" actions that press its arrows as a click would. An up-down is
//   named by its accessibleName; the arrows of a spin edit take the spin
//   edit's name followed by " (frecce)", and its value.
// - A label is static text whose name is its accessibleName, or else its
//   caption without trailing blanks, and whose value and text are its
//   caption, so a label named after what it shows still reads its number.
//   A label with a buddy is the label for it, and the buddy is labelled by
//   it (Qt finds the second half of the pair by itself).
// - A window is a frame named by its caption.
// - A status bar is a status bar named by its panel's text, with no size
//   grip among its children.
//
// - A spin edit is one spin button, as Qt's own spin box is: its text as
//   text and editable text, its value as value, and "increase" and
//   "decrease" actions that press its arrows; its arrows are no child of
//   their own.
//
// - An edit box is editable text, as Qt's own line edit is: its name is the
//   accessibleName, its value and text the box's text. It is ours, not Qt's,
//   for one answer: the text's attributes run over the whole text. Qt's
//   line edit answers an empty run at every offset, and Orca (43) reads a
//   line run by run up to where the last run ends: the last digit was never
//   said ("10" for "101").
//
// The application object registers the interfaces as it starts.
#pragma once

#include <QAccessibleWidget>
#include <QLineEdit>

class CoppiaFrecce;
class TEdit;
class TLabel;
class TSpinEdit;
class TStatusBar;

// A control with arrows to step its value: the arrows are the control's own
// parts, not children of their own, and its "increase" and "decrease"
// actions click them, as long as the control is enabled.
class AccessibileConFrecce : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void* interface_cast(QAccessible::InterfaceType tipo) override;

    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override;
    void doAction(const QString& azione) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    // The arrows that the actions click.
    virtual CoppiaFrecce* Frecce() const = 0;
};

class AccessibileFrecce : public AccessibileConFrecce {
public:
    explicit AccessibileFrecce(CoppiaFrecce* frecce);

    QString text(QAccessible::Text quale) const override;

    // The position; only the arrows change it, so setting it does nothing.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;

protected:
    CoppiaFrecce* Frecce() const override;
};

class AccessibileEtichetta : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibileEtichetta(TLabel* etichetta);

    QString text(QAccessible::Text quale) const override;
    void* interface_cast(QAccessible::InterfaceType tipo) override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation quali) const override;

    // Read-only text: no caret, no selection.
    void selection(int, int* inizio, int* fine) const override { *inizio = *fine = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int inizio, int fine) const override;
    int characterCount() const override;
    QRect characterRect(int posizione) const override;
    int offsetAtPoint(const QPoint& punto) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int posizione, int* inizio, int* fine) const override;

private:
    QString Didascalia() const;
    // Where the caption's character at `posizione` starts, from the label's left.
    int InizioDelCarattere(int posizione) const;
};

// The text of an edit box as assistive technology reads and edits it: the
// box's characters, caret and selection, and one run of attributes (none)
// over the whole text; an edit writes the whole new text, which the box
// takes as it takes a paste.
class TestoDellaCasella : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    void selection(int indice, int* inizio, int* fine) const override;
    int selectionCount() const override;
    void addSelection(int inizio, int fine) override;
    void removeSelection(int indice) override;
    void setSelection(int indice, int inizio, int fine) override;
    int cursorPosition() const override;
    void setCursorPosition(int posizione) override;
    QString text(int inizio, int fine) const override;
    int characterCount() const override;
    QRect characterRect(int posizione) const override;
    int offsetAtPoint(const QPoint& punto) const override;
    void scrollToSubstring(int, int fine) override { setCursorPosition(fine); }
    QString attributes(int posizione, int* inizio, int* fine) const override;

    void deleteText(int inizio, int fine) override;
    void insertText(int posizione, const QString& testo) override;
    void replaceText(int inizio, int fine, const QString& testo) override;

protected:
    virtual QLineEdit* Casella() const = 0;

    // What a box's interface adds to its widget's: the states of editable
    // text, its text as the value, and the two text interfaces (null for any
    // other type).
    QAccessible::State StatoDellaCasella(QAccessible::State stato) const;
    bool ScriviValore(QAccessible::Text quale, const QString& testo);
    void* InterfacciaDiTesto(QAccessible::InterfaceType tipo);
};

// A control whose interface is `Base`'s with editable text: the states of
// editable text, its text as its value, and the two text interfaces.
template <class Base>
class ConTestoModificabile : public Base, public TestoDellaCasella {
public:
    using Base::Base;

    QAccessible::State state() const override { return StatoDellaCasella(Base::state()); }
    QString text(QAccessible::Text quale) const override
    {
        return quale == QAccessible::Value ? Casella()->text() : Base::text(quale);
    }
    using TestoDellaCasella::text;
    void setText(QAccessible::Text quale, const QString& testo) override
    {
        if (!ScriviValore(quale, testo))
            Base::setText(quale, testo);
    }
    void* interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (void* interfaccia = InterfacciaDiTesto(tipo))
            return interfaccia;
        return Base::interface_cast(tipo);
    }
};

class AccessibileCasella : public ConTestoModificabile<QAccessibleWidget> {
public:
    explicit AccessibileCasella(TEdit* casella);

protected:
    QLineEdit* Casella() const override;
};

class AccessibileSpinEdit : public ConTestoModificabile<AccessibileConFrecce> {
public:
    explicit AccessibileSpinEdit(TSpinEdit* spin);

    // Its context menu, besides.
    QAccessible::State state() const override;

    // The value is the text read as a number; setting it writes its digits,
    // which the box takes as it takes a paste.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& valore) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;

protected:
    CoppiaFrecce* Frecce() const override;
    QLineEdit* Casella() const override;

private:
    TSpinEdit* Spin() const;
};

class AccessibileBarraDiStato : public QAccessibleWidget {
public:
    explicit AccessibileBarraDiStato(TStatusBar* barra);
    QString text(QAccessible::Text quale) const override;

    // Its children but the size grip, which says nothing a screen reader
    // could use: the window's frame resizes the window.
    int childCount() const override;
    QAccessibleInterface* child(int indice) const override;
    int indexOfChild(const QAccessibleInterface* figlio) const override;

private:
    QList<QWidget*> Figli() const;
};

// The factory Qt asks for an interface of each object; it serves the
// up-downs, the edit boxes, the spin edits and their arrows, the labels, the
// windows and the status bars, and nothing else.
QAccessibleInterface* FabbricaAccessibile(const QString& classe, QObject* oggetto);

// Makes the factory Qt's; called once the application object exists and
// before any window is made.
void RegistraAccessibilita();
