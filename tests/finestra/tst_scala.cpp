// The window on denser screens: at Qt scale factors 1, 1.5 and 2 the layout
// keeps its proportions, no label cuts its text, and the window widens to
// show the largest number whole.
//
// The test itself runs at 96 dpi and surveys its own window there. For each
// factor it starts itself again with QT_SCALE_FACTOR set (the factor is read
// once, when the application starts), and that process surveys the same
// window in the same states and writes what it found to a file. In device
// pixels every part must lie at the factor times its 96-dpi figures, within
// one pixel on each edge, and every caption's ink inside its label. The
// window's designed figures at 96 dpi (its size, the controls' rectangles, the
// labels' corners) are written here as well, and hold at every factor.
//
// The same program also takes the window's pictures for the documentation:
//   QT_SCALE_FACTOR=1.5 tst_scala --schermata finestra.png
#include "inchiostro.h"
#include "main.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <climits>
#include <cmath>
#include <map>

namespace {

// The states the window is surveyed in: the number it shows.
const int numeriRilevati[] = {0, INT32_MAX};
// The longest hint, shown in the status bar while surveying.
const char* const suggerimentoLungo = "Detta una base compresa tra 2 e 10";

// Every part whose place is surveyed, by name; "X.y" is part y of control X.
QMap<QString, QWidget*> Parti(TForm1& finestra)
{
    QMap<QString, QWidget*> parti;
    parti[QStringLiteral("Form1")] = &finestra;
    for (QWidget* controllo :
         finestra.Label1->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        parti[controllo->objectName()] = controllo;
    parti[QStringLiteral("StatusBar")] = finestra.StatusBar;
    parti[QStringLiteral("StatusBar.pannello")] = finestra.StatusBar->findChild<QLabel*>();
    parti[QStringLiteral("SpinEdit1.frecce")] = finestra.SpinEdit1->Frecce();
    parti[QStringLiteral("SpinEdit2.frecce")] = finestra.SpinEdit2->Frecce();
    for (TUpDown* frecce : {finestra.UpDown1, finestra.UpDown2}) {
        parti[frecce->objectName() + QStringLiteral(".su")] = frecce->FrecciaSu();
        parti[frecce->objectName() + QStringLiteral(".giu")] = frecce->FrecciaGiu();
    }
    return parti;
}

QJsonArray ComeArray(const QRectF& r) { return {r.left(), r.top(), r.right(), r.bottom()}; }
QRectF DaArray(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QRectF(QPointF(a[0].toDouble(), a[1].toDouble()),
                  QPointF(a[2].toDouble(), a[3].toDouble()));
}

// The window's parts in device pixels, and the ink of every label's caption,
// for each number of numeriRilevati.
QJsonObject Rilievo(TForm1& finestra)
{
    const qreal rapporto = finestra.devicePixelRatioF();
    QJsonObject stati;
    finestra.StatusBar->Panel(0).SetAnsiText(suggerimentoLungo);
    // The picture as the window opens, before a long number widens it.
    QApplication::processEvents();
    const QPixmap immagine = finestra.grab();
    for (const int numero : numeriRilevati) {
        finestra.Numero = numero;
        finestra.Aggiorna();
        QApplication::processEvents();
        QJsonObject posti;
        QJsonObject inchiostri;
        const QMap<QString, QWidget*> parti = Parti(finestra);
        for (auto parte = parti.begin(); parte != parti.end(); ++parte) {
            QWidget* widget = parte.value();
            const QRectF logico(widget->mapTo(&finestra, QPoint(0, 0)), widget->size());
            posti[parte.key()] =
                ComeArray(QRectF(logico.topLeft() * rapporto, logico.size() * rapporto));
            if (auto* etichetta = qobject_cast<QLabel*>(widget)) {
                const QRectF inchiostro =
                    InchiostroDellEtichetta(*etichetta).translated(logico.topLeft());
                inchiostri[parte.key()] = ComeArray(
                    QRectF(inchiostro.topLeft() * rapporto, inchiostro.size() * rapporto));
            }
        }
        stati[QString::number(numero)] = QJsonObject{{"posti", posti}, {"inchiostri", inchiostri}};
    }

    return {{"rapporto", rapporto},
            {"immagine", QJsonArray{immagine.width(), immagine.height()}},
            {"rapportoDellImmagine", immagine.devicePixelRatio()},
            {"stati", stati}};
}

std::unique_ptr<TForm1> FinestraMostrata()
{
    auto finestra = std::make_unique<TForm1>();
    finestra->show();
    if (!QTest::qWaitForWindowExposed(finestra.get()))
        return nullptr;
    return finestra;
}

// In the process started by the test: surveys the window into `file`.
int Rileva(const QString& file)
{
    const auto finestra = FinestraMostrata();
    QFile uscita(file);
    if (!finestra || !uscita.open(QIODevice::WriteOnly))
        return 2;
    uscita.write(QJsonDocument(Rilievo(*finestra)).toJson());
    return 0;
}

// The picture for the documentation: base B 8 and 2024 typed into Edit1 in
// base 2, as a user would.
int Fotografa(const QString& file)
{
    const auto finestra = FinestraMostrata();
    if (!finestra)
        return 2;
    finestra->activateWindow();
    if (!QTest::qWaitForWindowActive(finestra.get()))
        return 2;
    finestra->SpinEdit2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra->SpinEdit2, QStringLiteral("8"));
    finestra->Edit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra->Edit1, QStringLiteral("11111101000"));
    if (finestra->Decimale->text() != u"2024")
        return 3;
    // Written aside and put in place whole: a failure leaves the old picture.
    QSaveFile immagine(file);
    const bool scritta = immagine.open(QIODevice::WriteOnly) &&
                         finestra->grab().save(&immagine, "PNG") && immagine.commit();
    return scritta ? 0 : 2;
}

} // namespace

