#include "registratoredimodifiche.h"

#include "ottobit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <utility>

namespace {

// The stretch in which two texts differ: `rimossi` characters of the first
// at `posizione` replaced by `inseriti` characters of the second.
struct Tratto {
    qsizetype posizione;
    qsizetype rimossi;
    qsizetype inseriti;
};

// The shortest such stretch that starts no later than `inizio` and ends, in
// `dopo`, no earlier than `fine`. Where the changed characters could be told
// at several places ("1" inserted before or after another "1"), the bounds
// put it where the user worked: at the selection or caret from before the
// edit, up to the caret after it.
Tratto TrattoCambiato(const QString& prima, const QString& dopo, qsizetype inizio, qsizetype fine)
{
    const qsizetype corto = std::min(prima.size(), dopo.size());
    qsizetype p = 0;
    while (p < corto && p < inizio && prima[p] == dopo[p])
        ++p;
    const qsizetype sMassimo =
        std::max<qsizetype>(0, std::min(prima.size() - p, dopo.size() - std::max(p, fine)));
    qsizetype s = 0;
    while (s < sMassimo && prima[prima.size() - 1 - s] == dopo[dopo.size() - 1 - s])
        ++s;
    return {p, prima.size() - p - s, dopo.size() - p - s};
}

// An event by which the user acts on the box: an edit made from outside
// must be told before it. (Qt sends the box other events of its own, such
// as the input method's queries, while it is still at work on a change.)
bool AzioneDellUtente(QEvent::Type tipo)
{
    static constexpr QEvent::Type tastiera[] = {QEvent::KeyPress,         QEvent::KeyRelease,
                                                QEvent::ShortcutOverride, QEvent::InputMethod,
                                                QEvent::FocusIn,          QEvent::FocusOut};
    static constexpr QEvent::Type puntatore[] = {QEvent::MouseButtonPress,
                                                 QEvent::MouseButtonRelease,
                                                 QEvent::MouseButtonDblClick,
                                                 QEvent::Wheel,
                                                 QEvent::ContextMenu,
                                                 QEvent::DragEnter,
                                                 QEvent::DragMove,
                                                 QEvent::Drop};
    return std::ranges::count(tastiera, tipo) > 0 || std::ranges::count(puntatore, tipo) > 0;
}

} // namespace

RegistratoreDiModifiche::RegistratoreDiModifiche(QLineEdit& casella, Riferimento riferisci)
    : QObject(&casella), casella_(casella), riferisci_(std::move(riferisci))
{
    connect(&casella_, &QLineEdit::textEdited, this, &RegistratoreDiModifiche::TestoModificato);
    connect(&casella_, &QLineEdit::textChanged, this, &RegistratoreDiModifiche::TestoCambiato);
    // The caret or the selection moved from outside the box's events (by
    // assistive technology): what a later edit starts from.
    auto seguiLoStato = [this] {
        if (eventiInCorso_ == 0 && scrittureProprie_ == 0 && !primaDellaModifica_)
            Fotografa();
    };
    connect(&casella_, &QLineEdit::cursorPositionChanged, this, seguiLoStato);
    connect(&casella_, &QLineEdit::selectionChanged, this, seguiLoStato);
}

RegistratoreDiModifiche::Stato RegistratoreDiModifiche::StatoDi(const QLineEdit& casella)
{
    return {casella.text(), casella.cursorPosition(),
            casella.hasSelectedText() ? casella.selectionStart() : casella.cursorPosition(),
            static_cast<int>(casella.selectedText().size())};
}

void RegistratoreDiModifiche::Ripristina(QLineEdit& casella, const Stato& stato)
{
    casella.setText(stato.testo);
    if (stato.lunghezzaSelezione == 0)
        casella.setCursorPosition(stato.cursore);
    else if (stato.cursore == stato.inizioSelezione)
        casella.setSelection(stato.inizioSelezione + stato.lunghezzaSelezione,
                             -stato.lunghezzaSelezione);
    else
        casella.setSelection(stato.inizioSelezione, stato.lunghezzaSelezione);
}

void RegistratoreDiModifiche::Fotografa()
{
    // The text the box showed last is kept until the line edit says it has
    // changed: Qt's undo and redo, among others, move the caret after they
    // changed the text and before they say so, and a "before" read then
    // would already hold the text after the edit.
    if (casella_.text() == fotografia_.testo || !casella_.isVisible())
        fotografia_ = StatoDi(casella_);
}

bool RegistratoreDiModifiche::Evento(QEvent* evento, const std::function<bool(QEvent*)>& gestisci)
{
    if (eventiInCorso_ == 0) {
        if (primaDellaModifica_ && modificaDaFuori_ && AzioneDellUtente(evento->type()))
            RiferisciModifica();
        // While a drag passes over the box, Qt moves its caret after the
        // pointer and drops its selection; a drop starts from the box as it
        // was before the drag came.
        if (!primaDellaModifica_ && (!trascinamentoSopra_ || evento->type() == QEvent::DragEnter))
            Fotografa();
        if (evento->type() == QEvent::DragEnter)
            trascinamentoSopra_ = true;
        tastoDellEvento_ = evento->type() == QEvent::KeyPress
                               ? static_cast<const QKeyEvent*>(evento)->text()
                               : QString();
    }
    ++eventiInCorso_;
    const bool gestito = gestisci(evento);
    if (--eventiInCorso_ == 0) {
        if (evento->type() == QEvent::Drop || evento->type() == QEvent::DragLeave)
            trascinamentoSopra_ = false;
        // Told once the event that made it is over.
        if (primaDellaModifica_ && !modificaDaFuori_)
            RiferisciModifica();
        if (!primaDellaModifica_ && !trascinamentoSopra_)
            Fotografa();
    }
    return gestito;
}

