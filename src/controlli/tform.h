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
    // Whether the controls that follow the window show tooltips; they do not
    // unless the description says so (hint.h).
    Q_PROPERTY(bool ShowHint MEMBER mostraFumetti_)
public:
    explicit TForm(QWidget* parent = nullptr);
    // Stops listening to its client area, whose controls are hidden and
    // freed after this part of the window is gone.
    ~TForm() override;

    void setVisible(bool visibile) override;

    int FontHeight() const;
    void SetFontHeight(int pixel);

    bool MaximizeButton() const;
    void SetMaximizeButton(bool presente);

    // Where the frame's top-left corner lies on the screen. The window opens
    // there whenever its whole frame fits in the screen's available area;
    // otherwise it opens moved by the least distance that brings the frame
    // inside (posizione.h): once as it is first shown, and again when it
    // first appears on the screen, framed, the frame's size now known. A
    // frame larger than the area is first made to fit it; the window's
    // scroll bars then reach its controls.
    //
    // The window keeps its size (the designed one, or the one the user
    // dragged it to) while its client area (AreaClient) shows every control
    // with, on the right, the margin the controls keep on the left; when a
    // control grows past that, the window widens just enough, never past
    // the screen's area. It never narrows by itself: a number that gets
    // shorter again leaves the window as it is.
    int Left() const { return pos().x(); }
    void SetLeft(int x) { move(x, pos().y()); }
    int Top() const { return pos().y(); }
    void SetTop(int y) { move(pos().x(), y); }

    // What the controls show is new (a result): where the controls no
    // longer fit in the window's width, the window widens just enough to
    // show them whole, whatever width the user dragged it to; a width that
    // still shows them stands.
    void ContenutoNuovo();

protected:
    // When the window is first activated, the focus enters its first tab
    // stop as the keyboard would bring it there, so an edit box selects its
    // text.
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // A window without a maximize button does not stay maximized, whatever
    // the window manager offers in its place. The window colour follows the
    // palette's button face.
    void changeEvent(QEvent* evento) override;

private:
    void ColoreDellaFinestra();
    // The window's size and place for the screen's available area; once it
    // is on the screen, only when its controls need more room than before,
    // or show something new, and no longer fit.
    void AdattaAlloSchermo(bool appenaMostrata, bool contenutoNuovo = false);

    bool mostrata_ = false;
    bool corniceDaMisurare_ = false; // shown, but not yet framed
    int necessaria_ = 0;             // the width the controls needed when last looked at

    bool mostraFumetti_ = false;
};
