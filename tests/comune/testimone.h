// What the controls tell the program while a test runs, seen from the side:
// each failure that left a handler, each beep of a refused key, and how deep
// in nested handlers each one ran. Every suite that watches a window or a
// control watches it through one of these.
#pragma once

#include "controlli/eventi.h"
#include "controlli/gestori.h"
#include "controlli/rifiuto.h"
#include "controlli/tedit.h"
#include "livello.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

// A failure's message as the tests expect it: a standard exception's own
// text, "sconosciuto" for anything else thrown.
inline QString Messaggio(const std::exception_ptr& guasto)
{
    try {
        std::rethrow_exception(guasto);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("sconosciuto");
    }
}

// One OnChange as its handler saw it.
struct Cambio {
    QByteArray testo;
    int cursore;
    int profondita; // 1 for a handler run by the user's edit, 2 for one nested in it
    QObject* mittente;
};

// For as long as it lives, the failure reporter and the refusal beep are its
// own: it keeps each failure's message and counts the beeps. Destroyed, it
// puts back the ones it replaced. The handlers it is given to watch count
// how deep in handlers they run.
class Testimone {
public:
    Testimone()
        : segnalatorePrecedente_(ImpostaSegnalatoreGuasti([this](std::exception_ptr guasto) {
              guasti << Messaggio(guasto);
              if (segnalatoreFallisce)
                  throw std::runtime_error("Anche il segnalatore");
          })),
          suonoPrecedente_(ImpostaSuonoDiRifiuto([this] { ++bip; }))
    {
    }
    ~Testimone()
    {
        ImpostaSegnalatoreGuasti(std::move(segnalatorePrecedente_));
        ImpostaSuonoDiRifiuto(std::move(suonoPrecedente_));
    }
    Testimone(const Testimone&) = delete;
    Testimone& operator=(const Testimone&) = delete;

    // Gives `controllo` an OnChange that adds what it saw to `registro`, then
    // does the test's extra work in `nelGestore`, if any. `registro` must
    // outlive the control.
    void Registra(TEdit* controllo, std::vector<Cambio>& registro)
    {
        controllo->OnChange = [this, controllo, &registro](QObject* mittente) {
            const Livello livello = Entra();
            registro.push_back({QByteArray::fromStdString(controllo->AnsiText()),
                                controllo->SelStart(), profondita_, mittente});
            if (nelGestore)
                nelGestore(controllo, profondita_);
        };
    }

    // Wraps a bound handler so that each run is logged as "nome@depth" in
    // `gestori` before the handler itself runs.
    void Osserva(TNotifyEvent& evento, const QString& nome)
    {
        evento = [this, nome, originale = std::move(evento)](QObject* mittente) {
            const Livello livello = Entra(nome);
            originale(mittente);
        };
    }
    void Osserva(TUDClickEvent& evento, const QString& nome)
    {
        evento = [this, nome, originale = std::move(evento)](QObject* mittente,
                                                             TUDBtnType freccia) {
            const Livello livello = Entra(nome);
            originale(mittente, freccia);
        };
    }

    // Forgets what it saw so far: failures, beeps, handlers and their depth.
    void Dimentica()
    {
        guasti.clear();
        bip = 0;
        gestori.clear();
        profonditaMassima = 0;
    }

    QStringList guasti;               // the message of each failure reported
    int bip = 0;                      // refused keys
    bool segnalatoreFallisce = false; // the reporter throws after keeping the message
    std::function<void(TEdit* controllo, int profondita)> nelGestore;
    QStringList gestori;       // "Handler@depth" for each watched run, in the order they started
    int profonditaMassima = 0; // the deepest a watched handler ran

private:
    // A prvalue, so that the level is never copied: it lives in the handler.
    Livello Entra(const QString& nome = {})
    {
        profonditaMassima = std::max(profonditaMassima, profondita_ + 1);
        if (!nome.isEmpty())
            gestori << QStringLiteral("%1@%2").arg(nome).arg(profondita_ + 1);
        return Livello(profondita_);
    }

    int profondita_ = 0;
    SegnalatoreGuasti segnalatorePrecedente_;
    Suono suonoPrecedente_;
};
