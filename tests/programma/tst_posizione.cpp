// Where the window opens: at its designed place (frame at 321,169, times the
// scale factor) whenever its whole frame fits in the screen's available area;
// otherwise moved by the least distance that brings the frame inside, and to
// the area's corner along a side where the frame is larger than the area.
//
// The real program on X servers of its own (Xvfb with openbox) of the sizes
// that matter: 640x480, 1280x1024 at scale factor 2, and others. A frame
// larger than the screen's available area is made to fit it. (The rule
// itself on rectangles is a plain table of tst_regole.)
//
// The decimal number seen whole: the window showing 2147483647 at scale
// factors 1, 1.5 and 2, surveyed by this program itself started again on
// such an X server (--numero-intero FILE), as the real program's window: the
// window widens just enough to show the number with the margin of the
// controls on the left, stays inside the screen, and keeps its width for a
// short number; on a screen too small for it, its scroll bars reach every
// control.
#include "main.h"
#include "programma_su_x.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Generous: a sanitizer build starts slowly on a busy machine.
constexpr int attesa = 30000;
// An X server and its window manager starting while other suites keep both
// cores busy; a start that takes longer than a few seconds is reported, so
// that slowness shows rather than hides.
constexpr int attesaAvvio = 120000;
constexpr int avvioLento = 10000;

// An X server of a given size with a window manager, on a display of its own.
class Schermo {
public:
    explicit Schermo(const QSize& dimensione)
    {
        // Xvfb picks a free display and writes its number on standard output.
        x_ = std::make_unique<ProcessoDellaProva>(
            QStringLiteral("Xvfb"),
            QStringList{"-displayfd", "1", "-screen", "0",
                        QStringLiteral("%1x%2x24").arg(dimensione.width()).arg(dimensione.height()),
                        "-nolisten", "tcp", "-noreset"},
            QProcessEnvironment::systemEnvironment());
        QElapsedTimer avvio;
        avvio.start();
        QDeadlineTimer scadenzaX(attesaAvvio);
        QString numero;
        while (!numero.contains(u'\n') && !scadenzaX.hasExpired() &&
               (*x_)->state() != QProcess::NotRunning) {
            (*x_)->waitForReadyRead(int(std::min<qint64>(scadenzaX.remainingTime(), 1000)));
            numero += QString::fromLatin1((*x_)->readAllStandardOutput());
        }
        if (numero.trimmed().isEmpty()) {
            qWarning("Xvfb gave no display number in %lld ms: %s", qint64(avvio.elapsed()),
                     (*x_)->readAllStandardError().constData());
            return;
        }
        ambiente_ = QProcessEnvironment::systemEnvironment();
        ambiente_.insert(QStringLiteral("DISPLAY"), u':' + numero.trimmed());
        // Ready once it manages the screen, names itself openbox and has
        // told the work area. An openbox that ended at once (on a loaded
        // machine it may find the new display closed to it) is started
        // again, twice at most, as scripts/con-xvfb.sh does.
        QDeadlineTimer scadenza(attesaAvvio);
        for (int tentativo = 1; tentativo <= 3 && !pronto_ && !scadenza.hasExpired(); ++tentativo) {
            if (tentativo > 1)
                qInfo("openbox ended before managing %s: %s; starting it again",
                      qPrintable(ambiente_.value("DISPLAY")),
                      (*wm_)->readAllStandardError().constData());
            wm_ = std::make_unique<ProcessoDellaProva>(QStringLiteral("openbox"),
                                                       QStringList{"--sm-disable"}, ambiente_);
            while (
                !scadenza.hasExpired() && (*wm_)->state() != QProcess::NotRunning &&
                (!GestitoDaOpenbox() || ProprietaDellaRadice("_NET_WORKAREA", ambiente_).isEmpty()))
                QTest::qWait(50);
            pronto_ = !scadenza.hasExpired() && (*wm_)->state() != QProcess::NotRunning;
        }
        if (!pronto_)
            qWarning("openbox not ready on %s after %lld ms: %s",
                     qPrintable(ambiente_.value("DISPLAY")), qint64(avvio.elapsed()),
                     (*wm_)->readAllStandardError().constData());
        else if (avvio.elapsed() > avvioLento)
            qInfo("slow start: Xvfb and openbox took %lld ms", qint64(avvio.elapsed()));
    }

