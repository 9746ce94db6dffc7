// A one-line label that sizes itself to its caption, keeping its left and top
// edge, and paints its background in the window colour.
#pragma once

#include <QLabel>
#include <string>

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(int FontHeight READ FontHeight WRITE SetFontHeight)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE SetFontColor)
public:
    explicit TLabel(QWidget* parent = nullptr);

    int FontHeight() const;
    void SetFontHeight(int pixel);
    QColor FontColor() const;
    void SetFontColor(const QColor& colore);

    std::string Caption() const;
    // Shows the 8-bit text and fits the label to it; raises nothing.
    void SetCaption(const std::string& testo);

protected:
    bool event(QEvent* evento) override;
};