class TestScala : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void immagine_data();
    void immagine();
    void posti_data();
    void posti();
    void testiInteri_data();
    void testiInteri();
    void postiDiProgetto_data();
    void postiDiProgetto();
    void angoliDelleEtichette_data();
    void angoliDelleEtichette();
    void numeroIntero_data();
    void numeroIntero();

private:
    // What the process at `fattore` found; started once per factor.
    const QJsonObject& RilievoA(double fattore);

    QJsonObject a96dpi_;
    std::map<double, QJsonObject> rilievi_;
    QTemporaryDir cartella_;
};

namespace {

const double fattori[] = {1.0, 1.5, 2.0};

// Every edge of `trovato` within one pixel of the same edge of `atteso`.
bool EntroUnPixel(const QRectF& trovato, const QRectF& atteso)
{
    return std::abs(trovato.left() - atteso.left()) <= 1 &&
           std::abs(trovato.top() - atteso.top()) <= 1 &&
           std::abs(trovato.right() - atteso.right()) <= 1 &&
           std::abs(trovato.bottom() - atteso.bottom()) <= 1;
}

QString Riga(double fattore, const QString& resto)
{
    return QStringLiteral("scala %1: %2").arg(fattore).arg(resto);
}

} // namespace

void TestScala::initTestCase()
{
    QVERIFY(cartella_.isValid());
    const auto finestra = FinestraMostrata();
    QVERIFY(finestra);
    QCOMPARE(finestra->devicePixelRatioF(), 1.0);
    a96dpi_ = Rilievo(*finestra);
}

void TestScala::cleanupTestCase() { rilievi_.clear(); }

