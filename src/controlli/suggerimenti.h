// The hints of the application: the text of the control under the mouse
// pointer, recomputed each time the main loop is about to wait, and the
// tooltips of the controls that show their hint.
//
// A control's hint is its "Hint" property; a control without one takes its
// parent's, and so on up to its window. A hint "short|long" gives the short
// part to the tooltip and the long part to the current hint text; a hint
// without "|" gives its whole text to both. Whether a control shows a tooltip
// is its "ShowHint" property, or else its parent's, up to its window; the
// parts inside a control (a spin edit's arrows) count as the control itself.
//
// The current hint text follows the pointer whatever has the keyboard focus
// and whether or not the window is active; it is recomputed only when the
// application's main loop has handled what came and is about to sleep, not in
// the loop of a modal box opened inside it, and no longer once the main loop
// has ended. No timer polls: while nothing happens, nothing runs.
//
// A tooltip comes up a while after the pointer has come onto a control that
// shows one (moving within the control does not restart the wait), just below
// the pointer, and goes after a while or as soon as the pointer leaves for a
// place without one; a key, a mouse button, the wheel or a window's activation
// changing take it away too, and the next move within the control waits
// again. With a tooltip up, moving straight onto another such control shows
// that one at once. Tooltips appear only while the control's window is
// active. Qt's own tooltips are not shown for these controls. The timers run
// only while a tooltip is waiting or shown.
#pragma once

#include "eventi.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QWidget;

class Suggerimenti : public QObject {
    Q_OBJECT
public:
    // How long the pointer rests on a control before its tooltip comes up,
    // and how long the tooltip then stays.
    static constexpr std::chrono::milliseconds AttesaDelFumetto{500};
    static constexpr std::chrono::milliseconds DurataDelFumetto{2500};

    // `mittente` is the sender of the notification: the application.
    explicit Suggerimenti(QObject& mittente);
    ~Suggerimenti() override;
    Suggerimenti(const Suggerimenti&) = delete;
    Suggerimenti& operator=(const Suggerimenti&) = delete;

    // The current hint text: empty at first, then the hint of the control
    // under the pointer as of the main loop's last idle moment.
    const std::string& Hint() const { return hint_; }

    // Raised once after each change of the current hint text, never when the
    // recomputed text is the same.
    TNotifyEvent OnHint;

    // Around the main loop: the loop that starts next on this thread, and no
    // loop nested in it, is the one whose idle moments recompute the hint.
    // A failure in that recomputation ends the main loop, and
    // CicloPrincipaleFinito throws it on to the caller.
    void CicloPrincipaleIniziato();
    void CicloPrincipaleFinito();

    // The hint a control shows: its own, or the nearest one up its parents.
    static std::string HintDi(const QWidget* controllo);
    // The part of a hint for the status bar (after the first "|") and the
    // part for the tooltip (before it); without "|", the whole hint for both.
    static std::string ParteLunga(const std::string& hint);
    static std::string ParteBreve(const std::string& hint);
    // The control whose tooltip the widget shows, or null when it shows none.
    static QWidget* ControlloConFumetto(QWidget* widget);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void PrimaDiAttendere() noexcept;
    void Ricalcola();
    QWidget* ControlloSotto(const QPoint& globale) const;

    void PuntatoreIn(const QPoint& globale);
    void FineAttesa();
    void Mostra(const QPoint& puntatore);
    void Annulla();

    QObject& mittente_;
    std::string hint_;
    int livelloPrincipale_ = 0; // 0: the main loop is not running
    bool daRicalcolare_ = true; // something may have moved under the pointer
    std::exception_ptr guasto_;

    std::unique_ptr<QLabel> fumetto_;
    std::optional<QPoint> ultimaPosizione_; // of the pointer, as last seen moving
    QPointer<QWidget> controllo_;           // the control the tooltip is for
    bool mostrato_ = false;
    QTimer attesa_;
    QTimer durata_;
};
