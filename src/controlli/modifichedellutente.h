// The user's edits of one box, from what makes each (a key, a paste by key,
// menu or middle button, a drop, an input method, a screen reader, undo and
// redo) to the one report its handler gets. The recorder notes the box
// before and after each edit (registratoredimodifiche.h); what assistive
// technology hears of the box's text is held until the handler has judged
// the edit (testotrattenuto.h); the handler is told once; an edit that
// stands becomes a step of the box's undo history (cronologia.h), which
// undo and redo walk as edits of their own. The box (tedit.h) is the
// facade the window uses; its edits live here.
#pragma once

#include "cronologia.h"
#include "registratoredimodifiche.h"

#include <QClipboard>
#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

class ModificheDellUtente {
public:
    using Stato = RegistratoreDiModifiche::Stato;

    // `riferisci` raises the box's change event, for a user's edit (then
    // InCorso() tells it) and for the program's write alike.
    ModificheDellUtente(QLineEdit& casella, std::function<void()> riferisci);
    // The recorder goes with it, before the box: nothing it does later can
    // reach a home that is gone.
    ~ModificheDellUtente();
    ModificheDellUtente(const ModificheDellUtente&) = delete;
    ModificheDellUtente& operator=(const ModificheDellUtente&) = delete;

    // The box's event(): `gestisci` runs the line edit's own handling.
    bool Evento(QEvent* evento, const std::function<bool(QEvent*)>& gestisci);
    // The box's own keys and buttons, before the line edit's: undo, redo,
    // paste, and the middle button's paste where it is released. True when
    // taken here.
    bool Tasto(QKeyEvent* evento);
    bool Pulsante(QMouseEvent* evento);

    // The program's write: never a user's edit, and told to the handler as
    // a write even while it handles a user's edit. A user's edit that the
    // box holds stood. Of a box without the focus, the caret's and the
    // selection's moves are not heard.
    void ScritturaPropria(const std::function<void()>& scrivi);
    // The program's own move of the caret; a user's edit not told yet stays.
    void SpostamentoProprio(const std::function<void()>& sposta);

    // While the handler is told of a user's edit, that edit; null otherwise.
    const ModificaDellUtente* InCorso() const { return inCorso_; }
    // Called while the handler is told of a user's edit: the box as it was
    // just before comes back, unheard, nothing is raised, and the edit is no
    // step of the undo history.
    void AnnullaInCorso();

    void Annulla() { Ripercorri(Ripercorso::Annulla); }
    void Rifai() { Ripercorri(Ripercorso::Rifai); }
    bool PuoAnnullare() const { return storia_.PuoAnnullare(); }
    bool PuoRifare() const { return storia_.PuoRifare(); }
    // The text of the clipboard, or of the selection, at the caret and over
    // the selection if any, or with nothing selected at `dove`.
    void Incolla(QClipboard::Mode modo, std::optional<int> dove = std::nullopt);

private:
    // Which way through the undo history the box is going, while it goes.
    enum class Ripercorso { Nessuno, Annulla, Rifai };
    void Ripercorri(Ripercorso verso);
    void Riferisci(const ModificaDellUtente& modifica, const Stato& prima);
    bool IncollaColTastoCentrale(const QMouseEvent* evento) const;

    QLineEdit& casella_;
    std::function<void()> riferisci_;
    RegistratoreDiModifiche* registratore_; // a child of the box
    Cronologia<Stato> storia_;
    Ripercorso ripercorsoInCorso_ = Ripercorso::Nessuno;
    bool rifiutata_ = false;
    const Stato* statoDaRipristinare_ = nullptr;
    const ModificaDellUtente* inCorso_ = nullptr;
};
