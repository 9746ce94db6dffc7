// The Debian package as `make deb` builds it (dpkg-buildpackage from debian/,
// on a copy of the working tree), read with dpkg's own tools: what it
// installs and where, its control fields, and dependencies that bring every
// library the program links and what it loads at run time. The copyright,
// the changelog and the manual pages a distribution asks for, lintian's
// verdict, and one version and one date wherever they show.
// Whether it installs and starts on a real system is `make prova-deb`.
// Then the release as a distribution takes it: the source tarball (`make
// dist`) the same from the same commit, built as the orig tarball of a
// 3.0 (quilt) source package by dpkg-buildpackage and passed by lintian,
// hardened, and the same bytes as make deb's; what a package build asks
// for and which tests it runs; and the `unit` tests with no display and no
// bus. A distribution's later entries in debian/changelog (a binNMU, a
// stable update) still configure, and change neither the release's version
// nor its date; the autopkgtest's version check passes at any of them.
// Every tool's temporary files go to a folder of the suite's own, which must
// be empty at the end.
#include "esegui.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// A build of the program is the slowest step.
constexpr int attesa = 1200000;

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
    void descrizioneInInglese();
    void versioneDebian_data();
    void versioneDebian();
    void autopkgtestVersione_data();
    void autopkgtestVersione();

    // The release, as a distribution builds it.
    void tarballRiproducibile();
    void modiNelTarball_data();
    void modiNelTarball();
    void dpkgBuildpackage();
    void lintianSuSorgenteEBinario();
    void ricostruzione_data();
    void ricostruzione();
    void dipendenzeDiCostruzione_data();
    void dipendenzeDiCostruzione();
    void proveDellaCostruzione_data();
    void proveDellaCostruzione();
    void protezioni_data();
    void protezioni();
    void debRiproducibile();
    void proveUnitarieSenzaSchermo();
    void nienteLasciato();

private:
    // The environment of every tool run: temporary files in temporanei_.
    QProcessEnvironment Ambiente() const;
    // A clone of the source's commit in a new folder under lavoro_.
    QString Clone(const QString& nome) const;
    // `make deb` under `umask` in a build folder named after `nome`, outside
    // the source, from `sorgente`: the program's .deb's path (empty on
    // failure, with why).
    QString MakeDeb(const QString& nome, const QString& umask, const QString& sorgente,
                    QString* perche) const;
    bool ConGit() const { return QFileInfo::exists(QStringLiteral(SORGENTE "/.git")); }
    // make deb's package, built and unpacked by the first test that reads
    // it, so that the tests that do not run alone in seconds (`tst_pacchetto
    // versioneDebian`): false, with why in perchePacchetto_, when it could
    // not be built.
    bool ConPacchetto();

    QString Campo(const QString& nome) const;
    QString Programma() const { return estratto_.filePath(QStringLiteral("usr/bin/ruotacifre")); }
    // A file of the package as text; a compressed one uncompressed.
    QString Testo(const QString& percorso) const;
    // The changelog as dpkg-parsechangelog reads it.
    QString Cambiamenti() const;
    // The first release in the AppStream description: version and date.
    QXmlStreamAttributes RilascioAppStream() const;

    QTemporaryDir estratto_;
    QString pacchetto_; // make deb's, from the source's working tree
    QString perchePacchetto_;
    QTemporaryDir temporanei_;
    QTemporaryDir lavoro_;
    QString tarball_;          // make dist's, upstream's
    QString tarballDebian_;    // and the packaging's, debian/
    QString changes_;          // dpkg-buildpackage's .changes
    QString debDistribuzione_; // and its binary package
};

QProcessEnvironment TestPacchetto::Ambiente() const
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("TMPDIR", temporanei_.path());
    // No jobs from the make that may be running the tests.
    for (const char* variabile : {"MAKEFLAGS", "MFLAGS", "MAKELEVEL"})
        ambiente.remove(variabile);
    return ambiente;
}

QString TestPacchetto::Clone(const QString& nome) const
{
    const QString cartella = lavoro_.filePath(nome);
    const Esito clone = Esegui("git", {"clone", "-q", "--no-hardlinks", SORGENTE, cartella});
    return clone.riuscito ? cartella : QString();
}

QString TestPacchetto::MakeDeb(const QString& nome, const QString& umask, const QString& sorgente,
                               QString* perche) const
{
    // The caller's umask must not matter.
    const Esito deb = Esegui("sh",
                             {"-c", "umask " + umask + " && exec make deb BUILD=\"$1\" JOBS=2",
                              "sh", lavoro_.filePath(nome + "-costruzione")},
                             sorgente, Ambiente());
    // The program's package, beside its -dbgsym package.
    const QStringList pacchetti = QDir(lavoro_.filePath(nome + "-costruzione-deb"))
                                      .entryList({"ruotacifre_*.deb"}, QDir::Files);
    if (!deb.riuscito || pacchetti.size() != 1) {
        *perche = deb.Tutto();
        return {};
    }
    return lavoro_.filePath(nome + "-costruzione-deb/" + pacchetti.front());
}

void TestPacchetto::initTestCase()
{
    QVERIFY(estratto_.isValid() && temporanei_.isValid() && lavoro_.isValid());
}

