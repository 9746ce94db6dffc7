// An edit box that holds 8-bit text and tells its handler about every change.
#pragma once

#include "eventi.h"

#include <QLineEdit>
#include <string>

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
public:
    explicit TEdit(QWidget* parent = nullptr);

    int FontHeight() const;
    void SetFontHeight(int pixel);

    // The text as 8-bit characters; a character above 255 reads as "?", so
    // positions and character codes agree.
    std::string Text() const;

    // Compare-then-write: the same text does nothing at all; a different text
    // replaces it, puts the caret at 0 and raises OnChange before returning.
    void SetText(const std::string& testo);

    // The caret, or the start of the selection while text is selected.
    int SelStart() const;
    // Places the caret with nothing selected, at the end when past it.
    void SetSelStart(int posizione);

    // Raised once after each change of the text, by the user or by SetText.
    TNotifyEvent OnChange;

protected:
    bool event(QEvent* evento) override;
    void GeneraOnChange();

private:
    void ModificatoDallUtente();

    // A user's edit is reported once the event that made it is over, so that
    // an event making several edits (a drop that moves text) reports once and
    // the handler never runs while the line edit is half way through its work.
    int eventiInCorso_ = 0;
    bool modificaInSospeso_ = false;
};
