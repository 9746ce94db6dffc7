// Starts programs as whole processes on the X server of $DISPLAY and watches
// the server for their windows, alternating our program with its reference
// run for run (ABBA), and prints the medians as rows of the bench table.
//
//   cronometro_finestre avvio GIRI NOSTRO RIFERIMENTO
//     Start-up: the time from fork until the program's top-level window is
//     mapped, and its RSS and PSS one second later (/proc/PID/smaps_rollup).
//   cronometro_finestre istruzioni CARTELLA NOSTRO RIFERIMENTO
//     The same start-up counted in instructions: each program once under
//     callgrind (the counts do not depend on the machine's load), stopped
//     when its window is mapped; callgrind's files go to CARTELLA.
//   cronometro_finestre quiete GIRI NOSTRO RIFERIMENTO
//     Idle: what the process does over 5 seconds in which nothing happens,
//     first with its window active (a box has the focus and its caret
//     blinks), then with another window active (no control has the focus):
//     CPU time and wake-ups of all its threads, from /proc/PID/task/*.
//   cronometro_finestre puntatore GIRI NOSTRO RIFERIMENTO
//     Pointer moves: the CPU time of all the process's threads while the
//     server moves the pointer 600 times across its active window.
//   cronometro_finestre pari GIRI NOSTRO NOME=COMANDO...
//     Other calculators: each one's start-up until its first window is mapped
//     and its memory one second later, alternated with ours; one that shows
//     no window within 60 s is left out of the table.
//
// The window is recognised by its _NET_WM_PID. Watching SubstructureNotify on
// the root window shows every top-level window as it is created; the watcher
// then follows each one's own StructureNotify, so it sees the window mapped
// wherever a window manager has reparented it, and the frame it was put in.
// The window counts as mapped when it and that frame (if any) both are.
#include "comune.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Orologio = std::chrono::steady_clock;

double MillisecondiDa(Orologio::time_point inizio)
{
    return std::chrono::duration<double, std::milli>(Orologio::now() - inizio).count();
}

// The program started last and not yet ended: a failure of the watcher ends
// it too, or it would keep the output of `make bench` open.
pid_t avviatoInCorso = 0;

[[noreturn]] void Fallisci(const std::string& perche)
{
    std::fprintf(stderr, "cronometro_finestre: %s\n", perche.c_str());
    if (avviatoInCorso > 0)
        kill(avviatoInCorso, SIGKILL);
    std::exit(1);
}

struct LiberaEvento {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Risposta = std::unique_ptr<T, LiberaEvento>;

class Schermo {
public:
    Schermo()
    {
        int numero = 0;
        c_ = xcb_connect(nullptr, &numero);
        if (xcb_connection_has_error(c_))
            Fallisci("nessun server X su DISPLAY");
        const xcb_setup_t* impostazione = xcb_get_setup(c_);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(impostazione);
        for (int i = 0; i < numero; ++i)
            xcb_screen_next(&it);
        radice_ = it.data->root;
        Osserva(radice_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        const char nome[] = "_NET_WM_PID";
        Risposta<xcb_intern_atom_reply_t> atomo(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof nome - 1, nome), nullptr));
        if (!atomo)
            Fallisci("_NET_WM_PID introvabile");
        atomoPid_ = atomo->atom;
        xcb_flush(c_);
    }
    ~Schermo() { xcb_disconnect(c_); }
    Schermo(const Schermo&) = delete;
    Schermo& operator=(const Schermo&) = delete;

    xcb_connection_t* Connessione() const { return c_; }
    xcb_window_t Radice() const { return radice_; }

    void Osserva(xcb_window_t finestra, std::uint32_t maschera)
    {
        xcb_change_window_attributes(c_, finestra, XCB_CW_EVENT_MASK, &maschera);
    }

    std::optional<std::uint32_t> PidDi(xcb_window_t finestra)
    {
        Risposta<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, finestra, atomoPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
            return std::nullopt;
        return *static_cast<std::uint32_t*>(xcb_get_property_value(r.get()));
    }

