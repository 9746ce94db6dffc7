// What `cmake --install` puts on a machine, as a desktop finds it: the
// program, its launcher, its icons in the hicolor theme and its AppStream
// description in their standard places, with its manual pages and NEWS, and
// no Debian file (a Debian package's build adds those); the launcher and the
// description accepted by the desktop's own validators; the words a launcher
// search finds it by, in every language; the icons showing the program's own
// icon; and the launcher recognising the installed program's window on the X
// server by its class.
#include "esegui.h"
#include "icona.h"
#include "programma_su_x.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

const QString id = QStringLiteral("io.github.ruotacifre.Ruotacifre");

// Generous: a sanitizer build starts slowly on a busy machine.
constexpr int attesa = 60000;

const Esecutore Esegui{attesa};

// The keys of a desktop entry's [Desktop Entry] group.
QMap<QString, QString> VociDelLanciatore(const QString& percorso)
{
    QFile file(percorso);
    QMap<QString, QString> voci;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return voci;
    bool nelGruppo = false;
    while (!file.atEnd()) {
        const QString riga = QString::fromUtf8(file.readLine()).trimmed();
        if (riga.startsWith(u'['))
            nelGruppo = riga == u"[Desktop Entry]";
        else if (nelGruppo && riga.contains(u'=') && !riga.startsWith(u'#'))
            voci[riga.section(u'=', 0, 0)] = riga.section(u'=', 1);
    }
    return voci;
}

// An icon made of one-pixel-high rectangles, as the SVG icon is, drawn one
// unit per pixel.
QImage DisegnoDelloSvg(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QImage immagine;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"svg") {
            immagine =
                QImage(a.value("width").toInt(), a.value("height").toInt(), QImage::Format_ARGB32);
            immagine.fill(Qt::transparent);
        } else if (xml.name() == u"rect" && !immagine.isNull()) {
            QColor colore(a.value("fill").toString());
            if (a.hasAttribute("fill-opacity"))
                colore.setAlphaF(a.value("fill-opacity").toFloat());
            QPainter pittore(&immagine);
            pittore.setCompositionMode(QPainter::CompositionMode_Source);
            pittore.fillRect(QRect(a.value("x").toInt(), a.value("y").toInt(),
                                   a.value("width").toInt(), a.value("height").toInt()),
                             colore);
        }
    }
    return xml.hasError() ? QImage() : immagine;
}

// The program's own icon, compiled into it from the same picture.
QImage IconaDelProgramma() { return ImmagineMAINICON().convertToFormat(QImage::Format_ARGB32); }

} // namespace

class TestInstallazione : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void file_data();
    void file();
    void lanciatore_data();
    void lanciatore();
    void paroleChiave_data();
    void paroleChiave();
    void validatori_data();
    void validatori();
    void icone_data();
    void icone();
    void descrizioneAppStream();
    void documentazione();
    void classeDellaFinestra();

private:
    QString Installato(const QString& relativo) const { return prefisso_.filePath(relativo); }
    QString Lanciatore() const { return Installato("share/applications/" + id + ".desktop"); }
    QString Descrizione() const { return Installato("share/metainfo/" + id + ".metainfo.xml"); }

    QTemporaryDir prefisso_;
};

void TestInstallazione::initTestCase()
{
    QVERIFY(prefisso_.isValid());
    const Esito installazione =
        Esegui(QStringLiteral(CMAKE_COMANDO),
               {"--install", CARTELLA_DI_COSTRUZIONE, "--prefix", prefisso_.path()});
    QVERIFY2(installazione.riuscito, qPrintable(installazione.Tutto()));
}

