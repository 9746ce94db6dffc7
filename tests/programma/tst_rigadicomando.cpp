// The command line as a user of a Linux system tries it: --help (or -h) and
// --version answer on standard output and end the program, with or without a
// display, and fail with a word on standard error when the answer cannot be
// written; Qt's own options reach Qt; every other command line opens the
// window as if there were none; with no display to open, a short message and
// exit code 1. And the manual pages, in English and in Italian, as man
// renders them. (The answers of the command-line unit itself, and the words
// for no display, are plain tables of tst_regole.)
#include "esegui.h"
#include "programma_su_x.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Generous: a sanitizer build starts slowly on a busy machine.
constexpr int attesa = 60000;

const QString versione = QStringLiteral("ruotacifre " VERSIONE "\n");
const QString primaRigaDellUso = QStringLiteral("Uso: ruotacifre [--help | -h | --version]");
const QString nonScritta =
    QStringLiteral("ruotacifre: impossibile scrivere sullo standard output.\n");

const Esecutore Esegui{attesa};

// The environment of a session with no display at all, neither X11 nor
// Wayland: a program that opened one would fail to start.
QProcessEnvironment SenzaSchermo()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variabile :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        ambiente.remove(QString::fromLatin1(variabile));
    return ambiente;
}

} // namespace

class TestRigaDiComando : public QObject {
    Q_OBJECT
private slots:
    void programma_data();
    void programma();
    void rispostaSuUnDispositivoPieno_data();
    void rispostaSuUnDispositivoPieno();
    void senzaSchermo_data();
    void senzaSchermo();
    void altriArgomentiApronoLaFinestra_data();
    void altriArgomentiApronoLaFinestra();

    void paginaDiManuale_data();
    void paginaDiManuale();
};

void TestRigaDiComando::programma_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<bool>("conSchermo");
    for (const char* opzione : {"--version", "--help", "-h"}) {
        QTest::addRow("%s, no display", opzione) << opzione << false;
        QTest::addRow("%s, on X", opzione) << opzione << true;
    }
}

void TestRigaDiComando::programma()
{
    QFETCH(QString, opzione);
    QFETCH(bool, conSchermo);
    QProcessEnvironment ambiente = SenzaSchermo();
    if (conSchermo) {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"),
                 "needs an X server: run under scripts/con-xvfb.sh");
        ambiente.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
        ambiente.insert("QT_QPA_PLATFORM", "xcb");
    }
    const Esito esito = Esegui(RUOTACIFRE, {opzione}, ambiente);
    QVERIFY2(esito.riuscito,
             qPrintable(QStringLiteral("exit code %1: %2").arg(esito.codice).arg(esito.errori)));
    QCOMPARE(esito.errori, QString());
    if (opzione == u"--version")
        QCOMPARE(esito.uscita, versione);
    else
        QCOMPARE(esito.uscita.section(u'\n', 0, 0), primaRigaDellUso);
}

void TestRigaDiComando::rispostaSuUnDispositivoPieno_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::newRow("--version") << "--version";
    QTest::newRow("--help") << "--help";
    QTest::newRow("-h") << "-h";
}

// `ruotacifre --version >/dev/full`: the answer is lost, and the shell hears.
void TestRigaDiComando::rispostaSuUnDispositivoPieno()
{
    QFETCH(QString, opzione);
    QProcess programma;
    programma.setProcessEnvironment(SenzaSchermo());
    programma.setStandardOutputFile(QStringLiteral("/dev/full"));
    programma.start(RUOTACIFRE, {opzione});
    QVERIFY(programma.waitForFinished(attesa));
    QCOMPARE(programma.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(programma.readAllStandardError()), nonScritta);
}

void TestRigaDiComando::senzaSchermo_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QStringList>("variabili"); // added to a session with no display
    QTest::addColumn<bool>("conSchermo");       // and this run's X server as DISPLAY
    QTest::addColumn<QString>("messaggio");
    const QString nessuno = QStringLiteral("ruotacifre: nessuno schermo su cui aprire la finestra: "
                                           "né DISPLAY né WAYLAND_DISPLAY sono impostate.\n");
    QTest::newRow("neither DISPLAY nor WAYLAND_DISPLAY")
        << QStringList{} << QStringList{} << false << nessuno;
    QTest::newRow("an empty DISPLAY")
        << QStringList{} << QStringList{"DISPLAY="} << false << nessuno;
    QTest::newRow("DISPLAY with no server")
        << QStringList{} << QStringList{"DISPLAY=:65000"} << false
        << QStringLiteral("ruotacifre: impossibile aprire lo schermo "
                          "(DISPLAY=:65000, WAYLAND_DISPLAY non impostata).\n");
    QTest::newRow("WAYLAND_DISPLAY alone, with no compositor")
        << QStringList{} << QStringList{"WAYLAND_DISPLAY=ruotacifre-nessun-compositore"} << false
        << QStringLiteral("ruotacifre: impossibile aprire lo schermo (DISPLAY non impostata, "
                          "WAYLAND_DISPLAY=ruotacifre-nessun-compositore).\n");
    // Qt's own options reach Qt: each would open the window on this X
    // server, were it not read.
    QTest::newRow("-display with no server, on X")
        << QStringList{"-display", ":65000"} << QStringList{} << true
        << QStringLiteral("ruotacifre: impossibile aprire lo schermo "
                          "(DISPLAY=:65000, WAYLAND_DISPLAY non impostata).\n");
    QTest::newRow("-platform with no such plugin, on X")
        << QStringList{"-platform", "ruotacifre-nessuna"} << QStringList{} << true
        << QStringLiteral("ruotacifre: impossibile avviare la piattaforma grafica "
                          "«ruotacifre-nessuna».\n");
    QTest::newRow("--platform with no such plugin, on X")
        << QStringList{"--platform", "ruotacifre-nessuna"} << QStringList{} << true
        << QStringLiteral("ruotacifre: impossibile avviare la piattaforma grafica "
                          "«ruotacifre-nessuna».\n");
    QTest::newRow("QT_QPA_PLATFORM with no such plugin, on X")
        << QStringList{} << QStringList{"QT_QPA_PLATFORM=ruotacifre-nessuna"} << true
        << QStringLiteral("ruotacifre: impossibile avviare la piattaforma grafica "
                          "«ruotacifre-nessuna».\n");
}

