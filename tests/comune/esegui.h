// Runs a tool, or the program, for a test and keeps what it said.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct Esito {
    bool riuscito = false; // ended by itself with exit code 0
    int codice = -1;       // its exit code; -1 when it did not end by itself
    QString uscita;        // standard output
    QString errori;        // standard error, or why it did not start
    // Both channels, for a report or for a check that the tool said nothing.
    QString Tutto() const { return uscita + errori; }
};

// Each suite makes one with its own patience: `Esegui(programma, argomenti)`,
// optionally with an environment, or a working folder and an environment.
class Esecutore {
public:
    explicit constexpr Esecutore(int attesa) : attesa_(attesa) {}

    Esito operator()(const QString& programma, const QStringList& argomenti,
                     const QString& cartella, const QProcessEnvironment& ambiente) const
    {
        QProcess processo;
        if (!cartella.isEmpty())
            processo.setWorkingDirectory(cartella);
        processo.setProcessEnvironment(ambiente);
        processo.start(programma, argomenti);
        Esito esito;
        if (processo.waitForFinished(attesa_) && processo.exitStatus() == QProcess::NormalExit)
            esito.codice = processo.exitCode();
        esito.riuscito = esito.codice == 0;
        esito.uscita = QString::fromUtf8(processo.readAllStandardOutput());
        esito.errori = QString::fromUtf8(processo.readAllStandardError());
        if (processo.error() == QProcess::FailedToStart)
            esito.errori =
                programma +
                QStringLiteral(" non trovato: lo installa scripts/installa-dipendenze.sh");
        return esito;
    }
    Esito operator()(const QString& programma, const QStringList& argomenti,
                     const QProcessEnvironment& ambiente) const
    {
        return (*this)(programma, argomenti, {}, ambiente);
    }
    Esito operator()(const QString& programma, const QStringList& argomenti) const
    {
        return (*this)(programma, argomenti, {}, QProcessEnvironment::systemEnvironment());
    }

private:
    int attesa_;
};
