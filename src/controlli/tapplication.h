// The application object: runs the program's one main window.
//
// It is the QApplication of the process, built with the program's name alone
// or with its command line, of which only Qt's own options are read. As it
// starts it registers the controls' accessible interfaces (accessibilita.h)
// and Qt's Italian translation (traduzione.h). It derives the application
// title from the executable's file name, creates the main window, shows it
// and turns the event loop until the main window closes, and reports
// failures that leave a handler in a message box captioned with the title.
// The program hands it its icon and the name to go by (DatiDelProgramma);
// the layer knows no program of its own.
//
// Hints and tooltips. Each time the event loop goes idle the application
// recomputes the hint of the control under the mouse pointer
// (suggerimenti.h) and, when it changed, raises OnHint, which a window binds
// to put the hint into its status bar. OnHint alone runs outside the
// boundary (gestori.h): a failure there ends the loop, and the program with
// exit code 1. The input controls' tooltips are a unit of their own
// (fumetti.h), also owned by the application: it watches the pointer and
// shows a control's hint in a bubble below it after a wait, for a while.
// Both the status bar's hint and the tooltips read a control's hint by the
// same rules (hint.h).
#pragma once

#include "eventi.h"
#include "fumetti.h"
#include "gestori.h"
#include "suggerimenti.h"

#include <QApplication>
#include <QImage>
#include <memory>
#include <string>

// What a program built on this layer hands its application of itself.
struct DatiDelProgramma {
    // The application's icon, shown for every window that has none of its
    // own; none when null.
    QImage icona;
    // The name the process takes when started with no path (argv[0]).
    const char* nome = "";
};

class TApplication : public QApplication {
    Q_OBJECT
public:
    // `eseguibile` is the path the program was started by (argv[0]).
    explicit TApplication(const char* eseguibile, const DatiDelProgramma& programma = {});
    // The whole command line, for Qt's own options (-style, -platform,
    // -reverse...), which Qt takes out of it; the rest is not read. Qt keeps
    // references to both for the application's whole life.
    TApplication(int& argc, char* argv[], const DatiDelProgramma& programma = {});
    ~TApplication() override;

    // The application object of this process, if it is a TApplication.
    static TApplication* Istanza();

    // Derived once from the executable's file name: no folder, cut at the
    // first ".", the first character kept and the rest in lower case.
    const QString& Title() const { return title_; }
    static QString TitoloDaEseguibile(const QString& percorso);

    // The program installs no start-up hook, so there is nothing to do.
    void Initialize() {}

    // Creates a window of class Finestra and stores it in `riferimento`; the
    // first window created becomes the main window. If creation fails,
    // `riferimento` is left empty and the failure goes on to the caller.
    template <class Finestra>
    void CreateForm(Finestra*& riferimento)
    {
        riferimento = nullptr;
        auto finestra = std::make_unique<Finestra>();
        riferimento = finestra.get();
        Adotta(std::move(finestra));
    }

    QWidget* MainForm() const { return mainForm_; }

    // Shows the main window and turns the event loop until it closes, whatever
    // other windows are still open.
    void Run();

    // Reports a failure that left a handler: a modal message box captioned
    // with the title, the error icon and an OK button (scatoledeiguasti.h).
    void ShowException(std::exception_ptr guasto);

    // The hint of the control under the mouse pointer as of the main loop's
    // last idle moment, and the notification raised, with the application as
    // sender, once after each change of it (suggerimenti.h).
    const std::string& Hint() const { return suggerimenti_.Hint(); }
    const TNotifyEvent& OnHint() const { return suggerimenti_.OnHint; }
    void SetOnHint(TNotifyEvent gestore) { suggerimenti_.OnHint = std::move(gestore); }

protected:
    // Ends the loop once the main window has closed: Qt's own rule would keep
    // it turning while any other top-level window is open.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Avvia(const DatiDelProgramma& programma);
    void Adotta(std::unique_ptr<QWidget> finestra);

    QString title_;
    std::vector<std::unique_ptr<QWidget>> finestre_;
    QWidget* mainForm_ = nullptr;
    bool inRun_ = false; // Run's loop is turning
    SegnalatoreGuasti segnalatorePrecedente_;
    Fumetti fumetti_;
    Suggerimenti suggerimenti_{*this, fumetti_};
};
