// The application object on its own, without the program's window: the title
// it takes from the executable's name, what it sets up as it starts (the
// controls' accessible interfaces, Qt's Italian texts, the icon), the texts
// of its failure boxes and the last-chance box, the windows it creates and
// the main one it runs until it closes, the box in which it reports a failing
// handler, and the hint it tells when the one under the pointer changes. One application per
// process: this suite makes its own.
#include "banco_dei_controlli.h"
#include "ciclo_principale.h"
#include "controlli/accessibilita.h"
#include "controlli/collegamento.h"
#include "controlli/gestori.h"
#include "controlli/scatoledeiguasti.h"
#include "controlli/tapplication.h"
#include "controlli/tedit.h"
#include "controlli/tform.h"
#include "controlli/tlabel.h"
#include "scatole_osservate.h"

#include <QAccessible>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

using namespace prova;
using scatole::CopiaDellaScatola;
using scatole::Scatola;

namespace {

// This executable's title by the rule: its file is Tst_TApplication.bin.
const QString titoloDelTest = QStringLiteral("Tst_tapplication");

// The icon this suite hands its application: no picture of the program's.
QImage IconaDiProva()
{
    QImage immagine(32, 32, QImage::Format_ARGB32);
    immagine.fill(QColor(0, 96, 160));
    QPainter pittore(&immagine);
    pittore.fillRect(4, 4, 12, 20, QColor(250, 200, 0));
    return immagine;
}

QImage Immagine(const QIcon& icona)
{
    return icona.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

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

// What else is open while the main window runs.
enum class AltraFinestra { Nessuna, DellApplicazione, Estranea };

} // namespace

Q_DECLARE_METATYPE(AltraFinestra)

class TestTApplication : public QObject {
    Q_OBJECT
private slots:
    void titoloDaEseguibile_data();
    void titoloDaEseguibile();
    void titoloDiQuestoEseguibile();
    void istanza();
    void avvio();
    void testoDelGuasto_data();
    void testoDelGuasto();
    void testoErroreApplicazione_data();
    void testoErroreApplicazione();
    void erroreFatale();

    // In this order: the main window does not exist, then it does.
    void senzaFinestraPrincipaleRunEsceSubito();
    void guastoInFormCreate();
    void finestreCreate();
    void creazioneCheFallisce();
    void runFinoAllaChiusura_data();
    void runFinoAllaChiusura();

