// The hints: the status bar shows the hint of the control under the mouse
// pointer whenever the program goes idle, and the input controls show their
// hint in a tooltip that comes and goes with its own timing. Run on the
// program's own application and window, with the pointer moved through the
// platform and the program's own main loop turning.
#include "puntatore_e_ciclo.h"
#include "testimone.h"

#include <QMessageBox>
#include <QTest>
#include <QToolTip>
#include <map>
#include <memory>

using namespace prova;

namespace {

const QString suggerimentoBase = QStringLiteral("Detta una base compresa tra 2 e 10");
const QString suggerimentoA = QStringLiteral("Detta un numero di base A");
const QString suggerimentoB = QStringLiteral("Detta un numero di base B");

} // namespace

class TestSuggerimenti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void allAvvio();
    void puntatore_data();
    void puntatore();
    void senzaSfarfallio_data();
    void senzaSfarfallio();
    void showHintRimetteIPannelli();
    void fuocoIndifferente();
    void soloQuandoInattivo();
    void nonNelCicloDiUnaScatola();
    void nonDopoLaFineDelCiclo();
    void guastoNelPassoInattivo();
    void hintConBarra_data();
    void hintConBarra();
    void fumettoDopoLAttesa_data();
    void fumettoDopoLAttesa();
    void fumettoNonRicominciaLAttesa();
    void fumettoSparisceDopoLaDurata();
    void fumettoSparisceUscendo_data();
    void fumettoSparisceUscendo();
    void fumettoSubitoSulProssimo_data();
    void fumettoSubitoSulProssimo();
    void fumettoSoloConLaFinestraAttiva();
    void inattivita_data();
    void inattivita();

private:
    TNotifyEvent contatore_;
    int notifiche_ = 0;
    int notificheDallAvvio_ = 0;
    QObject* mittente_ = nullptr;
    std::map<QWidget*, QVariant> hintOriginali_;
    std::unique_ptr<QWidget> altra_;
};

void TestSuggerimenti::initTestCase()
{
    QVERIFY(Form1);
    const TNotifyEvent originale = Applicazione().OnHint();
    QVERIFY2(originale, "FormCreate non ha collegato la notifica del suggerimento");
    contatore_ = [this, originale](QObject* mittente) {
        ++notifiche_;
        ++notificheDallAvvio_;
        mittente_ = mittente;
        originale(mittente);
    };
    for (QWidget* controllo : Form1->findChildren<QWidget*>())
        hintOriginali_[controllo] = controllo->property("Hint");
}

void TestSuggerimenti::init()
{
    Applicazione().SetOnHint(contatore_);
    Punta(PuntoDi(QStringLiteral("fuori")));
    Form1->activateWindow();
    Inattivo();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QVERIFY(!FumettoVisibile());
    QCOMPARE(Pannello(), QString());
    notifiche_ = 0;
    mittente_ = nullptr;
}

void TestSuggerimenti::cleanup()
{
    altra_.reset();
    for (const auto& [controllo, hint] : hintOriginali_) {
        controllo->setProperty("Hint", hint);
        controllo->setEnabled(true);
    }
    Form1->StatusBar->SetSimplePanel(false);
}

// Right after start-up, with the pointer outside the window, the panel is
// empty and the notification has not run.
void TestSuggerimenti::allAvvio()
{
    QCOMPARE(notificheDallAvvio_, 0);
    QCOMPARE(Pannello(), QString());
    QCOMPARE(Applicazione().Hint(), std::string());
    QVERIFY(!Form1->StatusBar->SimplePanel());
}

