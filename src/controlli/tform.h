// A top-level window whose description gives its client area's size, its
// frame's position, its font height and which title-bar buttons it has.
#pragma once

#include <QWidget>

class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(bool MaximizeButton READ MaximizeButton WRITE SetMaximizeButton)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(bool ShowHint READ MostraFumetti WRITE SetMostraFumetti)
public:
    explicit TForm(QWidget* parent = nullptr);

    int FontHeight() const;
    void SetFontHeight(int pixel);

    bool MaximizeButton() const;
    void SetMaximizeButton(bool presente);

    // Where the frame's top-left corner lies on the screen; the window opens
    // exactly there.
    int Left() const { return pos().x(); }
    void SetLeft(int x) { move(x, pos().y()); }
    int Top() const { return pos().y(); }
    void SetTop(int y) { move(pos().x(), y); }

    // Whether the controls that follow the window show tooltips; they do not
    // unless the description says so.
    bool MostraFumetti() const { return mostraFumetti_; }
    void SetMostraFumetti(bool mostra) { mostraFumetti_ = mostra; }

protected:
    // When the window is first activated, the focus enters its first tab
    // stop as the keyboard would bring it there, so an edit box selects its
    // text.
    bool event(QEvent* evento) override;
    // A window without a maximize button does not stay maximized, whatever
    // the window manager offers in its place.
    void changeEvent(QEvent* evento) override;

private:
    bool mostraFumetti_ = false;
};
