// The Debian package as CPack builds it (`make deb`), read with dpkg's own
// tools: what it installs and where, its control fields, and dependencies
// that bring every library the program links and what it loads at run time.
// Whether it installs and starts on a real system is `make prova-deb`.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

constexpr int attesa = 300000;

struct Esito {
    bool riuscito = false;
    QString uscita;
    QString errori;
};

Esito Esegui(const QString& programma, const QStringList& argomenti, const QString& cartella = {})
{
    QProcess processo;
    if (!cartella.isEmpty())
        processo.setWorkingDirectory(cartella);
    processo.start(programma, argomenti);
    Esito esito;
    esito.riuscito = processo.waitForFinished(attesa) &&
                     processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    esito.uscita = QString::fromUtf8(processo.readAllStandardOutput());
    esito.errori = QString::fromUtf8(processo.readAllStandardError());
    if (processo.error() == QProcess::FailedToStart)
        esito.errori =
            programma + QStringLiteral(" non trovato: lo installa scripts/installa-dipendenze.sh");
    return esito;
}

// The package names in a Depends field, without versions or alternatives' bars.
QStringList Pacchetti(const QString& campo)
{
    QStringList nomi;
    for (const QString& voce :
         campo.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts))
        nomi << voce.trimmed().section(u' ', 0, 0);
    return nomi;
}

} // namespace

class TestPacchetto : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void contenuto_data();
    void contenuto();
    void campi_data();
    void campi();
    void librerie_data();
    void librerie();
    void caricatiAllAvvio_data();
    void caricatiAllAvvio();
    void programmaPerIlSistema();

private:
    QString Campo(const QString& nome) const;
    QString Programma() const { return estratto_.filePath(QStringLiteral("usr/bin/ruotacifre")); }

    QTemporaryDir cartella_;
    QTemporaryDir estratto_;
    QString pacchetto_;
};

void TestPacchetto::initTestCase()
{
    QVERIFY(cartella_.isValid() && estratto_.isValid());
    const Esito cpack = Esegui(QStringLiteral(CPACK_COMANDO), {"-G", "DEB", "-B", cartella_.path(),
                                                               "--config", CPACK_CONFIGURAZIONE});
    QVERIFY2(cpack.riuscito, qPrintable(cpack.uscita + cpack.errori));
    const QStringList pacchetti = QDir(cartella_.path()).entryList({"*.deb"}, QDir::Files);
    QCOMPARE(pacchetti.size(), 1);
    pacchetto_ = cartella_.filePath(pacchetti.front());
    const Esito estrazione = Esegui("dpkg-deb", {"-x", pacchetto_, estratto_.path()});
    QVERIFY2(estrazione.riuscito, qPrintable(estrazione.errori));
}

QString TestPacchetto::Campo(const QString& nome) const
{
    return Esegui("dpkg-deb", {"-f", pacchetto_, nome}).uscita.trimmed();
}

void TestPacchetto::contenuto_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<QString>("permessi");
    const QString id = QStringLiteral("io.github.ruotacifre.Ruotacifre");
    QTest::newRow("the program") << "./usr/bin/ruotacifre"
                                 << "-rwxr-xr-x";
    QTest::newRow("the launcher") << "./usr/share/applications/" + id + ".desktop"
                                  << "-rw-r--r--";
    QTest::newRow("the AppStream description") << "./usr/share/metainfo/" + id + ".metainfo.xml"
                                               << "-rw-r--r--";
    QTest::newRow("the 32x32 icon") << "./usr/share/icons/hicolor/32x32/apps/" + id + ".png"
                                    << "-rw-r--r--";
    QTest::newRow("the scalable icon") << "./usr/share/icons/hicolor/scalable/apps/" + id + ".svg"
                                       << "-rw-r--r--";
}

void TestPacchetto::contenuto()
{
    QFETCH(QString, percorso);
    QFETCH(QString, permessi);
    // dpkg-deb -c lists: permissions owner/group size date time path
    const Esito elenco = Esegui("dpkg-deb", {"-c", pacchetto_});
    QVERIFY2(elenco.riuscito, qPrintable(elenco.errori));
    QString trovata;
    for (const QString& riga : elenco.uscita.split(u'\n'))
        if (riga.endsWith(u' ' + percorso))
            trovata = riga;
    QVERIFY2(!trovata.isEmpty(), qPrintable(elenco.uscita));
    const QStringList colonne = trovata.split(u' ', Qt::SkipEmptyParts);
    QCOMPARE(colonne[0], permessi);
    QCOMPARE(colonne[1], QStringLiteral("root/root"));
}