void TestSuggerimenti::puntatore_data()
{
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("disabilitato");
    QTest::addColumn<QString>("pannello");
    QTest::addColumn<bool>("notificato");

    const struct {
        const char* dove;
        QString hint;
    } controlli[] = {
        {"SpinEdit1", suggerimentoBase},
        {"SpinEdit1/su", suggerimentoBase},
        {"SpinEdit1/giù", suggerimentoBase},
        {"SpinEdit2", suggerimentoBase},
        {"SpinEdit2/su", suggerimentoBase},
        {"SpinEdit2/giù", suggerimentoBase},
        {"Edit1", suggerimentoA},
        {"UpDown1/su", suggerimentoA},
        {"UpDown1/giù", suggerimentoA},
        {"Edit2", suggerimentoB},
        {"UpDown2/su", suggerimentoB},
        {"UpDown2/giù", suggerimentoB},
    };
    for (const auto& controllo : controlli)
        QTest::addRow("fuori → %s", controllo.dove)
            << "fuori" << controllo.dove << "" << controllo.hint << true;

    const char* senzaHint[] = {"Label1",   "Label2", "Label3",         "Label4", "Label5",
                               "Decimale", "sfondo", "barra di stato", "fuori"};
    for (const char* dove : senzaHint)
        QTest::addRow("fuori → %s", dove) << "fuori" << dove << ""
                                          << "" << false;
    for (const char* dove : senzaHint)
        QTest::addRow("Edit1 → %s", dove) << "Edit1" << dove << ""
                                          << "" << true;
    QTest::newRow("SpinEdit2/su → Label2") << "SpinEdit2/su"
                                           << "Label2"
                                           << ""
                                           << "" << true;
    QTest::newRow("UpDown2/giù → Decimale") << "UpDown2/giù"
                                            << "Decimale"
                                            << ""
                                            << "" << true;

    // The same text over another control or another part: nothing to tell.
    QTest::newRow("Edit1 → UpDown1/su") << "Edit1"
                                        << "UpDown1/su"
                                        << "" << suggerimentoA << false;
    QTest::newRow("UpDown1/giù → Edit1") << "UpDown1/giù"
                                         << "Edit1"
                                         << "" << suggerimentoA << false;
    QTest::newRow("Edit2 → UpDown2/giù") << "Edit2"
                                         << "UpDown2/giù"
                                         << "" << suggerimentoB << false;
    QTest::newRow("SpinEdit1 → SpinEdit1/giù") << "SpinEdit1"
                                               << "SpinEdit1/giù"
                                               << "" << suggerimentoBase << false;
    QTest::newRow("SpinEdit2/su → SpinEdit2/giù") << "SpinEdit2/su"
                                                  << "SpinEdit2/giù"
                                                  << "" << suggerimentoBase << false;
    QTest::newRow("SpinEdit1 → SpinEdit2") << "SpinEdit1"
                                           << "SpinEdit2"
                                           << "" << suggerimentoBase << false;

    QTest::newRow("Edit1 → Edit2") << "Edit1"
                                   << "Edit2"
                                   << "" << suggerimentoB << true;
    QTest::newRow("SpinEdit1 → Edit1") << "SpinEdit1"
                                       << "Edit1"
                                       << "" << suggerimentoA << true;
    QTest::newRow("UpDown2/giù → SpinEdit2/su") << "UpDown2/giù"
                                                << "SpinEdit2/su"
                                                << "" << suggerimentoBase << true;

    // Disabled controls have their hints too.
    QTest::newRow("fuori → Edit1 disabilitato") << "fuori"
                                                << "Edit1"
                                                << "Edit1" << suggerimentoA << true;
    QTest::newRow("fuori → SpinEdit2/su disabilitato") << "fuori"
                                                       << "SpinEdit2/su"
                                                       << "SpinEdit2" << suggerimentoBase << true;
    QTest::newRow("fuori → UpDown1/giù disabilitato") << "fuori"
                                                      << "UpDown1/giù"
                                                      << "UpDown1" << suggerimentoA << true;
}

void TestSuggerimenti::puntatore()
{
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(QString, disabilitato);
    QFETCH(QString, pannello);
    QFETCH(bool, notificato);

    if (!disabilitato.isEmpty())
        Form1->findChild<QWidget*>(disabilitato)->setEnabled(false);
    Punta(PuntoDi(da));
    Inattivo();
    notifiche_ = 0;

    Punta(PuntoDi(a));
    // The place is where the row says.
    QWidget* sotto = QApplication::widgetAt(QCursor::pos());
    if (a == QStringLiteral("fuori")) {
        QCOMPARE(sotto, nullptr);
    } else {
        const QString nome = a == QStringLiteral("sfondo")           ? QStringLiteral("Client")
                             : a == QStringLiteral("barra di stato") ? QStringLiteral("StatusBar")
                                                                     : a.section(u'/', 0, 0);
        QWidget* atteso = Form1->findChild<QWidget*>(nome);
        QVERIFY(sotto == atteso || atteso->isAncestorOf(sotto));
    }
    Inattivo();

    QCOMPARE(Pannello(), pannello);
    QCOMPARE(QString::fromStdString(Applicazione().Hint()), pannello);
    QCOMPARE(notifiche_, notificato ? 1 : 0);
    if (notificato)
        QCOMPARE(mittente_, &Applicazione());
}

