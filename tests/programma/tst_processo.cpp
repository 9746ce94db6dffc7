// The real program on a real X server with a window manager: where its window
// opens and how large, what it tells the window manager (caption, class,
// buttons, icon), how it ends, and the last-chance box of a start-up that
// fails. The window is read with the X tools a user has at hand.
#include "icona.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Generous: a sanitizer build starts slowly on a busy machine.
constexpr int attesa = 30000;

// Runs an X tool; false when it could not do its work.
bool Esegui(const QString& programma, const QStringList& argomenti, QString* uscita = nullptr)
{
    QProcess processo;
    processo.start(programma, argomenti);
    if (!processo.waitForFinished(attesa) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0)
        return false;
    if (uscita)
        *uscita = QString::fromUtf8(processo.readAllStandardOutput());
    return true;
}

// What an X tool printed; empty when it failed.
QString Strumento(const QString& programma, const QStringList& argomenti)
{
    QString uscita;
    return Esegui(programma, argomenti, &uscita) ? uscita : QString();
}

// The value of a window property as xprop prints it after "NAME = ".
QString Proprieta(const QString& finestra, const QString& nome, const QString& formato = {})
{
    QStringList argomenti{"-id", finestra, "-notype"};
    if (!formato.isEmpty())
        argomenti << "-f" << nome << formato;
    argomenti << nome;
    const QString uscita = Strumento("xprop", argomenti).trimmed();
    const QString prefisso = nome + " = ";
    return uscita.startsWith(prefisso) ? uscita.mid(prefisso.size()) : QString();
}

QList<qint64> Numeri(const QString& elenco)
{
    QList<qint64> numeri;
    for (const QString& parte : elenco.split(u',', Qt::SkipEmptyParts))
        numeri << parte.trimmed().toLongLong(nullptr, 0);
    return numeri;
}

// The client area of a window on the screen, as xwininfo gives it.
QRect AreaSulloSchermo(const QString& finestra)
{
    const QString uscita = Strumento("xwininfo", {"-id", finestra});
    auto valore = [&](const char* etichetta) {
        const QRegularExpression espressione(
            QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(etichetta)));
        return espressione.match(uscita).captured(1).toInt();
    };
    if (!uscita.contains(QLatin1String("IsViewable")))
        return {};
    return QRect(valore("Absolute upper-left X"), valore("Absolute upper-left Y"), valore("Width"),
                 valore("Height"));
}

// A program started for a test, ended by the test if it is still running.
class Programma {
public:
    explicit Programma(const QString& eseguibile, const QStringList& ambiente = {})
    {
        QProcessEnvironment variabili = QProcessEnvironment::systemEnvironment();
        for (const QString& voce : ambiente)
            variabili.insert(voce.section(u'=', 0, 0), voce.section(u'=', 1));
        processo.setProcessEnvironment(variabili);
        processo.setProcessChannelMode(QProcess::ForwardedChannels);
        processo.start(eseguibile, {});
    }
    ~Programma()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished(attesa);
        }
    }

    // The program's mapped top-level window with this caption, once the
    // window manager has framed it; empty until then.
    QString Finestra(const QString& titolo)
    {
        const QString trovate =
            Strumento("xdotool", {"search", "--all", "--onlyvisible", "--pid",
                                  QString::number(processo.processId()), "--name",
                                  QStringLiteral("^%1$").arg(QRegularExpression::escape(titolo))});
        const QString finestra = trovate.split(u'\n', Qt::SkipEmptyParts).value(0);
        if (finestra.isEmpty() || Proprieta(finestra, "_NET_FRAME_EXTENTS").isEmpty())
            return {};
        return finestra;
    }

    bool Finito()
    {
        return processo.state() == QProcess::NotRunning || processo.waitForFinished(50);
    }

    QProcess processo;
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
    QVERIFY2(!Strumento("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).isEmpty(),
             "needs a window manager");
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
    QString finestra;
    QTRY_VERIFY_WITH_TIMEOUT(!(finestra = programma.Finestra("Ruotacifre")).isEmpty(), attesa);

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

    QVERIFY(Esegui("wmctrl", {"-i", "-c", finestra}));
    QTRY_VERIFY_WITH_TIMEOUT(programma.Finito(), attesa);
    QCOMPARE(programma.processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma.processo.exitCode(), 0);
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
    QString finestra;
    QTRY_VERIFY_WITH_TIMEOUT(!(finestra = programma.Finestra("Ruotacifre")).isEmpty(), attesa);
    QStringList argomenti = comando.mid(1);
    argomenti.replaceInStrings("%1", finestra);
    QVERIFY(Esegui(comando.front(), argomenti));
    QTRY_VERIFY_WITH_TIMEOUT(programma.Finito(), attesa);
    QCOMPARE(programma.processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma.processo.exitCode(), 0);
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
    QString finestra;
    QTRY_VERIFY_WITH_TIMEOUT(!(finestra = programma.Finestra("Ruotacifre")).isEmpty(), attesa);
    // The title names the application; the caption stays the window's own.
    QCOMPARE(Proprieta(finestra, "WM_CLASS"), QStringLiteral("\"%1\", \"%2\"").arg(nome, classe));
    QCOMPARE(Proprieta(finestra, "_NET_WM_NAME"), QStringLiteral("\"Ruotacifre\""));

    QVERIFY(Esegui("wmctrl", {"-i", "-c", finestra}));
    QTRY_VERIFY_WITH_TIMEOUT(programma.Finito(), attesa);
    QCOMPARE(programma.processo.exitCode(), 0);
}

void TestProcesso::massimizzazioneRifiutata()
{
    Programma programma(RUOTACIFRE);
    QString finestra;
    QTRY_VERIFY_WITH_TIMEOUT(!(finestra = programma.Finestra("Ruotacifre")).isEmpty(), attesa);
    QRect prima;
    QTRY_VERIFY_WITH_TIMEOUT((prima = AreaSulloSchermo(finestra)).isValid(), attesa);

    // The window manager offers maximizing on its own; the window goes back.
    QVERIFY(Esegui("wmctrl", {"-i", "-r", finestra, "-b", "add,maximized_vert,maximized_horz"}));
    QTRY_VERIFY_WITH_TIMEOUT(!Proprieta(finestra, "_NET_WM_STATE").contains("MAXIMIZED") &&
                                 AreaSulloSchermo(finestra) == prima,
                             attesa);
}

void TestProcesso::erroreFatale()
{
    Programma programma(AVVIO_GUASTO);
    QString scatola;
    QTRY_VERIFY_WITH_TIMEOUT(!(scatola = programma.Finestra("Application Error")).isEmpty() ||
                                 programma.Finito(),
                             attesa);
    QVERIFY2(!scatola.isEmpty(), "no box before the program ended");

    // Ctrl+C copies the box; its text names the failure, the module and an
    // address.
    QGuiApplication::clipboard()->clear();
    QVERIFY(Esegui("xdotool",
                   {"windowactivate", "--sync", scatola, "key", "--clearmodifiers", "ctrl+c"}));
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
    QVERIFY(Esegui("xdotool", {"windowactivate", "--sync", scatola, "key", "Return"}));
    QTRY_VERIFY_WITH_TIMEOUT(programma.Finito(), attesa);
    QCOMPARE(programma.processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma.processo.exitCode(), 1);
}

QTEST_MAIN(TestProcesso)
#include "tst_processo.moc"
