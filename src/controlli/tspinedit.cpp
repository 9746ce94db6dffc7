#include "tspinedit.h"

#include "annunci.h"
#include "coppiafrecce.h"
#include "rifiuto.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int larghezzaFrecce = 15;
constexpr int altezzaFrecce = 17;

std::optional<std::uint64_t> LeggiCifre(std::string_view cifre, unsigned base)
{
    if (cifre.empty())
        return std::nullopt;
    std::uint64_t valore = 0;
    for (const char c : cifre) {
        const auto u = static_cast<unsigned char>(c);
        unsigned cifra;
        if (std::isdigit(u))
            cifra = u - '0';
        else if (base == 16 && std::isxdigit(u))
            cifra = static_cast<unsigned>(std::tolower(u) - 'a' + 10);
        else
            return std::nullopt;
        if (cifra >= base)
            return std::nullopt;
        valore = valore * base + cifra;
        if (valore > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return valore;
}

// Reads a spin edit's text the way the control always has: leading blanks,
// one sign, then decimal digits or a hexadecimal prefix and hex digits. A
// hexadecimal value of up to 32 bits is taken as a 32-bit pattern.
std::optional<std::int32_t> LeggiIntero(std::string_view testo)
{
    while (!testo.empty() && testo.front() == ' ')
        testo.remove_prefix(1);
    bool negativo = false;
    if (!testo.empty() && (testo.front() == '+' || testo.front() == '-')) {
        negativo = testo.front() == '-';
        testo.remove_prefix(1);
    }
    std::optional<std::uint64_t> grandezza;
    if (testo.starts_with('$') || testo.starts_with('x') || testo.starts_with('X')) {
        grandezza = LeggiCifre(testo.substr(1), 16);
    } else if (testo.starts_with("0x") || testo.starts_with("0X")) {
        grandezza = LeggiCifre(testo.substr(2), 16);
    } else {
        grandezza = LeggiCifre(testo, 10);
        const std::uint64_t limite = negativo ? 0x80000000u : 0x7FFFFFFFu;
        if (grandezza && *grandezza > limite)
            return std::nullopt;
    }
    if (!grandezza)
        return std::nullopt;
    auto bit = static_cast<std::uint32_t>(*grandezza);
    if (negativo)
        bit = 0u - bit;
    return static_cast<std::int32_t>(bit);
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : TEdit(parent), frecce_(new CoppiaFrecce(this))
{
    frecce_->Passo = [this](int verso) {
        setFocus(Qt::MouseFocusReason);
        Incrementa(verso);
    };
    setTextMargins(0, 0, larghezzaFrecce, 0);
    // Assistive technology reads the value from the spin edit itself.
    connect(this, &QLineEdit::textChanged, this, [this, ultimo = Value()]() mutable {
        if (const int valore = Value(); valore != ultimo) {
            ultimo = valore;
            AnnunciaValore(this, valore);
        }
    });
}

int TSpinEdit::Value() const { return LeggiIntero(AnsiText()).value_or(minValue_); }

void TSpinEdit::SetValue(int valore)
{
    // Rewritten while the user works in it, it keeps the caret where it was
    // counted from the end: a typed "12" brought to "10" has it after the "0".
    const bool colFuoco = hasFocus();
    const QString prima = text();
    const int dallaFine = static_cast<int>(prima.size()) - cursorPosition();
    SetAnsiText(std::to_string(std::clamp(valore, minValue_, std::max(minValue_, maxValue_))));
    if (colFuoco && text() != prima)
        SetSelStart(static_cast<int>(text().size()) - dallaFine);
}

int TSpinEdit::DopoUnPasso(int verso) const
{
    // In 64 bits: the value read may sit at either end of the 32-bit range.
    const std::int64_t prossimo = std::int64_t{Value()} + verso;
    return static_cast<int>(std::clamp<std::int64_t>(prossimo, minValue_, maxValue_));
}

void TSpinEdit::Incrementa(int verso) { SetValue(DopoUnPasso(verso)); }

bool TSpinEdit::CaratteriAmmessi(const QString& testo) const
{
    const QString separatore = QLocale::system().decimalPoint();
    return std::all_of(testo.begin(), testo.end(), [&](QChar c) {
        if (c == u'\r' || c == u'\n')
            return false; // Enter is refused, unlike the other control characters
        return c.unicode() < 0x20 || c.unicode() == 0x7f || (c.isDigit() && c.unicode() < 0x80) ||
               c == u'+' || c == u'-' || separatore.contains(c);
    });
}

void TSpinEdit::CarattereRifiutato()
{
    SuonaRifiuto();
    // The box stays as it was, and its echo of the key must not sound like
    // an accepted one to a screen reader's user.
    AnnunciaAvviso(this, QStringLiteral("Si scrivono solo cifre: un numero da %1 a %2.")
                             .arg(minValue_)
                             .arg(maxValue_));
}

void TSpinEdit::keyPressEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!(evento->modifiers() & Qt::AltModifier)) {
            Incrementa(evento->key() == Qt::Key_Up ? +1 : -1);
            evento->accept();
            return;
        }
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        evento->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SuonaRifiuto();
        evento->accept();
        return;
    default:
        break;
    }
    // The editing shortcuts keep their meaning whatever text their key
    // carries ("a" with Ctrl held selects all).
    static constexpr QKeySequence::StandardKey scorciatoie[] = {
        QKeySequence::Copy,      QKeySequence::Paste, QKeySequence::Cut,
        QKeySequence::SelectAll, QKeySequence::Undo,  QKeySequence::Redo,
    };
    if (std::any_of(std::begin(scorciatoie), std::end(scorciatoie),
                    [evento](QKeySequence::StandardKey s) { return evento->matches(s); })) {
        TEdit::keyPressEvent(evento);
        return;
    }
    // Any other text is judged by its characters, whatever the modifiers.
    const QString testo = evento->text();
    if (!testo.isEmpty() && !CaratteriAmmessi(testo)) {
        CarattereRifiutato();
        evento->accept();
        return;
    }
    // An allowed character with Alt or Super held is a shortcut's key, not
    // something typed into the text.
    const bool carattere = !testo.isEmpty() && testo.at(0).isPrint();
    if (carattere && evento->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        evento->ignore();
        return;
    }
    TEdit::keyPressEvent(evento);
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* evento)
{
    if (!CaratteriAmmessi(evento->commitString())) {
        CarattereRifiutato();
        evento->accept();
        return;
    }
    TEdit::inputMethodEvent(evento);
}