void TestSuggerimenti::senzaSfarfallio_data()
{
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("pannello");

    QTest::newRow("Edit1 → UpDown1") << "Edit1"
                                     << "UpDown1/su" << suggerimentoA;
    QTest::newRow("Edit2 → UpDown2") << "Edit2"
                                     << "UpDown2/giù" << suggerimentoB;
    QTest::newRow("SpinEdit1 → le sue frecce") << "SpinEdit1"
                                               << "SpinEdit1/su" << suggerimentoBase;
    QTest::newRow("UpDown1 dall'alto in basso") << "UpDown1/su"
                                                << "UpDown1/giù" << suggerimentoA;
}

// Gliding pixel by pixel from a control to its neighbour with the same hint,
// idle after every pixel: the panel never changes and nothing is notified.
void TestSuggerimenti::senzaSfarfallio()
{
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(QString, pannello);

    const QPoint inizio = PuntoDi(da);
    const QPoint fine = PuntoDi(a);
    Punta(inizio);
    Inattivo();
    QCOMPARE(Pannello(), pannello);
    notifiche_ = 0;

    const QPoint tratto = fine - inizio;
    const int passi = std::max(qAbs(tratto.x()), qAbs(tratto.y()));
    for (int passo = 1; passo <= passi; ++passo) {
        const QPoint punto = inizio + tratto * passo / passi;
        Punta(punto);
        NelCicloPer(2ms);
        QVERIFY2(Pannello() == pannello && notifiche_ == 0,
                 qPrintable(QStringLiteral("a %1,%2: \"%3\", %4 notifiche")
                                .arg(punto.x())
                                .arg(punto.y())
                                .arg(Pannello())
                                .arg(notifiche_)));
    }
}

// ShowHint keeps the bar in panel mode and copies the hint unchanged.
void TestSuggerimenti::showHintRimetteIPannelli()
{
    Form1->StatusBar->SetSimplePanel(true);
    Form1->Edit2->setProperty("Hint", QStringLiteral("  spazi, e un punto finale.  "));
    Punta(PuntoDi(QStringLiteral("Edit2")));
    Inattivo();
    QCOMPARE(notifiche_, 1);
    QVERIFY(!Form1->StatusBar->SimplePanel());
    QCOMPARE(Pannello(), QStringLiteral("  spazi, e un punto finale.  "));
}

// Tabbing into Edit2 while the pointer rests on SpinEdit1 changes nothing.
void TestSuggerimenti::fuocoIndifferente()
{
    Form1->SpinEdit1->setFocus(Qt::OtherFocusReason);
    Punta(PuntoDi(QStringLiteral("SpinEdit1")));
    Inattivo();
    QCOMPARE(Pannello(), suggerimentoBase);
    notifiche_ = 0;

    for (int tasto = 0; tasto < 3; ++tasto) {
        QTest::keyClick(Form1->windowHandle(), Qt::Key_Tab);
        Inattivo();
    }
    QCOMPARE(QApplication::focusWidget(), Form1->Edit2);
    QCOMPARE(Pannello(), suggerimentoBase);
    QCOMPARE(notifiche_, 0);
}

// Moves handled without going idle leave the panel alone; going idle then
// shows where the pointer ended, once.
void TestSuggerimenti::soloQuandoInattivo()
{
    Punta(PuntoDi(QStringLiteral("SpinEdit1")));
    Punta(PuntoDi(QStringLiteral("Edit1")));
    Punta(PuntoDi(QStringLiteral("Edit2")));
    QCOMPARE(Pannello(), QString());
    QCOMPARE(notifiche_, 0);

    Inattivo();
    QCOMPARE(Pannello(), suggerimentoB);
    QCOMPARE(notifiche_, 1);
}

