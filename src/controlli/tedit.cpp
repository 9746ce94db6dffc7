#include "tedit.h"

#include "annunci.h"

#include "carattere.h"
#include "tupdown.h"

#include <QKeyEvent>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

std::string OttoBit(const QString& testo) { return testo.toLatin1().toStdString(); }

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
    switch (tipo) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return true;
    default:
        return false;
    }
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, &TEdit::TestoModificato);
    connect(this, &QLineEdit::textChanged, this, &TEdit::TestoCambiato);
    // The caret or the selection moved from outside the box's events (by
    // assistive technology): what a later edit starts from.
    auto seguiLoStato = [this] {
        if (eventiInCorso_ == 0 && scrittureProprie_ == 0 && !primaDellaModifica_)
            Fotografa();
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, seguiLoStato);
    connect(this, &QLineEdit::selectionChanged, this, seguiLoStato);
}

int TEdit::FontHeight() const { return AltezzaCarattere(*this); }

void TEdit::SetFontHeight(int pixel) { ImpostaAltezzaCarattere(*this, pixel); }

std::string TEdit::Text() const { return OttoBit(text()); }

void TEdit::SetText(const std::string& testo)
{
    const QString nuovo = QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size()));
    if (nuovo == text())
        return;
    primaDellaModifica_.reset();
    testoSostituito_ = false;
    // The program writes on: the user's edit that the box holds stood.
    RilasciaTesto(this, true);
    ++scrittureProprie_;
    setText(nuovo);
    setCursorPosition(0);
    --scrittureProprie_;
    Fotografa();
    // The handler is told of a write, even while it handles a user's edit.
    const ModificaDellUtente* modifica = std::exchange(modificaInCorso_, nullptr);
    const Stato* daRipristinare = std::exchange(statoDaRipristinare_, nullptr);
    GeneraOnChange();
    modificaInCorso_ = modifica;
    statoDaRipristinare_ = daRipristinare;
}

int TEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TEdit::SetSelStart(int posizione)
{
    ++scrittureProprie_;
    deselect();
    setCursorPosition(std::clamp(posizione, 0, static_cast<int>(text().size())));
    --scrittureProprie_;
    if (!primaDellaModifica_)
        Fotografa();
}

void TEdit::AnnullaModifica()
{
    if (!statoDaRipristinare_)
        return;
    const Stato& prima = *statoDaRipristinare_;
    // Neither the refused edit nor its undoing is heard: the box is as it was.
    RilasciaTesto(this, false);
    const bool trattenuto = TrattieniTesto(this);
    ++scrittureProprie_;
    setText(prima.testo);
    if (prima.lunghezzaSelezione == 0)
        setCursorPosition(prima.cursore);
    else if (prima.cursore == prima.inizioSelezione)
        setSelection(prima.inizioSelezione + prima.lunghezzaSelezione, -prima.lunghezzaSelezione);
    else
        setSelection(prima.inizioSelezione, prima.lunghezzaSelezione);
    --scrittureProprie_;
    if (trattenuto)
        RilasciaTesto(this, false);
    Fotografa();
}

void TEdit::SetFrecceDaTastiera(TUpDown* frecce) { frecceDaTastiera_ = frecce; }

TUpDown* TEdit::FrecceDaTastiera() const { return frecceDaTastiera_; }

void TEdit::GeneraOnChange()
{
    EseguiGestore([this] {
        if (OnChange)
            OnChange(this);
    });
}

TEdit::Stato TEdit::StatoAttuale() const
{
    return {text(),
            cursorPosition(),
            hasSelectedText() ? selectionStart() : cursorPosition(),
            static_cast<int>(selectedText().size()),
            {}};
}

void TEdit::Fotografa() { fotografia_ = StatoAttuale(); }

bool TEdit::event(QEvent* evento)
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
    // Until the edit the event makes is judged.
    const bool trattenuto = eventiInCorso_ == 0 && TrattieniTesto(this);
    ++eventiInCorso_;
    const bool gestito = QLineEdit::event(evento);
    if (--eventiInCorso_ == 0) {
        if (evento->type() == QEvent::Drop || evento->type() == QEvent::DragLeave)
            trascinamentoSopra_ = false;
        // Told once the event that made it is over.
        if (primaDellaModifica_ && !modificaDaFuori_)
            RiferisciModifica();
        if (!primaDellaModifica_ && !trascinamentoSopra_)
            Fotografa();
    }
    if (trattenuto)
        RilasciaTesto(this, true);
    return gestito;
}

void TEdit::keyPressEvent(QKeyEvent* evento)
{
    const bool senzaModificatori = (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (frecceDaTastiera_ && senzaModificatori &&
        (evento->key() == Qt::Key_Up || evento->key() == Qt::Key_Down)) {
        frecceDaTastiera_->PassoDellUtente(evento->key() == Qt::Key_Up ? +1 : -1);
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void TEdit::TestoModificato()
{
    if (scrittureProprie_ == 0)
        ultimoDallaLinea_ = true;
}

void TEdit::TestoCambiato()
{
    const bool dallaLinea = std::exchange(ultimoDallaLinea_, false);
    // While the window is built its boxes are filled, by nobody's hand.
    if (scrittureProprie_ > 0 || !isVisible())
        return;
    if (!primaDellaModifica_) {
        primaDellaModifica_ = fotografia_;
        modificaDaFuori_ = eventiInCorso_ == 0;
        primaDellaModifica_->tasto = modificaDaFuori_ ? QString() : tastoDellEvento_;
    }
    if (!dallaLinea)
        testoSostituito_ = true;
    if (modificaDaFuori_ && !riferimentoAccodato_) {
        // Made from outside the box's events: told once the loop is back.
        riferimentoAccodato_ = true;
        QMetaObject::invokeMethod(this, &TEdit::RiferisciModifica, Qt::QueuedConnection);
    }
}

void TEdit::RiferisciModifica()
{
    riferimentoAccodato_ = false;
    if (!primaDellaModifica_)
        return;
    const Stato prima = *std::exchange(primaDellaModifica_, std::nullopt);
    const bool sostituito = std::exchange(testoSostituito_, false);
    if (text() == prima.testo)
        return; // changed and changed back within one event
    const ModificaDellUtente modifica = Descrivi(prima, sostituito);
    modificaInCorso_ = &modifica;
    statoDaRipristinare_ = &prima;
    GeneraOnChange();
    modificaInCorso_ = nullptr;
    statoDaRipristinare_ = nullptr;
    Fotografa();
}

ModificaDellUtente TEdit::Descrivi(const Stato& prima, bool sostituito) const
{
    const QString dopo = text();
    const Tratto tratto =
        sostituito ? TrattoCambiato(prima.testo, dopo, prima.testo.size(), 0)
                   : TrattoCambiato(prima.testo, dopo, prima.inizioSelezione, cursorPosition());
    ModificaDellUtente modifica;
    modifica.testoPrima = OttoBit(prima.testo);
    if (sostituito && tratto.inseriti > 0) {
        // Assistive technology hands over the whole new text, not the edit.
        modifica.rimossi = static_cast<int>(prima.testo.size());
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
