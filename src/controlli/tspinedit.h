// A spin edit: an edit box for a small whole number, with a pair of arrows
// inside its right edge. Its Value is its text read as a number.
#pragma once

#include "tedit.h"

class CoppiaFrecce;

class TSpinEdit : public TEdit {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The text read as a whole decimal number (leading blanks and one sign
    // allowed; "$", "x", "X", "0x" or "0X" introduce hexadecimal). A text that
    // does not read as a 32-bit integer gives MinValue. Not clamped. Writing
    // it writes the value clamped into MinValue..MaxValue as the text.
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    int Value() const;
    void SetValue(int valore);

    // The range that SetValue and the arrows keep the value in; what the user
    // types is judged by the program, not held to it.
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    int MinValue() const { return minValue_; }
    void SetMinValue(int valore) { minValue_ = valore; }
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int valore) { maxValue_ = valore; }

    CoppiaFrecce* Frecce() const { return frecce_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    // The edit box's menu, then "Aumenta" and "Diminuisci": a step as the
    // arrows take it, offered where a step changes the text.
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    bool CaratteriAmmessi(const QString& testo) const;
    // A typed character refused: a beep, and its reason told to screen readers.
    void CarattereRifiutato();
    int DopoUnPasso(int verso) const;
    void Incrementa(int verso);

    CoppiaFrecce* frecce_;
    int minValue_ = 0;
    int maxValue_ = 100;
    int rotellaAccumulata_ = 0;
};