void RegistratoreDiModifiche::ScritturaPropria(const std::function<void()>& scrivi)
{
    primaDellaModifica_.reset();
    testoSostituito_ = false;
    ++scrittureProprie_;
    scrivi();
    --scrittureProprie_;
    fotografia_ = StatoDi(casella_);
}

void RegistratoreDiModifiche::SpostamentoProprio(const std::function<void()>& sposta)
{
    ++scrittureProprie_;
    sposta();
    --scrittureProprie_;
    if (!primaDellaModifica_)
        Fotografa();
}

void RegistratoreDiModifiche::ModificaPerLUtente(Genere genere, const std::function<void()>& cambia,
                                                 std::optional<int> punto)
{
    // An edit from outside not told yet goes first.
    if (primaDellaModifica_ && modificaDaFuori_)
        RiferisciModifica();
    if (!primaDellaModifica_)
        Fotografa();
    const Stato prima = fotografia_;
    const QString tasto = std::exchange(tastoDellEvento_, QString());
    ++eventiInCorso_;
    if (punto) {
        casella_.deselect();
        casella_.setCursorPosition(*punto);
    }
    cambia();
    --eventiInCorso_;
    tastoDellEvento_ = tasto;
    if (!primaDellaModifica_ && genere == Genere::Incolla)
        primaDellaModifica_ = Prima{prima, {}, false, prima.inizioSelezione};
    if (!primaDellaModifica_)
        return;
    primaDellaModifica_->tasto.clear();
    primaDellaModifica_->incollato = genere == Genere::Incolla;
    if (punto)
        primaDellaModifica_->inizio = *punto;
    if (genere == Genere::DallaStoria)
        testoSostituito_ = true;
    RiferisciModifica();
}

void RegistratoreDiModifiche::TestoModificato()
{
    if (scrittureProprie_ == 0)
        ultimoDallaLinea_ = true;
}

void RegistratoreDiModifiche::TestoCambiato()
{
    const bool dallaLinea = std::exchange(ultimoDallaLinea_, false);
    // While the window is built its boxes are filled, by nobody's hand.
    if (scrittureProprie_ > 0 || !casella_.isVisible()) {
        if (scrittureProprie_ == 0)
            fotografia_ = StatoDi(casella_);
        return;
    }
    if (!primaDellaModifica_) {
        modificaDaFuori_ = eventiInCorso_ == 0;
        primaDellaModifica_ = Prima{fotografia_, modificaDaFuori_ ? QString() : tastoDellEvento_,
                                    false, fotografia_.inizioSelezione};
    }
    if (!dallaLinea)
        testoSostituito_ = true;
    if (modificaDaFuori_ && !riferimentoAccodato_) {
        // Made from outside the box's events: told once the loop is back.
        riferimentoAccodato_ = true;
        QMetaObject::invokeMethod(this, &RegistratoreDiModifiche::RiferisciModifica,
                                  Qt::QueuedConnection);
    }
}

void RegistratoreDiModifiche::RiferisciModifica()
{
    riferimentoAccodato_ = false;
    if (!primaDellaModifica_)
        return;
    const Prima prima = *std::exchange(primaDellaModifica_, std::nullopt);
    const bool sostituito = std::exchange(testoSostituito_, false);
    if (casella_.text() == prima.stato.testo && !prima.incollato) {
        fotografia_ = StatoDi(casella_);
        return; // changed and changed back within one event
    }
    const ModificaDellUtente modifica = Descrivi(prima, sostituito);
    riferisci_(modifica, prima.stato);
    fotografia_ = StatoDi(casella_);
}

ModificaDellUtente RegistratoreDiModifiche::Descrivi(const Prima& prima, bool sostituito) const
{
    const QString& testoPrima = prima.stato.testo;
    const QString dopo = casella_.text();
    const Tratto tratto =
        sostituito ? TrattoCambiato(testoPrima, dopo, testoPrima.size(), 0)
                   : TrattoCambiato(testoPrima, dopo, prima.inizio, casella_.cursorPosition());
    ModificaDellUtente modifica;
    modifica.testoPrima = OttoBit(testoPrima);
    modifica.incollato = prima.incollato;
    if (sostituito && tratto.inseriti > 0) {
        // Assistive technology hands over the whole new text, not the edit.
        modifica.rimossi = static_cast<int>(testoPrima.size());
        modifica.inserito = OttoBit(dopo);
        return modifica;
    }
    const QString inserito = dopo.mid(tratto.posizione, tratto.inseriti);
    modifica.posizione = static_cast<int>(tratto.posizione);
    modifica.rimossi = static_cast<int>(tratto.rimossi);
    modifica.inserito = OttoBit(inserito);
    modifica.tastoDigitato = !sostituito && prima.tasto.size() == 1 && inserito == prima.tasto;
    return modifica;
}