    xcb_window_t Fuoco()
    {
        Risposta<xcb_get_input_focus_reply_t> r(
            xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        return r ? r->focus : XCB_NONE;
    }

    // Waits up to `ms` for events and hands each to `gestisci`.
    template <class Gestore>
    void Attendi(int ms, Gestore&& gestisci)
    {
        xcb_flush(c_);
        pollfd pfd{xcb_get_file_descriptor(c_), POLLIN, 0};
        poll(&pfd, 1, ms);
        while (Risposta<xcb_generic_event_t> evento{xcb_poll_for_event(c_)})
            gestisci(*evento);
        if (xcb_connection_has_error(c_))
            Fallisci("connessione al server X perduta");
    }

    // Lets `ms` pass, throwing away whatever events come.
    void Lascia(int ms)
    {
        const auto fine = Orologio::now() + std::chrono::milliseconds(ms);
        while (Orologio::now() < fine) {
            const auto resto =
                std::chrono::duration_cast<std::chrono::milliseconds>(fine - Orologio::now());
            Attendi(static_cast<int>(resto.count()) + 1, [](const xcb_generic_event_t&) {});
        }
    }

private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t radice_ = XCB_NONE;
    xcb_atom_t atomoPid_ = XCB_NONE;
};

struct Avviato {
    pid_t pid = 0;
    xcb_window_t finestra = XCB_NONE;
    double msAllaMappa = 0;
    double msCpuAllaMappa = 0; // all its threads, on a CPU until then
};

double MsCpu(pid_t pid);

// Forks and runs `comando` (a program and its arguments), and returns once
// its top-level window is mapped; or nothing, when the program ends first or
// shows no window within `limiteMs`.
std::optional<Avviato> ProvaAdAvviare(Schermo& schermo, const std::vector<std::string>& comando,
                                      double limiteMs)
{
    schermo.Lascia(0);
    const auto inizio = Orologio::now();
    const pid_t pid = fork();
    if (pid < 0)
        Fallisci("fork non riuscita");
    if (pid > 0)
        avviatoInCorso = pid;
    if (pid == 0) {
        // The signals with which the program is stopped act as they do on a
        // desktop, even when this watcher was started with them ignored (as a
        // shell's background job is).
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);
        std::vector<std::string> parole = comando;
        std::vector<char*> argomenti;
        for (std::string& parola : parole)
            argomenti.push_back(parola.data());
        argomenti.push_back(nullptr);
        execvp(argomenti[0], argomenti.data());
        _exit(127);
    }

    std::set<xcb_window_t> seguite;
    std::set<xcb_window_t> mappate;
    std::map<xcb_window_t, xcb_window_t> genitore;
    Avviato avviato{pid, XCB_NONE, 0};
    bool pronto = false;
    while (!pronto) {
        int stato = 0;
        if (waitpid(pid, &stato, WNOHANG) == pid) {
            std::fprintf(stderr, "%s è terminato prima di mostrare la finestra\n",
                         comando[0].c_str());
            avviatoInCorso = 0;
            return std::nullopt;
        }
        if (MillisecondiDa(inizio) > limiteMs) {
            std::fprintf(stderr, "%s: nessuna finestra entro %.0f s\n", comando[0].c_str(),
                         limiteMs / 1000);
            kill(pid, SIGKILL);
            waitpid(pid, &stato, 0);
            avviatoInCorso = 0;
            return std::nullopt;
        }
        schermo.Attendi(100, [&](const xcb_generic_event_t& evento) {
            if (std::getenv("CRONOMETRO_EVENTI")) // type, event window, window
                std::fprintf(stderr, "evento %d %u %u\n", evento.response_type & 0x7f,
                             reinterpret_cast<const xcb_map_notify_event_t&>(evento).event,
                             reinterpret_cast<const xcb_map_notify_event_t&>(evento).window);
            switch (evento.response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                const auto& e = reinterpret_cast<const xcb_create_notify_event_t&>(evento);
                if (e.parent == schermo.Radice() && !e.override_redirect &&
                    seguite.insert(e.window).second)
                    schermo.Osserva(e.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
                break;
            }
            case XCB_REPARENT_NOTIFY: {
                const auto& e = reinterpret_cast<const xcb_reparent_notify_event_t&>(evento);
                genitore[e.window] = e.parent;
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(evento);
                mappate.insert(e.window);
                if (avviato.finestra == XCB_NONE && seguite.count(e.window) &&
                    schermo.PidDi(e.window) == static_cast<std::uint32_t>(pid))
                    avviato.finestra = e.window;
                break;
            }
            case XCB_UNMAP_NOTIFY: {
                const auto& e = reinterpret_cast<const xcb_unmap_notify_event_t&>(evento);
                mappate.erase(e.window);
                break;
            }
            default:
                break;
            }
            if (!pronto && avviato.finestra != XCB_NONE && mappate.count(avviato.finestra)) {
                const auto g = genitore.find(avviato.finestra);
                if (g == genitore.end() || g->second == schermo.Radice() ||
                    mappate.count(g->second)) {
                    avviato.msAllaMappa = MillisecondiDa(inizio);
                    avviato.msCpuAllaMappa = MsCpu(pid);
                    pronto = true;
                }
            }
        });
    }
    return avviato;
}

