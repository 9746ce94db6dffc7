// An edit box that holds 8-bit text and tells its handler about every change.
#pragma once

#include "eventi.h"

#include <QLineEdit>
#include <QPointer>
#include <optional>
#include <string>

class TUpDown;

// A user's edit of a box, as its handler is told: the stretch of the text
// before the edit that it replaced, and what it put there.
struct ModificaDellUtente {
    std::string testoPrima;
    int posizione = 0;    // where the replaced stretch starts in testoPrima
    int rimossi = 0;      // how many characters of testoPrima it removed there
    std::string inserito; // what it inserted there
    // One character typed by one key press (over the selection, if any).
    bool tastoDigitato = false;
};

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
    // A user's edit that has not been reported yet is replaced with the rest.
    void SetText(const std::string& testo);

    // The caret, or the start of the selection while text is selected.
    int SelStart() const;
    // Places the caret with nothing selected, at the end when past it.
    void SetSelStart(int posizione);

    // Raised once after each change of the text, by the user or by SetText.
    //
    // Every change that is not the program's own write is a user's edit,
    // whatever made it: a key, the clipboard, a drop, an input method, undo
    // and redo, or assistive technology setting the text. It is reported
    // once, after the Qt event that made it has finished, with all the
    // changes that event made taken together. An edit made outside the box's
    // own events, such as a menu's Paste or a text set by a screen reader, is
    // told once the event loop comes back, or before the next key, click or
    // drop the box receives if that comes first. A drop is told as made to
    // the box as it was before the drag came over it.
    TNotifyEvent OnChange;

    // While OnChange is raised for a user's edit, that edit; null while it is
    // raised for the program's own write. A replacement of the whole text
    // from outside the line edit's editing (assistive technology) is told as
    // the new text inserted into an emptied box, unless it only deleted.
    const ModificaDellUtente* ModificaInCorso() const { return modificaInCorso_; }
    // Called while OnChange reports a user's edit: the text, selection and
    // caret from just before the edit come back, and nothing is raised.
    void AnnullaModifica();

    // The up-down that the Up and Down keys step, each exactly as a click on
    // its upper or lower arrow; none by default.
    void SetFrecceDaTastiera(TUpDown* frecce);
    TUpDown* FrecceDaTastiera() const;

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void GeneraOnChange();

private:
    // What the box showed at a moment when no edit was under way.
    struct Stato {
        QString testo;
        int cursore = 0;
        int inizioSelezione = 0;
        int lunghezzaSelezione = 0;
        // The text of the key whose press made the edit, if a key did.
        QString tasto;
    };
    Stato StatoAttuale() const;
    void Fotografa();
    void TestoModificato();
    void TestoCambiato();
    void RiferisciModifica();
    ModificaDellUtente Descrivi(const Stato& prima, bool sostituito) const;

    int eventiInCorso_ = 0;
    int scrittureProprie_ = 0;
    // The state as last seen between edits, and the state from before the
    // edit not yet reported, if there is one.
    Stato fotografia_;
    std::optional<Stato> primaDellaModifica_;
    // That edit was made outside the box's own events; Qt may still be at
    // work on it, and may send the box events of its own meanwhile.
    bool modificaDaFuori_ = false;
    bool ultimoDallaLinea_ = false; // the last change came from the line edit's editing
    bool testoSostituito_ = false;  // some change replaced the text from outside it
    bool riferimentoAccodato_ = false;
    bool trascinamentoSopra_ = false; // a drag is over the box
    QString tastoDellEvento_;
    const Stato* statoDaRipristinare_ = nullptr;
    const ModificaDellUtente* modificaInCorso_ = nullptr;
    QPointer<TUpDown> frecceDaTastiera_;
};
