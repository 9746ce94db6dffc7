// The program's icon at start: the application and its window show the
// picture of mainicon.xpm, and showing it has loaded no image-format plugin
// (the process's own memory map says which libraries it has loaded).
#include "controlli/tapplication.h"
#include "icona.h"
#include "main.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>

class TestIcona : public QObject {
    Q_OBJECT
private slots:
    void senzaPluginDiImmagini();
    void figura_data();
    void figura();
};

namespace {

// The lines of the process's memory map that name a file matching one of
// `nomi`.
QStringList LibrerieCaricate(const QStringList& nomi)
{
    QFile mappa(QStringLiteral("/proc/self/maps"));
    if (!mappa.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("/proc/self/maps illeggibile")};
    QStringList trovate;
    for (const QByteArray& riga : mappa.readAll().split('\n'))
        for (const QString& nome : nomi)
            if (riga.contains(nome.toLatin1()) &&
                !trovate.contains(QString::fromLatin1(riga.mid(riga.indexOf('/')))))
                trovate << QString::fromLatin1(riga.mid(riga.indexOf('/')));
    return trovate;
}

QImage Immagine(const QIcon& icona)
{
    return icona.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Run first, while nothing but the program's own start has run: the
// application made, its window made, shown and drawn with its icon.
void TestIcona::senzaPluginDiImmagini()
{
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // Both icons are there, drawn at their size: loading them has happened.
    QCOMPARE(Immagine(QApplication::windowIcon()).size(), QSize(32, 32));
    QCOMPARE(Immagine(Form1->windowIcon()).size(), QSize(32, 32));
    const QStringList plugin =
        LibrerieCaricate({QStringLiteral("/imageformats/"), QStringLiteral("libjpeg"),
                          QStringLiteral("libqgif"), QStringLiteral("libqico")});
    QVERIFY2(plugin.isEmpty(), qPrintable(plugin.join(u'\n')));
}

void TestIcona::figura_data()
{
    QTest::addColumn<bool>("finestra");
    QTest::newRow("applicazione") << false;
    QTest::newRow("finestra") << true;
}

// The picture is the one drawn in mainicon.xpm, read here from the file.
void TestIcona::figura()
{
    QFETCH(bool, finestra);
    const QImage disegno =
        QImage(QStringLiteral(MAINICON_XPM)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(disegno.size(), QSize(32, 32));
    QCOMPARE(Immagine(finestra ? Form1->windowIcon() : QApplication::windowIcon()), disegno);
}

int main(int argc, char* argv[])
{
    TApplication Application(argv[0], {.icona = ImmagineMAINICON()});
    Application.CreateForm(Form1);
    Form1->show();
    TestIcona prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_icona.moc"