bool TestPacchetto::ConPacchetto()
{
    if (!pacchetto_.isEmpty())
        return true;
    if (!perchePacchetto_.isEmpty())
        return false; // tried once, and failed
    // make deb from the source as it is, with a umask that takes every
    // permission from the group and the others, in a build folder outside
    // the source: what the package holds must not depend on either.
    QString perche;
    const QString deb =
        MakeDeb(QStringLiteral("deb"), QStringLiteral("077"), QStringLiteral(SORGENTE), &perche);
    const QString atteso = QStringLiteral("ruotacifre_1.0-1_%1.deb")
                               .arg(Esegui("dpkg", {"--print-architecture"}).uscita.trimmed());
    if (deb.isEmpty()) {
        perchePacchetto_ = "make deb failed:\n" + perche.right(6000);
        return false;
    }
    if (QFileInfo(deb).fileName() != atteso) {
        perchePacchetto_ = deb + " is not named " + atteso;
        return false;
    }
    const Esito estrazione = Esegui("dpkg-deb", {"-x", deb, estratto_.path()});
    if (!estrazione.riuscito) {
        perchePacchetto_ = estrazione.Tutto();
        return false;
    }
    pacchetto_ = deb;
    return true;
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
    cambiamenti.write(
        Testo(QStringLiteral("usr/share/doc/ruotacifre/changelog.Debian.gz")).toUtf8());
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
    for (const char* lato : {"32x32", "48x48", "64x64", "128x128"})
        QTest::newRow(qPrintable(QStringLiteral("the %1 icon").arg(lato)))
            << QStringLiteral("./usr/share/icons/hicolor/%1/apps/%2.png").arg(lato, id)
            << "-rw-r--r--";
    QTest::newRow("the scalable icon") << "./usr/share/icons/hicolor/scalable/apps/" + id + ".svg"
                                       << "-rw-r--r--";
    QTest::newRow("the copyright") << "./usr/share/doc/ruotacifre/copyright"
                                   << "-rw-r--r--";
    // Debian's changelog and copyright, from debian/, and upstream's NEWS.
    QTest::newRow("the Debian changelog") << "./usr/share/doc/ruotacifre/changelog.Debian.gz"
                                          << "-rw-r--r--";
    QTest::newRow("NEWS") << "./usr/share/doc/ruotacifre/NEWS.gz"
                          << "-rw-r--r--";
    QTest::newRow("the English manual page") << "./usr/share/man/man1/ruotacifre.1.gz"
                                             << "-rw-r--r--";
    QTest::newRow("the Italian manual page") << "./usr/share/man/it/man1/ruotacifre.1.gz"
                                             << "-rw-r--r--";
}

void TestPacchetto::contenuto()
{
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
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
    // The upstream version and Debian's first revision.
    QTest::newRow("Version") << "Version"
                             << "1.0-1";
    QTest::newRow("Architecture") << "Architecture"
                                  << Esegui("dpkg", {"--print-architecture"}).uscita.trimmed();
    QTest::newRow("Section") << "Section"
                             << "math";
    // The project, no person.
    QTest::newRow("Maintainer") << "Maintainer"
                                << "Ruotacifre <ruotacifre@users.noreply.github.com>";
    // Qt's Italian texts and native on a Wayland desktop: the program runs
    // without either.
    QTest::newRow("Recommends") << "Recommends"
                                << "qt6-translations-l10n, qt6-wayland";
}

void TestPacchetto::campi()
{
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    QFETCH(QString, campo);
    QFETCH(QString, valore);
    QCOMPARE(Campo(campo), valore);
}

void TestPacchetto::librerie_data()
{
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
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
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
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
    QTest::addColumn<QString>("file");  // what the program loads from it at run time
    QTest::addColumn<QString>("campo"); // where the package names it
    // The window's font, Liberation Sans.
    QTest::newRow("fonts-liberation2") << "fonts-liberation2"
                                       << "LiberationSans-Regular.ttf"
                                       << "Depends";
    // Qt's X11 platform plugin.
    QTest::newRow("libqt6gui6") << "libqt6gui6"
                                << "libqxcb.so"
                                << "Depends";
    // Qt's own texts in Italian: the window works without them.
    QTest::newRow("qt6-translations-l10n") << "qt6-translations-l10n"
                                           << "qtbase_it.qm"
                                           << "Recommends";
}

void TestPacchetto::caricatiAllAvvio()
{
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    QFETCH(QString, pacchetto);
    QFETCH(QString, file);
    QFETCH(QString, campo);
    QVERIFY2(Pacchetti(Campo(campo)).contains(pacchetto), qPrintable(Campo(campo)));
    // The package named is the one that ships the file on this system.
    const Esito proprietari = Esegui("dpkg", {"-S", "*/" + file});
    QVERIFY2(proprietari.riuscito, qPrintable(proprietari.errori));
    QVERIFY2(proprietari.uscita.startsWith(pacchetto + u':'), qPrintable(proprietari.uscita));
}

void TestPacchetto::programmaPerIlSistema()
{
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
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
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    const QString copyright = Testo(QStringLiteral("usr/share/doc/ruotacifre/copyright"));
    // Debian's machine-readable format: a header paragraph, then the files'
    // and the licences'.
    const QStringList paragrafi = copyright.trimmed().split(QStringLiteral("\n\n"));
    QVERIFY2(paragrafi.size() >= 3, qPrintable(copyright));
    QCOMPARE(paragrafi[0].section(u'\n', 0, 0),
             QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/"
                            "copyright-format/1.0/"));
    QCOMPARE(CampoDiParagrafo(paragrafi[0], "Upstream-Name"), QStringLiteral("Ruotacifre"));
    QCOMPARE(CampoDiParagrafo(paragrafi[1], "Files"), QStringLiteral("*"));
    // Debian's name for the MIT licence.
    QCOMPARE(CampoDiParagrafo(paragrafi[1], "License"), QStringLiteral("Expat"));

    // Named on their own besides "*": the icon's data and the pictures in
    // docs/, each pattern matching files that are there.
    QStringList nominati;
    QStringList licenzeUsate;
    QMap<QString, QString> testi; // the stand-alone licence paragraphs
    for (const QString& paragrafo : paragrafi) {
        const QString file = CampoDiParagrafo(paragrafo, "Files");
        const QString licenza = CampoDiParagrafo(paragrafo, "License");
        if (!file.isEmpty()) {
            nominati << file.split(u' ', Qt::SkipEmptyParts);
            licenzeUsate << licenza;
        } else if (!licenza.isEmpty()) {
            testi.insert(licenza, paragrafo.section(u'\n', 1));
        }
    }
    for (const char* atteso : {"src/risorse/mainicon.xpm", "docs/*.png"})
        QVERIFY2(nominati.contains(QLatin1String(atteso)), qPrintable(nominati.join(u' ')));
    for (const QString& schema : nominati) {
        const QFileInfo dove(QStringLiteral(SORGENTE "/") + schema);
        QVERIFY2(!QDir(dove.path()).entryList({dove.fileName()}, QDir::Files).isEmpty(),
                 qPrintable(schema + " matches no file"));
    }
    // Every licence named has its text.
    for (const QString& licenza : licenzeUsate)
        QVERIFY2(testi.contains(licenza), qPrintable(licenza + " has no text"));

    // The holders and the licence's text are LICENSE's, word for word.
    QFile licenza(QStringLiteral(LICENZA));
    QVERIFY(licenza.open(QIODevice::ReadOnly));
    const QString mit = QString::fromUtf8(licenza.readAll());
    QVERIFY(mit.startsWith(QLatin1String("MIT License\n")));
    QCOMPARE("Copyright (c) " + CampoDiParagrafo(paragrafi[1], "Copyright"),
             mit.section(u'\n', 2, 2));
    QStringList testo;
    for (const QString& riga : testi.value(QStringLiteral("Expat")).split(u'\n')) {
        // Continuation lines: a blank, then text; an empty line is " .",
        // as a line of blanks alone would end the paragraph.
        QVERIFY2(riga == u" ." || (riga.startsWith(u' ') && !riga.trimmed().isEmpty()),
                 qPrintable('"' + riga + '"'));
        testo << (riga == u" ." ? QString() : riga.mid(1));
    }
    QCOMPARE(testo.join(u'\n').trimmed(), mit.section(u'\n', 4).trimmed());
}

