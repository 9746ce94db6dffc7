// The application object: the title it takes from the executable's name, the
// window it creates and runs, and the boxes in which it reports failures.
#include "controlli/collegamento.h"
#include "controlli/scatoledeiguasti.h"
#include "controlli/tapplication.h"
#include "icona.h"
#include "main.h"
#include "scatole_osservate.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

namespace {

// This executable's title by the rule, which the error boxes carry.
const QString titoloDelTest = QStringLiteral("tst_applicazione");

using scatole::CopiaDellaScatola;
using scatole::Osservatore;
using scatole::Scatola;

// A window whose FormCreate fails, bound by name as the program's window is.
class FinestraCheFallisceNelCrearsi : public TForm {
    Q_OBJECT
public:
    explicit FinestraCheFallisceNelCrearsi(QWidget* genitore = nullptr) : TForm(genitore)
    {
        setObjectName("FinestraCheFallisceNelCrearsi");
        setProperty("OnCreate", QByteArray("FormCreate"));
        const TNotifyEvent onCreate = GestoreDiCreazione(*this);
        EseguiGestore([&] {
            if (onCreate)
                onCreate(this);
        });
        costruita = true;
    }
    Q_INVOKABLE void FormCreate(QObject*)
    {
        setWindowTitle("Prima del guasto");
        throw std::runtime_error("Impossibile preparare la finestra");
    }
    bool costruita = false;
};

// A window that cannot be made at all.
class FinestraCheNonSiCrea : public TForm {
public:
    FinestraCheNonSiCrea() { throw std::runtime_error("Descrizione illeggibile"); }
};

enum class Livello { Esterno, Annidato };

} // namespace

Q_DECLARE_METATYPE(Livello)

class TestApplicazione : public QObject {
    Q_OBJECT
private slots:
    void titoloDaEseguibile_data();
    void titoloDaEseguibile();
    void nomeDellApplicazione();
    void icona();
    void testoDelGuasto_data();
    void testoDelGuasto();
    void testoErroreApplicazione_data();
    void testoErroreApplicazione();

    void guastoInFormCreate();
    void creazioneCheFallisce();
    void gestoreCheFallisce_data();
    void gestoreCheFallisce();
    void erroreFatale();

private:
    static TApplication& Applicazione() { return *TApplication::Istanza(); }
};

void TestApplicazione::titoloDaEseguibile_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("upper case with extension") << "/opt/giochi/NUMBERS.EXE"
                                               << "Numbers";
    QTest::newRow("cut at the first dot") << "/tmp/MY.NEW.TOOL.EXE"
                                          << "My";
    QTest::newRow("lower case kept") << "/usr/bin/ruotacifre"
                                     << "ruotacifre";
    QTest::newRow("first character kept as it is") << "rUOTA"
                                                   << "ruota";
    QTest::newRow("dots in the folder do not count") << "/home/a.b/c.d/Calcolo"
                                                     << "Calcolo";
    QTest::newRow("one letter") << "/bin/X"
                                << "X";
    QTest::newRow("accented letters") << "/bin/ÈSEMPIO.BIN"
                                      << "Èsempio";
    QTest::newRow("name that starts with a dot") << "/bin/.nascosto"
                                                 << "";
    QTest::newRow("digits and signs") << "/bin/A1-B2_C3.sh"
                                      << "A1-b2_c3";
}

void TestApplicazione::titoloDaEseguibile()
{
    QFETCH(QString, percorso);
    QFETCH(QString, titolo);
    QCOMPARE(TApplication::TitoloDaEseguibile(percorso), titolo);
}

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

void TestApplicazione::testoDelGuasto_data()
{
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("testo");
    QTest::newRow("letter at the end") << "Division by zero"
                                       << "Division by zero.";
    QTest::newRow("dot at the end") << "Fine."
                                    << "Fine.";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("exclamation mark sorts before the dot") << "Basta!"
                                                           << "Basta!";
    QTest::newRow("comma sorts before the dot") << "a,"
                                                << "a,";
    QTest::newRow("hyphen sorts before the dot") << "a-"
                                                 << "a-";
    QTest::newRow("slash sorts after the dot") << "a/b"
                                               << "a/b.";
    QTest::newRow("digit") << "Errore 7"
                           << "Errore 7.";
    QTest::newRow("closing parenthesis sorts before the dot") << "(x)"
                                                              << "(x)";
    QTest::newRow("colon sorts after the dot") << "Valore:"
                                               << "Valore:.";
    QTest::newRow("blank sorts before the dot") << "Spazio "
                                                << "Spazio ";
    QTest::newRow("accented letter") << "Perché"
                                     << "Perché.";
    QTest::newRow("dot inside only") << "v1.2 rotta"
                                     << "v1.2 rotta.";
}

void TestApplicazione::testoDelGuasto()
{
    QFETCH(QString, messaggio);
    QFETCH(QString, testo);
    QCOMPARE(TestoDelGuasto(messaggio), testo);
}

