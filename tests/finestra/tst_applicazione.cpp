// The program's window under the application object: the application's name
// and icon on it, and a failure of one of its handlers, outer or nested,
// reported in a box over it while the window carries on. The application on
// its own has its suite in tests/controlli (tst_tapplication).
#include "controlli/tapplication.h"
#include "icona.h"
#include "main.h"
#include "scatole_osservate.h"

#include <QMessageBox>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

// This executable's title by the rule, which the error boxes carry.
const QString titoloDelTest = QStringLiteral("tst_applicazione");

using scatole::Osservatore;
using scatole::Scatola;

enum class Livello { Esterno, Annidato };

} // namespace

Q_DECLARE_METATYPE(Livello)

class TestApplicazione : public QObject {
    Q_OBJECT
private slots:
    void nomeDellApplicazione();
    void icona();

    void gestoreCheFallisce_data();
    void gestoreCheFallisce();

private:
    static TApplication& Applicazione() { return *TApplication::Istanza(); }
};

void TestApplicazione::nomeDellApplicazione()
{
    // The title names the application (WM_CLASS on X11) and it is not
    // appended to window captions: no display name of its own.
    QCOMPARE(Applicazione().Title(), titoloDelTest);
    QCOMPARE(QCoreApplication::applicationName(), titoloDelTest);
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    TForm1 finestra;
    QCOMPARE(finestra.windowTitle(), QStringLiteral("Ruotacifre"));
}

void TestApplicazione::icona()
{
    const QImage risorsa = ImmagineMAINICON().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(risorsa.size(), QSize(32, 32));
    auto immagine = [](const QIcon& icona) {
        return icona.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QCOMPARE(immagine(QApplication::windowIcon()), risorsa);
    TForm1 finestra;
    QCOMPARE(immagine(finestra.windowIcon()), risorsa);
}

void TestApplicazione::gestoreCheFallisce_data()
{
    QTest::addColumn<Livello>("livello");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("testo");
    for (const auto& [livello, nome] :
         {std::pair{Livello::Esterno, "outer"}, {Livello::Annidato, "nested"}}) {
        QTest::addRow("%s, letter at the end", nome) << livello << "Divisione per zero"
                                                     << "Divisione per zero.";
        QTest::addRow("%s, dot at the end", nome) << livello << "Fine."
                                                  << "Fine.";
        QTest::addRow("%s, empty message", nome) << livello << ""
                                                 << "";
        QTest::addRow("%s, exclamation mark", nome) << livello << "Basta!"
                                                    << "Basta!";
    }
}

void TestApplicazione::gestoreCheFallisce()
{
    QFETCH(Livello, livello);
    QFETCH(QString, messaggio);
    QFETCH(QString, testo);

    TForm1 finestra;
    finestra.setObjectName("Form1");
    QWidget altra;
    altra.setObjectName("altra");
    altra.show();
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));

    // The handler fails once, then works as the program's own.
    TEdit* casella = livello == Livello::Esterno ? finestra.Edit1 : finestra.Edit2;
    bool fallito = false;
    casella->OnChange = [&fallito, messaggio, originale = casella->OnChange](QObject* sender) {
        if (!std::exchange(fallito, true))
            throw std::runtime_error(messaggio.toStdString());
        originale(sender);
    };
    auto schermo = [&] {
        return QStringLiteral("%1 | %2 | %3 | %4 %5")
            .arg(QString::fromStdString(finestra.Edit1->AnsiText()),
                 QString::fromStdString(finestra.Edit2->AnsiText()), finestra.Decimale->text())
            .arg(finestra.UpDown1->Position())
            .arg(finestra.UpDown2->Position());
    };

    Osservatore osservatore({&finestra, &altra});
    QVERIFY(!osservatore.Bloccata(&finestra));
    QTest::keyClick(finestra.Edit1, Qt::Key_End);
    QTest::keyClicks(finestra.Edit1, "1");

    QCOMPARE(osservatore.viste.size(), 1);
    const Scatola& vista = osservatore.viste.front();
    QCOMPARE(vista.titolo, titoloDelTest);
    QCOMPARE(vista.testo, testo);
    QCOMPARE(vista.icona, QMessageBox::Critical);
    QCOMPARE(vista.pulsanti, QStringList{"OK"});
    QVERIFY(vista.attiva);
    QCOMPARE(vista.bloccate, QStringList({"Form1", "altra"}));

    // Once the box is gone: the other windows take input again, the window
    // that was active is active again, and the state is what the failure
    // left.
    QTRY_VERIFY(!osservatore.Bloccata(&finestra) && !osservatore.Bloccata(&altra));
    QTRY_COMPARE(QApplication::activeWindow(), &finestra);
    if (livello == Livello::Esterno) {
        // Edit1Change ended at once: the typed digit stands, nothing followed.
        QCOMPARE(schermo(), QStringLiteral("01 | 0 | 0 | 0 0"));
    } else {
        // Edit2Change failed inside the write of "1" into Edit2; the write
        // stands, Edit2Change's own work (UpDown2) stays undone, and the outer
        // handlers carried on to write Decimale.
        QCOMPARE(schermo(), QStringLiteral("1 | 1 | 1 | 1 0"));
    }

    // The loop goes on: the next digit is handled as usual.
    QTest::keyClick(finestra.Edit1, Qt::Key_End);
    QTest::keyClicks(finestra.Edit1, "1");
    QCOMPARE(osservatore.viste.size(), 1);
    QCOMPARE(schermo(), QStringLiteral("11 | 11 | 3 | 3 3"));
}

int main(int argc, char* argv[])
{
    TApplication applicazione(argv[0], {.icona = ImmagineMAINICON()});
    TestApplicazione prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_applicazione.moc"