    void guastoDiUnGestore_data();
    void guastoDiUnGestore();
    void onHint_data();
    void onHint();
    void guastoInOnHint();
    void fumettiDellApplicazione();

private:
    static TApplication& Applicazione() { return *TApplication::Istanza(); }
    // The main window's edit box, with a hint and a tooltip.
    TEdit* casella_ = nullptr;
    TForm* principale_ = nullptr;
};

void TestTApplication::titoloDaEseguibile_data()
{
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<QString>("titolo");

    QTest::newRow("lower case kept") << "/usr/bin/ruotacifre"
                                     << "ruotacifre";
    QTest::newRow("digits and signs") << "/bin/A1-B2_C3.sh"
                                      << "A1-b2_c3";
    QTest::newRow("several dots, cut at the first") << "/tmp/MY.NEW.TOOL.EXE"
                                                    << "My";
    QTest::newRow("mixed case") << "/usr/local/bin/RuotaCifre"
                                << "Ruotacifre";
    QTest::newRow("upper case with an extension") << "/mnt/dos/CONVERTI.EXE"
                                                  << "Converti";
    QTest::newRow("no folder") << "Calc.exe"
                               << "Calc";
    QTest::newRow("cut at the first dot") << "/opt/x/Base.Due.Dieci"
                                          << "Base";
    QTest::newRow("dots in the folders do not count") << "/home/u.v/bin.d/PROVA"
                                                      << "Prova";
    QTest::newRow("first character kept as it is") << "/bin/tEST"
                                                   << "test";
    QTest::newRow("one character") << "/bin/Q"
                                   << "Q";
    QTest::newRow("digit first") << "/bin/2BASI"
                                 << "2basi";
    QTest::newRow("accented letters") << "/bin/\u00c0BACO.x"
                                      << "\u00c0baco";
    QTest::newRow("a name that starts with a dot") << "/home/u/.Nascosto"
                                                   << "";
    QTest::newRow("a folder alone") << "/usr/bin/"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTApplication::titoloDaEseguibile()
{
    QFETCH(QString, percorso);
    QFETCH(QString, titolo);
    QCOMPARE(TApplication::TitoloDaEseguibile(percorso), titolo);
}

// The title names the application, and no display name is appended to the
// windows' captions.
void TestTApplication::titoloDiQuestoEseguibile()
{
    QCOMPARE(Applicazione().Title(), titoloDelTest);
    QCOMPARE(QCoreApplication::applicationName(), titoloDelTest);
    QCOMPARE(QGuiApplication::applicationDisplayName(), titoloDelTest);
    TForm finestra;
    finestra.setWindowTitle(QStringLiteral("Una finestra"));
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    QCOMPARE(finestra.windowHandle()->title(), QStringLiteral("Una finestra"));
}

void TestTApplication::istanza()
{
    QVERIFY(TApplication::Istanza());
    QCOMPARE(static_cast<QObject*>(TApplication::Istanza()), QCoreApplication::instance());
}

// As it starts: the controls read through the layer's interfaces, Qt's own
// texts in Italian (where Qt ships them), the program's icon on every window.
void TestTApplication::avvio()
{
    TLabel etichetta;
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(&etichetta);
    QVERIFY(interfaccia);
    QVERIFY(dynamic_cast<AccessibileEtichetta*>(interfaccia));

    QCOMPARE(Immagine(QApplication::windowIcon()), IconaDiProva());
    TForm finestra;
    QCOMPARE(Immagine(finestra.windowIcon()), IconaDiProva());

    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_it.qm")))
        QSKIP("Qt's Italian translation is not installed here");
    QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != QStringLiteral("&Undo"));
    QVERIFY(QCoreApplication::translate("QLineEdit", "Select All") != QStringLiteral("Select All"));
}

void TestTApplication::testoDelGuasto_data()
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

void TestTApplication::testoDelGuasto()
{
    QFETCH(QString, messaggio);
    QFETCH(QString, testo);
    QCOMPARE(TestoDelGuasto(messaggio), testo);
}

void TestTApplication::testoErroreApplicazione_data()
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

void TestTApplication::testoErroreApplicazione()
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

void TestTApplication::erroreFatale()
{
    scatole::Osservatore osservatore;
    MostraErroreFatale(std::make_exception_ptr(std::runtime_error("Finestra non creata")));
    QCOMPARE(osservatore.viste.size(), 1);
    const Scatola& vista = osservatore.viste.front();
    QCOMPARE(vista.titolo, QStringLiteral("Application Error"));
    const QRegularExpression forma(
        QStringLiteral("^Exception std::runtime_error in module Tst_TApplication\\.bin "
                       "at [0-9A-F]{16}\\.\nFinestra non creata\\.$"));
    QVERIFY2(forma.match(vista.testo).hasMatch(), qPrintable(vista.testo));
    QCOMPARE(vista.icona, QMessageBox::Critical);
    QCOMPARE(vista.pulsanti, QStringList{"OK"});
    QCOMPARE(vista.copia, CopiaDellaScatola(vista.titolo, vista.testo));
}

void TestTApplication::senzaFinestraPrincipaleRunEsceSubito()
{
    QVERIFY(!Applicazione().MainForm());
    const LimiteDelCiclo riserva(10s);
    Applicazione().Run();
    QVERIFY(!riserva.Scaduto());
}

// Once the main window is there, the windows created after it are not the
// main window, and none shows before Run.
void TestTApplication::finestreCreate()
{
    QVERIFY2(principale_, "guastoInFormCreate makes the main window first");
    TForm* seconda = nullptr;
    Applicazione().CreateForm(seconda);
    QVERIFY(seconda);
    QVERIFY(seconda != principale_);
    QCOMPARE(Applicazione().MainForm(), principale_);
    QVERIFY(!principale_->isVisible());
    QVERIFY(!seconda->isVisible());

    principale_->setWindowTitle(QStringLiteral("Principale"));
    principale_->setGeometry(100, 100, 300, 120);
    casella_ = new TEdit(principale_);
    casella_->setGeometry(10, 10, 140, 24);
}

// Runs first of the tests that create windows through the application: the
// window whose FormCreate fails is still made, and is the main window from
// then on.
void TestTApplication::guastoInFormCreate()
{
    QVERIFY(!Applicazione().MainForm());
    FinestraCheFallisceNelCrearsi* finestra = nullptr;
    {
        scatole::Osservatore osservatore;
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

    // From here on it is the suite's main window, which Run shows and turns
    // the loop for until it closes (runFinoAllaChiusura).
    principale_ = finestra;
}

// A window that cannot be made leaves the reference empty, the failure goes
// on to the caller, and no box reports it on the way.
void TestTApplication::creazioneCheFallisce()
{
    QWidget* principale = Applicazione().MainForm();
    QVERIFY2(principale, "guastoInFormCreate makes the main window first");
    // The reference holds something before, as a stale Form1 would.
    alignas(FinestraCheNonSiCrea) unsigned char spazio[sizeof(FinestraCheNonSiCrea)];
    auto* finestra = reinterpret_cast<FinestraCheNonSiCrea*>(spazio);

    scatole::Osservatore osservatore;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, Applicazione().CreateForm(finestra));
    QCOMPARE(finestra, nullptr);
    QCOMPARE(Applicazione().MainForm(), principale);
    // The failure goes on to the caller; no box reports it on the way.
    QTest::qWait(100);
    QVERIFY(osservatore.viste.isEmpty());
}

void TestTApplication::runFinoAllaChiusura_data()
{
    QTest::addColumn<AltraFinestra>("altra");
    QTest::newRow("alone") << AltraFinestra::Nessuna;
    QTest::newRow("beside another window it created") << AltraFinestra::DellApplicazione;
    QTest::newRow("beside a window of nobody's") << AltraFinestra::Estranea;
}

// Run shows the main window and turns the loop until it closes, as many
// times as it is called, whatever other window stays open.
void TestTApplication::runFinoAllaChiusura()
{
    QVERIFY2(principale_, "finestreCreate makes the main window first");
    QFETCH(AltraFinestra, altra);
    TForm* dellApplicazione = nullptr;
    QWidget estranea;
    estranea.setGeometry(450, 100, 120, 80);
    if (altra == AltraFinestra::DellApplicazione) {
        Applicazione().CreateForm(dellApplicazione);
        dellApplicazione->setGeometry(450, 100, 120, 80);
        dellApplicazione->show();
    } else if (altra == AltraFinestra::Estranea) {
        estranea.show();
    }
    for (int volta = 0; volta < 2; ++volta) {
        bool mostrata = false;
        QTimer chiusura;
        connect(&chiusura, &QTimer::timeout, principale_, [&] {
            if (principale_->isVisible() && QApplication::activeWindow() == principale_) {
                mostrata = true;
                principale_->close();
            }
        });
        chiusura.start(10ms);
        const LimiteDelCiclo riserva(30s);
        Applicazione().Run();
        QVERIFY(mostrata);
        QVERIFY(!riserva.Scaduto()); // the close ended it, not the time-out
        QVERIFY(!principale_->isVisible());
    }
    if (dellApplicazione)
        dellApplicazione->hide();
}

void TestTApplication::guastoDiUnGestore_data()
{
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<QString>("testo");

    QTest::newRow("letter at the end") << "Divisione per zero"
                                       << "Divisione per zero.";
    QTest::newRow("dot at the end") << "Fine."
                                    << "Fine.";
    QTest::newRow("exclamation mark") << "Basta!"
                                      << "Basta!";
    QTest::newRow("empty message") << ""
                                   << "";
}

// A failure that leaves a handler is shown in a modal box captioned with the
// title, with the stop icon and one OK, over the window that was active,
// which is active again once the box is gone; the loop goes on.
void TestTApplication::guastoDiUnGestore()
{
    QFETCH(QString, messaggio);
    QFETCH(QString, testo);

    TForm finestra;
    finestra.setObjectName("finestra");
    finestra.resize(200, 80);
    auto* casella = new TEdit(&finestra);
    casella->setGeometry(10, 10, 140, 24);
    int cambi = 0;
    casella->OnChange = [&, messaggio](QObject*) {
        if (++cambi == 1)
            throw std::runtime_error(messaggio.toStdString());
    };
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    casella->setFocus();

    scatole::Osservatore osservatore({&finestra});
    banco::Digita(casella, QStringLiteral("1"));
    QCOMPARE(osservatore.viste.size(), 1);
    const scatole::Scatola& vista = osservatore.viste.front();
    QCOMPARE(vista.titolo, titoloDelTest);
    QCOMPARE(vista.testo, testo);
    QCOMPARE(vista.icona, QMessageBox::Critical);
    QCOMPARE(vista.pulsanti, QStringList{"OK"});
    QCOMPARE(vista.copia, scatole::CopiaDellaScatola(titoloDelTest, testo));
    QVERIFY(vista.attiva);
    QCOMPARE(vista.bloccate, QStringList{"finestra"});
    QCOMPARE(vista.sopra, QStringLiteral("finestra"));

    QTRY_VERIFY(!osservatore.Bloccata(&finestra));
    QTRY_COMPARE(QApplication::activeWindow(), &finestra);
    banco::Digita(casella, QStringLiteral("2"));
    QCOMPARE(cambi, 2);
    QCOMPARE(osservatore.viste.size(), 1);
}

void TestTApplication::onHint_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("lungo");

