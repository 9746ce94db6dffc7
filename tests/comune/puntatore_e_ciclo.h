// For the tests of the hints on the program's own application with its one
// window (the loop, the pointer and the tooltip are ciclo_principale.h's):
// the places of the window by name, and the idle check that runs both
// offscreen and on X.
#pragma once

#include "ciclo_principale.h"
#include "controlli/coppiafrecce.h"
#include "controlli/hint.h"
#include "controlli/tspinedit.h"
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
