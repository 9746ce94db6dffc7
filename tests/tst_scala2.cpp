// The window on a screen of twice the density (Qt scale factor 2): in device
// pixels the layout is twice its 96-dpi figures, and every label still holds
// its whole caption.
#include "inchiostro.h"
#include "main.h"

#include <QTest>
#include <climits>
#include <memory>

// Each row of each test gets a window of its own: init() builds and shows it and cleanup()
// destroys it, so a number set in one row can't reach the next. The tables hold positions and
// sizes at 96 dpi, and the tests compare them with the live widgets found by object name.
class TestScala2 : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it constructs the QApplication, which reads the scale factor as
    // it starts; set from init(), the variable would come too late.
    static void initMain() { qputenv("QT_SCALE_FACTOR", "2"); }

private slots:
    void init();
    void cleanup();

    void finestra();
    void controlli_data();
    void controlli();
    void etichette_data();
    void etichette();

private:
    std::unique_ptr<TForm1> finestra_;
};

void TestScala2::init()
{
    finestra_ = std::make_unique<TForm1>();
    finestra_->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra_.get()));
    // The premise of the tests: if the factor had not taken effect, the row stops here instead of
    // failing later on its figures.
    QCOMPARE(finestra_->devicePixelRatioF(), 2.0);
}

void TestScala2::cleanup() { finestra_.reset(); }

void TestScala2::finestra()
{
    // The window's picture, in device pixels.
    const QPixmap immagine = finestra_->grab();
    QCOMPARE(immagine.devicePixelRatio(), 2.0);
    // Twice 457 x 243, where 243 is the bottom of the status bar, 224 + 19.
    QCOMPARE(immagine.size(), QSize(914, 486));
}

void TestScala2::controlli_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto"); // at 96 dpi
    QTest::newRow("StatusBar") << "StatusBar" << QRect(0, 224, 457, 19);
    QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(32, 64, 41, 22);
    QTest::newRow("SpinEdit2") << "SpinEdit2" << QRect(32, 136, 41, 22);
    QTest::newRow("UpDown1") << "UpDown1" << QRect(273, 64, 16, 22);
    QTest::newRow("Edit1") << "Edit1" << QRect(152, 64, 121, 21);
    QTest::newRow("Edit2") << "Edit2" << QRect(152, 136, 121, 21);
    // UpDown1 starts where Edit1 ends, 152 + 121 = 273, but UpDown2 starts one pixel inside Edit2,
    // at 272, and is 24 high, not 22.
    QTest::newRow("UpDown2") << "UpDown2" << QRect(272, 136, 16, 24);
}

void TestScala2::controlli()
{
    QFETCH(QString, nome);
    QFETCH(QRect, posto);

    QWidget* controllo = finestra_->findChild<QWidget*>(nome);
    QVERIFY(controllo);
    const qreal rapporto = controllo->devicePixelRatioF();
    // Widget coordinates are in logical pixels, relative to the window even for a nested control;
    // only the product with the ratio gives device pixels.
    const QPoint origine = controllo->mapTo(finestra_.get(), QPoint(0, 0));
    const QRect dispositivo(qRound(origine.x() * rapporto), qRound(origine.y() * rapporto),
                            qRound(controllo->width() * rapporto),
                            qRound(controllo->height() * rapporto));
    const QRect atteso(posto.x() * 2, posto.y() * 2, posto.width() * 2, posto.height() * 2);
    // SpinEdit1, at 32,64 and 41 x 22, must cover 64,128 and 82 x 44. The tolerance is one device
    // pixel at each edge, so at ratio 2 a control displaced by one logical pixel, which is two
    // device pixels, still fails.
    QVERIFY2(qAbs(dispositivo.left() - atteso.left()) <= 1 &&
                 qAbs(dispositivo.top() - atteso.top()) <= 1 &&
                 qAbs(dispositivo.right() - atteso.right()) <= 1 &&
                 qAbs(dispositivo.bottom() - atteso.bottom()) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(dispositivo.x())
                            .arg(dispositivo.y())
                            .arg(dispositivo.width())
                            .arg(dispositivo.height())));
}

void TestScala2::etichette_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QPoint>("angolo"); // at 96 dpi
    QTest::addColumn<int>("numero");    // shown by the window while measured
    QTest::newRow("Label1") << "Label1" << QPoint(24, 40) << 0;
    QTest::newRow("Label2") << "Label2" << QPoint(24, 112) << 0;
    QTest::newRow("Label3") << "Label3" << QPoint(160, 40) << 0;
    QTest::newRow("Label4") << "Label4" << QPoint(160, 112) << 0;
    QTest::newRow("Label5") << "Label5" << QPoint(320, 88) << 0;
    QTest::newRow("Decimale, 0") << "Decimale" << QPoint(392, 112) << 0;
    // Ten digits, 2147483647: the widest case for this label.
    QTest::newRow("Decimale, largest") << "Decimale" << QPoint(392, 112) << INT32_MAX;
}

void TestScala2::etichette()
{
    QFETCH(QString, nome);
    QFETCH(QPoint, angolo);
    QFETCH(int, numero);

    finestra_->Numero = numero;
    // Called after Numero is set, so that the label is measured with this row's number.
    finestra_->Aggiorna();
    auto* etichetta = finestra_->findChild<QLabel*>(nome);
    QVERIFY(etichetta);
    const QPoint origine = etichetta->mapTo(finestra_.get(), QPoint(0, 0));
    // Exact, in logical pixels, with no tolerance as for the controls.
    QCOMPARE(origine, angolo);

    // The caption's ink, drawn at twice the density, lies inside the label.
    const QString fuori = InchiostroFuoriDallEtichetta(*etichetta);
    QVERIFY2(fuori.isEmpty(), qPrintable(fuori));
}

QTEST_MAIN(TestScala2)
#include "tst_scala2.moc"
