// The command line as a user of a Linux system tries it: --help and --version
// answer on standard output and end the program, with or without a display;
// every other command line opens the window as if there were none. And the
// manual pages, in English and in Italian, as man renders them.
#include "rigadicomando.h"

#include "esegui.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <sstream>
#include <vector>

namespace {

// Generous: a sanitizer build starts slowly on a busy machine.
constexpr int attesa = 60000;

const QString versione = QStringLiteral("ruotacifre " VERSIONE "\n");
const QString primaRigaDellUso = QStringLiteral("Uso: ruotacifre [--help | --version]");

const Esecutore Esegui{attesa};

// The environment of a session with no display at all, neither X11 nor
// Wayland: a program that opened one would fail to start.
QProcessEnvironment SenzaSchermo()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variabile : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        ambiente.remove(QString::fromLatin1(variabile));
    return ambiente;
}

// The program's window with its caption, once the window manager has framed
// it and so will pass on a request to close it; empty until then.
QString FinestraIncorniciata(qint64 processo)
{
    const QString finestra =
        Esegui("xdotool", {"search", "--onlyvisible", "--pid", QString::number(processo), "--name",
                           "^Ruotacifre$"})
            .uscita.section(u'\n', 0, 0)
            .trimmed();
    if (finestra.isEmpty() ||
        !Esegui("xprop", {"-id", finestra, "_NET_FRAME_EXTENTS"}).uscita.contains(u'='))
        return {};
    return finestra;
}

// The answer of the command-line unit to `argomenti`, the program's name first.
struct Risposta {
    std::optional<int> codice;
    std::string scritto;
};

Risposta RispostaA(const QStringList& argomenti)
{
    std::vector<QByteArray> testi;
    for (const QString& argomento : argomenti)
        testi.push_back(argomento.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& testo : testi)
        argv.push_back(testo.constData());
    argv.push_back(nullptr); // as the system gives it
    std::ostringstream uscita;
    const auto codice =
        RispostaAllaRigaDiComando(static_cast<int>(testi.size()), argv.data(), uscita);
    return {codice, uscita.str()};
}

} // namespace

class TestRigaDiComando : public QObject {
    Q_OBJECT
private slots:
    void risposte_data();
    void risposte();
    void nessunaRisposta_data();
    void nessunaRisposta();
    void rispostaNonScritta_data();
    void rispostaNonScritta();

    void programma_data();
    void programma();
    void altriArgomentiApronoLaFinestra_data();
    void altriArgomentiApronoLaFinestra();

    void paginaDiManuale_data();
    void paginaDiManuale();
};

void TestRigaDiComando::risposte_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("primaRiga");
    QTest::addColumn<int>("righe"); // 0: several
    QTest::newRow("--version") << QStringList{"ruotacifre", "--version"} << versione.trimmed() << 1;
    QTest::newRow("--help") << QStringList{"ruotacifre", "--help"} << primaRigaDellUso << 0;
    // Only the first argument is read.
    QTest::newRow("--version, then more")
        << QStringList{"ruotacifre", "--version", "--help", "x"} << versione.trimmed() << 1;
    QTest::newRow("--help, then more")
        << QStringList{"ruotacifre", "--help", "--version"} << primaRigaDellUso << 0;
    QTest::newRow("started by another path")
        << QStringList{"/usr/bin/ruotacifre", "--version"} << versione.trimmed() << 1;
}

void TestRigaDiComando::risposte()
{
    QFETCH(QStringList, argomenti);
    QFETCH(QString, primaRiga);
    QFETCH(int, righe);
    const Risposta risposta = RispostaA(argomenti);
    QVERIFY(risposta.codice.has_value());
    QCOMPARE(*risposta.codice, 0);
    const QString scritto = QString::fromStdString(risposta.scritto);
    QVERIFY2(scritto.endsWith(u'\n'), qPrintable(scritto));
    const QStringList scritte = scritto.chopped(1).split(u'\n');
    QCOMPARE(scritte.front(), primaRiga);
    if (righe > 0) {
        QCOMPARE(scritte.size(), righe);
    } else {
        // The usage names both options and where the manual is.
        QVERIFY(scritte.size() > 3);
        QVERIFY(scritto.contains(QLatin1String("\n  --help ")));
        QVERIFY(scritto.contains(QLatin1String("\n  --version ")));
        QVERIFY(scritto.contains(QLatin1String("man ruotacifre")));
    }
}

