#include "tstatusbar.h"

#include "annunci.h"
#include "ottobit.h"

#include <QApplication>
#include <QLabel>
#include <stdexcept>

std::string TStatusPanel::AnsiText() const { return OttoBit(etichetta_->text()); }

void TStatusPanel::SetAnsiText(const std::string& testo)
{
    const QString nuovo = DaOttoBit(testo);
    if (nuovo == etichetta_->text())
        return;
    etichetta_->setText(nuovo);
    // The bar is named by its panel's text.
    AnnunciaNome(etichetta_->parentWidget());
}

TStatusBar::TStatusBar(QWidget* parent)
    : QStatusBar(parent), etichetta_(new QLabel(this)), pannello_(etichetta_)
{
    setSizeGripEnabled(true);
    // The system's font, not the window's: every property set, so that
    // nothing of the parent's font shows through.
    QFont sistema = QApplication::font(this);
    sistema.setResolveMask(QFont::AllPropertiesResolved);
    setFont(sistema);
    etichetta_->setFrameShape(QFrame::Panel);
    etichetta_->setFrameShadow(QFrame::Sunken);
    etichetta_->setTextFormat(Qt::PlainText);
    addWidget(etichetta_, 1);
}

void TStatusBar::SetSimplePanel(bool semplice)
{
    if (semplice == simplePanel_)
        return;
    simplePanel_ = semplice;
    etichetta_->setVisible(!semplice);
}

TStatusPanel& TStatusBar::Panel(int indice)
{
    if (indice != 0)
        throw std::out_of_range("Indice di pannello non valido: " + std::to_string(indice));
    return pannello_;
}
