// Where the window opens: at its designed place (frame at 321,169, times the
// scale factor) whenever its whole frame fits in the screen's available area;
// otherwise moved by the least distance that brings the frame inside, and to
// the area's corner along a side where the frame is larger than the area.
//
// The rule itself on rectangles, and the real program on X servers of its
// own (Xvfb with openbox) of the sizes that matter: 640x480, 1280x1024 at
// scale factor 2, and others.
#include "controlli/posizione.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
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

// A program run for the test on a display, ended with the test.
class Processo {
public:
    Processo(const QString& programma, const QStringList& argomenti,
             const QProcessEnvironment& ambiente)
    {
        processo_.setProcessEnvironment(ambiente);
        processo_.setProcessChannelMode(QProcess::SeparateChannels);
        processo_.start(programma, argomenti);
    }
    // Asked to end first, so that an X server removes its lock and socket.
    ~Processo()
    {
        if (processo_.state() == QProcess::NotRunning)
            return;
        processo_.terminate();
        if (!processo_.waitForFinished(attesa)) {
            processo_.kill();
            processo_.waitForFinished(attesa);
        }
    }
    QProcess& operator*() { return processo_; }
    QProcess* operator->() { return &processo_; }

private:
    QProcess processo_;
};

// An X server of a given size with a window manager, on a display of its own.
class Schermo {
public:
    explicit Schermo(const QSize& dimensione)
    {
        // Xvfb picks a free display and writes its number on standard output.
        x_ = std::make_unique<Processo>(
            QStringLiteral("Xvfb"),
            QStringList{"-displayfd", "1", "-screen", "0",
                        QStringLiteral("%1x%2x24").arg(dimensione.width()).arg(dimensione.height()),
                        "-nolisten", "tcp"},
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
        wm_ = std::make_unique<Processo>(QStringLiteral("openbox"), QStringList{"--sm-disable"},
                                         ambiente_);
        // Ready once it manages the screen, names itself openbox and has
        // told the work area; an openbox that ended is not waited for.
        QDeadlineTimer scadenza(attesaAvvio);
        while (
            !scadenza.hasExpired() && (*wm_)->state() != QProcess::NotRunning &&
            (!GestitoDaOpenbox() || !Strumento("xprop", {"-root", "_NET_WORKAREA"}).contains(u'=')))
            QTest::qWait(50);
        pronto_ = !scadenza.hasExpired() && (*wm_)->state() != QProcess::NotRunning;
        if (!pronto_)
            qWarning("openbox not ready on %s after %lld ms: %s",
                     qPrintable(ambiente_.value("DISPLAY")), qint64(avvio.elapsed()),
                     (*wm_)->readAllStandardError().constData());
        else if (avvio.elapsed() > avvioLento)
            qInfo("slow start: Xvfb and openbox took %lld ms", qint64(avvio.elapsed()));
    }

    bool Pronto() const { return pronto_; }
    const QProcessEnvironment& Ambiente() const { return ambiente_; }

    // What an X tool printed on this display; empty when it failed.
    QString Strumento(const QString& programma, const QStringList& argomenti) const
    {
        QProcess processo;
        processo.setProcessEnvironment(ambiente_);
        processo.start(programma, argomenti);
        if (!processo.waitForFinished(attesa) || processo.exitStatus() != QProcess::NormalExit ||
            processo.exitCode() != 0)
            return {};
        return QString::fromUtf8(processo.readAllStandardOutput());
    }

private:
    // The display's window manager, as _NET_SUPPORTING_WM_CHECK names it.
    bool GestitoDaOpenbox() const
    {
        const QString controllo = Strumento("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        const int cancelletto = controllo.lastIndexOf(u'#');
        if (cancelletto < 0)
            return false;
        const QString finestra = controllo.mid(cancelletto + 1).trimmed();
        return Strumento("xprop", {"-id", finestra, "_NET_WM_NAME"})
            .contains(QLatin1String("= \"Openbox\""));
    }

    std::unique_ptr<Processo> x_;
    std::unique_ptr<Processo> wm_;
    QProcessEnvironment ambiente_;
    bool pronto_ = false;
};

QList<int> Numeri(const QString& elenco)
{
    QList<int> numeri;
    for (const QString& parte : elenco.split(u',', Qt::SkipEmptyParts))
        numeri << parte.trimmed().toInt();
    return numeri;
}

// The value of a property as xprop prints it after "NAME(TYPE) = ".
QString Proprieta(const Schermo& schermo, const QStringList& dove, const QString& nome)
{
    const QString uscita = schermo.Strumento("xprop", dove + QStringList{nome}).trimmed();
    const int uguale = uscita.indexOf(QLatin1String(" = "));
    return uscita.startsWith(nome) && uguale > 0 ? uscita.mid(uguale + 3) : QString();
}

// The frame of the program's framed window on the screen; empty until the
// window manager has framed it and it is on the screen.
QRect Cornice(const Schermo& schermo, qint64 pid)
{
    const QString finestra =
        schermo
            .Strumento("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                                   QString::number(pid), "--name", "^Ruotacifre$"})
            .split(u'\n', Qt::SkipEmptyParts)
            .value(0);
    if (finestra.isEmpty())
        return {};
    const QList<int> bordi =
        Numeri(Proprieta(schermo, {"-id", finestra}, "_NET_FRAME_EXTENTS")); // l, r, t, b
    const QString info = schermo.Strumento("xwininfo", {"-id", finestra});
    if (bordi.size() != 4 || !info.contains(QLatin1String("IsViewable")))
        return {};
    const auto valore = [&](const char* etichetta) {
        return QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(etichetta)))
            .match(info)
            .captured(1)
            .toInt();
    };
    return QRect(valore("Absolute upper-left X") - bordi[0],
                 valore("Absolute upper-left Y") - bordi[2], valore("Width") + bordi[0] + bordi[1],
                 valore("Height") + bordi[2] + bordi[3]);
}

} // namespace

