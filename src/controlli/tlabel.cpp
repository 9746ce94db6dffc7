#include "tlabel.h"

#include "carattere.h"

#include <QEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

int TLabel::FontHeight() const { return AltezzaCarattere(*this); }

void TLabel::SetFontHeight(int pixel) { ImpostaAltezzaCarattere(*this, pixel); }

QColor TLabel::FontColor() const { return palette().color(QPalette::WindowText); }

void TLabel::SetFontColor(const QColor& colore)
{
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::WindowText, colore);
    setPalette(tavolozza);
}

std::string TLabel::Caption() const { return text().toLatin1().toStdString(); }

void TLabel::SetCaption(const std::string& testo)
{
    setText(QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size())));
    adjustSize();
}

bool TLabel::event(QEvent* evento)
{
    // The caption stored with the window arrives after the label is made;
    // fit it when the label is shown, and again when its font changes.
    const bool gestito = QLabel::event(evento);
    if (evento->type() == QEvent::Show || evento->type() == QEvent::FontChange)
        adjustSize();
    return gestito;
}