void TestPacchetto::cambiamenti()
{
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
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
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    QTest::addColumn<QString>("letta");
    // Every place the version shows, as a user or a packager reads it.
    QProcessEnvironment senzaSchermo = QProcessEnvironment::systemEnvironment();
    senzaSchermo.remove("DISPLAY");
    senzaSchermo.remove("WAYLAND_DISPLAY");
    const Esito risposta = Esegui(Programma(), {"--version"}, {}, senzaSchermo);
    QTest::newRow("ruotacifre --version") << risposta.uscita.section(u' ', 1).chopped(1);
    QTest::newRow("the package's upstream version") << Campo("Version").section(u'-', 0, 0);
    QTest::newRow("the AppStream release") << RilascioAppStream().value("version").toString();
    QTest::newRow("the changelog's upstream version")
        << CampoDiParagrafo(Cambiamenti(), "Version").section(u'-', 0, 0);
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
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    QTest::addColumn<QDate>("data");
    // The release's own entry in NEWS, "Ruotacifre 1.0 (2026-12-15)": a
    // Debian changelog entry may be a later rebuild's, not the release.
    const QString novita = QFileInfo::exists(estratto_.filePath("usr/share/doc/ruotacifre/NEWS"))
                               ? Testo(QStringLiteral("usr/share/doc/ruotacifre/NEWS"))
                               : Testo(QStringLiteral("usr/share/doc/ruotacifre/NEWS.gz"));
    QTest::newRow("the heading of NEWS") << QDate::fromString(
        novita.section(u'\n', 0, 0).section(u'(', 1).section(u')', 0, 0), Qt::ISODate);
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
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    QFETCH(QDate, data);
    // One day for the release wherever it shows: the AppStream release's.
    const QDate rilascio =
        QDate::fromString(RilascioAppStream().value("date").toString(), Qt::ISODate);
    QVERIFY(rilascio.isValid());
    QCOMPARE(data, rilascio);
}

void TestPacchetto::lintian()
{
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed (scripts/installa-dipendenze.sh installs it)");
    // Every tag fails, to the pedantic ones; the package's overrides say
    // why they are there. Lintian leaves files in its temporary folder (mldbm-elf-*): it gets
    // one of its own, which the suite removes.
    QTemporaryDir suoi(lavoro_.filePath(QStringLiteral("lintian-XXXXXX")));
    QProcessEnvironment ambiente = Ambiente();
    ambiente.insert("TMPDIR", suoi.path());
    const Esito verdetto = Esegui(
        lintian,
        {"--fail-on", "error,warning,info,pedantic", "--pedantic", "--display-info", pacchetto_},
        {}, ambiente);
    QVERIFY2(verdetto.riuscito, qPrintable(verdetto.uscita + verdetto.errori));
}

void TestPacchetto::descrizioneInInglese()
{
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    // Debian translates descriptions from English; the Italian is in the
    // AppStream description.
    const QString descrizione = Campo("Description");
    QCOMPARE(descrizione.section(u'\n', 0, 0),
             QStringLiteral("one whole number in two chosen bases and in base 10"));
    QVERIFY2(descrizione.contains(QLatin1String(" Ruotacifre shows the same whole number")),
             qPrintable(descrizione));
}

void TestPacchetto::versioneDebian_data()
{
    QTest::addColumn<QString>("debian");
    QTest::addColumn<bool>("accettata");
    // A packaging of upstream 1.0: a revision, a rebuild's or an update's
    // suffix, an epoch. Configuring with any of them at the top of
    // debian/changelog must go on.
    QTest::newRow("the first upload, 1.0-1") << "1.0-1" << true;
    QTest::newRow("a binNMU of a native version, 1.0+b1") << "1.0+b1" << true;
    QTest::newRow("a binNMU, 1.0-1+b1") << "1.0-1+b1" << true;
    QTest::newRow("a stable update, 1.0+deb12u1") << "1.0+deb12u1" << true;
    QTest::newRow("a backport, 1.0~bpo12+1") << "1.0~bpo12+1" << true;
    QTest::newRow("a non-maintainer upload, 1.0-1.1") << "1.0-1.1" << true;
    QTest::newRow("an epoch, 1:1.0-2") << "1:1.0-2" << true;
    QTest::newRow("the upstream version alone, 1.0") << "1.0" << true;
    // Another upstream version: configuring stops.
    QTest::newRow("a later upstream version, 1.1-1") << "1.1-1" << false;
    QTest::newRow("a point release, 1.0.1-1") << "1.0.1-1" << false;
    QTest::newRow("a version that only begins alike, 10.0") << "10.0" << false;
    QTest::newRow("a zero more, 1.00-1") << "1.00-1" << false;
    QTest::newRow("no version") << "" << false;
}

void TestPacchetto::versioneDebian()
{
    QFETCH(QString, debian);
    QFETCH(bool, accettata);
    const Esito controllo = Esegui(QStringLiteral(CMAKE_COMANDO),
                                   {"-DDEBIAN=" + debian, "-DPROGETTO=1.0", "-P",
                                    QStringLiteral(SORGENTE "/packaging/versione-debian.cmake")});
    QVERIFY2(controllo.codice >= 0, qPrintable(controllo.Tutto()));
    QVERIFY2(controllo.riuscito == accettata, qPrintable(controllo.Tutto()));
}