const QJsonObject& TestScala::RilievoA(double fattore)
{
    auto trovato = rilievi_.find(fattore);
    if (trovato != rilievi_.end())
        return trovato->second;
    QJsonObject& rilievo = rilievi_[fattore];
    const QString file = cartella_.filePath(QStringLiteral("scala-%1.json").arg(fattore));
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(fattore));
    // Offscreen, a screen large enough for the window at every factor: the
    // window is made to fit a smaller one.
    if (QGuiApplication::platformName() == u"offscreen") {
        const QString schermo = cartella_.filePath(QStringLiteral("schermo.json"));
        QFile configurazione(schermo);
        if (configurazione.open(QIODevice::WriteOnly))
            configurazione.write(
                R"({"screens": [{"name": "grande", "width": 2560, "height": 1600}]})");
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"),
                        QStringLiteral("offscreen:configfile=") + schermo);
    }
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--rileva"), file});
    if (!processo.waitForFinished(120000) || processo.exitStatus() != QProcess::NormalExit ||
        processo.exitCode() != 0) {
        qWarning("the process at scale factor %g failed (exit code %d)", fattore,
                 processo.exitCode());
        return rilievo;
    }
    QFile letto(file);
    if (letto.open(QIODevice::ReadOnly))
        rilievo = QJsonDocument::fromJson(letto.readAll()).object();
    return rilievo;
}

void TestScala::immagine_data()
{
    QTest::addColumn<double>("fattore");
    QTest::addColumn<QSize>("progetto"); // the window at 96 dpi
    for (const double fattore : fattori)
        QTest::newRow(qPrintable(Riga(fattore, QStringLiteral("the window"))))
            << fattore << QSize(457, 243);
}

void TestScala::immagine()
{
    QFETCH(double, fattore);
    QFETCH(QSize, progetto);
    const QJsonObject& rilievo = RilievoA(fattore);
    QVERIFY2(!rilievo.isEmpty(), "no survey from the scaled process");
    QCOMPARE(rilievo["rapporto"].toDouble(), fattore);
    // The window's picture has the factor times as many pixels each way.
    const QJsonArray immagine = rilievo["immagine"].toArray();
    const QJsonArray a96 = a96dpi_["immagine"].toArray();
    QVERIFY(std::abs(immagine[0].toInt() - fattore * a96[0].toInt()) <= 1);
    QVERIFY(std::abs(immagine[1].toInt() - fattore * a96[1].toInt()) <= 1);
    QCOMPARE(rilievo["rapportoDellImmagine"].toDouble(), fattore);
    // Less than a pixel from the factor times the designed size: exactly that
    // where the product is whole.
    QVERIFY2(std::abs(immagine[0].toInt() - fattore * progetto.width()) < 1 &&
                 std::abs(immagine[1].toInt() - fattore * progetto.height()) < 1,
             qPrintable(QStringLiteral("%1x%2").arg(immagine[0].toInt()).arg(immagine[1].toInt())));
}

void TestScala::posti_data()
{
    QTest::addColumn<double>("fattore");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("parte");
    const QString zero = QString::number(numeriRilevati[0]);
    const QString massimo = QString::number(numeriRilevati[1]);
    const QJsonObject posti = a96dpi_["stati"][zero]["posti"].toObject();
    QVERIFY(!posti.isEmpty());
    for (const double fattore : fattori) {
        for (const QString& parte : posti.keys())
            QTest::newRow(qPrintable(Riga(fattore, parte))) << fattore << zero << parte;
        QTest::newRow(qPrintable(Riga(fattore, "Decimale showing " + massimo)))
            << fattore << massimo << QStringLiteral("Decimale");
    }
}

