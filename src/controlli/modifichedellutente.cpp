#include "modifichedellutente.h"

#include "testotrattenuto.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <utility>

namespace {

bool Rifare(const QKeyEvent* evento)
{
    const QKeyCombination tasti = evento->keyCombination();
    return evento->matches(QKeySequence::Redo) ||
           tasti == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           tasti == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

} // namespace

ModificheDellUtente::ModificheDellUtente(QLineEdit& casella, std::function<void()> riferisci)
    : casella_(casella), riferisci_(std::move(riferisci)),
      registratore_(new RegistratoreDiModifiche(
          casella, [this](const ModificaDellUtente& modifica, const Stato& prima) {
              Riferisci(modifica, prima);
          }))
{
}

ModificheDellUtente::~ModificheDellUtente() { delete registratore_; }

bool ModificheDellUtente::Evento(QEvent* evento, const std::function<bool(QEvent*)>& gestisci)
{
    // What the box tells of its text while its own event runs is held until
    // the edit that the event makes is judged.
    const bool trattenuto = TrattieniTesto(&casella_);
    const bool gestito = registratore_->Evento(evento, gestisci);
    // Qt tells the focus after the box has taken it, and has selected its
    // text: a screen reader would read the selection first, from a box it
    // has not reached, and then the box again.
    if (trattenuto && evento->type() == QEvent::FocusIn)
        RilasciaTestoDopoIlFuoco(&casella_);
    else if (trattenuto)
        RilasciaTesto(&casella_, true);
    return gestito;
}

bool ModificheDellUtente::Tasto(QKeyEvent* evento)
{
    if (casella_.isReadOnly())
        return false;
    if (evento->matches(QKeySequence::Undo))
        Annulla();
    else if (Rifare(evento))
        Rifai();
    else if (evento->matches(QKeySequence::Paste))
        Incolla(QClipboard::Clipboard);
    else
        return false;
    evento->accept();
    return true;
}

bool ModificheDellUtente::IncollaColTastoCentrale(const QMouseEvent* evento) const
{
    return evento->button() == Qt::MiddleButton && !casella_.isReadOnly() &&
           QGuiApplication::clipboard()->supportsSelection();
}

bool ModificheDellUtente::Pulsante(QMouseEvent* evento)
{
    if (!IncollaColTastoCentrale(evento))
        return false;
    evento->accept();
    // The caret and the selection stay until the paste, which a refusal
    // takes back whole.
    if (evento->type() == QEvent::MouseButtonRelease)
        Incolla(QClipboard::Selection, casella_.cursorPositionAt(evento->position().toPoint()));
    return true;
}

void ModificheDellUtente::ScritturaPropria(const std::function<void()>& scrivi)
{
    // The program writes on: the user's edit that the box holds stood.
    RilasciaTesto(&casella_, true);
    const bool senzaCursore = !casella_.hasFocus() && TrattieniTesto(&casella_);
    registratore_->ScritturaPropria(scrivi);
    if (senzaCursore)
        RilasciaTestoSenzaCursore(&casella_);
    // The handler is told of a write, even while it handles a user's edit.
    const ModificaDellUtente* modifica = std::exchange(inCorso_, nullptr);
    const Stato* daRipristinare = std::exchange(statoDaRipristinare_, nullptr);
    riferisci_();
    inCorso_ = modifica;
    statoDaRipristinare_ = daRipristinare;
}

void ModificheDellUtente::SpostamentoProprio(const std::function<void()>& sposta)
{
    registratore_->SpostamentoProprio(sposta);
}

void ModificheDellUtente::AnnullaInCorso()
{
    if (!statoDaRipristinare_)
        return;
    const Stato& prima = *statoDaRipristinare_;
    // Neither the refused edit nor its undoing is heard: the box is as it was.
    RilasciaTesto(&casella_, false);
    const bool trattenuto = TrattieniTesto(&casella_);
    registratore_->ScritturaPropria([&] { RegistratoreDiModifiche::Ripristina(casella_, prima); });
    if (trattenuto)
        RilasciaTesto(&casella_, false);
    rifiutata_ = true;
}

void ModificheDellUtente::Ripercorri(Ripercorso verso)
{
    if (verso == Ripercorso::Annulla ? !storia_.PuoAnnullare() : !storia_.PuoRifare())
        return;
    const Stato meta = verso == Ripercorso::Annulla ? storia_.DaAnnullare() : storia_.DaRifare();
    const auto fatto = [&] {
        if (verso == Ripercorso::Annulla)
            storia_.Annullato();
        else
            storia_.Rifatto();
    };
    if (meta.testo == casella_.text()) {
        // The program's writes brought the text back already: only the caret.
        registratore_->SpostamentoProprio(
            [&] { RegistratoreDiModifiche::Ripristina(casella_, meta); });
        fatto();
        return;
    }
    registratore_->ModificaPerLUtente(RegistratoreDiModifiche::Genere::DallaStoria, [&] {
        ripercorsoInCorso_ = verso;
        RegistratoreDiModifiche::Ripristina(casella_, meta);
    });
    ripercorsoInCorso_ = Ripercorso::Nessuno;
}

void ModificheDellUtente::Incolla(QClipboard::Mode modo, std::optional<int> dove)
{
    if (casella_.isReadOnly())
        return;
    const QString testo = QGuiApplication::clipboard()->text(modo);
    registratore_->ModificaPerLUtente(
        RegistratoreDiModifiche::Genere::Incolla, [&] { casella_.insert(testo); }, dove);
}

void ModificheDellUtente::Riferisci(const ModificaDellUtente& modifica, const Stato& prima)
{
    const Ripercorso verso = std::exchange(ripercorsoInCorso_, Ripercorso::Nessuno);
    rifiutata_ = false;
    inCorso_ = &modifica;
    statoDaRipristinare_ = &prima;
    riferisci_();
    inCorso_ = nullptr;
    statoDaRipristinare_ = nullptr;
    if (std::exchange(rifiutata_, false))
        return;
    switch (verso) {
    case Ripercorso::Annulla:
        storia_.Annullato();
        break;
    case Ripercorso::Rifai:
        storia_.Rifatto();
        break;
    case Ripercorso::Nessuno:
        // Where the handler's writes leave the box.
        if (const Stato dopo = RegistratoreDiModifiche::StatoDi(casella_);
            dopo.testo != prima.testo)
            storia_.Registra(prima, dopo);
        break;
    }
}
