// The decimal number stays readable in every palette: its blue where the
// blue has a contrast of at least 4.5:1 with the window's background, and
// otherwise the nearest blue, lightened or darkened, that has. Checked on the
// pixels of the rendered window, with palettes set on the application before
// the window is made and while it is shown, against blues worked out by hand.
#include "banco_della_finestra.h"
#include "controlli/contrasto.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <map>
#include <memory>

namespace {

// The colours of the window's rendered Decimale: the background (its most
// frequent colour) and the ink (the next most frequent: the inside of the
// strokes, where nothing is blended with the background).
struct ColoriDiDecimale {
    QColor sfondo;
    QColor inchiostro;
};

ColoriDiDecimale ColoriResi(TForm1& finestra)
{
    const QImage immagine = finestra.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect dove =
        QRect(finestra.Decimale->mapTo(&finestra, QPoint(0, 0)), finestra.Decimale->size())
            .intersected(immagine.rect());
    std::map<QRgb, int> quanti;
    for (int y = dove.top(); y <= dove.bottom(); ++y)
        for (int x = dove.left(); x <= dove.right(); ++x)
            ++quanti[immagine.pixel(x, y)];
    QRgb sfondo = 0;
    int piuFrequente = 0;
    for (const auto& [colore, volte] : quanti)
        if (volte > piuFrequente)
            std::tie(sfondo, piuFrequente) = std::tie(colore, volte);
    quanti.erase(sfondo);
    QRgb inchiostro = sfondo;
    piuFrequente = 0;
    for (const auto& [colore, volte] : quanti)
        if (volte > piuFrequente)
            std::tie(inchiostro, piuFrequente) = std::tie(colore, volte);
    return {QColor(sfondo), QColor(inchiostro)};
}

// The blue #0000FF moved `passo` 255ths of the way to white or to black.
QColor Schiarito(int passo) { return QColor(passo, passo, 255); }
QColor Scurito(int passo) { return QColor(0, 0, 255 - passo); }

// Why `inchiostro` is not the nearest blue to #0000FF that has 4.5:1 against
// `sfondo`; empty when it is.
QString NonIlBluPiuVicino(const QColor& inchiostro, const QColor& sfondo, const QString& verso)
{
    int passo = -1;
    if (verso == u"kept" && inchiostro == QColor(0, 0, 255))
        passo = 0;
    else if (verso == u"lighter" && inchiostro == Schiarito(inchiostro.red()))
        passo = inchiostro.red();
    else if (verso == u"darker" && inchiostro == Scurito(255 - inchiostro.blue()))
        passo = 255 - inchiostro.blue();
    if (passo < 0)
        return QStringLiteral("%1 is not #0000FF %2").arg(inchiostro.name(), verso);
    if (Contrasto(inchiostro, sfondo) < 4.5)
        return QStringLiteral("%1 on %2: %3:1")
            .arg(inchiostro.name(), sfondo.name())
            .arg(Contrasto(inchiostro, sfondo));
    for (int piuVicino = 0; piuVicino < passo; ++piuVicino)
        for (const QColor& blu : {Schiarito(piuVicino), Scurito(piuVicino)})
            if (Contrasto(blu, sfondo) >= 4.5)
                return QStringLiteral("%1 is nearer and reaches 4.5:1 on %2")
                    .arg(blu.name(), sfondo.name());
    return {};
}

} // namespace

class TestContrasto : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rapporti_data();
    void rapporti();
    void paletteDallInizio_data();
    void paletteDallInizio();
    void paletteCambiata_data();
    void paletteCambiata();

private:
    void Mostra();

    QPalette chiara_;
    BancoDellaFinestra finestra_;
};

void TestContrasto::initTestCase() { chiara_ = QApplication::palette(); }

void TestContrasto::init() { QApplication::setPalette(chiara_); }

void TestContrasto::cleanup()
{
    finestra_.Chiudi();
    QApplication::setPalette(chiara_);
}

void TestContrasto::Mostra()
{
    QVERIFY(finestra_.Apri(Attesa::Esposta));
    // Four wide digits: many pixels of ink, all inside the window.
    finestra_->Numero = 8888;
    finestra_->Aggiorna();
}

void TestContrasto::rapporti_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("rapporto");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("#0000FF on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.6;
    QTest::newRow("#0000FF on #323232") << QColor(0, 0, 255) << QColor(0x32, 0x32, 0x32) << 1.5;
    QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << 1.0;
    QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.5;
    // Channels of at most 10/255, where the curve from sRGB to linear light
    // is a straight line.
    QTest::newRow("#0A0A0A on black") << QColor(0x0a, 0x0a, 0x0a) << QColor(Qt::black) << 1.06;
    QTest::newRow("#050505 on black") << QColor(0x05, 0x05, 0x05) << QColor(Qt::black) << 1.03;
    QTest::newRow("#0A0A0A on white") << QColor(0x0a, 0x0a, 0x0a) << QColor(Qt::white) << 19.8;
    QTest::newRow("#00000A on white") << QColor(0, 0, 0x0a) << QColor(Qt::white) << 20.9;
}