    QTest::newRow("short and long") << "Numero|Detta un numero"
                                    << "Detta un numero";
    QTest::newRow("no bar") << "Detta una base"
                            << "Detta una base";
}

// In the main loop, the hint under the pointer is the application's, told
// by OnHint with the application as sender, once per change.
void TestTApplication::onHint()
{
    QVERIFY2(principale_, "finestreCreate makes the main window first");
    QFETCH(QString, hint);
    QFETCH(QString, lungo);

    int notifiche = 0;
    QObject* mittente = nullptr;
    Applicazione().SetOnHint([&](QObject* chi) {
        ++notifiche;
        mittente = chi;
    });
    QVERIFY(Applicazione().OnHint());
    casella_->setProperty("Hint", hint);
    Punta(QPoint(5, 5));
    Inattivo();
    QCOMPARE(Applicazione().Hint(), std::string());
    notifiche = 0;

    Punta(Centro(casella_));
    Inattivo();
    QCOMPARE(QString::fromStdString(Applicazione().Hint()), lungo);
    QCOMPARE(notifiche, 1);
    QCOMPARE(mittente, &Applicazione());

    Punta(Centro(casella_) + QPoint(20, 0));
    Inattivo();
    QCOMPARE(notifiche, 1);

    Punta(QPoint(5, 5));
    Inattivo();
    QCOMPARE(Applicazione().Hint(), std::string());
    QCOMPARE(notifiche, 2);
    Applicazione().SetOnHint({});
}