class TestPosizione : public QObject {
    Q_OBJECT
private slots:
    void regola_data();
    void regola();
    void sulloSchermo_data();
    void sulloSchermo();
};

void TestPosizione::regola_data()
{
    QTest::addColumn<QRect>("cornice");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("posizione");
    const QRect area(0, 0, 640, 480);
    QTest::newRow("inside") << QRect(321, 169, 465, 270) << QRect(0, 0, 1024, 768)
                            << QPoint(321, 169);
    QTest::newRow("touching the right and bottom edges")
        << QRect(175, 210, 465, 270) << area << QPoint(175, 210);
    QTest::newRow("past the right edge") << QRect(321, 169, 465, 270) << area << QPoint(175, 169);
    QTest::newRow("past the bottom edge") << QRect(100, 300, 465, 270) << area << QPoint(100, 210);
    QTest::newRow("past the top-left corner") << QRect(-20, -5, 465, 270) << area << QPoint(0, 0);
    QTest::newRow("past both far edges") << QRect(321, 300, 465, 270) << area << QPoint(175, 210);
    QTest::newRow("wider than the area") << QRect(321, 10, 700, 270) << area << QPoint(0, 10);
    QTest::newRow("taller than the area") << QRect(50, 169, 465, 500) << area << QPoint(50, 0);
    QTest::newRow("larger than the area") << QRect(321, 169, 700, 500) << area << QPoint(0, 0);
    QTest::newRow("an area not at the origin, past its left edge")
        << QRect(100, 169, 465, 270) << QRect(200, 30, 1000, 700) << QPoint(200, 169);
    QTest::newRow("larger than an area not at the origin")
        << QRect(321, 169, 465, 270) << QRect(200, 30, 400, 200) << QPoint(200, 30);
}

void TestPosizione::regola()
{
    QFETCH(QRect, cornice);
    QFETCH(QRect, area);
    QFETCH(QPoint, posizione);
    QCOMPARE(PosizioneDentro(cornice, area), posizione);
}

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
    QCOMPARE(Numeri(Proprieta(x, {"-root"}, "_NET_WORKAREA")).mid(0, 4),
             (QList<int>{0, 0, schermo.width(), schermo.height()}));

    QProcessEnvironment ambiente = x.Ambiente();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(fattore));
    Processo programma(QStringLiteral(RUOTACIFRE), {}, ambiente);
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
    while (!difetti(cornice = Cornice(x, programma->processId())).isEmpty() &&
           !scadenza.hasExpired())
        QTest::qWait(50);
    QVERIFY2(difetti(cornice).isEmpty(), qPrintable(QStringLiteral("%1: frame %2,%3 %4x%5 on %6x%7")
                                                        .arg(difetti(cornice).join(u"; "))
                                                        .arg(cornice.x())
                                                        .arg(cornice.y())
                                                        .arg(cornice.width())
                                                        .arg(cornice.height())
                                                        .arg(schermo.width())
                                                        .arg(schermo.height())));
    // And stays there.
    QTest::qWait(200);
    QCOMPARE(Cornice(x, programma->processId()), cornice);
}

QTEST_GUILESS_MAIN(TestPosizione)
#include "tst_posizione.moc"
