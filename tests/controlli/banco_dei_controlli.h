// What the suites of the controls share: typing and pasting the way a user
// does, and a witness of what the controls tell the program while a test runs
// (each OnChange of an edit box as its handler saw it, each failure that left
// a handler, each beep of a refused key).
#pragma once

#include "controlli/gestori.h"
#include "controlli/rifiuto.h"
#include "controlli/tedit.h"
#include "livello.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMetaType>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// What a failing handler throws, and whether the failure reporter fails as well.
enum class Lancio { EccezioneStandard, AltroOggetto, AncheIlSegnalatore };
Q_DECLARE_METATYPE(Lancio)

namespace banco {

inline std::string OttoBit(const QString& testo) { return testo.toLatin1().toStdString(); }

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

// The key that types `c`, as a keyboard reports it.
inline Qt::Key TastoPer(QChar c)
{
    const QChar maiuscola = c.toUpper();
    return maiuscola.unicode() <= 0xff ? Qt::Key(maiuscola.unicode()) : Qt::Key_unknown;
}

// Types `testo` one key at a time into `controllo`.
inline void Digita(QWidget* controllo, const QString& testo)
{
    for (const QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, controllo, TastoPer(c), QString(c), Qt::NoModifier);
}

// Puts `testo` on the clipboard; an empty text leaves it empty.
inline void ImpostaAppunti(const QString& testo)
{
    if (testo.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(testo);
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
// puts back the ones it replaced. It also hands out the edit boxes' OnChange
// handlers, which count how deep in handlers they run.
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
            const Livello livello(profondita_);
            registro.push_back({QByteArray::fromStdString(controllo->AnsiText()),
                                controllo->SelStart(), profondita_, mittente});
            if (nelGestore)
                nelGestore(controllo, profondita_);
        };
    }

    QStringList guasti;               // the message of each failure reported
    int bip = 0;                      // refused keys
    bool segnalatoreFallisce = false; // the reporter throws after keeping the message
    std::function<void(TEdit* controllo, int profondita)> nelGestore;

private:
    int profondita_ = 0;
    SegnalatoreGuasti segnalatorePrecedente_;
    Suono suonoPrecedente_;
};

// What a failing handler does for `lancio`.
inline std::function<void()> Lanciatore(Lancio lancio)
{
    return [lancio] {
        if (lancio == Lancio::AltroOggetto)
            throw 42;
        throw std::runtime_error("Guasto di prova");
    };
}

// The rows of a failure test: each of `azioni` (a name and the action) once
// with each kind of failure, and the message the reporter must receive.
template <typename Azione>
void RigheDeiGuasti(std::initializer_list<std::pair<const char*, Azione>> azioni)
{
    QTest::addColumn<Azione>("azione");
    QTest::addColumn<Lancio>("lancio");
    QTest::addColumn<QString>("messaggio");
    for (const auto& [nome, azione] : azioni)
        QTest::addRow("%s, standard exception", nome)
            << azione << Lancio::EccezioneStandard << "Guasto di prova";
    for (const auto& [nome, azione] : azioni)
        QTest::addRow("%s, other object thrown", nome)
            << azione << Lancio::AltroOggetto << "sconosciuto";
    for (const auto& [nome, azione] : azioni)
        QTest::addRow("%s, reporter failing too", nome)
            << azione << Lancio::AncheIlSegnalatore << "Guasto di prova";
}

} // namespace banco