// OnHint runs outside the boundary: a failure there is shown in no box, it
// ends the loop and leaves Run.
void TestTApplication::guastoInOnHint()
{
    QVERIFY2(principale_, "finestreCreate makes the main window first");
    scatole::Osservatore osservatore;
    casella_->setProperty("Hint", QStringLiteral("Numero|Detta un numero"));
    Punta(QPoint(5, 5));
    Inattivo();
    Applicazione().SetOnHint([](QObject*) { throw std::runtime_error("Guasto in OnHint"); });
    Punta(Centro(casella_));

    const FineDelCiclo fine = FinoAlGuasto();
    QCOMPARE(fine.guasto, QStringLiteral("Guasto in OnHint"));
    QVERIFY(fine.primaDelTempo);
    QVERIFY(osservatore.viste.isEmpty());
    Applicazione().SetOnHint({});
}

// The application's own tooltips: over a control that shows its hint, in
// the main loop, the short part below the pointer.
void TestTApplication::fumettiDellApplicazione()
{
    QVERIFY2(principale_, "finestreCreate makes the main window first");
    casella_->setProperty("Hint", QStringLiteral("Numero|Detta un numero"));
    casella_->setProperty("ShowHint", true);
    Punta(QPoint(5, 5));
    Inattivo();
    QVERIFY(NelCicloFinche([] { return QApplication::activeWindow() != nullptr; }, 5s));
    Punta(Centro(casella_));
    QVERIFY(NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 5s));
    QCOMPARE(TestoDelFumetto(), QStringLiteral("Numero"));
    QVERIFY(SottoIlPuntatore(FumettoVisibile(), QCursor::pos()));
}

int main(int argc, char* argv[])
{
    TApplication applicazione(argv[0], {.icona = IconaDiProva()});
    TestTApplication prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_tapplication.moc"