// The same for the program under test and its reference, which must start.
// With `strumento` (a command line), the program runs under it.
Avviato Avvia(Schermo& schermo, const std::string& programma,
              const std::vector<std::string>& strumento = {})
{
    std::vector<std::string> comando = strumento;
    comando.push_back(programma);
    const std::optional<Avviato> avviato = ProvaAdAvviare(schermo, comando, 120000);
    if (!avviato)
        Fallisci(programma + " non ha mostrato la sua finestra");
    return *avviato;
}

void Termina(Schermo& schermo, pid_t pid)
{
    kill(pid, SIGTERM);
    int stato = 0;
    waitpid(pid, &stato, 0);
    avviatoInCorso = 0;
    // Let the window manager forget the window before the next start.
    schermo.Lascia(300);
}

// The process's resident memory, in MiB: all of it (RSS), its proportional
// share of pages it shares with other processes (PSS), and the pages only it
// uses (private, also called USS).
struct Memoria {
    double rss = 0, pss = 0, privata = 0;
};

Memoria LeggiMemoria(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string riga;
    Memoria m;
    while (std::getline(file, riga)) {
        std::istringstream campi(riga);
        std::string nome;
        double kib = 0;
        campi >> nome >> kib;
        if (nome == "Rss:")
            m.rss = kib / 1024;
        else if (nome == "Pss:")
            m.pss = kib / 1024;
        else if (nome == "Private_Clean:" || nome == "Private_Dirty:")
            m.privata += kib / 1024;
    }
    if (m.rss == 0)
        Fallisci("smaps_rollup illeggibile per " + std::to_string(pid));
    return m;
}

// What all the threads of a process have done so far: nanoseconds on a CPU
// (schedstat), and the times they went to sleep of their own accord, each of
// which is followed by a wake-up (voluntary context switches).
struct Attivita {
    double nsCpu = 0;
    double risvegli = 0;
    double risvegliPrincipale = 0;
    double fili = 0;
};

Attivita Leggi(pid_t pid)
{
    Attivita a;
    const std::string cartella = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(cartella.c_str());
    if (!d)
        Fallisci("nessun " + cartella);
    while (const dirent* voce = readdir(d)) {
        if (voce->d_name[0] == '.')
            continue;
        const std::string filo = cartella + "/" + voce->d_name;
        std::ifstream schedstat(filo + "/schedstat");
        double ns = 0;
        schedstat >> ns;
        a.nsCpu += ns;
        std::ifstream status(filo + "/status");
        std::string riga;
        while (std::getline(status, riga))
            if (riga.rfind("voluntary_ctxt_switches:", 0) == 0) {
                const double n =
                    std::strtod(riga.c_str() + std::strlen("voluntary_ctxt_switches:"), nullptr);
                a.risvegli += n;
                if (std::to_string(pid) == voce->d_name)
                    a.risvegliPrincipale += n;
            }
        ++a.fili;
    }
    closedir(d);
    return a;
}

double MsCpu(pid_t pid) { return Leggi(pid).nsCpu / 1e6; }

Attivita Differenza(const Attivita& prima, const Attivita& dopo)
{
    return {dopo.nsCpu - prima.nsCpu, dopo.risvegli - prima.risvegli,
            dopo.risvegliPrincipale - prima.risvegliPrincipale, dopo.fili};
}

// The order of the runs: ours, reference, reference, ours, ours, ...
bool NostroPrima(int giro) { return giro % 2 == 0; }

struct Misure {
    std::vector<double> ms, msCpu, rss, pss, privata;
};