// While a modal box turns its own loop, the panel keeps its text; back in the
// main loop it follows the pointer again.
void TestSuggerimenti::nonNelCicloDiUnaScatola()
{
    Punta(PuntoDi(QStringLiteral("SpinEdit1")));
    Inattivo();
    QCOMPARE(Pannello(), suggerimentoBase);
    notifiche_ = 0;

    QString pannelloNellaScatola;
    int notificheNellaScatola = -1;
    int risvegliNellaScatola = 0;
    QTimer apri;
    apri.setSingleShot(true);
    connect(&apri, &QTimer::timeout, this, [&] {
        QMessageBox scatola(QMessageBox::Information, QStringLiteral("Prova"),
                            QStringLiteral("Una scatola modale"), QMessageBox::Ok, Form1);
        scatola.setWindowModality(Qt::ApplicationModal);
        Osservatore osservatore;
        QTimer::singleShot(0, &scatola, [] { Punta(PuntoDi(QStringLiteral("Edit1"))); });
        QTimer::singleShot(300, &scatola, [&] {
            pannelloNellaScatola = Pannello();
            notificheNellaScatola = notifiche_;
            risvegliNellaScatola = osservatore.risvegli;
            scatola.done(0);
        });
        scatola.exec();
        QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
    });
    apri.start(0);
    NelCicloPer(10s);

    QVERIFY(risvegliNellaScatola > 0); // the box's loop did go idle
    QCOMPARE(pannelloNellaScatola, suggerimentoBase);
    QCOMPARE(notificheNellaScatola, 0);
    QCOMPARE(Pannello(), suggerimentoA);
    QCOMPARE(notifiche_, 1);
}

// Once the main loop has ended, nothing is recomputed any more, even in a
// loop that runs where the main loop ran.
void TestSuggerimenti::nonDopoLaFineDelCiclo()
{
    Punta(PuntoDi(QStringLiteral("Edit1")));
    QEventLoop ciclo;
    QTimer::singleShot(200, &ciclo, &QEventLoop::quit);
    ciclo.exec();
    QCOMPARE(Pannello(), QString());
    QCOMPARE(notifiche_, 0);

    Inattivo();
    QCOMPARE(Pannello(), suggerimentoA);
}

// A failure in the idle step is nobody's handler's: it is not reported in a
// box, it ends the main loop and leaves Run for the main routine to report.
void TestSuggerimenti::guastoNelPassoInattivo()
{
    const Testimone testimone;
    Applicazione().SetOnHint(
        [](QObject*) { throw std::runtime_error("Guasto nel passo inattivo"); });
    Punta(PuntoDi(QStringLiteral("Edit1")));

    const FineDelCiclo fine = FinoAlGuasto();

    QCOMPARE(fine.guasto, QStringLiteral("Guasto nel passo inattivo"));
    QVERIFY(fine.primaDelTempo);
    QCOMPARE(testimone.guasti, QStringList{});

    // The next run of the loop is a fresh start.
    Applicazione().SetOnHint(contatore_);
    Punta(PuntoDi(QStringLiteral("Edit2")));
    Inattivo();
    QCOMPARE(Pannello(), suggerimentoB);
}

void TestSuggerimenti::hintConBarra_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("fumetto");
    QTest::addColumn<QString>("pannello");

    QTest::newRow("breve e lungo") << "Breve|Lungo"
                                   << "Breve"
                                   << "Lungo";
    QTest::newRow("più barre") << "Uno|Due|Tre"
                               << "Uno"
                               << "Due|Tre";
    QTest::newRow("senza barra") << "Tutto intero"
                                 << "Tutto intero"
                                 << "Tutto intero";
    QTest::newRow("solo breve") << "Solo breve|"
                                << "Solo breve"
                                << "";
    QTest::newRow("solo lungo") << "|Solo lungo"
                                << ""
                                << "Solo lungo";
}

// A hint "short|long": the short part in the tooltip, the long one in the bar.
void TestSuggerimenti::hintConBarra()
{
    QFETCH(QString, hint);
    QFETCH(QString, fumetto);
    QFETCH(QString, pannello);

    Form1->Edit1->setProperty("Hint", hint);
    Osservatore osservatore;
    Punta(PuntoDi(QStringLiteral("Edit1")));
    Inattivo();
    QCOMPARE(Pannello(), pannello);
    if (fumetto.isEmpty()) {
        NelCicloPer(500ms + 1s);
        QCOMPARE(osservatore.fumettiMostrati, 0);
    } else {
        QVERIFY(NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 3s));
        QCOMPARE(TestoDelFumetto(), fumetto);
    }
}

