/*
 * Holds Qt's messages back during start-up and answers a fatal one with a single prepared line.
 * The guard's constructor composes that line from the command line and the environment, then
 * installs a static handler that finds the guard through a file-level pointer. The handler queues
 * ordinary messages; Avviato() reinstates the previous handler and replays the queue in order of
 * arrival.
 */
#include "principale.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Qt's message handler is a plain function pointer with no user data, so the guard is reached
// through here, one at a time.
GuardiaDellAvvio* guardiaAttiva = nullptr;

std::string_view Variabile(const char* nome)
{
    // Null for an unset variable, and a string_view must not be built from null; unset and empty
    // then read alike.
    const char* valore = std::getenv(nome);
    return valore ? std::string_view(valore) : std::string_view();
}

// Whether one of the platforms in a list such as "wayland;xcb" shows windows
// on a display.
bool ChiedeUnoSchermo(std::string_view piattaforme)
{
    while (!piattaforme.empty()) {
        const std::size_t fine = piattaforme.find(';');
        const std::string_view nome = piattaforme.substr(0, fine);
        if (nome.starts_with("xcb") || nome.starts_with("wayland"))
            return true;
        // On the last name npos + 1 would wrap to 0, remove nothing and repeat the loop for ever.
        if (fine == std::string_view::npos)
            break;
        piattaforme.remove_prefix(fine + 1);
    }
    return false;
}

std::string Stato(std::string_view nome, std::string_view valore)
{
    return std::string(nome) +
           (valore.empty() ? std::string(" non impostata") : "=" + std::string(valore));
}

} // namespace

std::string MessaggioSenzaSchermo(std::string_view programma, std::string_view piattaforma,
                                  std::string_view display, std::string_view wayland)
{
    const std::string inizio = std::string(programma) + ": ";
    // A platform such as "offscreen" needs no display, so its message leaves the display variables
    // out.
    if (!piattaforma.empty() && !ChiedeUnoSchermo(piattaforma))
        return inizio + "impossibile avviare la piattaforma grafica «" + std::string(piattaforma) +
               "».\n";
    if (display.empty() && wayland.empty())
        return inizio + "nessuno schermo su cui aprire la finestra: né DISPLAY né " +
               "WAYLAND_DISPLAY sono impostate.\n";
    return inizio + "impossibile aprire lo schermo (" + Stato("DISPLAY", display) + ", " +
           Stato("WAYLAND_DISPLAY", wayland) + ").\n";
}

GuardiaDellAvvio::GuardiaDellAvvio(int argc, char* argv[])
{
    std::string_view programma = argc > 0 && argv[0] ? argv[0] : "ruotacifre";
    if (const std::size_t barra = programma.rfind('/'); barra != std::string_view::npos)
        programma.remove_prefix(barra + 1);
    std::string_view piattaforma = Variabile("QT_QPA_PLATFORM");
    std::string_view display = Variabile("DISPLAY");
    // Qt reads its options with one dash or two; the last one given counts.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view opzione = argv[i];
        if (opzione.starts_with("--"))
            opzione.remove_prefix(1);
        if (opzione == "-platform")
            piattaforma = argv[i + 1];
        else if (opzione == "-display")
            display = argv[i + 1];
    }
    senzaSchermo_ =
        MessaggioSenzaSchermo(programma, piattaforma, display, Variabile("WAYLAND_DISPLAY"));
    // Set before the handler goes in, since Gestore drops whatever arrives while this is null.
    guardiaAttiva = this;
    attiva_ = true;
    precedente_ = qInstallMessageHandler(&GuardiaDellAvvio::Gestore);
}

GuardiaDellAvvio::~GuardiaDellAvvio() { Avviato(); }

void GuardiaDellAvvio::Avviato()
{
    if (!attiva_)
        return;
    // Cleared first, so that the destructor's call after an explicit one does nothing.
    attiva_ = false;
    qInstallMessageHandler(precedente_);
    guardiaAttiva = nullptr;
    for (const Trattenuto& t : trattenuti_) {
        // A null QByteArray marks a pointer that was null; constData() alone would turn it into an
        // empty string.
        const QMessageLogContext contesto(t.file.isNull() ? nullptr : t.file.constData(), t.riga,
                                          t.funzione.isNull() ? nullptr : t.funzione.constData(),
                                          t.categoria.isNull() ? nullptr : t.categoria.constData());
        if (precedente_)
            precedente_(t.tipo, contesto, t.messaggio);
        else
            std::fprintf(stderr, "%s\n",
                         qPrintable(qFormatLogMessage(t.tipo, contesto, t.messaggio)));
    }
    trattenuti_.clear();
}

void GuardiaDellAvvio::Gestore(QtMsgType tipo, const QMessageLogContext& contesto,
                               const QString& messaggio)
{
    GuardiaDellAvvio* guardia = guardiaAttiva;
    if (!guardia)
        return;
    if (tipo == QtFatalMsg) {
        // Qt's own words about plugins it could not load would only hide
        // the one thing that went wrong.
        std::fputs(guardia->senzaSchermo_.c_str(), stderr);
        std::fflush(stderr);
        // Ends the process here, before Qt can abort on return; no destructors run, so nothing
        // queued is replayed.
        std::_Exit(1);
    }
    // The context's strings are copied, because its pointers need not outlive this call.
    guardia->trattenuti_.push_back({tipo, contesto.line, QByteArray(contesto.file),
                                    QByteArray(contesto.function), QByteArray(contesto.category),
                                    messaggio});
}