void Avvio(Schermo& schermo, int giri, const std::string& nostro, const std::string& riferimento)
{
    // One start of each first, to warm the file cache and the font cache.
    for (const std::string* programma : {&nostro, &riferimento}) {
        const Avviato a = Avvia(schermo, *programma);
        schermo.Lascia(200);
        Termina(schermo, a.pid);
    }
    Misure nostre, sue;
    for (int giro = 0; giro < giri; ++giro) {
        for (int lato = 0; lato < 2; ++lato) {
            const bool ilNostro = (lato == 0) == NostroPrima(giro);
            const Avviato a = Avvia(schermo, ilNostro ? nostro : riferimento);
            schermo.Lascia(1000);
            const Memoria memoria = LeggiMemoria(a.pid);
            Termina(schermo, a.pid);
            Misure& m = ilNostro ? nostre : sue;
            m.ms.push_back(a.msAllaMappa);
            m.msCpu.push_back(a.msCpuAllaMappa);
            m.rss.push_back(memoria.rss);
            m.pss.push_back(memoria.pss);
            m.privata.push_back(memoria.privata);
            std::printf(
                "giro %d %-11s %7.1f ms (CPU %6.1f ms)  RSS %6.1f  PSS %6.1f  private %6.1f MiB\n",
                giro, ilNostro ? "nostro" : "riferimento", a.msAllaMappa, a.msCpuAllaMappa,
                memoria.rss, memoria.pss, memoria.privata);
            std::fflush(stdout);
        }
    }
    bench::StampaRiga("Start-up: fork to window mapped", nostre.ms, sue.ms, "ms", 1.05);
    bench::StampaRiga("Start-up: CPU time until mapped", nostre.msCpu, sue.msCpu, "ms", 1.05);
    bench::StampaRiga("Memory 1 s after map: RSS", nostre.rss, sue.rss, "MiB", 1.10);
    bench::StampaRiga("Memory 1 s after map: PSS", nostre.pss, sue.pss, "MiB", 1.10);
    bench::StampaRiga("Memory 1 s after map: private (USS)", nostre.privata, sue.privata, "MiB",
                      1.10);
}

// A small window of the watcher's own, far from the program's: mapped and
// given the focus, it takes the activation away from the program's window.
class Altrove {
public:
    explicit Altrove(Schermo& schermo) : schermo_(schermo)
    {
        xcb_connection_t* c = schermo.Connessione();
        finestra_ = xcb_generate_id(c);
        const xcb_setup_t* impostazione = xcb_get_setup(c);
        const xcb_screen_t* s = xcb_setup_roots_iterator(impostazione).data;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, finestra_, schermo.Radice(), 1800, 1200, 200,
                          100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, 0, nullptr);
    }
    ~Altrove() { xcb_destroy_window(schermo_.Connessione(), finestra_); }
    Altrove(const Altrove&) = delete;
    Altrove& operator=(const Altrove&) = delete;

    void Attiva()
    {
        xcb_map_window(schermo_.Connessione(), finestra_);
        xcb_flush(schermo_.Connessione());
        for (int i = 0; i < 50 && schermo_.Fuoco() != finestra_; ++i) {
            schermo_.Lascia(50);
            xcb_set_input_focus(schermo_.Connessione(), XCB_INPUT_FOCUS_PARENT, finestra_,
                                XCB_CURRENT_TIME);
            xcb_flush(schermo_.Connessione());
        }
        if (schermo_.Fuoco() != finestra_)
            Fallisci("la finestra del cronometro non prende il fuoco");
    }
    void Ritira()
    {
        xcb_unmap_window(schermo_.Connessione(), finestra_);
        xcb_flush(schermo_.Connessione());
        schermo_.Lascia(100);
    }

private:
    Schermo& schermo_;
    xcb_window_t finestra_ = XCB_NONE;
};

// Waits until the window manager has given the new window the focus (the
// window then puts it into its first box).
void AttendiIlFuoco(Schermo& schermo, const Avviato& a, const std::string& programma)
{
    for (int i = 0; i < 100 && schermo.Fuoco() != a.finestra; ++i)
        schermo.Lascia(50);
    if (schermo.Fuoco() != a.finestra)
        Fallisci(programma + ": la finestra non ha ricevuto il fuoco");
}

struct Quiete {
    std::vector<double> msCpuFuoco, risvegliFuoco, msCpuSenza, risvegliSenza;
};