void TestSuggerimenti::fumettoDopoLAttesa_data()
{
    QTest::addColumn<QString>("dove");
    QTest::addColumn<QString>("testo");

    QTest::newRow("SpinEdit1") << "SpinEdit1" << suggerimentoBase;
    QTest::newRow("SpinEdit1/giù") << "SpinEdit1/giù" << suggerimentoBase;
    QTest::newRow("SpinEdit2") << "SpinEdit2" << suggerimentoBase;
    QTest::newRow("Edit1") << "Edit1" << suggerimentoA;
    QTest::newRow("UpDown1/su") << "UpDown1/su" << suggerimentoA;
    QTest::newRow("Edit2") << "Edit2" << suggerimentoB;
    QTest::newRow("UpDown2/giù") << "UpDown2/giù" << suggerimentoB;
}

// The tooltip is not there before the wait is over, then comes just below
// the pointer with the control's hint; Qt's own tooltip never shows.
void TestSuggerimenti::fumettoDopoLAttesa()
{
    QFETCH(QString, dove);
    QFETCH(QString, testo);

    Osservatore osservatore;
    Riferimento attesa(osservatore.orologio);
    Punta(PuntoDi(dove));
    attesa.Avvia(500ms);
    const QPoint puntatore = QCursor::pos();

    // The wait of 500 ms, measured from before the pointer moved, can only
    // come out longer on a busy machine, never shorter; and the tooltip comes
    // with a timer of 500 ms started after the move, however late that is.
    QVERIFY(NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 3s));
    QVERIFY(NelCicloFinche([&] { return attesa.Scattato(); }, 3s));
    VerificaAttesa(osservatore, attesa, 50);
    QCOMPARE(TestoDelFumetto(), testo);
    QVERIFY(SottoIlPuntatore(FumettoVisibile(), puntatore));
    QCOMPARE(osservatore.fumettiMostrati, 1);
    QVERIFY(!QToolTip::isVisible());
}

// Moving on and on within a control does not put its tooltip off, nor takes
// it away or brings it up again once it is there.
void TestSuggerimenti::fumettoNonRicominciaLAttesa()
{
    Osservatore osservatore;
    const QPoint qui = Form1->Edit1->mapToGlobal(QPoint(10, 10));
    const QPoint li = Form1->Edit1->mapToGlobal(QPoint(100, 10));
    bool visto = false;
    for (int mossa = 0; mossa < 30 && !visto; ++mossa) {
        Punta(mossa % 2 ? li : qui);
        visto = NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 100ms);
    }
    QVERIFY2(visto, "muovendosi dentro Edit1 il fumetto non viene mai");

    for (int mossa = 0; mossa < 5; ++mossa) {
        Punta((mossa % 2 ? li : qui) + QPoint(0, 3));
        NelCicloPer(50ms);
        QVERIFY(FumettoVisibile());
    }
    QCOMPARE(osservatore.fumettiMostrati, 1);
}

// The tooltip goes by itself after its time; the pointer resting there does
// not bring it back, a move within the control does, after the wait.
void TestSuggerimenti::fumettoSparisceDopoLaDurata()
{
    Osservatore osservatore;
    Riferimento durata(osservatore.orologio);
    osservatore.alPrimoFumetto = [&] { durata.Avvia(2500ms); };
    Punta(PuntoDi(QStringLiteral("Edit2")));
    QVERIFY(NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 3s));
    QVERIFY(NelCicloFinche([] { return FumettoVisibile() == nullptr; }, 8s));
    QVERIFY(NelCicloFinche([&] { return durata.Scattato(); }, 3s));
    VerificaDurata(osservatore, durata);
    NelCicloPer(1s);
    QCOMPARE(osservatore.fumettiMostrati, 1);

    Punta(PuntoDi(QStringLiteral("Edit2")) + QPoint(4, 0));
    QVERIFY(!FumettoVisibile());
    QVERIFY(NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 3s));
    QCOMPARE(osservatore.fumettiMostrati, 2);
}