void TestContrasto::rapporti()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, rapporto);
    // To a tenth, either way round.
    QVERIFY2(qAbs(Contrasto(a, b) - rapporto) < 0.05, qPrintable(QString::number(Contrasto(a, b))));
    QCOMPARE(Contrasto(b, a), Contrasto(a, b));
}

namespace {

void RigheDiPalette()
{
    // The palette's button face, the window's colour; its own window colour,
    // which the window does not take, is magenta.
    QTest::addColumn<QColor>("sfondo");
    QTest::addColumn<QString>("verso");     // what becomes of the blue
    QTest::addColumn<QColor>("inchiostro"); // the blue drawn
    QTest::newRow("white") << QColor(Qt::white) << "kept" << QColor("#0000FF");
    QTest::newRow("light grey #F0F0F0") << QColor(0xf0, 0xf0, 0xf0) << "kept" << QColor("#0000FF");
    QTest::newRow("grey #C0C0C0") << QColor(0xc0, 0xc0, 0xc0) << "kept" << QColor("#0000FF");
    QTest::newRow("grey #A0A0A0") << QColor(0xa0, 0xa0, 0xa0) << "darker" << QColor("#0000C2");
    QTest::newRow("middle grey #808080")
        << QColor(0x80, 0x80, 0x80) << "darker" << QColor("#000063");
    // Both ways reach 4.5:1 here; darker in fewer steps.
    QTest::newRow("grey #757575") << QColor(0x75, 0x75, 0x75) << "darker" << QColor("#000017");
    QTest::newRow("dark #323232") << QColor(0x32, 0x32, 0x32) << "lighter" << QColor("#8D8DFF");
    QTest::newRow("dark #1E1E1E") << QColor(0x1e, 0x1e, 0x1e) << "lighter" << QColor("#7474FF");
    QTest::newRow("black") << QColor(Qt::black) << "lighter" << QColor("#5E5EFF");
}

} // namespace

void TestContrasto::paletteDallInizio_data() { RigheDiPalette(); }

// A palette set on the application before the window is made.
void TestContrasto::paletteDallInizio()
{
    QFETCH(QColor, sfondo);
    QFETCH(QString, verso);
    QFETCH(QColor, inchiostro);

    QApplication::setPalette(QPalette(sfondo, Qt::magenta));
    Mostra();
    const ColoriDiDecimale colori = ColoriResi(*finestra_);
    QCOMPARE(colori.sfondo, sfondo);
    QCOMPARE(colori.inchiostro, inchiostro);
    const QString difetto = NonIlBluPiuVicino(colori.inchiostro, colori.sfondo, verso);
    QVERIFY2(difetto.isEmpty(), qPrintable(difetto));
}

void TestContrasto::paletteCambiata_data() { RigheDiPalette(); }

// The palette changed while the window is shown, and changed back.
void TestContrasto::paletteCambiata()
{
    QFETCH(QColor, sfondo);
    QFETCH(QString, verso);
    QFETCH(QColor, inchiostro);

    const QColor chiaro = chiara_.color(QPalette::Button);
    QApplication::setPalette(QPalette(chiaro, Qt::magenta));
    Mostra();
    const ColoriDiDecimale prima = ColoriResi(*finestra_);
    QCOMPARE(prima.sfondo, chiaro);
    QCOMPARE(prima.inchiostro, QColor(0, 0, 255));

    // Qt hands a new palette to the widgets once the events are handled.
    QApplication::setPalette(QPalette(sfondo, Qt::magenta));
    QTRY_COMPARE(ColoriResi(*finestra_).sfondo, sfondo);
    const ColoriDiDecimale dopo = ColoriResi(*finestra_);
    QCOMPARE(dopo.inchiostro, inchiostro);
    const QString difetto = NonIlBluPiuVicino(dopo.inchiostro, dopo.sfondo, verso);
    QVERIFY2(difetto.isEmpty(), qPrintable(difetto));

    QApplication::setPalette(chiara_);
    QTRY_COMPARE(ColoriResi(*finestra_).sfondo, prima.sfondo);
    const ColoriDiDecimale ancora = ColoriResi(*finestra_);
    QCOMPARE(ancora.inchiostro, QColor(0, 0, 255));
}

QTEST_MAIN(TestContrasto)
#include "tst_contrasto.moc"