void TSpinEdit::wheelEvent(QWheelEvent* evento)
{
    // One step per notch, whatever the modifiers; fine-grained wheels add up.
    rotellaAccumulata_ += evento->angleDelta().y();
    while (rotellaAccumulata_ >= 120) {
        rotellaAccumulata_ -= 120;
        Incrementa(+1);
    }
    while (rotellaAccumulata_ <= -120) {
        rotellaAccumulata_ += 120;
        Incrementa(-1);
    }
    evento->accept();
}

void TSpinEdit::focusOutEvent(QFocusEvent* evento)
{
    TEdit::focusOutEvent(evento);
    // Only when the focus moves to another control of this window: not when
    // the window is deactivated, a context menu opens or a message box appears.
    const QWidget* nuovo = QApplication::focusWidget();
    const bool versoAltroControllo = evento->reason() != Qt::ActiveWindowFocusReason &&
                                     evento->reason() != Qt::PopupFocusReason && nuovo &&
                                     nuovo != this && nuovo->window() == window();
    if (!versoAltroControllo)
        return;
    // A text that reads as no whole number ("-", "+", nothing) counts as
    // MinValue, and shows it.
    const int valore = Value();
    if (valore < minValue_ || valore > maxValue_ || !LeggiIntero(AnsiText()))
        SetValue(valore);
}

void TSpinEdit::contextMenuEvent(QContextMenuEvent* evento)
{
    QMenu* menu = MenuContestuale();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    // Qt's own words for a spin box's steps, in its translation.
    const auto passo = [&](const char* parola, int verso) {
        QAction* azione = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", parola),
                                          this, [this, verso] { Incrementa(verso); });
        azione->setEnabled(std::to_string(DopoUnPasso(verso)) != AnsiText());
    };
    passo("&Step up", +1);
    passo("Step &down", -1);
    menu->popup(evento->globalPos());
    evento->accept();
}

void TSpinEdit::resizeEvent(QResizeEvent* evento)
{
    TEdit::resizeEvent(evento);
    const int bordo = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int altezza = std::min(altezzaFrecce, height() - 2 * bordo);
    frecce_->setGeometry(width() - bordo - larghezzaFrecce, bordo, larghezzaFrecce, altezza);
}
