// For the tests of the hints: the program's own application with its one
// window, the pointer moved for real, the main loop run for a while, and a
// watcher of what happens meanwhile (tooltips shown, timers fired, how often
// the loop woke).
#pragma once

#include "controlli/coppiafrecce.h"
#include "controlli/tapplication.h"
#include "controlli/tspinedit.h"
#include "main.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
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

// Runs the program's main loop (TApplication::Run) for `durata`.
inline void NelCicloPer(std::chrono::milliseconds durata)
{
    QTimer fine;
    fine.setObjectName(NomeDeiTimerDellaProva);
    fine.setSingleShot(true);
    QObject::connect(&fine, &QTimer::timeout, &fine, [] { QCoreApplication::exit(0); });
    fine.start(durata);
    Applicazione().Run();
}

// Lets the main loop handle what is pending and go idle.
inline void Inattivo() { NelCicloPer(20ms); }

// Runs the main loop until `condizione` holds, at most for `limite`, and
// tells whether it holds.
inline bool NelCicloFinche(const std::function<bool()>& condizione, std::chrono::milliseconds limite)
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
    NelCicloPer(limite);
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

// A place of the window by name: a control ("Edit1"), an arrow of a spin edit
// or up-down ("SpinEdit1/su", "UpDown2/giù"), "sfondo" (the window's bare
// background), "barra di stato", or "fuori" (outside every window).
inline QPoint PuntoDi(const QString& dove)
{
    if (dove == QStringLiteral("fuori"))
        return {5, 5};
    if (dove == QStringLiteral("barra di stato"))
        return Centro(Form1->StatusBar);
    if (dove == QStringLiteral("sfondo")) {
        const auto* area = Form1->findChild<QWidget*>(QStringLiteral("Client"));
        return area->mapToGlobal(QPoint(110, 12));
    }
    const QString nome = dove.section(u'/', 0, 0);
    const QString parte = dove.section(u'/', 1);
    auto* controllo = Form1->findChild<QWidget*>(nome);
    if (!controllo)
        throw std::logic_error("Controllo sconosciuto: " + nome.toStdString());
    if (parte.isEmpty())
        return Centro(controllo);
    auto* frecce = qobject_cast<CoppiaFrecce*>(controllo);
    if (auto* spin = qobject_cast<TSpinEdit*>(controllo))
        frecce = spin->Frecce();
    if (!frecce)
        throw std::logic_error("Senza frecce: " + nome.toStdString());
    return Centro(parte == QStringLiteral("su") ? frecce->FrecciaSu() : frecce->FrecciaGiu());
}

// The text of the status bar's panel.
inline QString Pannello() { return QString::fromStdString(Form1->StatusBar->Panel(0).Text()); }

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

// Watches the whole application while it lives: how many times a tooltip
// window was shown, the timer events delivered (but for the tests' own), split
// into those for `ambito` or its children and the others, and how many times
// the main thread's loop was about to sleep (once per waking).
class Osservatore : public QObject {
public:
    explicit Osservatore(const QObject* ambitoDeiTimer = nullptr) : ambito(ambitoDeiTimer)
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                this, [this] { ++risvegli; });
    }
    ~Osservatore() override { QCoreApplication::instance()->removeEventFilter(this); }

    const QObject* ambito;
    int fumettiMostrati = 0;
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
                                       oggetto->parent() ? QString::fromLatin1(oggetto->parent()->metaObject()->className()) : QString());
        } else if (evento->type() == QEvent::Show && oggetto->isWidgetType() &&
                   static_cast<QWidget*>(oggetto)->windowType() == Qt::ToolTip) {
            ++fumettiMostrati;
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

} // namespace prova
