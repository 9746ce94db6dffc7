// The application's current hint text: the hint (hint.h) of the control under
// the mouse pointer, recomputed each time the main loop is about to wait, for
// the status bar. The tooltips are fumetti.h's.
//
// The current hint text follows the pointer whatever has the keyboard focus
// and whether or not the window is active; it is recomputed only when the
// application's main loop has handled what came and is about to sleep, not in
// the loop of a modal box opened inside it, and no longer once the main loop
// has ended. No timer polls: while nothing happens, nothing runs. After the
// pointer's own moves the control under it is found where the platform said
// the pointer went; only after anything else that may have changed what lies
// under it (a window shown, moved or resized, a hint changed) is the window
// system asked where the pointer is.
#pragma once

#include "eventi.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWindow>
#include <exception>
#include <string>

class Fumetti;

class Suggerimenti : public QObject {
    Q_OBJECT
public:
    // `mittente` is the sender of the notification: the application. What
    // lies under the pointer is asked of `fumetti`, which sees through its
    // tooltip.
    Suggerimenti(QObject& mittente, const Fumetti& fumetti);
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

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // What the next idle moment has to do: nothing, find the control where
    // the pointer was last seen, or ask the window system where it is.
    enum class Ricalcolo { Nessuno, DalPuntatore, Interrogando };

    void PrimaDiAttendere() noexcept;
    void Ricalcola(Ricalcolo ricalcolo);

    QObject& mittente_;
    const Fumetti& fumetti_;
    std::string hint_;
    int livelloPrincipale_ = 0; // 0: the main loop is not running
    Ricalcolo ricalcolo_ = Ricalcolo::Interrogando;
    QPointer<QWindow> finestraDelPuntatore_; // null: outside the application's windows
    QPoint puntatore_;                       // on the screen, as last seen moving
    std::exception_ptr guasto_;
};
