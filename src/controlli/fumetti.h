// The tooltips of the controls that show their hint (hint.h says which do,
// and with what text).
//
// A tooltip comes up a while after the pointer has come onto such a control
// (moving within the control does not restart the wait), just below the
// pointer, and goes after a while or as soon as the pointer leaves for a
// place without one; a key, a mouse button, the wheel or a window's
// activation changing take it away too, and the next move within the control
// waits again. With a tooltip up, moving straight onto another such control
// shows that one at once. Tooltips appear only while the control's window is
// active. Qt's own tooltips are not shown for these controls. The timers run
// only while a tooltip is waiting or shown.
//
// The tooltip lets the pointer through to the window below it, and so does
// ControlloSotto for whoever asks what lies under the pointer. Where the
// platform has just said in which window the pointer moved, the control under
// it is found in that window without asking the window system again: on X,
// asking costs round trips to the server, and a pointer sweeping across the
// window moves hundreds of times.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

class QLabel;
class QWidget;
class QWindow;

class Fumetti : public QObject {
    Q_OBJECT
public:
    // How long the pointer rests on a control before its tooltip comes up,
    // and how long the tooltip then stays.
    static constexpr std::chrono::milliseconds AttesaDelFumetto{500};
    static constexpr std::chrono::milliseconds DurataDelFumetto{2500};

    Fumetti();
    ~Fumetti() override;
    Fumetti(const Fumetti&) = delete;
    Fumetti& operator=(const Fumetti&) = delete;

    // The widget under the point `globale` of the screen, or null outside the
    // application's windows; over the tooltip, the widget beneath it.
    // `finestra`, if given, is the window in which the platform last saw the
    // pointer move, at `globale`.
    QWidget* ControlloSotto(const QPoint& globale, QWindow* finestra = nullptr) const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void PuntatoreIn(const QPoint& globale, QWindow* finestra);
    void FineAttesa();
    void Mostra(const QPoint& puntatore);
    void Annulla();

    std::unique_ptr<QLabel> fumetto_;
    std::optional<QPoint> ultimaPosizione_; // of the pointer, as last seen moving
    QPointer<QWidget> controllo_;           // the control the tooltip is for
    bool mostrato_ = false;
    QTimer attesa_;
    QTimer durata_;
};