    bool Pronto() const { return pronto_; }
    const QProcessEnvironment& Ambiente() const { return ambiente_; }

private:
    // The display's window manager, as _NET_SUPPORTING_WM_CHECK names it.
    bool GestitoDaOpenbox() const
    {
        const QString finestra = GestoreDelleFinestre(ambiente_);
        return !finestra.isEmpty() &&
               Proprieta(finestra, "_NET_WM_NAME", {}, ambiente_) == u"\"Openbox\"";
    }

    std::unique_ptr<ProcessoDellaProva> x_;
    std::unique_ptr<ProcessoDellaProva> wm_;
    QProcessEnvironment ambiente_;
    bool pronto_ = false;
};

// The frame of the program's framed window on the screen; empty until the
// window manager has framed it and it is on the screen.
QRect Cornice(const ProgrammaSuX& programma)
{
    const QString finestra = programma.Finestra("Ruotacifre");
    if (finestra.isEmpty())
        return {};
    const QProcessEnvironment ambiente = programma->processEnvironment();
    const QList<qint64> bordi =
        Numeri(Proprieta(finestra, "_NET_FRAME_EXTENTS", {}, ambiente)); // l, r, t, b
    const QRect area = AreaSulloSchermo(finestra, ambiente);
    if (bordi.size() != 4 || !area.isValid())
        return {};
    return area.adjusted(-int(bordi[0]), -int(bordi[2]), int(bordi[1]), int(bordi[3]));
}

// The frame once it has settled: the same at every look for a whole second
// (a look is a round trip to the X server), each look after the program and
// the window manager had time to answer any request still on its way.
// Empty when it never settles.
QRect CorniceAssestata(const ProgrammaSuX& programma)
{
    constexpr int quiete = 1000;
    QRect ultima = Cornice(programma);
    QElapsedTimer uguale;
    uguale.start();
    QDeadlineTimer scadenza(attesa);
    while (uguale.elapsed() < quiete) {
        if (scadenza.hasExpired())
            return {};
        QTest::qWait(100);
        const QRect ora = Cornice(programma);
        if (ora != ultima) {
            ultima = ora;
            uguale.restart();
        }
    }
    return ultima;
}

QJsonArray ComeArray(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect DaArray(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
}

// The window as it stands, in logical pixels: its frame and the screen's
// available area; the scroll area's view, the decimal number and the
// client area in the window's coordinates; whether the scroll bars reach
// every control.
QJsonObject Rilievo(TForm1& finestra)
{
    const auto* scorrimento = finestra.findChild<QScrollArea*>();
    const QWidget* vista = scorrimento->viewport();
    const QWidget* client = scorrimento->widget();
    QRect controlli;
    for (const QWidget* controllo : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (controllo->isVisible())
            controlli |= controllo->geometry();
    const bool raggiunti =
        client->width() >= controlli.right() + 1 && client->height() >= controlli.bottom() + 1 &&
        scorrimento->horizontalScrollBar()->maximum() >= client->width() - vista->width() &&
        scorrimento->verticalScrollBar()->maximum() >= client->height() - vista->height();
    return {
        {"cornice", ComeArray(finestra.frameGeometry())},
        {"finestra", ComeArray(finestra.geometry())},
        {"disponibile", ComeArray(finestra.screen()->availableGeometry())},
        {"vista", ComeArray(QRect(vista->mapTo(&finestra, QPoint(0, 0)), vista->size()))},
        {"decimale", ComeArray(QRect(finestra.Decimale->mapTo(&finestra, QPoint(0, 0)),
                                     finestra.Decimale->size()))},
        {"testo", finestra.Decimale->text()},
        {"raggiunti", raggiunti},
    };
}

// The window settles once the window manager has framed it and answered its
// last request: its frame the same for a while.
void Assesta(const QWidget& finestra)
{
    QRect prima;
    int uguali = 0;
    QDeadlineTimer scadenza(attesa);
    while (uguali < 5 && !scadenza.hasExpired()) {
        QTest::qWait(50);
        const QRect ora = finestra.frameGeometry();
        uguali = ora == prima && ora != finestra.geometry() ? uguali + 1 : 0;
        prima = ora;
    }
}

// In the process started by the test: 2147483647 typed in base 10, then 5;
// the window surveyed after each.
int RilevaNumeroIntero(const QString& file)
{
    TForm1 finestra;
    finestra.show();
    if (!QTest::qWaitForWindowExposed(&finestra))
        return 2;
    Assesta(finestra);
    finestra.SpinEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra.SpinEdit1, QStringLiteral("10"));
    finestra.Edit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra.Edit1, QStringLiteral("2147483647"));
    Assesta(finestra);
    const QJsonObject massimo = Rilievo(finestra);
    finestra.Edit1->selectAll();
    QTest::keyClicks(finestra.Edit1, QStringLiteral("5"));
    Assesta(finestra);
    const QJsonObject cinque = Rilievo(finestra);
    QFile uscita(file);
    if (!uscita.open(QIODevice::WriteOnly))
        return 2;
    uscita.write(QJsonDocument(QJsonObject{{"massimo", massimo}, {"cinque", cinque}}).toJson());
    return 0;
}

} // namespace

