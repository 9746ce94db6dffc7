// The real program started by a test on an X server, its windows found and
// read with the X tools a user has at hand (xdotool, xprop, xwininfo), and
// ended with the test. Each function takes the environment whose DISPLAY it
// reads; by default the test's own.
#pragma once

#include "esegui.h"

#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

// An X tool answers in a round trip or two; generous for a loaded machine.
inline constexpr int attesaDiUnoStrumentoX = 30000;

// What a tool printed on standard output; empty when it failed, so that a
// caller polls until the answer is there.
inline QString
Strumento(const QString& programma, const QStringList& argomenti,
          const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    const Esito esito = Esecutore{attesaDiUnoStrumentoX}(programma, argomenti, ambiente);
    return esito.riuscito ? esito.uscita : QString();
}

// The numbers of a property's value as xprop prints them: decimal, or
// hexadecimal after 0x (a colour, a flag word).
inline QList<qint64> Numeri(const QString& elenco)
{
    QList<qint64> numeri;
    for (const QString& parte : elenco.split(u',', Qt::SkipEmptyParts))
        numeri << parte.trimmed().toLongLong(nullptr, 0);
    return numeri;
}

namespace programma_su_x {

// The value after "NAME = "; empty for a property the window does not have
// (xprop then says so and still succeeds).
inline QString ValoreDiXprop(QStringList argomenti, const QString& nome, const QString& formato,
                             const QProcessEnvironment& ambiente)
{
    argomenti << "-notype";
    if (!formato.isEmpty())
        argomenti << "-f" << nome << formato;
    argomenti << nome;
    const QString uscita = Strumento("xprop", argomenti, ambiente).trimmed();
    const QString prefisso = nome + " = ";
    return uscita.startsWith(prefisso) ? uscita.mid(prefisso.size()) : QString();
}

} // namespace programma_su_x

// A window's property, read with xprop's FORMAT for it when given (as in
// "32c", for a list of numbers xprop would not know how to print).
inline QString
Proprieta(const QString& finestra, const QString& nome, const QString& formato = {},
          const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    return programma_su_x::ValoreDiXprop({"-id", finestra}, nome, formato, ambiente);
}

inline QString
ProprietaDellaRadice(const QString& nome,
                     const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    return programma_su_x::ValoreDiXprop({"-root"}, nome, {}, ambiente);
}

// The window manager's check window, as _NET_SUPPORTING_WM_CHECK on the root
// names it; empty while no window manager runs (xprop then says "not found"
// and still succeeds).
inline QString
GestoreDelleFinestre(const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    static const QRegularExpression finestra(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
    return finestra.match(Strumento("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, ambiente))
        .captured(1);
}

// The client area of a window on the screen, as xwininfo gives it; empty
// while the window is not on the screen.
inline QRect
AreaSulloSchermo(const QString& finestra,
                 const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    const QString uscita = Strumento("xwininfo", {"-id", finestra}, ambiente);
    if (!uscita.contains(QLatin1String("IsViewable")))
        return {};
    const auto valore = [&](const char* etichetta) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(etichetta)))
            .match(uscita)
            .captured(1)
            .toInt();
    };
    return QRect(valore("Absolute upper-left X"), valore("Absolute upper-left Y"), valore("Width"),
                 valore("Height"));
}

// A process started for a test and ended with it, whatever the test's
// outcome: asked to end first, so that an X server removes its lock and
// socket, and killed if it does not.
class ProcessoDellaProva {
public:
    ProcessoDellaProva(
        const QString& eseguibile, const QStringList& argomenti = {},
        const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(),
        QProcess::ProcessChannelMode canali = QProcess::SeparateChannels)
    {
        processo_.setProcessEnvironment(ambiente);
        processo_.setProcessChannelMode(canali);
        processo_.start(eseguibile, argomenti);
    }
    ~ProcessoDellaProva()
    {
        if (processo_.state() == QProcess::NotRunning)
            return;
        processo_.terminate();
        if (!processo_.waitForFinished(attesaDellaFine)) {
            processo_.kill();
            processo_.waitForFinished(attesaDellaFine);
        }
    }
    ProcessoDellaProva(const ProcessoDellaProva&) = delete;
    ProcessoDellaProva& operator=(const ProcessoDellaProva&) = delete;

    QProcess* operator->() { return &processo_; }
    const QProcess* operator->() const { return &processo_; }

    // Polled by a test as it waits for the end: a short look each time.
    bool Finito()
    {
        return processo_.state() == QProcess::NotRunning || processo_.waitForFinished(50);
    }

private:
    // A sanitizer build writes its leak report before it ends.
    static constexpr int attesaDellaFine = 30000;

    QProcess processo_;
};

// A program started for a test on an X server, whose top-level windows are
// found by its process id.
class ProgrammaSuX : public ProcessoDellaProva {
public:
    using ProcessoDellaProva::ProcessoDellaProva;

    // The program's visible top-level window with this caption (any caption
    // when empty), once the window manager has framed it and so will pass on
    // a request to move or close it; empty until then.
    QString Finestra(const QString& titolo = {}) const
    {
        const QProcessEnvironment ambiente = (*this)->processEnvironment();
        QStringList argomenti{"search", "--all", "--onlyvisible", "--pid",
                              QString::number((*this)->processId())};
        if (!titolo.isEmpty())
            argomenti << "--name" << QStringLiteral("^%1$").arg(QRegularExpression::escape(titolo));
        const QString finestra =
            Strumento("xdotool", argomenti, ambiente).split(u'\n', Qt::SkipEmptyParts).value(0);
        if (finestra.isEmpty() || Proprieta(finestra, "_NET_FRAME_EXTENTS", {}, ambiente).isEmpty())
            return {};
        return finestra;
    }

    // The same, waited for until it is there, the program has ended or the
    // time is up; empty in the last two cases.
    QString AttendiFinestra(const QString& titolo, int attesa)
    {
        const QDeadlineTimer scadenza(attesa);
        for (;;) {
            const QString finestra = Finestra(titolo);
            if (!finestra.isEmpty() || (*this)->state() == QProcess::NotRunning ||
                scadenza.hasExpired())
                return finestra;
            QTest::qWait(50);
        }
    }
};
