// The real program on a real X server with a window manager: where its window
// opens and how large, what it tells the window manager (caption, class,
// buttons, icon), how it ends, and the last-chance box of a start-up that
// fails. The window is read with the X tools a user has at hand.
#include "icona.h"
#include "programma_su_x.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Generous: a sanitizer build starts slowly on a busy machine.
constexpr int attesa = 30000;

const Esecutore Esegui{attesa};

// The program with its output on the test's, where a sanitizer's report
// shows.
class Programma : public ProgrammaSuX {
public:
    explicit Programma(const QString& eseguibile, const QStringList& variabili = {})
        : ProgrammaSuX(eseguibile, {}, Ambiente(variabili), QProcess::ForwardedChannels)
    {
    }

private:
    static QProcessEnvironment Ambiente(const QStringList& variabili)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const QString& voce : variabili)
            ambiente.insert(voce.section(u'=', 0, 0), voce.section(u'=', 1));
        return ambiente;
    }
};

} // namespace

class TestProcesso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void finestraDelProgramma_data();
    void finestraDelProgramma();
    void chiusura_data();
    void chiusura();
    void nomeDellEseguibile_data();
    void nomeDellEseguibile();
    void massimizzazioneRifiutata();
    void erroreFatale();
};

void TestProcesso::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"),
             "needs an X server: run under scripts/con-xvfb.sh");
    QVERIFY2(!GestoreDelleFinestre().isEmpty(), "needs a window manager");
}

void TestProcesso::finestraDelProgramma_data()
{
    QTest::addColumn<int>("fattore");
    QTest::newRow("96 dpi") << 1;
    QTest::newRow("scale factor 2") << 2;
}

void TestProcesso::finestraDelProgramma()
{
    QFETCH(int, fattore);

    Programma programma(RUOTACIFRE, {QStringLiteral("QT_SCALE_FACTOR=%1").arg(fattore)});
    const QString finestra = programma.AttendiFinestra("Ruotacifre", attesa);
    QVERIFY2(!finestra.isEmpty(), "no framed window");

    // The frame's top-left corner at 321,169 and the client area 457x243, in
    // device pixels times the scale factor, within a pixel per edge.
    const QList<qint64> bordi =
        Numeri(Proprieta(finestra, "_NET_FRAME_EXTENTS")); // left, right, top, bottom
    QCOMPARE(bordi.size(), 4);
    QRect area;
    QTRY_VERIFY_WITH_TIMEOUT((area = AreaSulloSchermo(finestra)).isValid(), attesa);
    const QPoint cornice(area.x() - int(bordi[0]), area.y() - int(bordi[2]));
    const QRect attesa96(321, 169, 457, 243);
    auto vicino = [](int reale, int atteso) { return qAbs(reale - atteso) <= 1; };
    QVERIFY2(vicino(cornice.x(), 321 * fattore) && vicino(cornice.y(), 169 * fattore) &&
                 vicino(area.width(), attesa96.width() * fattore) &&
                 vicino(area.height(), attesa96.height() * fattore),
             qPrintable(QStringLiteral("frame at %1,%2, client %3x%4")
                            .arg(cornice.x())
                            .arg(cornice.y())
                            .arg(area.width())
                            .arg(area.height())));

    QCOMPARE(Proprieta(finestra, "_NET_WM_NAME"), QStringLiteral("\"Ruotacifre\""));
    QCOMPARE(Proprieta(finestra, "WM_NAME"), QStringLiteral("\"Ruotacifre\""));
    QCOMPARE(Proprieta(finestra, "WM_CLASS"), QStringLiteral("\"ruotacifre\", \"ruotacifre\""));

    // Motif hints: flags, functions, decorations. Minimize and close are
    // offered, maximize is not.
    const QList<qint64> motif = Numeri(Proprieta(finestra, "_MOTIF_WM_HINTS"));
    QVERIFY(motif.size() >= 3);
    constexpr qint64 conFunzioni = 0x1, conDecorazioni = 0x2;
    constexpr qint64 funzioneTutte = 0x1, funzioneRiduci = 0x8, funzioneIngrandisci = 0x10,
                     funzioneChiudi = 0x20;
    constexpr qint64 decorazioneTutte = 0x1, decorazioneRiduci = 0x20,
                     decorazioneIngrandisci = 0x40;
    QVERIFY(motif[0] & conFunzioni);
    QVERIFY(motif[0] & conDecorazioni);
    QVERIFY(!(motif[1] & funzioneTutte) && !(motif[1] & funzioneIngrandisci));
    QVERIFY((motif[1] & funzioneRiduci) && (motif[1] & funzioneChiudi));
    QVERIFY(!(motif[2] & decorazioneTutte) && !(motif[2] & decorazioneIngrandisci));
    QVERIFY(motif[2] & decorazioneRiduci);

    // One icon, 32x32, the program's own picture.
    const QList<qint64> icona = Numeri(Proprieta(finestra, "_NET_WM_ICON", "32c"));
    QCOMPARE(icona.size(), 2 + 32 * 32);
    QCOMPARE(icona[0], 32);
    QCOMPARE(icona[1], 32);
    const QImage disegno = ImmagineMAINICON().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            QCOMPARE(quint32(icona[2 + y * 32 + x]), quint32(disegno.pixel(x, y)));

    QVERIFY(Esegui("wmctrl", {"-i", "-c", finestra}).riuscito);
    QTRY_VERIFY_WITH_TIMEOUT(programma.Finito(), attesa);
    QCOMPARE(programma->exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma->exitCode(), 0);
}

