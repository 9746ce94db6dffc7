#include "tedit.h"

#include "ottobit.h"
#include "testotrattenuto.h"

#include "gestori.h"
#include "hint.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>
#include <algorithm>
#include <limits>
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

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    registratore_ = new RegistratoreDiModifiche(
        *this, [this](const ModificaDellUtente& modifica, const Stato& prima) {
            Riferisci(modifica, prima);
        });
    connect(this, &QLineEdit::textChanged, this, &TEdit::AdattaLarghezza);
}

void TEdit::SetAllargaPerIlTesto(bool si)
{
    if (si == AllargaPerIlTesto())
        return;
    larghezzaDiProgetto_ = si ? std::max(1, width()) : 0;
    AdattaLarghezza();
}

void TEdit::AdattaLarghezza()
{
    if (!AllargaPerIlTesto())
        return;
    // As the line edit lays out its line: inside the frame and the text
    // margins, two pixels each side, and a pixel for the caret after the
    // last character.
    constexpr int marginiDellaRiga = 2 * 2;
    QStyleOptionFrame opzione;
    initStyleOption(&opzione);
    const QRect contenuto = style()->subElementRect(QStyle::SE_LineEditContents, &opzione, this);
    const int cornice = width() - contenuto.width();
    const QMargins margini = textMargins();
    const int riga = qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 1 + marginiDellaRiga;
    const int larghezza =
        std::max(larghezzaDiProgetto_, cornice + margini.left() + margini.right() + riga);
    if (larghezza != width())
        resize(larghezza, height());
}

void TEdit::changeEvent(QEvent* evento)
{
    QLineEdit::changeEvent(evento);
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        AdattaLarghezza();
}

std::string TEdit::AnsiText() const { return OttoBit(text()); }

void TEdit::SetAnsiText(const std::string& testo)
{
    const QString nuovo = DaOttoBit(testo);
    if (nuovo == text())
        return;
    // The program writes on: the user's edit that the box holds stood.
    RilasciaTesto(this, true);
    const bool senzaCursore = !hasFocus() && TrattieniTesto(this);
    registratore_->ScritturaPropria([&] {
        setText(nuovo);
        setCursorPosition(0);
    });
    if (senzaCursore)
        RilasciaTestoSenzaCursore(this);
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
    registratore_->SpostamentoProprio([&] {
        deselect();
        setCursorPosition(std::clamp(posizione, 0, static_cast<int>(text().size())));
    });
}

void TEdit::AnnullaModifica()
{
    if (!statoDaRipristinare_)
        return;
    const Stato& prima = *statoDaRipristinare_;
    // Neither the refused edit nor its undoing is heard: the box is as it was.
    RilasciaTesto(this, false);
    const bool trattenuto = TrattieniTesto(this);
    registratore_->ScritturaPropria([&] { RegistratoreDiModifiche::Ripristina(*this, prima); });
    if (trattenuto)
        RilasciaTesto(this, false);
    rifiutata_ = true;
}

void TEdit::Annulla() { Ripercorri(Ripercorso::Annulla); }

void TEdit::Rifai() { Ripercorri(Ripercorso::Rifai); }

void TEdit::Ripercorri(Ripercorso verso)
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
    if (meta.testo == text()) {
        // The program's writes brought the text back already: only the caret.
        registratore_->SpostamentoProprio(
            [&] { RegistratoreDiModifiche::Ripristina(*this, meta); });
        fatto();
        return;
    }
    registratore_->ModificaPerLUtente(RegistratoreDiModifiche::Genere::DallaStoria, [&] {
        ripercorsoInCorso_ = verso;
        RegistratoreDiModifiche::Ripristina(*this, meta);
    });
    ripercorsoInCorso_ = Ripercorso::Nessuno;
}

void TEdit::Incolla(QClipboard::Mode modo)
{
    if (isReadOnly())
        return;
    const QString testo = QGuiApplication::clipboard()->text(modo);
    registratore_->ModificaPerLUtente(RegistratoreDiModifiche::Genere::Incolla,
                                      [&] { insert(testo); });
}

void TEdit::Riferisci(const ModificaDellUtente& modifica, const Stato& prima)
{
    const Ripercorso verso = std::exchange(ripercorsoInCorso_, Ripercorso::Nessuno);
    rifiutata_ = false;
    modificaInCorso_ = &modifica;
    statoDaRipristinare_ = &prima;
    GeneraOnChange();
    modificaInCorso_ = nullptr;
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
        if (const Stato dopo = RegistratoreDiModifiche::StatoDi(*this); dopo.testo != prima.testo)
            storia_.Registra(prima, dopo);
        break;
    }
}