void TestInstallazione::file_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<bool>("eseguibile");
    QTest::newRow("the program") << "bin/ruotacifre" << true;
    QTest::newRow("the launcher") << "share/applications/" + id + ".desktop" << false;
    QTest::newRow("the AppStream description") << "share/metainfo/" + id + ".metainfo.xml" << false;
    for (const char* lato : {"32x32", "48x48", "64x64", "128x128"})
        QTest::newRow(qPrintable(QStringLiteral("the %1 icon").arg(lato)))
            << QStringLiteral("share/icons/hicolor/%1/apps/%2.png").arg(lato, id) << false;
    QTest::newRow("the scalable icon")
        << "share/icons/hicolor/scalable/apps/" + id + ".svg" << false;
    QTest::newRow("the English manual page") << "share/man/man1/ruotacifre.1.gz" << false;
    QTest::newRow("the Italian manual page") << "share/man/it/man1/ruotacifre.1.gz" << false;
    QTest::newRow("NEWS") << "share/doc/ruotacifre/NEWS" << false;
}

void TestInstallazione::file()
{
    QFETCH(QString, percorso);
    QFETCH(bool, eseguibile);
    const QFileInfo file(Installato(percorso));
    QVERIFY2(file.isFile(), qPrintable(file.filePath()));
    QCOMPARE(file.isExecutable(), eseguibile);
    QVERIFY(file.permissions().testFlag(QFile::ReadOther));
}

void TestInstallazione::lanciatore_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("valore");
    QTest::newRow("Type") << "Type"
                          << "Application";
    QTest::newRow("Name") << "Name"
                          << "Ruotacifre";
    // One convention with the AppStream description: the untranslated
    // keys in English, the Italian under [it]; the window itself speaks
    // Italian.
    QTest::newRow("GenericName, in English") << "GenericName"
                                             << "Number base converter";
    QTest::newRow("GenericName[it]") << "GenericName[it]"
                                     << "Convertitore di basi numeriche";
    QTest::newRow("Comment, in English")
        << "Comment"
        << "Shows one whole number in two bases of your choice and in base 10";
    QTest::newRow("Comment[it]")
        << "Comment[it]"
        << "Scrive lo stesso numero intero in due basi a scelta e in base 10";
    QTest::newRow("Categories") << "Categories"
                                << "Utility;Calculator;";
    QTest::newRow("Terminal") << "Terminal"
                              << "false";
    // Where the program is installed, so the launcher finds it on the PATH.
    QTest::newRow("Exec") << "Exec"
                          << "ruotacifre";
    QTest::newRow("TryExec") << "TryExec"
                             << "ruotacifre";
    // The icon's name, found in the hicolor theme (see icone).
    QTest::newRow("Icon") << "Icon" << id;
}

void TestInstallazione::lanciatore()
{
    QFETCH(QString, chiave);
    QFETCH(QString, valore);
    const QMap<QString, QString> voci = VociDelLanciatore(Lanciatore());
    QVERIFY(!voci.isEmpty());
    QCOMPARE(voci.value(chiave), valore);
    if (chiave == u"Exec" || chiave == u"TryExec")
        QVERIFY(QFileInfo(Installato("bin/" + valore)).isExecutable());
}

void TestInstallazione::paroleChiave_data()
{
    QTest::addColumn<QString>("parola");
    // What users type into a launcher's search, in Italian and in English.
    for (const char* parola :
         {"calcolatrice", "conversione", "base", "binario", "ottale", "decimale", "numeri",
          "calculator", "converter", "binary", "octal", "decimal", "radix"})
        QTest::newRow(parola) << parola;
}

void TestInstallazione::paroleChiave()
{
    QFETCH(QString, parola);
    const QMap<QString, QString> voci = VociDelLanciatore(Lanciatore());
    // Found in any language: the plain key and the Italian one, and any
    // other language's key that would take their place, hold every word.
    QVERIFY(voci.contains("Keywords"));
    QVERIFY(voci.contains("Keywords[it]"));
    for (auto voce = voci.cbegin(); voce != voci.cend(); ++voce)
        if (voce.key() == u"Keywords" || voce.key().startsWith(QLatin1String("Keywords[")))
            QVERIFY2(voce.value().split(u';', Qt::SkipEmptyParts).contains(parola),
                     qPrintable(voce.key() + u'=' + voce.value()));
}

