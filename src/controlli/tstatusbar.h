// A status bar with one sunken panel that fills the whole bar, and a size grip.
#pragma once

#include <QStatusBar>
#include <string>

class QLabel;

class TStatusPanel {
public:
    explicit TStatusPanel(QLabel* etichetta) : etichetta_(etichetta) {}
    std::string AnsiText() const;
    // Setting the text already shown changes nothing.
    void SetAnsiText(const std::string& testo);

private:
    QLabel* etichetta_;
};

class TStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr);

    // False shows the panels; the bar never uses its single-text mode, but a
    // True hides the panels as that mode would.
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool semplice);

    // The bar's only panel is panel 0.
    TStatusPanel& Panel(int indice);

private:
    QLabel* etichetta_;
    TStatusPanel pannello_;
    bool simplePanel_ = false;
};