void TestProcesso::chiusura_data()
{
    QTest::addColumn<QStringList>("comando");
    QTest::newRow("window manager's close") << QStringList{"wmctrl", "-i", "-c", "%1"};
    QTest::newRow("Alt+F4") << QStringList{"xdotool", "windowactivate", "--sync", "%1",
                                           "key",     "alt+F4"};
}

void TestProcesso::chiusura()
{
    QFETCH(QStringList, comando);

    Programma programma(RUOTACIFRE);
    const QString finestra = programma.AttendiFinestra("Ruotacifre", attesa);
    QVERIFY2(!finestra.isEmpty(), "no framed window");
    QStringList argomenti = comando.mid(1);
    argomenti.replaceInStrings("%1", finestra);
    QVERIFY(Esegui(comando.front(), argomenti).riuscito);
    QTRY_VERIFY_WITH_TIMEOUT(programma.Finito(), attesa);
    QCOMPARE(programma->exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma->exitCode(), 0);
}

void TestProcesso::nomeDellEseguibile_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("classe");
    QTest::newRow("NUMBERS.EXE") << "NUMBERS.EXE"
                                 << "Numbers";
    QTest::newRow("MY.NEW.TOOL.EXE") << "MY.NEW.TOOL.EXE"
                                     << "My";
}

void TestProcesso::nomeDellEseguibile()
{
    QFETCH(QString, nome);
    QFETCH(QString, classe);

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString copia = cartella.filePath(nome);
    QVERIFY(QFile::copy(RUOTACIFRE, copia));
    QVERIFY(QFile::setPermissions(copia, QFile::permissions(RUOTACIFRE)));

    Programma programma(copia);
    const QString finestra = programma.AttendiFinestra("Ruotacifre", attesa);
    QVERIFY2(!finestra.isEmpty(), "no framed window");
    // The title names the application; the caption stays the window's own.
    QCOMPARE(Proprieta(finestra, "WM_CLASS"), QStringLiteral("\"%1\", \"%2\"").arg(nome, classe));
    QCOMPARE(Proprieta(finestra, "_NET_WM_NAME"), QStringLiteral("\"Ruotacifre\""));

    QVERIFY(Esegui("wmctrl", {"-i", "-c", finestra}).riuscito);
    QTRY_VERIFY_WITH_TIMEOUT(programma.Finito(), attesa);
    QCOMPARE(programma->exitCode(), 0);
}

void TestProcesso::massimizzazioneRifiutata()
{
    Programma programma(RUOTACIFRE);
    const QString finestra = programma.AttendiFinestra("Ruotacifre", attesa);
    QVERIFY2(!finestra.isEmpty(), "no framed window");
    QRect prima;
    QTRY_VERIFY_WITH_TIMEOUT((prima = AreaSulloSchermo(finestra)).isValid(), attesa);

    // The window manager offers maximizing on its own; the window goes back.
    QVERIFY(Esegui("wmctrl", {"-i", "-r", finestra, "-b", "add,maximized_vert,maximized_horz"})
                .riuscito);
    QTRY_VERIFY_WITH_TIMEOUT(!Proprieta(finestra, "_NET_WM_STATE").contains("MAXIMIZED") &&
                                 AreaSulloSchermo(finestra) == prima,
                             attesa);
}

void TestProcesso::erroreFatale()
{
    Programma programma(AVVIO_GUASTO);
    const QString scatola = programma.AttendiFinestra("Application Error", attesa);
    QVERIFY2(!scatola.isEmpty(), "no box before the program ended");

    // Ctrl+C copies the box; its text names the failure, the module and an
    // address.
    QGuiApplication::clipboard()->clear();
    QVERIFY(Esegui("xdotool",
                   {"windowactivate", "--sync", scatola, "key", "--clearmodifiers", "ctrl+c"})
                .riuscito);
    QString copia;
    QTRY_VERIFY_WITH_TIMEOUT(!(copia = QGuiApplication::clipboard()->text()).isEmpty(), attesa);
    const QRegularExpression forma(
        QStringLiteral("^-{27}\nApplication Error\n-{27}\n"
                       "Exception std::runtime_error in module avvio_guasto at "
                       "[0-9A-F]{16}\\.\nFinestra non creata\\.\n"
                       "-{27}\nOK   \n-{27}\n$"));
    QVERIFY2(forma.match(copia).hasMatch(), qPrintable(copia));
    QVERIFY(!programma.Finito());

    // Dismissed, the box lets the program end with exit code 1.
    QVERIFY(Esegui("xdotool", {"windowactivate", "--sync", scatola, "key", "Return"}).riuscito);
    QTRY_VERIFY_WITH_TIMEOUT(programma.Finito(), attesa);
    QCOMPARE(programma->exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma->exitCode(), 1);
}

QTEST_MAIN(TestProcesso)
#include "tst_processo.moc"