void TestScala::posti()
{
    QFETCH(double, fattore);
    QFETCH(QString, numero);
    QFETCH(QString, parte);

    const QJsonObject& rilievo = RilievoA(fattore);
    QVERIFY2(!rilievo.isEmpty(), "no survey from the scaled process");
    const QRectF a96 = DaArray(a96dpi_["stati"][numero]["posti"][parte]);
    const QJsonValue trovato = rilievo["stati"][numero]["posti"][parte];
    QVERIFY2(trovato.isArray(), "missing at this factor");
    const QRectF dispositivo = DaArray(trovato);
    const QRectF atteso(a96.topLeft() * fattore, a96.size() * fattore);
    const auto messaggio = [&] {
        return QStringLiteral("device %1,%2-%3,%4, expected %5,%6-%7,%8")
            .arg(dispositivo.left())
            .arg(dispositivo.top())
            .arg(dispositivo.right())
            .arg(dispositivo.bottom())
            .arg(atteso.left())
            .arg(atteso.top())
            .arg(atteso.right())
            .arg(atteso.bottom());
    };
    QVERIFY2(EntroUnPixel(dispositivo, atteso), qPrintable(messaggio()));
}

void TestScala::testiInteri_data()
{
    QTest::addColumn<double>("fattore");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("etichetta");
    for (const double fattore : fattori)
        for (const int n : numeriRilevati) {
            const QString numero = QString::number(n);
            const QJsonObject inchiostri = a96dpi_["stati"][numero]["inchiostri"].toObject();
            QVERIFY(!inchiostri.isEmpty());
            for (const QString& etichetta : inchiostri.keys())
                QTest::newRow(
                    qPrintable(Riga(fattore, etichetta + " showing " + numero + "'s texts")))
                    << fattore << numero << etichetta;
        }
}

void TestScala::testiInteri()
{
    QFETCH(double, fattore);
    QFETCH(QString, numero);
    QFETCH(QString, etichetta);

    const QJsonObject& rilievo = RilievoA(fattore);
    QVERIFY2(!rilievo.isEmpty(), "no survey from the scaled process");
    const QRectF posto = DaArray(rilievo["stati"][numero]["posti"][etichetta]);
    const QRectF inchiostro = DaArray(rilievo["stati"][numero]["inchiostri"][etichetta]);
    QVERIFY2(!inchiostro.isEmpty(), "the caption leaves no ink");
    QVERIFY2(posto.contains(inchiostro),
             qPrintable(QStringLiteral("ink %1,%2-%3,%4 outside %5,%6-%7,%8")
                            .arg(inchiostro.left())
                            .arg(inchiostro.top())
                            .arg(inchiostro.right())
                            .arg(inchiostro.bottom())
                            .arg(posto.left())
                            .arg(posto.top())
                            .arg(posto.right())
                            .arg(posto.bottom())));
}

void TestScala::postiDiProgetto_data()
{
    QTest::addColumn<double>("fattore");
    QTest::addColumn<QString>("parte");
    QTest::addColumn<QRect>("progetto"); // at 96 dpi
    const struct {
        const char* parte;
        QRect progetto;
    } progetti[] = {
        {"StatusBar", QRect(0, 224, 457, 19)}, {"SpinEdit1", QRect(32, 64, 41, 22)},
        {"SpinEdit2", QRect(32, 136, 41, 22)}, {"UpDown1", QRect(273, 64, 16, 22)},
        {"Edit1", QRect(152, 64, 121, 21)},    {"Edit2", QRect(152, 136, 121, 21)},
        {"UpDown2", QRect(272, 136, 16, 24)},
    };
    for (const double fattore : fattori)
        for (const auto& p : progetti)
            QTest::newRow(qPrintable(Riga(fattore, p.parte + QStringLiteral(" where designed"))))
                << fattore << QString::fromLatin1(p.parte) << p.progetto;
}

void TestScala::postiDiProgetto()
{
    QFETCH(double, fattore);
    QFETCH(QString, parte);
    QFETCH(QRect, progetto);

    const QJsonObject& rilievo = RilievoA(fattore);
    QVERIFY2(!rilievo.isEmpty(), "no survey from the scaled process");
    const QJsonValue trovato = rilievo["stati"]["0"]["posti"][parte];
    QVERIFY2(trovato.isArray(), "missing at this factor");
    const QRectF dispositivo = DaArray(trovato);
    const QRectF atteso(QPointF(progetto.topLeft()) * fattore, QSizeF(progetto.size()) * fattore);
    QVERIFY2(EntroUnPixel(dispositivo, atteso), qPrintable(QStringLiteral("device %1,%2-%3,%4")
                                                               .arg(dispositivo.left())
                                                               .arg(dispositivo.top())
                                                               .arg(dispositivo.right())
                                                               .arg(dispositivo.bottom())));
}

