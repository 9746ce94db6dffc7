#include "tlabel.h"

#include "annunci.h"
#include "carattere.h"
#include "contrasto.h"
#include "gestori.h"
#include "ottobit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent), copia_(new QAction(QStringLiteral("&Copia"), this))
{
    connect(copia_, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(text());
        if (OnCopy)
            EseguiGestore([this] { OnCopy(this); });
    });
    // Its key, once it has one, works wherever the focus is in the window.
    copia_->setShortcutContext(Qt::WindowShortcut);
    addAction(copia_);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

int TLabel::FontHeight() const { return AltezzaCarattere(*this); }

void TLabel::SetFontHeight(int pixel) { ImpostaAltezzaCarattere(*this, pixel); }

QColor TLabel::FontColor() const
{
    return coloreChiesto_.isValid() ? coloreChiesto_ : palette().color(QPalette::WindowText);
}

void TLabel::SetFontColor(const QColor& colore)
{
    coloreChiesto_ = colore;
    AdattaColore();
}

void TLabel::AdattaColore()
{
    if (!coloreChiesto_.isValid())
        return;
    const QColor leggibile =
        ColoreLeggibile(coloreChiesto_, palette().color(backgroundRole()), ContrastoLeggibile);
    // Setting the palette raises another change, which then finds it in place.
    if (palette().color(QPalette::WindowText) == leggibile)
        return;
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::WindowText, leggibile);
    setPalette(tavolozza);
}

void TLabel::changeEvent(QEvent* evento)
{
    QLabel::changeEvent(evento);
    // The background comes from the window and follows its palette.
    if (evento->type() == QEvent::PaletteChange)
        AdattaColore();
}

QString TLabel::ScorciatoiaDiCopia() const
{
    return copia_->shortcut().toString(QKeySequence::PortableText);
}

void TLabel::SetScorciatoiaDiCopia(const QString& tasti)
{
    copia_->setShortcut(QKeySequence(tasti, QKeySequence::PortableText));
}

QAction* TLabel::AzioneDiCopia() const
{
    if (!copiabile_)
        return nullptr;
    if (const auto* compagna = qobject_cast<const TLabel*>(buddy());
        compagna && compagna->copiabile_)
        return compagna->copia_;
    return copia_;
}

void TLabel::contextMenuEvent(QContextMenuEvent* evento)
{
    QAction* copia = AzioneDiCopia();
    if (!copia) {
        QLabel::contextMenuEvent(evento);
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(copia);
    menu->popup(evento->globalPos());
    evento->accept();
}

std::string TLabel::Caption() const { return OttoBit(text()); }

void TLabel::SetCaption(const std::string& testo)
{
    const QString prima = text();
    const QString dopo = DaOttoBit(testo);
    setText(dopo);
    adjustSize();
    if (dopo != prima)
        AnnunciaTesto(this, prima, dopo);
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