void MisuraQuiete(Schermo& schermo, Altrove& altrove, const std::string& programma, Quiete& q,
                  const char* nome)
{
    constexpr int durata = 5000;
    const Avviato a = Avvia(schermo, programma);
    AttendiIlFuoco(schermo, a, programma);
    schermo.Lascia(1000);
    Attivita prima = Leggi(a.pid);
    schermo.Lascia(durata);
    const Attivita conFuoco = Differenza(prima, Leggi(a.pid));

    altrove.Attiva();
    schermo.Lascia(1000);
    prima = Leggi(a.pid);
    schermo.Lascia(durata);
    const Attivita senzaFuoco = Differenza(prima, Leggi(a.pid));
    altrove.Ritira();
    Termina(schermo, a.pid);

    q.msCpuFuoco.push_back(conFuoco.nsCpu / 1e6);
    q.risvegliFuoco.push_back(conFuoco.risvegli);
    q.msCpuSenza.push_back(senzaFuoco.nsCpu / 1e6);
    q.risvegliSenza.push_back(senzaFuoco.risvegli);
    std::printf("%-11s focused: %.2f ms CPU, %.0f wake-ups (%.0f main thread);"
                " unfocused: %.2f ms CPU, %.0f wake-ups (%.0f main thread); %.0f threads\n",
                nome, conFuoco.nsCpu / 1e6, conFuoco.risvegli, conFuoco.risvegliPrincipale,
                senzaFuoco.nsCpu / 1e6, senzaFuoco.risvegli, senzaFuoco.risvegliPrincipale,
                senzaFuoco.fili);
    std::fflush(stdout);
}

std::string Cifra(double valore, int decimali, const char* unita)
{
    char testo[64];
    std::snprintf(testo, sizeof testo, "%.*f%s", decimali, valore, unita);
    return testo;
}

void Quiete5s(Schermo& schermo, int giri, const std::string& nostro, const std::string& riferimento)
{
    Altrove altrove(schermo);
    Quiete nostre, sue;
    for (int giro = 0; giro < giri; ++giro)
        for (int lato = 0; lato < 2; ++lato) {
            const bool ilNostro = (lato == 0) == NostroPrima(giro);
            MisuraQuiete(schermo, altrove, ilNostro ? nostro : riferimento, ilNostro ? nostre : sue,
                         ilNostro ? "nostro" : "riferimento");
        }
    // Without the focus, every run must be quiet: the worst run counts.
    auto peggiore = [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    };
    const double cpuSenza = peggiore(nostre.msCpuSenza);
    const double risvegliSenza = peggiore(nostre.risvegliSenza);
    bench::StampaRigaAssoluta("Idle 5 s, no control focused: CPU time (worst run)",
                              Cifra(cpuSenza, 2, " ms"), Cifra(peggiore(sue.msCpuSenza), 2, " ms"),
                              "< 10 ms", cpuSenza < 10);
    bench::StampaRigaAssoluta("Idle 5 s, no control focused: wake-ups (worst run)",
                              Cifra(risvegliSenza, 0, ""),
                              Cifra(peggiore(sue.risvegliSenza), 0, ""), "0", risvegliSenza == 0);
    // A focused box blinks its caret, and the reference's box blinks the same
    // way: what the reference does is the caret blink and nothing else.
    using bench::Mediana;
    const double risvegliFuoco = Mediana(nostre.risvegliFuoco);
    const double suoiFuoco = Mediana(sue.risvegliFuoco);
    bench::StampaRigaAssoluta("Idle 5 s, box focused: CPU time",
                              Cifra(Mediana(nostre.msCpuFuoco), 2, " ms"),
                              Cifra(Mediana(sue.msCpuFuoco), 2, " ms"), "-", true);
    bench::StampaRigaAssoluta("Idle 5 s, box focused: wake-ups", Cifra(risvegliFuoco, 0, ""),
                              Cifra(suoiFuoco, 0, ""), "caret blink only (<= reference)",
                              risvegliFuoco <= suoiFuoco);
}

// Where the pointer rests before and after a sweep: on no window.
constexpr int fuoriX = 5, fuoriY = 5;