class TestPosizione : public QObject {
    Q_OBJECT
private slots:
    void sulloSchermo_data();
    void sulloSchermo();
    void numeroIntero_data();
    void numeroIntero();
};

void TestPosizione::sulloSchermo_data()
{
    QTest::addColumn<QSize>("schermo");
    QTest::addColumn<int>("fattore");
    // Where the frame's left and top edges are expected; -1: against the
    // screen's right or bottom edge.
    QTest::addColumn<int>("sinistra");
    QTest::addColumn<int>("alto");
    QTest::newRow("1024x768: fits") << QSize(1024, 768) << 1 << 321 << 169;
    QTest::newRow("2560x1600 at scale factor 2: fits") << QSize(2560, 1600) << 2 << 642 << 338;
    QTest::newRow("640x480") << QSize(640, 480) << 1 << -1 << 169;
    QTest::newRow("1280x1024 at scale factor 2") << QSize(1280, 1024) << 2 << -1 << 338;
    QTest::newRow("800x400: past the right and bottom edges") << QSize(800, 400) << 1 << 321 << -1;
    QTest::newRow("320x240: larger than the screen") << QSize(320, 240) << 1 << 0 << 0;
    QTest::newRow("800x600 at scale factor 2: wider than the screen")
        << QSize(800, 600) << 2 << 0 << -1;
    QTest::newRow("640x480 at scale factor 2: larger than the screen")
        << QSize(640, 480) << 2 << 0 << 0;
}

void TestPosizione::sulloSchermo()
{
    QFETCH(QSize, schermo);
    QFETCH(int, fattore);
    QFETCH(int, sinistra);
    QFETCH(int, alto);

    Schermo x(schermo);
    QVERIFY2(x.Pronto(), "Xvfb with openbox did not start");
    // The window manager leaves no room for panels: the whole screen is
    // available.
    QCOMPARE(Numeri(ProprietaDellaRadice("_NET_WORKAREA", x.Ambiente())).mid(0, 4),
             (QList<qint64>{0, 0, schermo.width(), schermo.height()}));

    QProcessEnvironment ambiente = x.Ambiente();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(fattore));
    ProgrammaSuX programma(QStringLiteral(RUOTACIFRE), {}, ambiente);
    // The frame's faults against what is expected; empty when there are none.
    // The frame is wider than the window by the window manager's borders,
    // which stay one pixel thick at any scale factor, while at factor 2 the
    // window moves in steps of two pixels: it may stop a pixel off a place.
    const int tolleranza = fattore - 1;
    const auto vicino = [&](int reale, int atteso) { return qAbs(reale - atteso) <= tolleranza; };
    const auto difetti = [&](const QRect& cornice) {
        QStringList difetti;
        if (!cornice.isValid())
            return QStringList{"the window is not framed on the screen"};
        if (cornice.width() > schermo.width() || cornice.height() > schermo.height())
            difetti << "the frame is larger than the screen";
        if (cornice.width() <= schermo.width() &&
            (cornice.left() < 0 || cornice.right() >= schermo.width()))
            difetti << "the frame is not inside the screen from left to right";
        if (cornice.height() <= schermo.height() &&
            (cornice.top() < 0 || cornice.bottom() >= schermo.height()))
            difetti << "the frame is not inside the screen from top to bottom";
        if (sinistra >= 0 ? !vicino(cornice.left(), sinistra)
                          : !vicino(cornice.right() + 1, schermo.width()))
            difetti << "the frame is not where expected from left to right";
        if (alto >= 0 ? !vicino(cornice.top(), alto)
                      : !vicino(cornice.bottom() + 1, schermo.height()))
            difetti << "the frame is not where expected from top to bottom";
        return difetti;
    };
    // Framed, the window may still be on its way to its place: it gets there.
    // (Polled here: QTRY would wait three times as long before failing.)
    QRect cornice;
    QDeadlineTimer scadenza(attesa);
    while (!difetti(cornice = Cornice(programma)).isEmpty() && !scadenza.hasExpired())
        QTest::qWait(50);
    QVERIFY2(difetti(cornice).isEmpty(), qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5 on %6x%7")
                                                        .arg(difetti(cornice).join(u"; "))
                                                        .arg(cornice.x())
                                                        .arg(cornice.y())
                                                        .arg(cornice.width())
                                                        .arg(cornice.height())
                                                        .arg(schermo.width())
                                                        .arg(schermo.height())));
    // And stays there: the window manager's last word is the frame it keeps
    // once neither it nor the program has anything left to say.
    QCOMPARE(CorniceAssestata(programma), cornice);
}

