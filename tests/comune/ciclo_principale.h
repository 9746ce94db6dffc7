// For the tests of the hints: the application's main loop run for a while
// or until something holds, the pointer moved for real through the platform,
// and the tooltip window found on the screen. No window of the program's.
#pragma once

#include "controlli/tapplication.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace prova {

using namespace std::chrono_literals;

inline TApplication& Applicazione()
{
    TApplication* applicazione = TApplication::Istanza();
    if (!applicazione)
        throw std::logic_error("Le prove dei suggerimenti vogliono una TApplication");
    return *applicazione;
}

// The name of the timers with which the tests end a wait.
inline const QString NomeDeiTimerDellaProva = QStringLiteral("timer della prova");

// The loop a test turns: by default the application's main loop
// (TApplication::Run); a test of the hints without the application turns one
// of its own around them.
using Ciclo = std::function<void()>;
inline void CicloDellApplicazione() { Applicazione().Run(); }

// Runs the main loop for `durata`.
inline void NelCicloPer(std::chrono::milliseconds durata, const Ciclo& ciclo = CicloDellApplicazione)
{
    QTimer fine;
    fine.setObjectName(NomeDeiTimerDellaProva);
    fine.setSingleShot(true);
    QObject::connect(&fine, &QTimer::timeout, &fine, [] { QCoreApplication::exit(0); });
    fine.start(durata);
    ciclo();
}

// Lets the main loop handle what is pending and go idle.
inline void Inattivo(const Ciclo& ciclo = CicloDellApplicazione) { NelCicloPer(20ms, ciclo); }

// Runs the main loop until `condizione` holds, at most for `limite`, and
// tells whether it holds.
inline bool NelCicloFinche(const std::function<bool()>& condizione,
                           std::chrono::milliseconds limite,
                           const Ciclo& ciclo = CicloDellApplicazione)
{
    if (condizione())
        return true;
    QTimer controllo;
    controllo.setObjectName(NomeDeiTimerDellaProva);
    QObject::connect(&controllo, &QTimer::timeout, &controllo, [&] {
        if (condizione())
            QCoreApplication::exit(0);
    });
    controllo.start(10ms);
    NelCicloPer(limite, ciclo);
    return condizione();
}

// Moves the mouse pointer to `globale` through the platform, which sends the
// window below the moves it would send for a real mouse, and hands those
// that have arrived to the widgets, without going idle.
inline void Punta(const QPoint& globale)
{
    QCursor::setPos(globale);
    QCoreApplication::processEvents();
}

inline QPoint Centro(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

// The tooltip window on screen, if any.
inline QLabel* FumettoVisibile()
{
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (finestra->windowType() == Qt::ToolTip && finestra->isVisible())
            if (auto* etichetta = qobject_cast<QLabel*>(finestra))
                return etichetta;
    return nullptr;
}

inline QString TestoDelFumetto()
{
    const QLabel* fumetto = FumettoVisibile();
    return fumetto ? fumetto->text() : QString();
}

// The tooltip lies just below the pointer, starting where the pointer is.
inline bool SottoIlPuntatore(const QWidget* fumetto, const QPoint& puntatore)
{
    const QRect area = fumetto->geometry();
    return area.top() > puntatore.y() && area.top() <= puntatore.y() + 32 &&
           qAbs(area.left() - puntatore.x()) <= 8;
}

} // namespace prova