void TestInstallazione::validatori_data()
{
    QTest::addColumn<QString>("programma");
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("file");
    // The hints let through, by their line's end; any other fails.
    QTest::addColumn<QStringList>("ammessi");
    QTest::newRow("desktop-file-validate")
        << "desktop-file-validate" << QStringList() << "lanciatore" << QStringList();
    // Every warning fails, and every hint below is checked apart; the
    // network is not consulted. Not even an informative hint but one:
    // Debian 12's AppStream (0.16) does not know the <developer> element
    // yet (AppStream 1.0's, beside the <developer_name> that 0.16 reads).
    QTest::newRow("appstreamcli validate")
        << "appstreamcli" << QStringList{"validate", "--no-net"} << "descrizione"
        << QStringList{": unknown-tag developer"};
    // The pedantic hints too, and one more: the id has an upper-case letter,
    // as the launcher's and the icons' file names, which are named by it,
    // have had it since the first release.
    QTest::newRow("appstreamcli validate --pedantic")
        << "appstreamcli" << QStringList{"validate", "--pedantic", "--no-net"} << "descrizione"
        << QStringList{": unknown-tag developer",
                       ": cid-contains-uppercase-letter io.github.ruotacifre.Ruotacifre"};
}

void TestInstallazione::validatori()
{
    QFETCH(QString, programma);
    QFETCH(QStringList, argomenti);
    QFETCH(QString, file);
    QFETCH(QStringList, ammessi);
    const Esito esito =
        Esegui(programma, argomenti << (file == u"lanciatore" ? Lanciatore() : Descrizione()));
    QVERIFY2(esito.riuscito, qPrintable(esito.Tutto()));
    if (programma == u"desktop-file-validate")
        QVERIFY2(esito.Tutto().trimmed().isEmpty(), qPrintable(esito.Tutto())); // not even a hint
    for (const QString& riga : esito.Tutto().split(u'\n', Qt::SkipEmptyParts))
        QVERIFY2(!QRegularExpression(QStringLiteral("^[EWIP]: ")).match(riga).hasMatch() ||
                     std::any_of(ammessi.cbegin(), ammessi.cend(),
                                 [&](const QString& fine) { return riga.endsWith(fine); }),
                 qPrintable(esito.Tutto()));
}

void TestInstallazione::icone_data()
{
    QTest::addColumn<QString>("cartella");
    QTest::addColumn<QString>("estensione");
    QTest::addColumn<int>("lato");
    QTest::newRow("32x32") << "32x32"
                           << "png" << 32;
    // The sizes the icon theme looks for, 48 its least for applications.
    QTest::newRow("48x48") << "48x48"
                           << "png" << 48;
    QTest::newRow("64x64") << "64x64"
                           << "png" << 64;
    QTest::newRow("128x128") << "128x128"
                             << "png" << 128;
    QTest::newRow("scalable") << "scalable"
                              << "svg" << 32;
}

