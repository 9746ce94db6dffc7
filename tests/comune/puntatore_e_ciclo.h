// For the tests of the hints on the program's own application with its one
// window (the loop, the pointer and the tooltip are ciclo_principale.h's):
// the places of the window by name, a watcher of what happens meanwhile
// (tooltips shown, timers fired, how often the loop woke), and the idle check
// that runs both offscreen and on X.
#pragma once

#include "controlli/coppiafrecce.h"
#include "controlli/hint.h"
#include "controlli/tspinedit.h"
#include "ciclo_principale.h"
#include "main.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPixmapCache>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace prova {

using namespace std::chrono_literals;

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
inline QString Pannello() { return QString::fromStdString(Form1->StatusBar->Panel(0).AnsiText()); }

// Watches the whole application while it lives: how many times a tooltip
// window was shown and how long after its start the first one came and went, the timer events
// delivered (but for the tests' own), split into those for `ambito` or its children and the others,
// and how many times the main thread's loop was about to sleep (once per waking).
// `alPrimoFumetto`, if set, runs as the first tooltip is shown.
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

// The places of the pointer and the focus for ProvaDiInattivita.
inline void RigheDiInattivita()
{
    QTest::addColumn<QString>("fuoco");
    QTest::addColumn<QString>("dove");

    QTest::newRow("nessun fuoco, puntatore fuori") << ""
                                                   << "fuori";
    QTest::newRow("nessun fuoco, puntatore sullo sfondo") << ""
                                                          << "sfondo";
    QTest::newRow("nessun fuoco, puntatore su Edit1") << ""
                                                      << "Edit1";
    QTest::newRow("Edit1 col fuoco, puntatore fuori") << "Edit1"
                                                      << "fuori";
    QTest::newRow("SpinEdit2 col fuoco, puntatore sopra") << "SpinEdit2"
                                                          << "SpinEdit2";
}

// Whether the times the loop wakes are checked too, or only the timers: on a
// real display server, the server may have its own reasons to write.
enum class Risvegli { Contati, Ignorati };

// With the focus in the control named `fuoco` (none when empty) and the
// pointer resting at `dove`, once whatever the move started is over: over
// five seconds no timer fires, but for the caret's blink in the box that has
// the focus.
inline void ProvaDiInattivita(const QString& fuoco, const QString& dove, Risvegli risvegli)
{
    QWidget* conFuoco = fuoco.isEmpty() ? nullptr : Form1->findChild<QWidget*>(fuoco);
    if (conFuoco)
        conFuoco->setFocus(Qt::OtherFocusReason);
    else if (QWidget* attuale = QApplication::focusWidget())
        attuale->clearFocus();
    Punta(PuntoDi(dove));
    // Whatever the move started is over first: a tooltip's wait and time,
    // Qt's own tooltip wake-up (700 ms after a move).
    if (ControlloConFumetto(QApplication::widgetAt(QCursor::pos()))) {
        QVERIFY(NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 3s));
        QVERIFY(NelCicloFinche([] { return FumettoVisibile() == nullptr; }, 6s));
    }
    NelCicloPer(2s);
    QCOMPARE(QApplication::focusWidget(), conFuoco);
    QVERIFY(!FumettoVisibile());

    // Qt's pixmap cache trims itself on a timer of its own, every 10 to 30
    // seconds for a while after painting; emptied, it stays quiet for at
    // least 30 seconds.
    QPixmapCache::clear();

    Osservatore osservatore(conFuoco);
    NelCicloPer(5s);
    qInfo("%d timer nel controllo col fuoco, il ciclo si è addormentato %d volte",
          osservatore.timerNellAmbito, osservatore.risvegli);

    QVERIFY2(osservatore.timerFuori.isEmpty(), qPrintable(osservatore.timerFuori.join(u'\n')));
    if (!conFuoco) {
        QCOMPARE(osservatore.timerNellAmbito, 0);
        // The loop goes to sleep once; its start may take one more turn.
        if (risvegli == Risvegli::Contati)
            QVERIFY2(osservatore.risvegli <= 2, qPrintable(QString::number(osservatore.risvegli)));
    } else {
        const int lampeggio = QGuiApplication::styleHints()->cursorFlashTime() / 2;
        QVERIFY(lampeggio > 0);
        QVERIFY(osservatore.timerNellAmbito > 0);
        QVERIFY(osservatore.timerNellAmbito <= 5000 / lampeggio + 2);
        // Each blink wakes the loop, and the repaint it asks for once more.
        if (risvegli == Risvegli::Contati)
            QVERIFY2(osservatore.risvegli <= 2 * osservatore.timerNellAmbito + 2,
                     qPrintable(QString::number(osservatore.risvegli)));
    }
}

} // namespace prova