QMenu* TEdit::MenuContestuale()
{
    QMenu* menu = createStandardContextMenu();
    // An item is told by its words, in the language the menu speaks; each
    // made the box's own is given the name of its job.
    const auto diQuestaCasella = [&](QAction* azione, const char* nome, auto fai, bool abilitata) {
        disconnect(azione, nullptr, this, nullptr);
        connect(azione, &QAction::triggered, this, fai);
        azione->setEnabled(abilitata);
        azione->setObjectName(QString::fromLatin1(nome));
    };
    for (QAction* azione : menu->actions()) {
        const QString parole = azione->text().section(u'\t', 0, 0);
        if (parole == QLineEdit::tr("&Undo"))
            diQuestaCasella(
                azione, "edit-undo", [this] { Annulla(); }, !isReadOnly() && PuoAnnullare());
        else if (parole == QLineEdit::tr("&Redo"))
            diQuestaCasella(
                azione, "edit-redo", [this] { Rifai(); }, !isReadOnly() && PuoRifare());
        else if (parole == QLineEdit::tr("&Paste"))
            diQuestaCasella(
                azione, "edit-paste", [this] { Incolla(QClipboard::Clipboard); },
                azione->isEnabled());
    }
    return menu;
}

void TEdit::GeneraOnChange()
{
    EseguiGestore([this] {
        if (OnChange)
            OnChange(this);
    });
}

bool TEdit::event(QEvent* evento)
{
    DescrizioneDalHint(this, evento);
    // The recorder is made after the line edit, which has events before it.
    if (!registratore_)
        return QLineEdit::event(evento);
    // What the box tells of its text while its own event runs is held until
    // the edit that the event makes is judged.
    const bool trattenuto = TrattieniTesto(this);
    const bool gestito =
        registratore_->Evento(evento, [this](QEvent* e) { return QLineEdit::event(e); });
    // Qt tells the focus after the box has taken it, and has selected its
    // text: a screen reader would read the selection first, from a box it
    // has not reached, and then the box again.
    if (trattenuto && evento->type() == QEvent::FocusIn)
        RilasciaTestoDopoIlFuoco(this);
    else if (trattenuto)
        RilasciaTesto(this, true);
    return gestito;
}

void TEdit::keyPressEvent(QKeyEvent* evento)
{
    if (!isReadOnly()) {
        if (evento->matches(QKeySequence::Undo)) {
            Annulla();
            evento->accept();
            return;
        }
        if (Rifare(evento)) {
            Rifai();
            evento->accept();
            return;
        }
        if (evento->matches(QKeySequence::Paste)) {
            Incolla(QClipboard::Clipboard);
            evento->accept();
            return;
        }
    }
    // With nothing selected, the copy key copies the whole text, not nothing.
    if (evento->matches(QKeySequence::Copy) && !hasSelectedText() && echoMode() == Normal) {
        QGuiApplication::clipboard()->setText(text());
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

bool TEdit::IncollaColTastoCentrale(const QMouseEvent* evento) const
{
    return evento->button() == Qt::MiddleButton && !isReadOnly() &&
           QGuiApplication::clipboard()->supportsSelection();
}

void TEdit::mousePressEvent(QMouseEvent* evento)
{
    // The caret and the selection stay until the paste, which a refusal
    // takes back whole.
    if (IncollaColTastoCentrale(evento)) {
        evento->accept();
        return;
    }
    QLineEdit::mousePressEvent(evento);
}

void TEdit::mouseReleaseEvent(QMouseEvent* evento)
{
    if (IncollaColTastoCentrale(evento)) {
        evento->accept();
        const int dove = cursorPositionAt(evento->position().toPoint());
        const QString testo = QGuiApplication::clipboard()->text(QClipboard::Selection);
        registratore_->ModificaPerLUtente(
            RegistratoreDiModifiche::Genere::Incolla, [&] { insert(testo); }, dove);
        return;
    }
    QLineEdit::mouseReleaseEvent(evento);
}

void TEdit::contextMenuEvent(QContextMenuEvent* evento)
{
    QMenu* menu = MenuContestuale();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evento->globalPos());
    evento->accept();
}
