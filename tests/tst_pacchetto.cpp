// The Debian package as CPack builds it (`make deb`), read with dpkg's own
// tools: what it installs and where, its control fields, and dependencies
// that bring every library the program links and what it loads at run time.
// The copyright, the changelog and the manual pages a distribution asks for,
// lintian's verdict, and one version and one date wherever they show.
// Whether it installs and starts on a real system is `make prova-deb`.
#include "esegui.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

constexpr int attesa = 300000;

const Esecutore Esegui{attesa};

// The package names in a Depends field, without versions or alternatives' bars.
QStringList Pacchetti(const QString& campo)
{
    QStringList nomi;
    for (const QString& voce :
         campo.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts))
        nomi << voce.trimmed().section(u' ', 0, 0);
    return nomi;
}

// A field of a Debian control paragraph, "Nome: valore" on its own line.
QString CampoDiParagrafo(const QString& paragrafo, const QString& nome)
{
    const QRegularExpression campo(
        QStringLiteral("^%1: (.*)$").arg(QRegularExpression::escape(nome)),
        QRegularExpression::MultilineOption);
    return campo.match(paragrafo).captured(1);
}

// A manual page's title line, .TH NAME SECTION DATE SOURCE MANUAL, split in
// its fields with their quotes taken off.
QStringList IntestazioneDellaPagina(const QString& pagina)
{
    const QRegularExpression titolo(QStringLiteral("^\\.TH (.*)$"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpression campo(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QStringList campi;
    for (auto trovato = campo.globalMatch(titolo.match(pagina).captured(1)); trovato.hasNext();) {
        const auto parte = trovato.next();
        campi << (parte.captured(1).isNull() ? parte.captured(2) : parte.captured(1));
    }
    return campi;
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
    void copyright();
    void cambiamenti();
    void versione_data();
    void versione();
    void dataDelRilascio_data();
    void dataDelRilascio();
    void lintian();

private:
    QString Campo(const QString& nome) const;
    QString Programma() const { return estratto_.filePath(QStringLiteral("usr/bin/ruotacifre")); }
    // A file of the package as text; a compressed one uncompressed.
    QString Testo(const QString& percorso) const;
    // The changelog as dpkg-parsechangelog reads it.
    QString Cambiamenti() const;
    // The first release in the AppStream description: version and date.
    QXmlStreamAttributes RilascioAppStream() const;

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

QString TestPacchetto::Testo(const QString& percorso) const
{
    const QString file = estratto_.filePath(percorso);
    if (percorso.endsWith(QLatin1String(".gz")))
        return Esegui("gzip", {"-d", "-c", file}).uscita;
    QFile testo(file);
    return testo.open(QIODevice::ReadOnly) ? QString::fromUtf8(testo.readAll()) : QString();
}

QString TestPacchetto::Cambiamenti() const
{
    QTemporaryDir cartella;
    QFile cambiamenti(cartella.filePath(QStringLiteral("changelog")));
    if (!cambiamenti.open(QIODevice::WriteOnly))
        return {};
    cambiamenti.write(Testo(QStringLiteral("usr/share/doc/ruotacifre/changelog.gz")).toUtf8());
    cambiamenti.close();
    const Esito letti = Esegui("dpkg-parsechangelog", {"-l", cambiamenti.fileName()});
    return letti.riuscito ? letti.uscita : letti.errori;
}

QXmlStreamAttributes TestPacchetto::RilascioAppStream() const
{
    QXmlStreamReader xml(
        Testo(QStringLiteral("usr/share/metainfo/io.github.ruotacifre.Ruotacifre.metainfo.xml")));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"release")
            return xml.attributes();
    return {};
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
    QTest::newRow("the copyright") << "./usr/share/doc/ruotacifre/copyright"
                                   << "-rw-r--r--";
    QTest::newRow("the changelog") << "./usr/share/doc/ruotacifre/changelog.gz"
                                   << "-rw-r--r--";
    QTest::newRow("the English manual page") << "./usr/share/man/man1/ruotacifre.1.gz"
                                             << "-rw-r--r--";
    QTest::newRow("the Italian manual page") << "./usr/share/man/it/man1/ruotacifre.1.gz"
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
    // The project, no person.
    QTest::newRow("Maintainer") << "Maintainer"
                                << "Ruotacifre <ruotacifre@users.noreply.github.com>";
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

void TestPacchetto::copyright()
{
    const QString copyright = Testo(QStringLiteral("usr/share/doc/ruotacifre/copyright"));
    // Debian's machine-readable format: a header paragraph, then the files'.
    const QStringList paragrafi = copyright.split(QStringLiteral("\n\n"));
    QCOMPARE(paragrafi.size(), 2);
    QCOMPARE(paragrafi[0].section(u'\n', 0, 0),
             QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/"
                            "copyright-format/1.0/"));
    QCOMPARE(CampoDiParagrafo(paragrafi[0], "Upstream-Name"), QStringLiteral("Ruotacifre"));
    QCOMPARE(CampoDiParagrafo(paragrafi[1], "Files"), QStringLiteral("*"));
    // Debian's name for the MIT licence.
    QCOMPARE(CampoDiParagrafo(paragrafi[1], "License"), QStringLiteral("Expat"));

    // The holders and the licence's text are LICENSE's, word for word.
    QFile licenza(QStringLiteral(LICENZA));
    QVERIFY(licenza.open(QIODevice::ReadOnly));
    const QString mit = QString::fromUtf8(licenza.readAll());
    QVERIFY(mit.startsWith(QLatin1String("MIT License\n")));
    QCOMPARE("Copyright (c) " + CampoDiParagrafo(paragrafi[1], "Copyright"),
             mit.section(u'\n', 2, 2));
    QStringList testo;
    bool nelTesto = false;
    for (const QString& riga : paragrafi[1].split(u'\n', Qt::SkipEmptyParts)) {
        // Continuation lines: a blank, then text; an empty line is " .",
        // as a line of blanks alone would end the paragraph.
        if (nelTesto) {
            QVERIFY2(riga == u" ." || (riga.startsWith(u' ') && !riga.trimmed().isEmpty()),
                     qPrintable('"' + riga + '"'));
            testo << (riga == u" ." ? QString() : riga.mid(1));
        }
        nelTesto = nelTesto || riga.startsWith(QLatin1String("License:"));
    }
    QCOMPARE(testo.join(u'\n').trimmed(), mit.section(u'\n', 4).trimmed());
}

void TestPacchetto::cambiamenti()
{
    const QString voce = Cambiamenti();
    QCOMPARE(CampoDiParagrafo(voce, "Source"), QStringLiteral("ruotacifre"));
    QCOMPARE(CampoDiParagrafo(voce, "Maintainer"),
             QStringLiteral("Ruotacifre <ruotacifre@users.noreply.github.com>"));
    // The day of the week agrees with the date.
    const QDateTime quando =
        QDateTime::fromSecsSinceEpoch(CampoDiParagrafo(voce, "Timestamp").toLongLong(), Qt::UTC);
    QVERIFY2(quando.isValid() && quando.toSecsSinceEpoch() > 0, qPrintable(voce));
    QVERIFY2(CampoDiParagrafo(voce, "Date")
                 .startsWith(QLocale::c().toString(quando, QStringLiteral("ddd, dd MMM yyyy "))),
             qPrintable(voce));
}

void TestPacchetto::versione_data()
{
    QTest::addColumn<QString>("letta");
    // Every place the version shows, as a user or a packager reads it.
    QProcessEnvironment senzaSchermo = QProcessEnvironment::systemEnvironment();
    senzaSchermo.remove("DISPLAY");
    senzaSchermo.remove("WAYLAND_DISPLAY");
    const Esito risposta = Esegui(Programma(), {"--version"}, {}, senzaSchermo);
    QTest::newRow("ruotacifre --version") << risposta.uscita.section(u' ', 1).chopped(1);
    QTest::newRow("the package's Version") << Campo("Version");
    QTest::newRow("the AppStream release") << RilascioAppStream().value("version").toString();
    QTest::newRow("the changelog") << CampoDiParagrafo(Cambiamenti(), "Version");
    for (const char* lingua : {"man1", "it/man1"})
        QTest::newRow(qPrintable(QStringLiteral("the manual page in %1").arg(lingua)))
            << IntestazioneDellaPagina(
                   Testo(QStringLiteral("usr/share/man/%1/ruotacifre.1.gz").arg(lingua)))
                   .value(3)
                   .section(u' ', 1);
}

void TestPacchetto::versione()
{
    QFETCH(QString, letta);
    QCOMPARE(letta, QStringLiteral(VERSIONE));
}

void TestPacchetto::dataDelRilascio_data()
{
    QTest::addColumn<QDate>("data");
    const QString voce = Cambiamenti();
    QTest::newRow("the changelog")
        << QDateTime::fromSecsSinceEpoch(CampoDiParagrafo(voce, "Timestamp").toLongLong(), Qt::UTC)
               .date();
    for (const char* lingua : {"man1", "it/man1"})
        QTest::newRow(qPrintable(QStringLiteral("the manual page in %1").arg(lingua)))
            << QDate::fromString(
                   IntestazioneDellaPagina(
                       Testo(QStringLiteral("usr/share/man/%1/ruotacifre.1.gz").arg(lingua)))
                       .value(2),
                   Qt::ISODate);
}

void TestPacchetto::dataDelRilascio()
{
    QFETCH(QDate, data);
    // One day for the release wherever it shows: the AppStream release's.
    const QDate rilascio =
        QDate::fromString(RilascioAppStream().value("date").toString(), Qt::ISODate);
    QVERIFY(rilascio.isValid());
    QCOMPARE(data, rilascio);
}

void TestPacchetto::lintian()
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed (scripts/installa-dipendenze.sh installs it)");
    // Errors and warnings fail; the package's overrides, if any, say why.
    const Esito verdetto = Esegui(lintian, {"--fail-on", "error,warning", pacchetto_});
    QVERIFY2(verdetto.riuscito, qPrintable(verdetto.uscita + verdetto.errori));
}

QTEST_MAIN(TestPacchetto)
#include "tst_pacchetto.moc"
