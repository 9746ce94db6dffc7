// For the tests of the hints: the application's main loop run for a while
// or until something holds, the pointer moved for real through the platform,
// the tooltip window found on the screen, and a watcher of what happens
// meanwhile (tooltips shown, timers fired, how often the loop woke), with
// the tests' own timers to check the tooltips' times against. No window of
// the program's.
#pragma once

#include "controlli/tapplication.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QTest>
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

// A limit on the loops turned while it lives: after `durata` it ends them,
// and tells afterwards whether it had to.
class LimiteDelCiclo {
public:
    explicit LimiteDelCiclo(std::chrono::milliseconds durata)
    {
        timer_.setObjectName(NomeDeiTimerDellaProva);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [] { QCoreApplication::exit(0); });
        timer_.start(durata);
    }
    bool Scaduto() const { return !timer_.isActive(); }

private:
    QTimer timer_;
};

// Runs the main loop for `durata`.
inline void NelCicloPer(std::chrono::milliseconds durata,
                        const Ciclo& ciclo = CicloDellApplicazione)
{
    const LimiteDelCiclo limite(durata);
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

// Watches the whole application while it lives: how many times a tooltip
// window was shown and how long after its start the first one came and
// went, the timer events delivered (but for the tests' own), split into those
// for `ambito` or its children and the others, and how many times the main
// thread's loop was about to sleep (once per waking). `alPrimoFumetto`, if
// set, runs as the first tooltip is shown.
class Osservatore : public QObject {
public:
    explicit Osservatore(const QObject* ambitoDeiTimer = nullptr) : ambito(ambitoDeiTimer)
    {
        orologio.start();
        QCoreApplication::instance()->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { ++risvegli; });
    }
    ~Osservatore() override { QCoreApplication::instance()->removeEventFilter(this); }

    const QObject* ambito;
    QElapsedTimer orologio; // started when the watcher was
    int fumettiMostrati = 0;
    qint64 primoFumettoDopo = -1;    // ms from the start to the first tooltip
    qint64 primoFumettoViaDopo = -1; // and to the first one's going
    std::function<void()> alPrimoFumetto;
    int risvegli = 0;
    int timerNellAmbito = 0;
    QStringList timerFuori; // who received them, one entry each

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Timer && oggetto->objectName() != NomeDeiTimerDellaProva) {
            if (Dentro(oggetto))
                ++timerNellAmbito;
            else
                timerFuori << QStringLiteral("%1 \"%2\" (padre %3)")
                                  .arg(QString::fromLatin1(oggetto->metaObject()->className()),
                                       oggetto->objectName(),
                                       oggetto->parent()
                                           ? QString::fromLatin1(
                                                 oggetto->parent()->metaObject()->className())
                                           : QString());
        } else if (evento->type() == QEvent::Show && oggetto->isWidgetType() &&
                   static_cast<QWidget*>(oggetto)->windowType() == Qt::ToolTip) {
            if (fumettiMostrati++ == 0) {
                primoFumettoDopo = orologio.elapsed();
                if (alPrimoFumetto)
                    alPrimoFumetto();
            }
        } else if (evento->type() == QEvent::Hide && oggetto->isWidgetType() &&
                   static_cast<QWidget*>(oggetto)->windowType() == Qt::ToolTip) {
            if (fumettiMostrati == 1 && primoFumettoViaDopo < 0)
                primoFumettoViaDopo = orologio.elapsed();
        }
        return false;
    }

private:
    bool Dentro(const QObject* oggetto) const
    {
        for (; ambito && oggetto; oggetto = oggetto->parent())
            if (oggetto == ambito)
                return true;
        return false;
    }
};

// A timer of the test's own that notes when it fired, on the clock of an
// Osservatore. It runs in the same loop as the program's timers, so whatever
// keeps a busy machine from firing one on time delays the other alike: a
// time the program keeps is checked against it, not against the clock.
class Riferimento : public QObject {
public:
    explicit Riferimento(const QElapsedTimer& orologio) : orologio_(orologio)
    {
        timer_.setObjectName(NomeDeiTimerDellaProva);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, [this] { scattatoDopo = orologio_.elapsed(); });
    }
    void Avvia(std::chrono::milliseconds durata) { timer_.start(durata); }
    bool Scattato() const { return scattatoDopo >= 0; }

    qint64 scattatoDopo = -1; // ms on the clock

private:
    const QElapsedTimer& orologio_;
    QTimer timer_;
};

// How late a tooltip may come or go after a timer of the test's own that was
// started at the same moment with the same time: the two are not the same
// kind of timer, and a coarse timer may fire 5 % of its time late.
constexpr qint64 ritardoAmmesso = 250;

// The first tooltip stayed its 2500 ms: a busy machine may let it be seen a
// little shorter, never gone much after a timer of 2500 ms that `durata`
// started as it came.
inline void VerificaDurata(const Osservatore& osservatore, const Riferimento& durata)
{
    const qint64 vista = osservatore.primoFumettoViaDopo - osservatore.primoFumettoDopo;
    QVERIFY2(vista >= 2500 - 500, qPrintable(QString::number(vista)));
    QVERIFY2(osservatore.primoFumettoViaDopo <= durata.scattatoDopo + ritardoAmmesso,
             qPrintable(QStringLiteral("via dopo %1 ms, 2500 ms della prova dopo %2 ms")
                            .arg(osservatore.primoFumettoViaDopo)
                            .arg(durata.scattatoDopo)));
}

// The first tooltip came after its wait of 500 ms, measured from before the
// pointer moved: on a busy machine only later, never more than `anticipo` ms
// sooner, and never much after a timer of 500 ms that `attesa` started
// after the move.
inline void VerificaAttesa(const Osservatore& osservatore, const Riferimento& attesa,
                           qint64 anticipo)
{
    QVERIFY2(osservatore.primoFumettoDopo >= 500 - anticipo,
             qPrintable(QString::number(osservatore.primoFumettoDopo)));
    QVERIFY2(osservatore.primoFumettoDopo <= attesa.scattatoDopo + ritardoAmmesso,
             qPrintable(QStringLiteral("fumetto dopo %1 ms, 500 ms della prova dopo %2 ms")
                            .arg(osservatore.primoFumettoDopo)
                            .arg(attesa.scattatoDopo)));
}

// Turns `ciclo` until a failure ends it, at most for 10 seconds: the
// failure's message (empty when none came), and whether the loop ended
// before its time.
struct FineDelCiclo {
    QString guasto;
    bool primaDelTempo = false;
};
inline FineDelCiclo FinoAlGuasto(const Ciclo& ciclo = CicloDellApplicazione)
{
    const LimiteDelCiclo limite(10s);
    FineDelCiclo fine;
    try {
        ciclo();
    } catch (const std::runtime_error& guasto) {
        fine.guasto = QString::fromLatin1(guasto.what());
    }
    fine.primaDelTempo = !limite.Scaduto();
    return fine;
}

} // namespace prova
