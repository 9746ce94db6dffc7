// A short notice shown just under a control for a few seconds: why an edit
// of the control was refused. Screen readers are told the same words.
#pragma once

#include <QLabel>
#include <QTimer>

class AvvisoSotto : public QLabel {
    Q_OBJECT
public:
    // Made hidden, over the other children of `parent` (a window): it takes
    // no room among them, and no click.
    explicit AvvisoSotto(QWidget* parent = nullptr);

    // Shows `testo` under `controllo`, a control inside the parent, from its
    // left edge, and hides it again after Durata; a notice still shown is
    // replaced.
    void Mostra(const QWidget* controllo, const QString& testo);

    static constexpr int Durata = 5000; // milliseconds

private:
    QTimer scadenza_;
};
