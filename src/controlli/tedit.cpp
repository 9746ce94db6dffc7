#include "tedit.h"

#include "ottobit.h"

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

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    modifiche_ = std::make_unique<ModificheDellUtente>(*this, [this] { GeneraOnChange(); });
    connect(this, &QLineEdit::textChanged, this, &TEdit::AdattaLarghezza);
}

TEdit::~TEdit()
{
    // The box hears of its home's going (its recorder, a child, leaves it):
    // those events find no home, not a home half gone.
    const std::unique_ptr<ModificheDellUtente> modifiche = std::move(modifiche_);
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
    modifiche_->ScritturaPropria([&] {
        setText(nuovo);
        setCursorPosition(0);
    });
}

int TEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TEdit::SetSelStart(int posizione)
{
    modifiche_->SpostamentoProprio([&] {
        deselect();
        setCursorPosition(std::clamp(posizione, 0, static_cast<int>(text().size())));
    });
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
                azione, "edit-paste", [this] { modifiche_->Incolla(QClipboard::Clipboard); },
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
    // The edits' home is made after the line edit, which has events before it.
    if (!modifiche_)
        return QLineEdit::event(evento);
    return modifiche_->Evento(evento, [this](QEvent* e) { return QLineEdit::event(e); });
}

void TEdit::keyPressEvent(QKeyEvent* evento)
{
    if (modifiche_->Tasto(evento))
        return;
    // With nothing selected, the copy key copies the whole text, not nothing.
    if (evento->matches(QKeySequence::Copy) && !hasSelectedText() && echoMode() == Normal) {
        QGuiApplication::clipboard()->setText(text());
        evento->accept();
        return;
    }
    QLineEdit::keyPressEvent(evento);
}

void TEdit::mousePressEvent(QMouseEvent* evento)
{
    if (!modifiche_->Pulsante(evento))
        QLineEdit::mousePressEvent(evento);
}

void TEdit::mouseReleaseEvent(QMouseEvent* evento)
{
    if (!modifiche_->Pulsante(evento))
        QLineEdit::mouseReleaseEvent(evento);
}

void TEdit::contextMenuEvent(QContextMenuEvent* evento)
{
    QMenu* menu = MenuContestuale();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evento->globalPos());
    evento->accept();
}