void TestSuggerimenti::fumettoSparisceUscendo_data()
{
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");

    QTest::newRow("Edit1 → Label3") << "Edit1"
                                    << "Label3";
    QTest::newRow("SpinEdit1 → Label1") << "SpinEdit1"
                                        << "Label1";
    QTest::newRow("UpDown2/su → Decimale") << "UpDown2/su"
                                           << "Decimale";
    QTest::newRow("Edit2 → sfondo") << "Edit2"
                                    << "sfondo";
    QTest::newRow("SpinEdit2/giù → barra di stato") << "SpinEdit2/giù"
                                                    << "barra di stato";
    QTest::newRow("Edit1 → fuori") << "Edit1"
                                   << "fuori";
}

// Leaving for a place without a tooltip takes the tooltip away at once, and
// the next control then waits again.
void TestSuggerimenti::fumettoSparisceUscendo()
{
    QFETCH(QString, da);
    QFETCH(QString, a);

    Punta(PuntoDi(da));
    QVERIFY(NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 3s));
    Punta(PuntoDi(a));
    QVERIFY(!FumettoVisibile());
    Punta(PuntoDi(QStringLiteral("Edit2")));
    QVERIFY(!FumettoVisibile());
}

void TestSuggerimenti::fumettoSubitoSulProssimo_data()
{
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("testo");

    QTest::newRow("Edit1 → Edit2") << "Edit1"
                                   << "Edit2" << suggerimentoB;
    QTest::newRow("Edit2 → SpinEdit2") << "Edit2"
                                       << "SpinEdit2" << suggerimentoBase;
    QTest::newRow("UpDown2/su → UpDown1/giù") << "UpDown2/su"
                                              << "UpDown1/giù" << suggerimentoA;
    QTest::newRow("SpinEdit1/su → Edit1") << "SpinEdit1/su"
                                          << "Edit1" << suggerimentoA;
    QTest::newRow("Edit1 → UpDown1/su") << "Edit1"
                                        << "UpDown1/su" << suggerimentoA;
}

// With a tooltip up, moving straight onto another control shows its tooltip
// at once, below the pointer's new place.
void TestSuggerimenti::fumettoSubitoSulProssimo()
{
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(QString, testo);

    Osservatore osservatore;
    Punta(PuntoDi(da));
    QVERIFY(NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 3s));
    Punta(PuntoDi(a));
    QVERIFY(FumettoVisibile());
    QCOMPARE(TestoDelFumetto(), testo);
    QVERIFY(SottoIlPuntatore(FumettoVisibile(), QCursor::pos()));
    QCOMPARE(osservatore.fumettiMostrati, 2);
}

// Tooltips only while the window is active; the bar follows the pointer anyway.
void TestSuggerimenti::fumettoSoloConLaFinestraAttiva()
{
    Osservatore osservatore;
    altra_ = std::make_unique<QWidget>();
    altra_->setWindowTitle(QStringLiteral("Un'altra finestra"));
    altra_->setGeometry(20, 20, 120, 80);
    altra_->show();
    altra_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(altra_.get()));
    QVERIFY(!Form1->isActiveWindow());

    Punta(PuntoDi(QStringLiteral("Edit1")));
    NelCicloPer(500ms + 1s);
    QCOMPARE(osservatore.fumettiMostrati, 0);
    QCOMPARE(Pannello(), suggerimentoA);

    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Punta(PuntoDi(QStringLiteral("Edit1")) + QPoint(3, 0));
    QVERIFY(NelCicloFinche([] { return FumettoVisibile() != nullptr; }, 3s));

    altra_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(altra_.get()));
    QVERIFY(!FumettoVisibile());
}

void TestSuggerimenti::inattivita_data() { RigheDiInattivita(); }

// Idle, the program sleeps: over five seconds no timer fires, but for the
// caret's blink in the box that has the focus, and the loop wakes for
// nothing else.
void TestSuggerimenti::inattivita()
{
    QFETCH(QString, fuoco);
    QFETCH(QString, dove);
    ProvaDiInattivita(fuoco, dove, Risvegli::Contati);
}

int main(int argc, char* argv[])
{
    TApplication Application(argv[0]);
    Application.CreateForm(Form1);
    TestSuggerimenti prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_suggerimenti.moc"
