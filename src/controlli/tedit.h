// An edit box of 8-bit text, the facade a window uses: its text read and
// written compare-then-write, its caret, the change event it raises for
// every change of it, and its context menu. The user's edits of it, undo and
// redo among them, live in modifichedellutente.h. Ctrl+C copies the
// selection, or the whole text when nothing is selected. Marked
// AllargaPerIlTesto, it widens to the right to show its whole text, and
// narrows again, never below the width it was laid out with.
#pragma once

#include "eventi.h"
#include "modifichedellutente.h"

#include <QLineEdit>
#include <memory>
#include <string>

class QMenu;

class TEdit : public QLineEdit {
    Q_OBJECT
    // The width the box has as this is set is the one it was laid out with.
    Q_PROPERTY(bool AllargaPerIlTesto READ AllargaPerIlTesto WRITE SetAllargaPerIlTesto)
public:
    explicit TEdit(QWidget* parent = nullptr);
    ~TEdit() override;

    bool AllargaPerIlTesto() const { return larghezzaDiProgetto_ > 0; }
    void SetAllargaPerIlTesto(bool si);

    // The text as 8-bit characters; a character above 255 reads as "?", so
    // positions and character codes agree. (Qt's text() is the same text as
    // Unicode.)
    std::string AnsiText() const;

    // Compare-then-write: the same text does nothing at all; a different text
    // replaces it, puts the caret at 0 and raises OnChange before returning.
    // A user's edit that has not been reported yet is replaced with the rest.
    // The undo history is left as it is.
    void SetAnsiText(const std::string& testo);

    // The caret, or the start of the selection while text is selected.
    int SelStart() const;
    // Places the caret with nothing selected, at the end when past it.
    void SetSelStart(int posizione);

    // Raised once after each change of the text, by the user or by SetText,
    // and after each paste, even one that changed nothing. A user's edit,
    // whatever made it, is reported once the event that made it is over
    // (controlli/registratoredimodifiche.h); a paste, an undo and a redo as soon as
    // they are made.
    TNotifyEvent OnChange;

    // While OnChange is raised for a user's edit, that edit; null while it is
    // raised for the program's own write. A replacement of the whole text
    // from outside the line edit's editing (assistive technology, undo and
    // redo) is told as the new text inserted into an emptied box, unless it
    // only deleted.
    const ModificaDellUtente* ModificaInCorso() const { return modifiche_->InCorso(); }
    // Called while OnChange reports a user's edit: the text, selection and
    // caret from just before the edit come back, nothing is raised, and the
    // edit is no step of the undo history.
    void AnnullaModifica() { modifiche_->AnnullaInCorso(); }

    // Undo and redo step through the user's edits that OnChange let stand,
    // each step a user's edit of its own, reported like any other; the
    // program's writes in between are no steps. Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y
    // and the context menu's items do the same.
    void Annulla() { modifiche_->Annulla(); }
    void Rifai() { modifiche_->Rifai(); }
    bool PuoAnnullare() const { return modifiche_->PuoAnnullare(); }
    bool PuoRifare() const { return modifiche_->PuoRifare(); }

    // Qt's context menu of the line edit, its Undo, Redo and Paste made the
    // box's own and named "edit-undo", "edit-redo" and "edit-paste"; the
    // caller owns it.
    QMenu* MenuContestuale();

protected:
    // What a spin edit builds on: every event passes the edit recorder, and
    // the box's own keys (undo, redo, paste) come before the line edit's.
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    // Qt's own write keeps none of SetAnsiText's rules, so it is closed to
    // the box's users: a write that does not go through SetAnsiText does
    // not compile. What reaches the line edit as a QLineEdit's (a screen
    // reader's text, a description's) is a write from outside, taken as the
    // user's edit.
    using QLineEdit::setText;

    // The width that shows the whole text, as the line edit lays it out,
    // never below the designed one.
    void AdattaLarghezza();

    void GeneraOnChange();

    // The middle button pastes the selection where it is released.
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    // The menu of MenuContestuale.
    void contextMenuEvent(QContextMenuEvent* evento) override;

    // Where the user's edits of the box live; made after the line edit.
    std::unique_ptr<ModificheDellUtente> modifiche_;
    int larghezzaDiProgetto_ = 0; // 0: the box keeps whatever width it is given
};
