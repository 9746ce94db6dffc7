// A one-line label that sizes itself to its caption, keeping its left and top
// edge, and paints its background in the window colour.
//
// A font colour given to the label is kept wherever it is readable on the
// label's background; where it is not (a dark palette), the label draws its
// caption in the nearest colour that is (contrasto.h), and it looks again
// whenever the palette changes. A label marked Copiabile offers "Copia" on a
// right-click, which puts its caption on the clipboard; it still never takes
// the keyboard focus. With a ScorciatoiaDiCopia ("Ctrl+Shift+C"), the same
// copy is taken by that key anywhere in the label's window, and the menu
// shows the key beside "Copia". A label marked Copiabile whose buddy is a
// copiable label (the words naming a result, beside it) copies its buddy's
// caption, by the buddy's own menu entry. After each copy, by the key or the
// menu, the label raises OnCopy.
#pragma once

#include "eventi.h"

#include <QColor>
#include <QLabel>
#include <string>

class QAction;

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(bool Copiabile MEMBER copiabile_)
    Q_PROPERTY(QString ScorciatoiaDiCopia READ ScorciatoiaDiCopia WRITE SetScorciatoiaDiCopia)
public:
    explicit TLabel(QWidget* parent = nullptr);

    int FontHeight() const;
    void SetFontHeight(int pixel);
    // The colour asked for; the caption is drawn in it, or in the nearest
    // readable one.
    QColor FontColor() const;
    void SetFontColor(const QColor& colore);

    QString ScorciatoiaDiCopia() const;
    void SetScorciatoiaDiCopia(const QString& tasti);

    // Raised, through the handlers' boundary, once the caption is on the
    // clipboard.
    TNotifyEvent OnCopy;

    std::string Caption() const;
    // Shows the 8-bit text and fits the label to it; raises nothing.
    void SetCaption(const std::string& testo);

protected:
    bool event(QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;

private:
    void AdattaColore();
    // The "Copia" entry that this label's right-click offers; null where it
    // offers none.
    QAction* AzioneDiCopia() const;

    QAction* copia_; // puts the caption on the clipboard

    QColor coloreChiesto_; // invalid: the palette's own text colour
    bool copiabile_ = false;
};