void TestApplicazione::testoErroreApplicazione_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<quintptr>("indirizzo");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("testo");
    QTest::newRow("message without a dot")
        << "std::runtime_error"
        << "ruotacifre" << quintptr(0x7f12ab34cd56) << "Finestra non creata"
        << "Exception std::runtime_error in module ruotacifre at 00007F12AB34CD56.\nFinestra non "
           "creata.";
    QTest::newRow("message with a dot")
        << "std::logic_error"
        << "NUMBERS.EXE" << quintptr(0x10) << "Fine."
        << "Exception std::logic_error in module NUMBERS.EXE at 0000000000000010.\nFine.";
    QTest::newRow("empty message")
        << "Exception"
        << "ruotacifre" << quintptr(0) << ""
        << "Exception Exception in module ruotacifre at 0000000000000000.\n";
    QTest::newRow("message ending in an exclamation mark")
        << "std::out_of_range"
        << "x" << quintptr(0xabc) << "Fuori!"
        << "Exception std::out_of_range in module x at 0000000000000ABC.\nFuori!.";
}

void TestApplicazione::testoErroreApplicazione()
{
    QFETCH(QString, tipo);
    QFETCH(QString, modulo);
    QFETCH(quintptr, indirizzo);
    QFETCH(QString, messaggio);
    QFETCH(QString, testo);
    QCOMPARE(
        TestoErroreApplicazione(tipo, modulo, reinterpret_cast<const void*>(indirizzo), messaggio),
        testo);
}

// Runs first of the tests that create windows through the application, so the
// window it creates becomes the main window.
void TestApplicazione::guastoInFormCreate()
{
    QVERIFY(!Applicazione().MainForm());
    FinestraCheFallisceNelCrearsi* finestra = nullptr;
    {
        Osservatore osservatore;
        Applicazione().CreateForm(finestra);
        QCOMPARE(osservatore.viste.size(), 1);
        const Scatola& vista = osservatore.viste.front();
        QCOMPARE(vista.titolo, titoloDelTest);
        QCOMPARE(vista.testo, QStringLiteral("Impossibile preparare la finestra."));
        QCOMPARE(vista.icona, QMessageBox::Critical);
        QCOMPARE(vista.pulsanti, QStringList{"OK"});
        QCOMPARE(vista.copia, CopiaDellaScatola(vista.titolo, vista.testo));
        QVERIFY(vista.attiva);
    }
    // The construction went on: the window exists, is the main window, and
    // keeps what FormCreate did before it failed.
    QVERIFY(finestra);
    QVERIFY(finestra->costruita);
    QCOMPARE(Applicazione().MainForm(), finestra);
    QCOMPARE(finestra->windowTitle(), QStringLiteral("Prima del guasto"));
    QVERIFY(!finestra->isVisible());

    // Run shows it and turns the loop until it is closed.
    bool mostrata = false;
    QTimer chiusura;
    connect(&chiusura, &QTimer::timeout, finestra, [&] {
        if (finestra->isVisible() && QApplication::activeWindow() == finestra) {
            mostrata = true;
            finestra->close();
        }
    });
    chiusura.start(10);
    QTimer::singleShot(30000, qApp, &QCoreApplication::quit); // only if it never shows
    Applicazione().Run();
    QVERIFY(mostrata);
    QVERIFY(!finestra->isVisible());
}

void TestApplicazione::creazioneCheFallisce()
{
    QWidget* principale = Applicazione().MainForm();
    QVERIFY(principale);
    // The reference holds something before, as a stale Form1 would.
    alignas(FinestraCheNonSiCrea) unsigned char spazio[sizeof(FinestraCheNonSiCrea)];
    auto* finestra = reinterpret_cast<FinestraCheNonSiCrea*>(spazio);

    Osservatore osservatore;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Applicazione().CreateForm(finestra));
    QCOMPARE(finestra, nullptr);
    QCOMPARE(Applicazione().MainForm(), principale);
    // The failure goes on to the caller; no box reports it on the way.
    QTest::qWait(100);
    QVERIFY(osservatore.viste.isEmpty());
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

void TestApplicazione::erroreFatale()
{
    Osservatore osservatore;
    MostraErroreFatale(std::make_exception_ptr(std::runtime_error("Finestra non creata")));
    QCOMPARE(osservatore.viste.size(), 1);
    const Scatola& vista = osservatore.viste.front();
    QCOMPARE(vista.titolo, QStringLiteral("Application Error"));
    const QRegularExpression forma(
        QStringLiteral("^Exception std::runtime_error in module tst_applicazione "
                       "at [0-9A-F]{16}\\.\nFinestra non creata\\.$"));
    QVERIFY2(forma.match(vista.testo).hasMatch(), qPrintable(vista.testo));
    QCOMPARE(vista.icona, QMessageBox::Critical);
    QCOMPARE(vista.pulsanti, QStringList{"OK"});
    QCOMPARE(vista.copia, CopiaDellaScatola(vista.titolo, vista.testo));
}

int main(int argc, char* argv[])
{
    TApplication applicazione(argv[0], {.icona = ImmagineMAINICON()});
    TestApplicazione prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_applicazione.moc"
