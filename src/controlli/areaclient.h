// The client area of a window whose controls keep their places: it asks its
// scroll area for room up to the right and bottom edges of its controls (of
// those not hidden), so scroll bars appear when the window is smaller, and
// grow with the controls.
#pragma once

#include <QWidget>

class AreaClient : public QWidget {
    Q_OBJECT
public:
    explicit AreaClient(QWidget* parent = nullptr) : QWidget(parent) {}
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }
    // The width that shows every control with, on its right, the margin that
    // the leftmost one keeps on its left.
    int LarghezzaConMargine() const;

signals:
    // The room the controls need may have changed.
    void NecessitaCambiata();

protected:
    void childEvent(QChildEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};