void TestPosizione::numeroIntero_data()
{
    QTest::addColumn<QSize>("schermo");
    QTest::addColumn<double>("fattore");
    QTest::addColumn<bool>("intero"); // whether the widened window fits the screen
    QTest::newRow("1024x768 at scale factor 1") << QSize(1024, 768) << 1.0 << true;
    QTest::newRow("1536x1152 at scale factor 1.5") << QSize(1536, 1152) << 1.5 << true;
    QTest::newRow("2048x1536 at scale factor 2") << QSize(2048, 1536) << 2.0 << true;
    QTest::newRow("480x400 at scale factor 1") << QSize(480, 400) << 1.0 << false;
    QTest::newRow("640x480 at scale factor 2") << QSize(640, 480) << 2.0 << false;
}

void TestPosizione::numeroIntero()
{
    QFETCH(QSize, schermo);
    QFETCH(double, fattore);
    QFETCH(bool, intero);

    Schermo x(schermo);
    QVERIFY2(x.Pronto(), "Xvfb with openbox did not start");
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString file = cartella.filePath(QStringLiteral("rilievo.json"));
    QProcessEnvironment ambiente = x.Ambiente();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(fattore));
    {
        ProcessoDellaProva rilevatore(QCoreApplication::applicationFilePath(),
                                      {QStringLiteral("--numero-intero"), file}, ambiente);
        QVERIFY(rilevatore->waitForFinished(4 * attesa));
        QCOMPARE(rilevatore->exitCode(), 0);
    }
    QFile letto(file);
    QVERIFY(letto.open(QIODevice::ReadOnly));
    const QJsonObject rilievo = QJsonDocument::fromJson(letto.readAll()).object();
    const QJsonObject massimo = rilievo["massimo"].toObject();
    const QJsonObject cinque = rilievo["cinque"].toObject();
    QCOMPARE(massimo["testo"].toString(), QStringLiteral("2147483647"));
    QCOMPARE(cinque["testo"].toString(), QStringLiteral("5"));

    // Logical pixels: at 1.5 a place may round to the next one.
    const int tolleranza = fattore == 1.0 ? 0 : 1;
    for (const QJsonObject& stato : {massimo, cinque}) {
        const QRect cornice = DaArray(stato["cornice"]);
        const QRect disponibile = DaArray(stato["disponibile"]);
        QVERIFY2(disponibile.adjusted(-tolleranza, -tolleranza, tolleranza, tolleranza)
                     .contains(cornice),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4 outside the available area %5x%6")
                                .arg(cornice.x())
                                .arg(cornice.y())
                                .arg(cornice.width())
                                .arg(cornice.height())
                                .arg(disponibile.width())
                                .arg(disponibile.height())));
        QVERIFY(stato["raggiunti"].toBool());
    }
    const QRect vista = DaArray(massimo["vista"]);
    const QRect decimale = DaArray(massimo["decimale"]);
    const QRect finestra = DaArray(massimo["finestra"]);
    if (intero) {
        // Wholly inside the view, with the controls' margin of 24 on its
        // right, and no more.
        QVERIFY2(vista.contains(decimale), "the decimal number passes the window's edge");
        QVERIFY2(qAbs(vista.right() - decimale.right() - 24) <= tolleranza,
                 qPrintable(QStringLiteral("%1 pixels right of the number")
                                .arg(vista.right() - decimale.right())));
        QVERIFY(finestra.width() > 457);
        // A short number again: the window stays as it is.
        QCOMPARE(DaArray(cinque["finestra"]).size(), finestra.size());
    } else {
        // The whole screen's width, and the rest by the scroll bars.
        QVERIFY(qAbs(DaArray(massimo["cornice"]).width() -
                     DaArray(massimo["disponibile"]).width()) <= tolleranza);
        QVERIFY(!vista.contains(decimale));
    }
}

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--numero-intero") == 0) {
        QApplication applicazione(argc, argv);
        return RilevaNumeroIntero(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication applicazione(argc, argv);
    TestPosizione test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_posizione.moc"