void TestPacchetto::autopkgtestVersione_data()
{
    QTest::addColumn<QString>("versione"); // the installed package's Version
    QTest::addColumn<QString>("origine");  // its Source field, if any
    QTest::addColumn<bool>("passa");
    // dpkg-gencontrol names the source's version beside the binary's when
    // they differ, as after a binNMU.
    QTest::newRow("the first upload, 1.0-1") << "1.0-1" << QString() << true;
    QTest::newRow("a binNMU, 1.0-1+b1") << "1.0-1+b1"
                                        << "ruotacifre (1.0-1)" << true;
    QTest::newRow("a stable update, 1.0-1+deb12u1") << "1.0-1+deb12u1" << QString() << true;
    QTest::newRow("a backport, 1.0-1~bpo12+1") << "1.0-1~bpo12+1" << QString() << true;
    QTest::newRow("an epoch, 1:1.0-2") << "1:1.0-2" << QString() << true;
    // The program says 1.0: a package of another version fails the test.
    QTest::newRow("another upstream version, 1.1-1") << "1.1-1" << QString() << false;
}

void TestPacchetto::autopkgtestVersione()
{
    QFETCH(QString, versione);
    QFETCH(QString, origine);
    QFETCH(bool, passa);
    // The autopkgtest's first command, as debian/tests/control writes it,
    // run against the program as built and a dpkg database in which the
    // package is installed at the row's version.
    QFile controllo(QStringLiteral(SORGENTE "/debian/tests/control"));
    QVERIFY(controllo.open(QIODevice::ReadOnly));
    const QRegularExpression comando(QStringLiteral("^Test-Command: (.*--version.*)$"),
                                     QRegularExpression::MultilineOption);
    const QString prova = comando.match(QString::fromUtf8(controllo.readAll())).captured(1);
    QVERIFY2(!prova.isEmpty(), "no Test-Command runs ruotacifre --version");

    QTemporaryDir cartella(lavoro_.filePath(QStringLiteral("autopkgtest-XXXXXX")));
    QVERIFY(cartella.isValid());
    QVERIFY(QDir(cartella.path()).mkpath(QStringLiteral("dpkg/info")) &&
            QDir(cartella.path()).mkpath(QStringLiteral("bin")));
    QFile stato(cartella.filePath(QStringLiteral("dpkg/status")));
    QVERIFY(stato.open(QIODevice::WriteOnly));
    stato.write(QStringLiteral("Package: ruotacifre\nStatus: install ok installed\n"
                               "Architecture: amd64\nVersion: %1\n%2"
                               "Maintainer: Ruotacifre <ruotacifre@users.noreply.github.com>\n"
                               "Description: one whole number in two chosen bases and in base 10\n")
                    .arg(versione, origine.isEmpty() ? QString() : "Source: " + origine + "\n")
                    .toUtf8());
    stato.close();
    QFile disponibili(cartella.filePath(QStringLiteral("dpkg/available")));
    QVERIFY(disponibili.open(QIODevice::WriteOnly));
    disponibili.close();
    QVERIFY(QFile::link(QStringLiteral(RUOTACIFRE),
                        cartella.filePath(QStringLiteral("bin/ruotacifre"))));

    QProcessEnvironment ambiente = Ambiente();
    ambiente.insert("DPKG_ADMINDIR", cartella.filePath(QStringLiteral("dpkg")));
    ambiente.insert("PATH", cartella.filePath(QStringLiteral("bin")) + u':' +
                                ambiente.value(QStringLiteral("PATH")));
    ambiente.remove("DISPLAY");
    ambiente.remove("WAYLAND_DISPLAY");
    const Esito esito = Esegui("sh", {"-c", prova}, {}, ambiente);
    QVERIFY2(esito.codice >= 0, qPrintable(esito.Tutto()));
    QVERIFY2(esito.riuscito == passa, qPrintable(prova + u'\n' + esito.Tutto()));
}