void TestScala::angoliDelleEtichette_data()
{
    QTest::addColumn<double>("fattore");
    QTest::addColumn<QString>("numero"); // shown by the window while surveyed
    QTest::addColumn<QString>("etichetta");
    QTest::addColumn<QPoint>("angolo"); // at 96 dpi
    const struct {
        const char* etichetta;
        QPoint angolo;
        int numero;
    } angoli[] = {
        {"Label1", QPoint(24, 40), 0},
        {"Label2", QPoint(24, 112), 0},
        {"Label3", QPoint(160, 40), 0},
        {"Label4", QPoint(160, 112), 0},
        {"Label5", QPoint(320, 88), 0},
        {"Decimale", QPoint(392, 112), 0},
        {"Decimale", QPoint(392, 112), INT32_MAX},
    };
    for (const double fattore : fattori)
        for (const auto& a : angoli) {
            const QString numero = QString::number(a.numero);
            QTest::newRow(qPrintable(
                Riga(fattore, a.etichetta + QStringLiteral("'s corner showing ") + numero)))
                << fattore << numero << QString::fromLatin1(a.etichetta) << a.angolo;
        }
}

void TestScala::angoliDelleEtichette()
{
    QFETCH(double, fattore);
    QFETCH(QString, numero);
    QFETCH(QString, etichetta);
    QFETCH(QPoint, angolo);

    const QJsonObject& rilievo = RilievoA(fattore);
    QVERIFY2(!rilievo.isEmpty(), "no survey from the scaled process");
    const QJsonValue trovato = rilievo["stati"][numero]["posti"][etichetta];
    QVERIFY2(trovato.isArray(), "missing at this factor");
    // Exactly the factor times the designed corner: the label stands at its
    // designed place in the window's own coordinates.
    QCOMPARE(DaArray(trovato).topLeft(), QPointF(angolo) * fattore);
}

void TestScala::numeroIntero_data()
{
    QTest::addColumn<double>("fattore");
    for (const double fattore : fattori)
        QTest::newRow(qPrintable(Riga(fattore, QStringLiteral("2147483647 inside the window"))))
            << fattore;
}

// The largest number wholly inside the window, with the controls' margin of
// 24 (times the factor) on its right, and no more.
void TestScala::numeroIntero()
{
    QFETCH(double, fattore);
    const QJsonObject& rilievo = RilievoA(fattore);
    QVERIFY2(!rilievo.isEmpty(), "no survey from the scaled process");
    const QJsonValue posti = rilievo["stati"][QString::number(INT32_MAX)]["posti"];
    const QRectF finestra = DaArray(posti["Form1"]);
    const QRectF decimale = DaArray(posti["Decimale"]);
    QVERIFY(finestra.contains(decimale));
    QVERIFY2(std::abs(finestra.right() - decimale.right() - 24 * fattore) <= 1,
             qPrintable(QStringLiteral("%1 pixels right of the number")
                            .arg(finestra.right() - decimale.right())));
}

int main(int argc, char* argv[])
{
    const bool rileva = argc == 3 && qstrcmp(argv[1], "--rileva") == 0;
    const bool fotografa = argc == 3 && qstrcmp(argv[1], "--schermata") == 0;
    // The test's own survey is the one at 96 dpi.
    if (!rileva && !fotografa)
        qunsetenv("QT_SCALE_FACTOR");
    QApplication applicazione(argc, argv);
    if (rileva)
        return Rileva(QString::fromLocal8Bit(argv[2]));
    if (fotografa)
        return Fotografa(QString::fromLocal8Bit(argv[2]));
    TestScala test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scala.moc"
