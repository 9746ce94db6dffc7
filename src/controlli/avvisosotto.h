// A short notice shown just under a control for a few seconds: why an edit
// of the control was refused, or what a copy took. Screen readers are told
// the same words.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <vector>

class AvvisoSotto : public QLabel {
    Q_OBJECT
public:
    // Made hidden, over the other children of `parent`: it takes no room
    // among them, and no click.
    explicit AvvisoSotto(QWidget* parent = nullptr);

    // Shows `testo` next to `controllo` and hides it again after Durata; a
    // notice still shown is replaced. The notice joins the control's own
    // parent, so that it scrolls with the control in a scrolled client area.
    // It goes under the control, from its left edge, where it covers no other
    // control there and lies wholly in the part of the parent that the window
    // shows; where it would, it moves sideways, or above the control. Once
    // shown it stays with the control, wherever the control scrolls; when the
    // window is resized, it finds its place again. In a scrolled area whose
    // view shows the control but not the notice beside it, the view scrolls
    // just enough to show both.
    void Mostra(QWidget* controllo, const QString& testo);

    // Hides the notice at once: what it said no longer holds.
    void Ritira();

    static constexpr int Durata = 5000; // milliseconds

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Colloca();
    // The best place next to the control inside `entro`, in the parent's
    // coordinates.
    QRect Posto(const QRect& entro) const;

    QTimer scadenza_;
    QPointer<QWidget> controllo_;
    // The parent's ancestors up to the window, whose resizing places the
    // notice again.
    std::vector<QPointer<QWidget>> sopra_;
    bool collocando_ = false;
};