void SpostaIlPuntatore(Schermo& schermo, int x, int y)
{
    xcb_warp_pointer(schermo.Connessione(), XCB_NONE, schermo.Radice(), 0, 0, 0, 0,
                     static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    xcb_flush(schermo.Connessione());
}

// The milliseconds of CPU time one pointer move costs the program: its active
// window is crossed by 600 moves along six rows, a serpentine from its top to
// its bottom through every row of controls, one move every 4 ms (faster than
// the tooltips' wait, so none comes up). The caret blinking in the focused
// box meanwhile costs both programs alike.
double MsPerMossa(Schermo& schermo, const std::string& programma)
{
    constexpr int righe = 6, perRiga = 100, intervalloMs = 4;
    SpostaIlPuntatore(schermo, fuoriX, fuoriY);
    const Avviato a = Avvia(schermo, programma);
    AttendiIlFuoco(schermo, a, programma);
    xcb_connection_t* c = schermo.Connessione();
    Risposta<xcb_get_geometry_reply_t> geometria(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, a.finestra), nullptr));
    Risposta<xcb_translate_coordinates_reply_t> origine(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, a.finestra, schermo.Radice(), 0, 0), nullptr));
    if (!geometria || !origine)
        Fallisci(programma + ": geometria della finestra illeggibile");
    const int x0 = origine->dst_x + 2, larghezza = geometria->width - 5;
    schermo.Lascia(1000);

    const Attivita prima = Leggi(a.pid);
    for (int riga = 0; riga < righe; ++riga) {
        const int y = origine->dst_y + geometria->height * (2 * riga + 1) / (2 * righe);
        for (int passo = 0; passo < perRiga; ++passo) {
            const int lungo = larghezza * passo / (perRiga - 1);
            SpostaIlPuntatore(schermo, riga % 2 ? x0 + larghezza - lungo : x0 + lungo, y);
            schermo.Lascia(intervalloMs);
        }
    }
    SpostaIlPuntatore(schermo, fuoriX, fuoriY);
    schermo.Lascia(300);
    const Attivita spesa = Differenza(prima, Leggi(a.pid));
    Termina(schermo, a.pid);
    return spesa.nsCpu / 1e6 / (righe * perRiga);
}

void Puntatore(Schermo& schermo, int giri, const std::string& nostro,
               const std::string& riferimento)
{
    std::vector<double> nostre, sue;
    for (int giro = 0; giro < giri; ++giro)
        for (int lato = 0; lato < 2; ++lato) {
            const bool ilNostro = (lato == 0) == NostroPrima(giro);
            const double ms = MsPerMossa(schermo, ilNostro ? nostro : riferimento);
            (ilNostro ? nostre : sue).push_back(ms);
            std::printf("giro %d %-11s %.3f ms di CPU per mossa del puntatore\n", giro,
                        ilNostro ? "nostro" : "riferimento", ms);
            std::fflush(stdout);
        }
    bench::StampaRiga("Pointer move across the window: CPU time", nostre, sue, "ms", 1.50, 3);
}

// Start-up and memory of the other calculators installed, each alternated
// with ours. Each one's rows start with "PARI|": its name, then for the time
// to its first window and its RSS, PSS and private memory: ours, its, ratio.
void Pari(Schermo& schermo, int giri, const std::string& nostro,
          const std::vector<std::string>& pari)
{
    for (const std::string& voce : pari) {
        const std::string nome = voce.substr(0, voce.find('='));
        std::vector<std::string> comando;
        std::istringstream parole(voce.substr(voce.find('=') + 1));
        for (std::string parola; parole >> parola;)
            comando.push_back(parola);
        if (comando.empty())
            Fallisci("comando vuoto per " + nome);
        // One start of each first: caches, and whatever a first run sets up.
        const std::optional<Avviato> prova = ProvaAdAvviare(schermo, comando, 60000);
        if (!prova) {
            std::printf("%s: nessuna finestra, lasciato fuori\n", nome.c_str());
            continue;
        }
        schermo.Lascia(500);
        Termina(schermo, prova->pid);
        Misure nostre, sue;
        bool riuscito = true;
        for (int giro = 0; giro < giri && riuscito; ++giro)
            for (int lato = 0; lato < 2 && riuscito; ++lato) {
                const bool ilNostro = (lato == 0) == NostroPrima(giro);
                const std::optional<Avviato> a =
                    ilNostro ? Avvia(schermo, nostro) : ProvaAdAvviare(schermo, comando, 60000);
                if (!a) {
                    riuscito = false;
                    break;
                }
                schermo.Lascia(1000);
                const Memoria memoria = LeggiMemoria(a->pid);
                Termina(schermo, a->pid);
                Misure& m = ilNostro ? nostre : sue;
                m.ms.push_back(a->msAllaMappa);
                m.rss.push_back(memoria.rss);
                m.pss.push_back(memoria.pss);
                m.privata.push_back(memoria.privata);
                std::printf("giro %d %-16s %7.1f ms  RSS %6.1f  PSS %6.1f  private %6.1f MiB\n",
                            giro, ilNostro ? "Ruotacifre" : nome.c_str(), a->msAllaMappa,
                            memoria.rss, memoria.pss, memoria.privata);
                std::fflush(stdout);
            }
        if (!riuscito) {
            std::printf("%s: una partenza senza finestra, lasciato fuori\n", nome.c_str());
            continue;
        }
        using bench::Mediana;
        using bench::RapportoAppaiato;
        std::printf("PARI|%s", nome.c_str());
        for (const auto& [n, s] : {std::pair{&nostre.ms, &sue.ms},
                                   {&nostre.rss, &sue.rss},
                                   {&nostre.pss, &sue.pss},
                                   {&nostre.privata, &sue.privata}})
            std::printf("|%.1f|%.1f|%.2f", Mediana(*n), Mediana(*s), RapportoAppaiato(*n, *s));
        std::printf("\n");
        std::fflush(stdout);
    }
}

