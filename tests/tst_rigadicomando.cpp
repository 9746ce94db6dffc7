// The command line as a user of a Linux system tries it: --help (or -h) and
// --version answer on standard output and end the program, with or without a
// display, and fail with a word on standard error when the answer cannot be
// written; Qt's own options reach Qt; every other command line opens the
// window as if there were none; with no display to open, a short message and
// exit code 1. And the manual pages, in English and in Italian, as man
// renders them.
#include "rigadicomando.h"

#include "esegui.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QTest>
#include <sstream>
#include <streambuf>
#include <vector>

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
    std::string errori;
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
    std::ostringstream errori;
    const auto codice =
        RispostaAllaRigaDiComando(static_cast<int>(testi.size()), argv.data(), uscita, errori);
    return {codice, uscita.str(), errori.str()};
}

// An output that takes what is written into its buffer and fails when asked
// to pass it on, as a file on a full disk does.
class UscitaPiena : public std::streambuf {
public:
    UscitaPiena() { setp(buffer_, buffer_ + sizeof buffer_); }

protected:
    int sync() override { return -1; }
    int_type overflow(int_type) override { return traits_type::eof(); }

private:
    char buffer_[1 << 16];
};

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
    void rispostaSuUnDispositivoPieno_data();
    void rispostaSuUnDispositivoPieno();
    void senzaSchermo_data();
    void senzaSchermo();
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
    QTest::newRow("-h") << QStringList{"ruotacifre", "-h"} << primaRigaDellUso << 0;
    QTest::newRow("-h, then more")
        << QStringList{"ruotacifre", "-h", "--version"} << primaRigaDellUso << 0;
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
    QCOMPARE(QString::fromStdString(risposta.errori), QString());
    const QString scritto = QString::fromStdString(risposta.scritto);
    QVERIFY2(scritto.endsWith(u'\n'), qPrintable(scritto));
    const QStringList scritte = scritto.chopped(1).split(u'\n');
    QCOMPARE(scritte.front(), primaRiga);
    if (righe > 0) {
        QCOMPARE(scritte.size(), righe);
    } else {
        // The usage names both options and where the manual is.
        QVERIFY(scritte.size() > 3);
        QVERIFY(scritto.contains(QLatin1String("\n  --help, -h ")));
        QVERIFY(scritto.contains(QLatin1String("\n  --version ")));
        // Qt's own options are named too.
        for (const char* opzione : {"-style", "-stylesheet", "-platform", "-reverse"})
            QVERIFY2(scritto.contains(QLatin1String(opzione)), opzione);
        QVERIFY(scritto.contains(QLatin1String("man ruotacifre")));
    }
}

void TestRigaDiComando::nessunaRisposta_data()
{
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("no argument") << QStringList{"ruotacifre"};
    QTest::newRow("the program itself called --help") << QStringList{"--help"};
    QTest::newRow("-H") << QStringList{"ruotacifre", "-H"};
    QTest::newRow("-hh") << QStringList{"ruotacifre", "-hh"};
    QTest::newRow("-h second") << QStringList{"ruotacifre", "x", "-h"};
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
    QCOMPARE(QString::fromStdString(risposta.errori), QString());
}

void TestRigaDiComando::rispostaNonScritta_data()
{
    QTest::addColumn<QString>("opzione");
    QTest::addColumn<bool>("soloAlloSvuotamento");
    for (const char* opzione : {"--help", "-h", "--version"}) {
        QTest::addRow("%s, every write refused", opzione) << opzione << false;
        // The answer fits the buffer: only the flush can tell.
        QTest::addRow("%s, refused at the flush", opzione) << opzione << true;
    }
}

void TestRigaDiComando::rispostaNonScritta()
{
    QFETCH(QString, opzione);
    QFETCH(bool, soloAlloSvuotamento);
    UscitaPiena piena;
    std::ostream uscita(soloAlloSvuotamento ? &piena : nullptr);
    std::ostringstream errori;
    const QByteArray testo = opzione.toUtf8();
    const char* argv[] = {"ruotacifre", testo.constData(), nullptr};
    const std::optional<int> codice = RispostaAllaRigaDiComando(2, argv, uscita, errori);
    QVERIFY(codice.has_value());
    QCOMPARE(*codice, 1);
    QCOMPARE(QString::fromStdString(errori.str()), nonScritta);
}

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
    if (!detto.isEmpty()) {
        const QString errori = QString::fromUtf8(programma.readAllStandardError());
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
