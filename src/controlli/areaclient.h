// The client area of a window whose controls keep their places: it asks its
// scroll area for room up to the right and bottom edges of its controls (of
// those not hidden), so scroll bars appear when the window is smaller, and
// grow with the controls. A child marked SenzaPosto (a passing notice) lies
// over the controls: the window does not widen for it, but while it shows,
// the scroll bars reach it.
#pragma once

#include <QWidget>

class AreaClient : public QWidget {
    Q_OBJECT
public:
    explicit AreaClient(QWidget* parent = nullptr) : QWidget(parent) {}
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }
    // The width that shows every control with, on its right, the margin that
    // the leftmost one keeps on its left; a passing notice is no control.
    int LarghezzaConMargine() const;

    // Marks `passeggero` as lying over the other controls, wherever it is
    // put, and only for a while.
    static void SenzaPosto(QWidget* passeggero);

signals:
    // The room the controls need may have changed.
    void NecessitaCambiata();

protected:
    void childEvent(QChildEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};