void TestPacchetto::campi_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valore");
    QTest::newRow("Package") << "Package"
                             << "ruotacifre";
    QTest::newRow("Version") << "Version" << VERSIONE;
    QTest::newRow("Architecture") << "Architecture"
                                  << Esegui("dpkg", {"--print-architecture"}).uscita.trimmed();
    QTest::newRow("Section") << "Section"
                             << "utils";
    // Native on a Wayland desktop when the plugin is there.
    QTest::newRow("Recommends") << "Recommends"
                                << "qt6-wayland";
}

void TestPacchetto::campi()
{
    QFETCH(QString, campo);
    QFETCH(QString, valore);
    QCOMPARE(Campo(campo), valore);
}

void TestPacchetto::librerie_data()
{
    QTest::addColumn<QString>("libreria");
    // The libraries the packaged program is linked with, as the dynamic
    // loader will look for them.
    const Esito intestazioni = Esegui("objdump", {"-p", Programma()});
    QVERIFY2(intestazioni.riuscito, qPrintable(intestazioni.errori));
    const QRegularExpression necessaria(QStringLiteral("^\\s*NEEDED\\s+(\\S+)$"),
                                        QRegularExpression::MultilineOption);
    for (auto trovata = necessaria.globalMatch(intestazioni.uscita); trovata.hasNext();) {
        const QString libreria = trovata.next().captured(1);
        QTest::newRow(qPrintable(libreria)) << libreria;
    }
}

void TestPacchetto::librerie()
{
    QFETCH(QString, libreria);
    // The packages on this system that ship the library; one of them must be
    // a dependency.
    const Esito proprietari = Esegui("dpkg", {"-S", "*/" + libreria});
    QVERIFY2(proprietari.riuscito, qPrintable(proprietari.errori));
    QStringList candidati;
    for (const QString& riga : proprietari.uscita.split(u'\n', Qt::SkipEmptyParts))
        for (const QString& pacchetto : riga.section(u':', 0, 0).split(u',', Qt::SkipEmptyParts))
            candidati << pacchetto.trimmed();
    const QStringList dipendenze = Pacchetti(Campo("Depends"));
    const bool dichiarata = std::any_of(candidati.begin(), candidati.end(),
                                        [&](const QString& p) { return dipendenze.contains(p); });
    QVERIFY2(dichiarata, qPrintable(QStringLiteral("%1 (from %2) not in Depends: %3")
                                        .arg(libreria, candidati.join(u' '), Campo("Depends"))));
}

void TestPacchetto::caricatiAllAvvio_data()
{
    QTest::addColumn<QString>("pacchetto");
    QTest::addColumn<QString>("file"); // what the program loads from it at run time
    // The window's font, Liberation Sans.
    QTest::newRow("fonts-liberation2") << "fonts-liberation2"
                                       << "LiberationSans-Regular.ttf";
    // Qt's X11 platform plugin.
    QTest::newRow("libqt6gui6") << "libqt6gui6"
                                << "libqxcb.so";
    // Qt's own texts in Italian.
    QTest::newRow("qt6-translations-l10n") << "qt6-translations-l10n"
                                           << "qtbase_it.qm";
}

void TestPacchetto::caricatiAllAvvio()
{
    QFETCH(QString, pacchetto);
    QFETCH(QString, file);
    QVERIFY2(Pacchetti(Campo("Depends")).contains(pacchetto), qPrintable(Campo("Depends")));
    // The package named is the one that ships the file on this system.
    const Esito proprietari = Esegui("dpkg", {"-S", "*/" + file});
    QVERIFY2(proprietari.riuscito, qPrintable(proprietari.errori));
    QVERIFY2(proprietari.uscita.startsWith(pacchetto + u':'), qPrintable(proprietari.uscita));
}

void TestPacchetto::programmaPerIlSistema()
{
    const Esito intestazioni = Esegui("objdump", {"-p", "-h", Programma()});
    QVERIFY2(intestazioni.riuscito, qPrintable(intestazioni.errori));
    // It finds Qt where the system keeps it, not beside itself.
    QVERIFY2(!intestazioni.uscita.contains(QLatin1String("RPATH")) &&
                 !intestazioni.uscita.contains(QLatin1String("RUNPATH")),
             qPrintable(intestazioni.uscita));
    // Stripped: the debugging information stays in the build.
    QVERIFY(!intestazioni.uscita.contains(QLatin1String(".debug_info")));
}

QTEST_MAIN(TestPacchetto)
#include "tst_pacchetto.moc"