// No display to open: one short line on standard error and exit code 1, not
// Qt's abort.
void TestRigaDiComando::senzaSchermo()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QStringList, variabili);
    QFETCH(bool, conSchermo);
    QFETCH(QString, messaggio);
    QProcessEnvironment ambiente = SenzaSchermo();
    if (conSchermo) {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"),
                 "needs an X server: run under scripts/con-xvfb.sh");
        ambiente.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
    }
    for (const QString& variabile : variabili)
        ambiente.insert(variabile.section(u'=', 0, 0), variabile.section(u'=', 1));
    const Esito esito = Esegui(RUOTACIFRE, argomenti, ambiente);
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.errori, messaggio);
    QCOMPARE(esito.uscita, QString());
}

void TestRigaDiComando::altriArgomentiApronoLaFinestra_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("detto"); // by Qt on standard error, if anything
    QTest::newRow("--versione") << QStringList{"--versione"} << QString();
    QTest::newRow("--help second") << QStringList{"x", "--help"} << QString();
    QTest::newRow("-h second") << QStringList{"x", "-h"} << QString();
    // Qt's own options reach Qt, and the window opens.
    QTest::newRow("-widgetcount") << QStringList{"-widgetcount"}
                                  << QStringLiteral("Widgets left: ");
    QTest::newRow("-style with no such style")
        << QStringList{"-style", "ruotacifre-nessuno"} << QStringLiteral("ruotacifre-nessuno");
    QTest::newRow("-style Fusion") << QStringList{"-style", "Fusion"} << QString();
    QTest::newRow("-reverse") << QStringList{"-reverse"} << QString();
    QTest::newRow("-platform xcb") << QStringList{"-platform", "xcb"} << QString();
}

void TestRigaDiComando::altriArgomentiApronoLaFinestra()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QString, detto);
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"),
             "needs an X server: run under scripts/con-xvfb.sh");
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "xcb");
    ProgrammaSuX programma(RUOTACIFRE, argomenti, ambiente);
    QVERIFY(programma->waitForStarted(attesa));

    const QString finestra = programma.AttendiFinestra("Ruotacifre", attesa);
    QVERIFY2(!finestra.isEmpty(), "no framed window");
    QVERIFY(Esegui("wmctrl", {"-i", "-c", finestra}).riuscito);
    QVERIFY(programma->waitForFinished(attesa));
    QCOMPARE(programma->exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma->exitCode(), 0);
    QCOMPARE(programma->readAllStandardOutput(), QByteArray());
    if (!detto.isEmpty()) {
        const QString errori = QString::fromUtf8(programma->readAllStandardError());
        QVERIFY2(errori.contains(detto), qPrintable(errori));
    }
}

void TestRigaDiComando::paginaDiManuale_data()
{
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("descrizione"); // the heading of its description
    QTest::newRow("English") << PAGINA_INGLESE << "DESCRIPTION";
    QTest::newRow("Italian") << PAGINA_ITALIANA << "DESCRIZIONE";
}

void TestRigaDiComando::paginaDiManuale()
{
    QFETCH(QString, pagina);
    QFETCH(QString, descrizione);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("MANWIDTH", "80");
    const Esito esito = Esegui("man", {"--warnings", "-l", pagina}, ambiente);
    QVERIFY2(esito.riuscito, qPrintable(esito.errori));
    // Not a warning from man, groff or preconv.
    QCOMPARE(esito.errori, QString());
    const QString testo = esito.uscita;
    QVERIFY2(testo.startsWith(QLatin1String("RUOTACIFRE(1)")), qPrintable(testo));
    QVERIFY2(testo.contains(u'\n' + descrizione + u'\n'), qPrintable(testo));
    // Its header gives the version being built.
    QVERIFY2(testo.contains(versione.trimmed()), qPrintable(testo));
    // The options, the bases and the range of the numbers.
    for (const char* atteso :
         {"--help", "--version", "2147483647", "32000", " 2 ", " 10", "--help, -h", "-style",
          "-stylesheet", "-platform", "-reverse", "-display", "-widgetcount", "WAYLAND_DISPLAY"})
        QVERIFY2(testo.contains(QLatin1String(atteso)), atteso);
}

QTEST_GUILESS_MAIN(TestRigaDiComando)
#include "tst_rigadicomando.moc"
