// A vertical pair of arrow buttons that never take the keyboard focus.
// Pressing an arrow steps once at once, and again and again while it is held.
#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

class CoppiaFrecce : public QWidget {
    Q_OBJECT
public:
    explicit CoppiaFrecce(QWidget* parent = nullptr);

    // Called with +1 for the upper arrow and -1 for the lower one.
    std::function<void(int verso)> Passo;

    QToolButton* FrecciaSu() const { return su_; }
    QToolButton* FrecciaGiu() const { return giu_; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    QToolButton* su_;
    QToolButton* giu_;
};
