#include "tedit.h"

#include "carattere.h"

#include <algorithm>
#include <limits>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, &TEdit::ModificatoDallUtente);
}

int TEdit::FontHeight() const { return AltezzaCarattere(*this); }

void TEdit::SetFontHeight(int pixel) { ImpostaAltezzaCarattere(*this, pixel); }

std::string TEdit::Text() const { return text().toLatin1().toStdString(); }

void TEdit::SetText(const std::string& testo)
{
    const QString nuovo = QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size()));
    if (nuovo == text())
        return;
    setText(nuovo);
    setCursorPosition(0);
    GeneraOnChange();
}

int TEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TEdit::SetSelStart(int posizione)
{
    deselect();
    setCursorPosition(std::clamp(posizione, 0, static_cast<int>(text().size())));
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
    ++eventiInCorso_;
    const bool gestito = QLineEdit::event(evento);
    if (--eventiInCorso_ == 0 && std::exchange(modificaInSospeso_, false))
        GeneraOnChange();
    return gestito;
}

void TEdit::ModificatoDallUtente()
{
    if (eventiInCorso_ > 0)
        modificaInSospeso_ = true;
    else
        GeneraOnChange(); // an edit from outside our own events: a menu's Paste
}