void TestInstallazione::icone()
{
    QFETCH(QString, cartella);
    QFETCH(QString, estensione);
    QFETCH(int, lato);
    // Found as a desktop looks for the launcher's icon in the hicolor theme.
    const QString nome = VociDelLanciatore(Lanciatore()).value("Icon");
    QVERIFY(!nome.isEmpty());
    const QString percorso =
        Installato("share/icons/hicolor/" + cartella + "/apps/" + nome + "." + estensione);
    QVERIFY2(QFileInfo::exists(percorso), qPrintable(percorso));

    const QImage icona = estensione == u"svg"
                             ? DisegnoDelloSvg(percorso)
                             : QImage(percorso).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!icona.isNull());
    QCOMPARE(icona.size(), QSize(lato, lato));
    // The program's picture made larger by whole pixels: each pixel of the
    // icon lies within one pixel of the picture, and has its colour. (At 48,
    // the picture made three times as large and halved: the pixels whose
    // square of four lies within one of the picture's.)
    const QImage programma = IconaDelProgramma();
    const int per = lato % 32 == 0 ? 1 : 2;
    const int su = per * lato / 32;
    for (int y = 0; y < lato; ++y)
        for (int x = 0; x < lato; ++x) {
            const int x0 = per * x / su, x1 = (per * x + per - 1) / su;
            const int y0 = per * y / su, y1 = (per * y + per - 1) / su;
            if (x0 != x1 || y0 != y1)
                continue;
            QVERIFY2(icona.pixel(x, y) == programma.pixel(x0, y0),
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
}

void TestInstallazione::descrizioneAppStream()
{
    QFile file(Descrizione());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QMap<QString, QString> campi;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString nome = xml.name().toString();
        const QString lingua = xml.attributes().value("xml:lang").toString();
        if (nome == u"component")
            campi["type"] = xml.attributes().value("type").toString();
        else if (nome == u"id" || nome == u"launchable" || nome == u"binary" ||
                 nome == u"project_license" || nome == u"developer_name" ||
                 (nome == u"name" && lingua.isEmpty()))
            campi[campi.contains(nome) ? "developer/" + nome : nome] = xml.readElementText();
        else if (nome == u"summary")
            campi["summary" + (lingua.isEmpty() ? QString() : "." + lingua)] =
                xml.readElementText();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(campi["type"], QStringLiteral("desktop-application"));
    QCOMPARE(campi["id"], id);
    QCOMPARE(campi["name"], QStringLiteral("Ruotacifre"));
    // Who is behind it, as AppStream 0.16 (Debian 12) and 1.0 read it.
    QCOMPARE(campi["developer_name"], QStringLiteral("Ruotacifre"));
    QCOMPARE(campi["developer/name"], QStringLiteral("Ruotacifre"));
    QCOMPARE(campi["project_license"], QStringLiteral("MIT"));
    QVERIFY(!campi["summary.it"].isEmpty());
    // It points at what was installed beside it.
    QVERIFY(QFileInfo::exists(Installato("share/applications/" + campi["launchable"])));
    QVERIFY(QFileInfo(Installato("bin/" + campi["binary"])).isExecutable());
}

void TestInstallazione::documentazione()
{
    // Upstream's NEWS alone: debian/copyright and debian/changelog are the
    // Debian package's, which its build installs (as copyright and
    // changelog.Debian.gz), and an install under /usr/local is no package.
    const QStringList documenti =
        QDir(Installato("share/doc/ruotacifre")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(documenti, QStringList{QStringLiteral("NEWS")});
    QVERIFY2(!QFileInfo::exists(Installato("share/doc/ruotacifre/copyright")),
             "debian/copyright installed");
}

void TestInstallazione::classeDellaFinestra()
{
    const QString classe = VociDelLanciatore(Lanciatore()).value("StartupWMClass");
    QVERIFY(!classe.isEmpty());

    // The installed program, started as the launcher starts it, with the
    // installed programs' folder on the PATH.
    const QString eseguibile = QStandardPaths::findExecutable(
        VociDelLanciatore(Lanciatore()).value("Exec"), {Installato("bin")});
    QVERIFY(!eseguibile.isEmpty());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "xcb");
    ProgrammaSuX programma(eseguibile, {}, ambiente);
    QVERIFY(programma->waitForStarted(attesa));

    const QString finestra = programma.AttendiFinestra({}, attesa);
    QVERIFY2(!finestra.isEmpty(), "no framed window");
    // "instance", "class"
    const QString wmClass = Proprieta(finestra, "WM_CLASS");
    QVERIFY2(!wmClass.isEmpty(), "no WM_CLASS");
    const QStringList parti = wmClass.split(u',');
    QCOMPARE(parti.size(), 2);
    QCOMPARE(parti[1].trimmed().remove(u'"'), classe);

    QVERIFY(Esegui("wmctrl", {"-i", "-c", finestra}).riuscito);
    QVERIFY(programma->waitForFinished(attesa));
    QCOMPARE(programma->exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma->exitCode(), 0);
}

QTEST_MAIN(TestInstallazione)
#include "tst_installazione.moc"