void TestRigaDiComando::nessunaRisposta_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("no argument") << QStringList{"ruotacifre"};
    QTest::newRow("the program itself called --help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"ruotacifre", "-h"};
    QTest::newRow("-version") << QStringList{"ruotacifre", "-version"};
    QTest::newRow("--HELP") << QStringList{"ruotacifre", "--HELP"};
    QTest::newRow("--Version") << QStringList{"ruotacifre", "--Version"};
    QTest::newRow("--help=") << QStringList{"ruotacifre", "--help="};
    QTest::newRow("--versione") << QStringList{"ruotacifre", "--versione"};
    QTest::newRow("--help with a trailing blank") << QStringList{"ruotacifre", "--help "};
    QTest::newRow("--version with a leading blank") << QStringList{"ruotacifre", " --version"};
    QTest::newRow("--") << QStringList{"ruotacifre", "--"};
    QTest::newRow("an empty argument") << QStringList{"ruotacifre", ""};
    QTest::newRow("--help second") << QStringList{"ruotacifre", "x", "--help"};
    QTest::newRow("--version after --") << QStringList{"ruotacifre", "--", "--version"};
    QTest::newRow("Qt's own -platform") << QStringList{"ruotacifre", "-platform", "offscreen"};
}

void TestRigaDiComando::nessunaRisposta()
{
    QFETCH(QStringList, argomenti);
    const Risposta risposta = RispostaA(argomenti);
    QVERIFY2(!risposta.codice.has_value(), qPrintable(QString::number(*risposta.codice)));
    QCOMPARE(QString::fromStdString(risposta.scritto), QString());
}

void TestRigaDiComando::rispostaNonScritta_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::newRow("--help") << "--help";
    QTest::newRow("--version") << "--version";
}

void TestRigaDiComando::rispostaNonScritta()
{
    QFETCH(QString, opzione);
    // An output whose every write fails, as on a full disk.
    std::ostream uscita(nullptr);
    const QByteArray testo = opzione.toUtf8();
    const char* argv[] = {"ruotacifre", testo.constData(), nullptr};
    const std::optional<int> codice = RispostaAllaRigaDiComando(2, argv, uscita);
    QVERIFY(codice.has_value());
    QCOMPARE(*codice, 1);
}

void TestRigaDiComando::programma_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<bool>("conSchermo");
    QTest::newRow("--version, no display") << "--version" << false;
    QTest::newRow("--help, no display") << "--help" << false;
    QTest::newRow("--version, on X") << "--version" << true;
    QTest::newRow("--help, on X") << "--help" << true;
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

void TestRigaDiComando::altriArgomentiApronoLaFinestra_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("--versione") << QStringList{"--versione"};
    QTest::newRow("--help second") << QStringList{"x", "--help"};
    // Qt's own options are not read either: the window stays on X.
    QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
}

void TestRigaDiComando::altriArgomentiApronoLaFinestra()
{
    QFETCH(QStringList, argomenti);
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"),
             "needs an X server: run under scripts/con-xvfb.sh");
    QProcess programma;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "xcb");
    programma.setProcessEnvironment(ambiente);
    programma.start(RUOTACIFRE, argomenti);
    QVERIFY(programma.waitForStarted(attesa));
    auto termina = qScopeGuard([&] {
        if (programma.state() != QProcess::NotRunning) {
            programma.kill();
            programma.waitForFinished(attesa);
        }
    });

    QString finestra;
    QTRY_VERIFY_WITH_TIMEOUT(!(finestra = FinestraIncorniciata(programma.processId())).isEmpty(),
                             attesa);
    QVERIFY(Esegui("wmctrl", {"-i", "-c", finestra}).riuscito);
    QVERIFY(programma.waitForFinished(attesa));
    QCOMPARE(programma.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma.exitCode(), 0);
    QCOMPARE(programma.readAllStandardOutput(), QByteArray());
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
    for (const char* atteso : {"--help", "--version", "2147483647", "32000", " 2 ", " 10"})
        QVERIFY2(testo.contains(QLatin1String(atteso)), atteso);
}

QTEST_GUILESS_MAIN(TestRigaDiComando)
#include "tst_rigadicomando.moc"