void TestPacchetto::tarballRiproducibile()
{
    if (!ConGit())
        QSKIP("the source is no git clone: the release is made from a commit");
    // Once from the source, once from a clone elsewhere, later, in another
    // time zone and with another umask: the same bytes, for upstream's
    // tarball and for the packaging's.
    const QString qui = lavoro_.filePath(QStringLiteral("dist-1"));
    const Esito primo = Esegui(QStringLiteral(SORGENTE "/scripts/rilascio.sh"), {qui},
                               QStringLiteral(SORGENTE), Ambiente());
    QVERIFY2(primo.riuscito, qPrintable(primo.Tutto()));
    const QStringList primi = primo.uscita.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(primi.size(), 2);
    QCOMPARE(QFileInfo(primi[0]).fileName(), QStringLiteral("ruotacifre-" VERSIONE ".tar.xz"));
    QCOMPARE(QFileInfo(primi[1]).fileName(), QStringLiteral("ruotacifre-debian-1.0-1.tar.xz"));
    QThread::sleep(2);
    const QString clone = Clone(QStringLiteral("clone-dist"));
    QVERIFY(!clone.isEmpty());
    QProcessEnvironment altrove = Ambiente();
    altrove.insert("TZ", "Pacific/Kiritimati");
    const Esito secondo = Esegui("sh",
                                 {"-c", "umask 077 && exec scripts/rilascio.sh \"$1\"", "sh",
                                  lavoro_.filePath(QStringLiteral("dist-2"))},
                                 clone, altrove);
    QVERIFY2(secondo.riuscito, qPrintable(secondo.Tutto()));
    const QStringList secondi = secondo.uscita.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(secondi.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QFile a(primi[i]), b(secondi[i]);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY2(a.readAll() == b.readAll(),
                 qPrintable("two of the same commit differ: " + primi[i]));
    }

    // The tracked files alone, each with the commit's time: upstream's
    // under one folder, debian/ excepted; the packaging's, debian/ alone.
    const Esito tracciati = Esegui("git", {"-C", SORGENTE, "ls-files"});
    QStringList attesiUpstream, attesiDebian;
    for (const QString& file : tracciati.uscita.split(u'\n', Qt::SkipEmptyParts)) {
        if (file.startsWith(QLatin1String("debian/")))
            attesiDebian << file;
        else
            attesiUpstream << QStringLiteral("ruotacifre-" VERSIONE "/") + file;
    }
    QVERIFY(attesiDebian.contains(QLatin1String("debian/rules")));
    const QString commit = Esegui("git", {"-C", SORGENTE, "log", "-1", "--format=%ct"}).uscita;
    const QString quando = QDateTime::fromSecsSinceEpoch(commit.trimmed().toLongLong(), Qt::UTC)
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (int i = 0; i < 2; ++i) {
        QStringList attesi = i == 0 ? attesiUpstream : attesiDebian;
        const Esito elenco = Esegui("tar", {"-tJf", primi[i]});
        QStringList contenuti;
        for (const QString& voce : elenco.uscita.split(u'\n', Qt::SkipEmptyParts))
            if (!voce.endsWith(u'/'))
                contenuti << voce;
        attesi.sort();
        contenuti.sort();
        QCOMPARE(contenuti, attesi);
        const Esito dettagli = Esegui("tar", {"--utc", "--full-time", "-tvJf", primi[i]});
        for (const QString& riga : dettagli.uscita.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(riga.contains(quando), qPrintable(riga + " not at " + quando));
    }
    tarball_ = primi[0];
    tarballDebian_ = primi[1];
}

void TestPacchetto::modiNelTarball_data()
{
    QTest::addColumn<QString>("umask");    // the user's, as the script starts
    QTest::addColumn<QString>("tarUmask"); // git's tar.umask in the clone; empty: unset
    QTest::newRow("umask 000") << "000"
                               << "";
    QTest::newRow("git's tar.umask 0") << "022"
                                       << "0";
    QTest::newRow("git's tar.umask user, umask 002") << "002"
                                                     << "user";
    QTest::newRow("git's tar.umask 0, umask 000") << "000"
                                                  << "0";
}

// The release's files are writable by their owner alone, whatever the
// user's umask or git settings: a script and a folder 755, any other file
// 644.
void TestPacchetto::modiNelTarball()
{
    QFETCH(QString, umask);
    QFETCH(QString, tarUmask);
    if (!ConGit())
        QSKIP("the source is no git clone: the release is made from a commit");
    const QString nome = QStringLiteral("modi-") + QTest::currentDataTag();
    const QString clone = Clone(nome.simplified().replace(u' ', u'-').remove(u'\''));
    QVERIFY(!clone.isEmpty());
    if (!tarUmask.isEmpty())
        QVERIFY(Esegui("git", {"-C", clone, "config", "tar.umask", tarUmask}).riuscito);
    const Esito rilascio = Esegui("sh",
                                  {"-c", "umask " + umask + " && exec scripts/rilascio.sh \"$1\"",
                                   "sh", clone + QStringLiteral("-dist")},
                                  clone, Ambiente());
    QVERIFY2(rilascio.riuscito, qPrintable(rilascio.Tutto()));
    // Upstream's tarball, then the packaging's.
    const QStringList tarball = rilascio.uscita.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(tarball.size(), 2);
    QHash<QString, QString> modi;
    for (const QString& uno : tarball) {
        const Esito dettagli = Esegui("tar", {"-tvJf", uno});
        QVERIFY2(dettagli.riuscito, qPrintable(dettagli.errori));
        for (const QString& riga : dettagli.uscita.split(u'\n', Qt::SkipEmptyParts))
            modi.insert(riga.section(u' ', -1), riga.section(u' ', 0, 0));
    }
    QVERIFY(!modi.isEmpty());
    const QString cartella = QStringLiteral("ruotacifre-" VERSIONE "/");
    QCOMPARE(modi.value(cartella), QStringLiteral("drwxr-xr-x"));
    QCOMPARE(modi.value(cartella + "scripts/"), QStringLiteral("drwxr-xr-x"));
    QCOMPARE(modi.value(cartella + "scripts/rilascio.sh"), QStringLiteral("-rwxr-xr-x"));
    QCOMPARE(modi.value(cartella + "tests/comune/ermetico.sh"), QStringLiteral("-rwxr-xr-x"));
    QCOMPARE(modi.value(cartella + "CMakeLists.txt"), QStringLiteral("-rw-r--r--"));
    QCOMPARE(modi.value(cartella + "src/main.cpp"), QStringLiteral("-rw-r--r--"));
    QCOMPARE(modi.value("debian/rules"), QStringLiteral("-rwxr-xr-x"));
    QCOMPARE(modi.value("debian/control"), QStringLiteral("-rw-r--r--"));
    for (auto voce = modi.cbegin(); voce != modi.cend(); ++voce)
        QVERIFY2(voce.value()[5] != u'w' && voce.value()[8] != u'w',
                 qPrintable(voce.value() + u' ' + voce.key()));
}

void TestPacchetto::dpkgBuildpackage()
{
    if (tarball_.isEmpty())
        QSKIP("no release tarball");
    // As a distribution does: upstream's tarball beside its unpacked folder
    // under the name Debian gives an upstream tarball, the packaging's
    // debian/ unpacked into it, built by Debian's tools. Only the program is
    // built: its tests are the suites.
    const QString originale = lavoro_.filePath(QStringLiteral("ruotacifre_1.0.orig.tar.xz"));
    QVERIFY(QFile::copy(tarball_, originale));
    const Esito spacchettato = Esegui("tar", {"-xJf", originale, "-C", lavoro_.path()});
    QVERIFY2(spacchettato.riuscito, qPrintable(spacchettato.Tutto()));
    const QString sorgente = lavoro_.filePath(QStringLiteral("ruotacifre-" VERSIONE));
    QVERIFY(!QFileInfo::exists(sorgente + "/debian"));
    const Esito debian = Esegui("tar", {"-xJf", tarballDebian_, "-C", sorgente});
    QVERIFY2(debian.riuscito, qPrintable(debian.Tutto()));
    QProcessEnvironment ambiente = Ambiente();
    ambiente.insert("DEB_BUILD_OPTIONS", "nocheck parallel=2");
    ambiente.remove("DISPLAY");
    const Esito costruzione =
        Esegui("dpkg-buildpackage", {"-us", "-uc", "-Pnocheck"}, sorgente, ambiente);
    QVERIFY2(costruzione.riuscito, qPrintable(costruzione.Tutto().right(6000)));
    const QString arch = Esegui("dpkg", {"--print-architecture"}).uscita.trimmed();
    changes_ = lavoro_.filePath(QStringLiteral("ruotacifre_1.0-1_%1.changes").arg(arch));
    debDistribuzione_ = lavoro_.filePath(QStringLiteral("ruotacifre_1.0-1_%1.deb").arg(arch));
    QVERIFY2(QFileInfo::exists(changes_), qPrintable(QDir(lavoro_.path()).entryList().join(' ')));
    QVERIFY(QFileInfo::exists(debDistribuzione_));
    // Upstream's tarball and Debian's revision apart: the .dsc names make
    // dist's tarball as it is and the debian/ folder's own tarball, so that a
    // packaging fix is a new revision of the same upstream release.
    QFile dsc(lavoro_.filePath(QStringLiteral("ruotacifre_1.0-1.dsc")));
    QVERIFY2(dsc.open(QIODevice::ReadOnly), qPrintable(dsc.fileName()));
    const QString descrizione = QString::fromUtf8(dsc.readAll());
    QCOMPARE(CampoDiParagrafo(descrizione, "Format"), QStringLiteral("3.0 (quilt)"));
    QCOMPARE(CampoDiParagrafo(descrizione, "Version"), QStringLiteral("1.0-1"));
    // The binary package's section, as the .dsc lists it.
    QVERIFY2(descrizione.contains(QLatin1String("\n ruotacifre deb math optional arch=any\n")),
             qPrintable(descrizione));
    const QString sha256 = Esegui("sha256sum", {tarball_}).uscita.section(u' ', 0, 0);
    QVERIFY2(descrizione.contains(QRegularExpression(
                 QStringLiteral("\n %1 \\d+ ruotacifre_1\\.0\\.orig\\.tar\\.xz\n").arg(sha256))),
             qPrintable(descrizione));
    QVERIFY2(descrizione.contains(QLatin1String(" ruotacifre_1.0-1.debian.tar.xz\n")),
             qPrintable(descrizione));
    // The package holds what the ordinary install holds.
    const Esito elenco = Esegui("dpkg-deb", {"-c", debDistribuzione_});
    for (const char* file : {"./usr/bin/ruotacifre", "./usr/share/doc/ruotacifre/copyright",
                             "./usr/share/icons/hicolor/48x48/apps/"
                             "io.github.ruotacifre.Ruotacifre.png",
                             "./usr/share/man/it/man1/ruotacifre.1.gz"})
        QVERIFY2(elenco.uscita.contains(QLatin1String(file)), file);
}

void TestPacchetto::lintianSuSorgenteEBinario()
{
    if (changes_.isEmpty())
        QSKIP("no .changes");
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed (scripts/installa-dipendenze.sh --prove installs it)");
    // Every tag fails, to the pedantic ones, on the source and the binary
    // packages alike.
    QTemporaryDir suoi(lavoro_.filePath(QStringLiteral("lintian-XXXXXX")));
    QProcessEnvironment ambiente = Ambiente();
    ambiente.insert("TMPDIR", suoi.path());
    const Esito verdetto = Esegui(lintian,
                                  {"--fail-on", "error,warning,info,pedantic", "--pedantic",
                                   "--display-info", "--info", changes_},
                                  {}, ambiente);
    QVERIFY2(verdetto.riuscito, qPrintable(verdetto.Tutto()));
    // Both were looked at: the .changes names the source and the binary.
    QFile changes(changes_);
    QVERIFY(changes.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(changes.readAll());
    QVERIFY2(CampoDiParagrafo(testo, "Architecture").split(u' ').contains(QLatin1String("source")),
             qPrintable(testo));
    QVERIFY2(testo.contains(QLatin1String(".dsc")) && testo.contains(QLatin1String(".deb")),
             qPrintable(testo));
}

void TestPacchetto::ricostruzione_data()
{
    QTest::addColumn<QStringList>("dch");  // the new entry, as the distribution writes it
    QTest::addColumn<QString>("versione"); // the changelog's version after it
    QTest::newRow("binNMU (dch --bin-nmu)")
        << QStringList{"--bin-nmu", "Rebuild against new libraries."} << "1.0-1+b1";
    // dch -v: a new version, as the stable release team's update has it.
    QTest::newRow("stable update (+deb12u1)")
        << QStringList{"-v",       "1.0-1+deb12u1",        "-D",
                       "bookworm", "--force-distribution", "Fix for a stable update."}
        << "1.0-1+deb12u1";
}

void TestPacchetto::ricostruzione()
{
    QFETCH(QStringList, dch);
    QFETCH(QString, versione);
    if (tarball_.isEmpty())
        QSKIP("no release tarball");
    // The release tarball unpacked afresh, a new entry at the top of its
    // debian/changelog by another hand on another day, then the build's
    // configure step. Only configuring reads the changelog and NEWS; what it
    // makes of them (the AppStream release, the manual pages' headers) is
    // what the build installs.
    QTemporaryDir cartella(lavoro_.filePath(QStringLiteral("ricostruzione-XXXXXX")));
    QVERIFY(cartella.isValid());
    const Esito spacchettato = Esegui("tar", {"-xJf", tarball_, "-C", cartella.path()});
    QVERIFY2(spacchettato.riuscito, qPrintable(spacchettato.Tutto()));
    const QString sorgente = cartella.filePath(QStringLiteral("ruotacifre-" VERSIONE));
    const Esito debian = Esegui("tar", {"-xJf", tarballDebian_, "-C", sorgente});
    QVERIFY2(debian.riuscito, qPrintable(debian.Tutto()));
    QProcessEnvironment ambiente = Ambiente();
    ambiente.insert("DEBFULLNAME", "Debian buildd");
    ambiente.insert("DEBEMAIL", "buildd@example.org");
    // dch renames the folder after the new version unless it is told not to.
    const Esito voce = Esegui("dch", QStringList{"--preserve"} + dch, sorgente, ambiente);
    QVERIFY2(voce.riuscito, qPrintable(voce.Tutto()));
    // Another day than the release's, whatever today is.
    const Esito data = Esegui("sed",
                              {"-i",
                               "0,/^ -- .*$/s//\\ -- Debian buildd <buildd@example.org>  Mon, 01 "
                               "Feb 2027 12:00:00 +0000/",
                               "debian/changelog"},
                              sorgente, ambiente);
    QVERIFY2(data.riuscito, qPrintable(data.Tutto()));
    const Esito letta =
        Esegui("dpkg-parsechangelog", {"-l", "debian/changelog"}, sorgente, ambiente);
    QCOMPARE(CampoDiParagrafo(letta.uscita, "Version"), versione);
    QCOMPARE(CampoDiParagrafo(letta.uscita, "Date"),
             QStringLiteral("Mon, 01 Feb 2027 12:00:00 +0000"));

    // debian/rules' configure step, as dh runs it (its build system named,
    // as dh names it), with the time dpkg-buildpackage would take from the
    // new entry. A whole build would take minutes more and read nothing else.
    ambiente.insert("SOURCE_DATE_EPOCH", CampoDiParagrafo(letta.uscita, "Timestamp"));
    ambiente.remove("DISPLAY");
    const Esito configurato =
        Esegui("dh_auto_configure", {"--buildsystem=cmake", "--", "-DBUILD_TESTING=OFF"}, sorgente,
               ambiente);
    QVERIFY2(configurato.riuscito, qPrintable(configurato.Tutto().right(6000)));
    const QString costruzione =
        sorgente + "/obj-" + Esegui("dpkg-architecture", {"-qDEB_HOST_GNU_TYPE"}).uscita.trimmed();

    // The upstream release, as NEWS has it: its version and its day.
    QFile metainfo(costruzione + "/packaging/io.github.ruotacifre.Ruotacifre.metainfo.xml");
    QVERIFY2(metainfo.open(QIODevice::ReadOnly), qPrintable(metainfo.fileName()));
    QXmlStreamReader xml(&metainfo);
    QXmlStreamAttributes rilascio;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"release") {
            rilascio = xml.attributes();
            break;
        }
    QCOMPARE(rilascio.value("version").toString(), QStringLiteral("1.0"));
    QCOMPARE(rilascio.value("date").toString(), QStringLiteral("2026-12-15"));
    for (const char* pagina : {"/packaging/man/ruotacifre.1", "/packaging/man/it/ruotacifre.1"}) {
        QFile file(costruzione + pagina);
        QVERIFY2(file.open(QIODevice::ReadOnly), pagina);
        const QStringList intestazione = IntestazioneDellaPagina(QString::fromUtf8(file.readAll()));
        QCOMPARE(intestazione.value(2), QStringLiteral("2026-12-15"));
        QCOMPARE(intestazione.value(3), QStringLiteral("ruotacifre 1.0"));
    }
}

void TestPacchetto::dipendenzeDiCostruzione_data()
{
    QTest::addColumn<QString>("pacchetto");
    QTest::addColumn<bool>("costruzione"); // whether a package build asks for it
    // What the build and its `unit` tests use: the test suites link Qt's
    // private headers, and the window's font and Qt's Italian texts are
    // compared.
    QTest::newRow("qt6-base-dev") << "qt6-base-dev" << true;
    QTest::newRow("qt6-base-private-dev") << "qt6-base-private-dev" << true;
    QTest::newRow("fonts-liberation2") << "fonts-liberation2" << true;
    QTest::newRow("qt6-translations-l10n") << "qt6-translations-l10n" << true;
    // The developer's bench, which only `make test` installs.
    for (const char* banco : {"xvfb", "openbox", "weston", "orca", "python3-pyatspi",
                              "dbus-user-session", "lintian", "devscripts", "clang-format-14"})
        QTest::newRow(banco) << banco << false;
}

void TestPacchetto::dipendenzeDiCostruzione()
{
    QFETCH(QString, pacchetto);
    QFETCH(bool, costruzione);
    // The Build-Depends as dpkg reads them, comments left out, every build
    // profile taken.
    QFile controllo(QStringLiteral(SORGENTE "/debian/control"));
    QVERIFY(controllo.open(QIODevice::ReadOnly));
    QString campo;
    bool dentro = false;
    for (const QString& riga : QString::fromUtf8(controllo.readAll()).split(u'\n')) {
        if (riga.startsWith(u'#'))
            continue;
        if (riga.isEmpty())
            break;
        if (!riga.startsWith(u' '))
            dentro = riga.startsWith(QLatin1String("Build-Depends:"));
        if (dentro)
            campo += (riga.startsWith(u' ') ? riga : riga.section(u':', 1)) + u',';
    }
    QStringList nomi;
    for (const QString& voce : campo.split(u',', Qt::SkipEmptyParts))
        nomi << voce.trimmed().section(u' ', 0, 0);
    QVERIFY2(nomi.contains(QLatin1String("cmake")), qPrintable(nomi.join(u' ')));
    QVERIFY2(nomi.contains(pacchetto) == costruzione, qPrintable(nomi.join(u' ')));
    // `make test` installs it either way.
    const Esito elenco =
        Esegui(QStringLiteral(SORGENTE "/scripts/installa-dipendenze.sh"), {"--elenco", "--prove"});
    QVERIFY2(elenco.riuscito, qPrintable(elenco.Tutto()));
    QVERIFY2(elenco.uscita.split(u'\n').contains(pacchetto), qPrintable(elenco.uscita));
}

void TestPacchetto::proveDellaCostruzione_data()
{
    QTest::addColumn<QString>("variabile");
    QTest::addColumn<QString>("valore");
    QTest::newRow("no display") << QString() << QString();
    QTest::newRow("an X display, DISPLAY=:0") << "DISPLAY"
                                              << ":0";
    QTest::newRow("a Wayland display, WAYLAND_DISPLAY=wayland-0") << "WAYLAND_DISPLAY"
                                                                  << "wayland-0";
}

void TestPacchetto::proveDellaCostruzione()
{
    QFETCH(QString, variabile);
    QFETCH(QString, valore);
    // What dh_auto_test is told to run, read from debian/rules without
    // running it: the same tests whatever the build's surroundings.
    QProcessEnvironment ambiente = Ambiente();
    ambiente.remove("DISPLAY");
    ambiente.remove("WAYLAND_DISPLAY");
    if (!variabile.isEmpty())
        ambiente.insert(variabile, valore);
    const Esito regole = Esegui("make", {"-s", "-n", "-f", "debian/rules", "override_dh_auto_test"},
                                QStringLiteral(SORGENTE), ambiente);
    QVERIFY2(regole.riuscito, qPrintable(regole.Tutto()));
    QCOMPARE(regole.uscita.trimmed(), QStringLiteral("dh_auto_test -- ARGS+=\"-L unit\""));
}

void TestPacchetto::protezioni_data()
{
    QTest::addColumn<QString>("come");
    QTest::newRow("make deb") << "make deb";
    QTest::newRow("dpkg-buildpackage") << "dpkg-buildpackage";
}

void TestPacchetto::protezioni()
{
    QFETCH(QString, come);
    if (come == u"make deb")
        QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    const QString deb = come == u"make deb" ? pacchetto_ : debDistribuzione_;
    if (deb.isEmpty())
        QSKIP("no package");
    QTemporaryDir estratto(lavoro_.filePath(QStringLiteral("estratto-XXXXXX")));
    QVERIFY(Esegui("dpkg-deb", {"-x", deb, estratto.path()}).riuscito);
    // All five: PIE, stack protector, fortified functions, read-only
    // relocations, immediate binding. Control-flow protection is no part of
    // Debian 12's hardening flags, and the package keeps Debian's flags
    // (README), so it is not asked for.
    const Esito verifica =
        Esegui("hardening-check",
               {QStringLiteral("--nocfprotection"), estratto.filePath("usr/bin/ruotacifre")}, {},
               Ambiente());
    QVERIFY2(verifica.riuscito, qPrintable(verifica.Tutto()));
    for (const char* protezione :
         {"Position Independent Executable: yes", "Stack protected: yes",
          "Fortify Source functions: yes", "Read-only relocations: yes", "Immediate binding: yes"})
        QVERIFY2(verifica.uscita.contains(QLatin1String(protezione)), qPrintable(verifica.uscita));
    // A plain hardening-check, as the README says, misses that alone.
    const Esito semplice =
        Esegui("hardening-check", {estratto.filePath("usr/bin/ruotacifre")}, {}, Ambiente());
    QStringList mancanti;
    for (const QString& riga : semplice.uscita.split(u'\n'))
        if (riga.contains(QLatin1String(": no")))
            mancanti << riga.trimmed().section(u':', 0, 0);
    QCOMPARE(mancanti, QStringList{QStringLiteral("Control flow integrity")});
}

void TestPacchetto::debRiproducibile()
{
    QVERIFY2(ConPacchetto(), qPrintable(perchePacchetto_));
    if (debDistribuzione_.isEmpty())
        QSKIP("no package of the release tarball");
    // One package for one version: make deb's, built earlier from the
    // source's working tree under umask 077 in a build folder outside it,
    // and the distribution's, built later from make dist's tarball of the
    // commit in another folder under umask 022, are the same bytes. They
    // can be only when the working tree is the commit.
    const Esito stato = Esegui("git", {"-C", SORGENTE, "status", "--porcelain"});
    QVERIFY2(stato.riuscito, qPrintable(stato.Tutto()));
    if (!stato.uscita.trimmed().isEmpty())
        QSKIP(qPrintable("the working tree differs from its commit:\n" + stato.uscita));
    QCOMPARE(QFileInfo(pacchetto_).fileName(), QFileInfo(debDistribuzione_).fileName());
    QFile a(pacchetto_), b(debDistribuzione_);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    if (a.readAll() != b.readAll()) {
        const Esito differenze = Esegui("cmp", {"-l", pacchetto_, debDistribuzione_});
        QFAIL(qPrintable("make deb's package and the distribution's differ:\n" +
                         differenze.uscita.left(2000)));
    }
}

void TestPacchetto::proveUnitarieSenzaSchermo()
{
    // A PATH without dbus-daemon, X servers or Wayland compositors: every
    // other program of the system's folders, linked.
    const QString senza = lavoro_.filePath(QStringLiteral("percorso"));
    QVERIFY(QDir().mkpath(senza));
    const QStringList nascosti = {
        "dbus-daemon", "dbus-launch", "dbus-run-session", "Xvfb",   "xvfb-run",
        "Xorg",        "X",           "Xwayland",         "weston", "openbox"};
    for (const QString& cartella :
         QProcessEnvironment::systemEnvironment().value("PATH").split(u':', Qt::SkipEmptyParts)) {
        for (const QFileInfo& programma : QDir(cartella).entryInfoList(QDir::Files)) {
            if (!nascosti.contains(programma.fileName()) && programma.isExecutable())
                QFile::link(programma.absoluteFilePath(), senza + u'/' + programma.fileName());
        }
    }
    QProcessEnvironment ambiente = Ambiente();
    for (const char* variabile : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                  "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR", "XAUTHORITY"})
        ambiente.remove(variabile);
    ambiente.insert("PATH", senza);
    // Nothing outside the build folder: a home of its own, left empty.
    const QString casa = lavoro_.filePath(QStringLiteral("casa"));
    QVERIFY(QDir().mkpath(casa));
    ambiente.insert("HOME", casa);
    const Esito prove =
        Esegui(QStringLiteral(CTEST_COMANDO),
               {"--test-dir", CARTELLA_DI_COSTRUZIONE, "-L", "unit", "-j2", "--output-on-failure"},
               {}, ambiente);
    QVERIFY2(prove.riuscito, qPrintable(prove.Tutto().right(8000)));
    QVERIFY2(prove.uscita.contains(QLatin1String("100% tests passed")), qPrintable(prove.uscita));
    QVERIFY2(!prove.uscita.contains(QLatin1String("Skipped")) &&
                 !prove.uscita.contains(QLatin1String("Not Run")),
             qPrintable(prove.uscita));
    const QStringList lasciati =
        QDir(casa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(lasciati.isEmpty(), qPrintable("left in HOME: " + lasciati.join(u' ')));
}

void TestPacchetto::nienteLasciato()
{
    // Whatever the tools above made in their temporary folder, they removed.
    const QStringList lasciati =
        QDir(temporanei_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QVERIFY2(lasciati.isEmpty(), qPrintable("left in TMPDIR: " + lasciati.join(u' ')));
}

QTEST_MAIN(TestPacchetto)
#include "tst_pacchetto.moc"
