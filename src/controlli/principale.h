// The main routine of a program built on this layer: initialise the
// application with what the program tells of itself (its icon, its name),
// create the main window and run it. A failure that escapes them
// is shown in the last-chance box and ends the process with exit code 1.
//
// Qt's own options on the command line (-style, -stylesheet, -platform,
// -reverse and the rest of QApplication's list) reach Qt. Should Qt find no
// display to open as it starts, a short message on standard error names the
// problem and the process ends with exit code 1, in place of Qt's own words
// and an abort.
#pragma once

#include "scatoledeiguasti.h"
#include "tapplication.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

// The message for a start-up that found no display, one line ending in a
// newline: `programma` is the executable's file name, `piattaforma` the
// platform asked for (-platform or QT_QPA_PLATFORM; empty: Qt's default),
// `display` and `wayland` the values of DISPLAY (or of -display) and of
// WAYLAND_DISPLAY, each empty when unset.
std::string MessaggioSenzaSchermo(std::string_view programma, std::string_view piattaforma,
                                  std::string_view display, std::string_view wayland);

// While it lives, Qt's messages are held; a fatal one (Qt could start no
// platform) writes MessaggioSenzaSchermo to standard error and ends the
// process with exit code 1. Once the application object exists, Avviato()
// passes the held messages on as Qt would have; so does the destructor.
class GuardiaDellAvvio {
public:
    GuardiaDellAvvio(int argc, char* argv[]);
    ~GuardiaDellAvvio();
    GuardiaDellAvvio(const GuardiaDellAvvio&) = delete;
    GuardiaDellAvvio& operator=(const GuardiaDellAvvio&) = delete;

    void Avviato();

private:
    static void Gestore(QtMsgType tipo, const QMessageLogContext& contesto,
                        const QString& messaggio);

    struct Trattenuto {
        QtMsgType tipo;
        int riga;
        QByteArray file, funzione, categoria;
        QString messaggio;
    };
    QtMessageHandler precedente_ = nullptr;
    std::string senzaSchermo_;
    std::vector<Trattenuto> trattenuti_;
    bool attiva_ = false;
};

template <class Finestra>
int Principale(int& argc, char* argv[], Finestra*& finestra, const DatiDelProgramma& programma = {})
{
    GuardiaDellAvvio guardia(argc, argv);
    TApplication Application(argc, argv, programma);
    guardia.Avviato();
    try {
        Application.Initialize();
        Application.CreateForm(finestra);
        Application.Run();
    } catch (...) {
        MostraErroreFatale(std::current_exception());
        return 1;
    }
    return 0;
}
