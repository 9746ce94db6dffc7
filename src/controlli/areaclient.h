// The client area of a window whose controls keep their places: it asks its
// scroll area for room up to the right and bottom edges of its controls, so
// scroll bars appear when the window is smaller, and grow with the controls.
#pragma once

#include <QWidget>

class AreaClient : public QWidget {
    Q_OBJECT
public:
    explicit AreaClient(QWidget* parent = nullptr) : QWidget(parent) {}
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void childEvent(QChildEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};