// Start-up counted in instructions, which the load of the machine does not
// change: each program once under callgrind, stopped as soon as its window
// is mapped; callgrind's total of executed instructions up to then.
double Istruzioni(Schermo& schermo, const std::string& programma, const std::string& file)
{
    const Avviato a = Avvia(schermo, programma,
                            {"valgrind", "--tool=callgrind", "--log-file=" + file + ".log",
                             "--callgrind-out-file=" + file});
    kill(a.pid, SIGINT);
    int stato = 0;
    waitpid(a.pid, &stato, 0);
    avviatoInCorso = 0;
    schermo.Lascia(300);
    std::ifstream uscita(file);
    std::string riga;
    double totale = 0;
    while (std::getline(uscita, riga))
        if (riga.rfind("summary:", 0) == 0 || riga.rfind("totals:", 0) == 0)
            totale = std::strtod(riga.c_str() + riga.find(':') + 1, nullptr);
    if (totale == 0)
        Fallisci("nessun totale di callgrind in " + file);
    std::printf("%-11s %.1f milioni di istruzioni fino alla mappa\n", programma.c_str(),
                totale / 1e6);
    std::fflush(stdout);
    return totale;
}

void IstruzioniAllAvvio(Schermo& schermo, const std::string& nostro, const std::string& riferimento,
                        const std::string& cartella)
{
    const double nostre = Istruzioni(schermo, nostro, cartella + "/callgrind.nostro");
    const double sue = Istruzioni(schermo, riferimento, cartella + "/callgrind.riferimento");
    bench::StampaRiga("Start-up: instructions until mapped (callgrind)", {nostre / 1e6},
                      {sue / 1e6}, "M", 1.05);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string modo = argc > 1 ? argv[1] : "";
    if (modo == "pari" ? argc < 4 : argc != 5)
        Fallisci("uso: cronometro_finestre avvio|quiete|puntatore GIRI NOSTRO RIFERIMENTO\n"
                 "     cronometro_finestre istruzioni CARTELLA NOSTRO RIFERIMENTO\n"
                 "     cronometro_finestre pari GIRI NOSTRO NOME=COMANDO...");
    std::signal(SIGPIPE, SIG_IGN);
    const int giri = std::atoi(argv[2]);
    Schermo schermo;
    if (modo == "pari")
        Pari(schermo, giri, argv[3], std::vector<std::string>(argv + 4, argv + argc));
    else if (modo == "puntatore")
        Puntatore(schermo, giri, argv[3], argv[4]);
    else if (modo == "istruzioni")
        IstruzioniAllAvvio(schermo, argv[3], argv[4], argv[2]);
    else if (modo == "avvio")
        Avvio(schermo, giri, argv[3], argv[4]);
    else if (modo == "quiete")
        Quiete5s(schermo, giri, argv[3], argv[4]);
    else
        Fallisci("modo sconosciuto: " + modo);
    return 0;
}
