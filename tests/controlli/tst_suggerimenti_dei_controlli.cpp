// The current hint text and the tooltips on their own, without the
// application object: a Suggerimenti and a Fumetti made for each test over a
// small window of controls, the pointer moved through the platform, and a
// main loop of the test's own marked as the one whose idle moments count.
#include "ciclo_principale.h"
#include "controlli/coppiafrecce.h"
#include "controlli/fumetti.h"
#include "controlli/gestori.h"
#include "controlli/suggerimenti.h"
#include "controlli/tedit.h"
#include "controlli/tlabel.h"
#include "controlli/tspinedit.h"
#include "controlli/tupdown.h"
#include "testimone.h"

#include <QEventLoop>
#include <QHelpEvent>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <memory>
#include <stdexcept>

using namespace prova;

namespace {

const QString lungoDellaCasella = QStringLiteral("Detta un numero");
const QString lungoDelloSpin = QStringLiteral("Detta una base");

} // namespace

class TestSuggerimentiDeiControlli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void seguitoDalPuntatore_data();
    void seguitoDalPuntatore();
    void soloNeiMomentiInattivi();
    void nonNeiCicliAnnidati();
    void hintCambiatoSottoIlPuntatore();
    void finestraSpostataSottoIlPuntatore();
    void guastoNelPassoInattivo();

    void fumettoDopoLAttesa_data();
    void fumettoDopoLAttesa();
    void fumettoSeNeVaDaSe();
    void fumettoVia_data();
    void fumettoVia();
    void fumettoSubitoSulProssimo();
    void attesaNonRicominciaMuovendosi();
    void fumettoSoloConLaFinestraAttiva();
    void fumettoTrasparenteAlPuntatore();
    void nienteFumettiDiQt();
    void showHintDellaFinestra();

private:
    // A place by name: a control ("casella", "updown", "spin", "etichetta"),
    // an arrow ("updown/su", "spin/giù"), "sfondo" (the window's bare
    // background), "fuori" (outside every window).
    void Punta(const QString& dove, const QPoint& scarto = {});
    QWidget* Controllo(const QString& nome) const;
    // The main loop of the test's own, whose idle moments recompute the hint.
    void Ciclo();
    void Inattivo()
    {
        prova::Inattivo([this] { Ciclo(); });
    }
    QString Hint() const { return QString::fromStdString(suggerimenti_->Hint()); }

    std::unique_ptr<QWidget> finestra_;
    std::unique_ptr<QWidget> altra_;
    QObject mittente_;
    std::unique_ptr<Fumetti> fumetti_;
    std::unique_ptr<Suggerimenti> suggerimenti_;
    int notifiche_ = 0;
    QObject* notificatoDa_ = nullptr;
};

void TestSuggerimentiDeiControlli::init()
{
    QCursor::setPos(QPoint(5, 5));
    QCoreApplication::processEvents();

    finestra_ = std::make_unique<QWidget>();
    finestra_->setGeometry(100, 100, 300, 200);
    auto* casella = new TEdit(finestra_.get());
    casella->setObjectName("casella");
    casella->setGeometry(10, 10, 140, 24);
    casella->setProperty("Hint", QStringLiteral("Numero|") + lungoDellaCasella);
    casella->setProperty("ShowHint", true);
    auto* updown = new TUpDown(finestra_.get());
    updown->setObjectName("updown");
    updown->setGeometry(150, 10, 17, 24);
    updown->setProperty("Hint", QStringLiteral("Numero|") + lungoDellaCasella);
    updown->setProperty("ShowHint", true);
    auto* spin = new TSpinEdit(finestra_.get());
    spin->setObjectName("spin");
    spin->setGeometry(10, 60, 80, 24);
    spin->setProperty("Hint", QStringLiteral("Base|") + lungoDelloSpin);
    spin->setProperty("ShowHint", true);
    auto* etichetta = new TLabel(finestra_.get());
    etichetta->setObjectName("etichetta");
    etichetta->SetCaption("Su base 10:");
    etichetta->move(10, 110);

    fumetti_ = std::make_unique<Fumetti>();
    suggerimenti_ = std::make_unique<Suggerimenti>(mittente_, *fumetti_);
    notifiche_ = 0;
    notificatoDa_ = nullptr;
    suggerimenti_->OnHint = [this](QObject* mittente) {
        ++notifiche_;
        notificatoDa_ = mittente;
    };

    finestra_->show();
    finestra_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
    Inattivo();
    QCOMPARE(Hint(), QString());
    QVERIFY(!FumettoVisibile());
}

void TestSuggerimentiDeiControlli::cleanup()
{
    suggerimenti_.reset();
    fumetti_.reset();
    altra_.reset();
    finestra_.reset();
}

QWidget* TestSuggerimentiDeiControlli::Controllo(const QString& nome) const
{
    auto* controllo = finestra_->findChild<QWidget*>(nome);
    if (!controllo)
        qFatal("Controllo sconosciuto: %s", qPrintable(nome));
    return controllo;
}

void TestSuggerimentiDeiControlli::Punta(const QString& dove, const QPoint& scarto)
{
    if (dove == QStringLiteral("fuori")) {
        QTest::mouseMove(finestra_.get(), QPoint(-80, -80) + scarto);
        return;
    }
    if (dove == QStringLiteral("sfondo")) {
        QTest::mouseMove(finestra_.get(), QPoint(250, 150) + scarto);
        return;
    }
    QWidget* controllo = Controllo(dove.section(u'/', 0, 0));
    if (const QString parte = dove.section(u'/', 1); !parte.isEmpty()) {
        auto* frecce = qobject_cast<CoppiaFrecce*>(controllo);
        if (auto* spin = qobject_cast<TSpinEdit*>(controllo))
            frecce = spin->Frecce();
        controllo = parte == QStringLiteral("su") ? frecce->FrecciaSu() : frecce->FrecciaGiu();
    }
    QTest::mouseMove(controllo, controllo->rect().center() + scarto);
}

void TestSuggerimentiDeiControlli::Ciclo()
{
    suggerimenti_->CicloPrincipaleIniziato();
    QCoreApplication::exec();
    suggerimenti_->CicloPrincipaleFinito();
}

void TestSuggerimentiDeiControlli::seguitoDalPuntatore_data()
{
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("notificato");

    QTest::newRow("out → edit box") << "fuori"
                                    << "casella" << lungoDellaCasella << true;
    QTest::newRow("out → a spin edit's arrow") << "fuori"
                                               << "spin/giù" << lungoDelloSpin << true;
    QTest::newRow("out → an up-down's arrow") << "fuori"
                                              << "updown/su" << lungoDellaCasella << true;
    QTest::newRow("edit box → up-down, same text") << "casella"
                                                   << "updown/giù" << lungoDellaCasella << false;
    QTest::newRow("spin edit → its arrow, same text") << "spin"
                                                      << "spin/su" << lungoDelloSpin << false;
    QTest::newRow("edit box → spin edit") << "casella"
                                          << "spin" << lungoDelloSpin << true;
    QTest::newRow("spin edit → label without a hint") << "spin"
                                                      << "etichetta"
                                                      << "" << true;
    QTest::newRow("edit box → background") << "casella"
                                           << "sfondo"
                                           << "" << true;
    QTest::newRow("edit box → out") << "casella"
                                    << "fuori"
                                    << "" << true;
    QTest::newRow("out → background") << "fuori"
                                      << "sfondo"
                                      << "" << false;
}

// Idle, the current hint is the long part of the hint under the pointer,
// told once when it changed and never when the text stays.
void TestSuggerimentiDeiControlli::seguitoDalPuntatore()
{
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(QString, hint);
    QFETCH(bool, notificato);

    Punta(da);
    Inattivo();
    notifiche_ = 0;
    notificatoDa_ = nullptr;

    Punta(a);
    Inattivo();
    QCOMPARE(Hint(), hint);
    QCOMPARE(notifiche_, notificato ? 1 : 0);
    QCOMPARE(notificatoDa_, notificato ? &mittente_ : nullptr);
    Inattivo();
    QCOMPARE(notifiche_, notificato ? 1 : 0);
}

// Moves handled without the loop going idle change nothing; the next idle
// moment shows where the pointer ended, once. Once the loop has ended,
// handling events recomputes nothing.
void TestSuggerimentiDeiControlli::soloNeiMomentiInattivi()
{
    Punta("casella");
    Punta("spin");
    QTest::qWait(100);
    QCOMPARE(Hint(), QString());
    QCOMPARE(notifiche_, 0);

    Inattivo();
    QCOMPARE(Hint(), lungoDelloSpin);
    QCOMPARE(notifiche_, 1);

    Punta("casella");
    QEventLoop fuoriDalPrincipale;
    QTimer::singleShot(200, &fuoriDalPrincipale, &QEventLoop::quit);
    fuoriDalPrincipale.exec();
    QCOMPARE(Hint(), lungoDelloSpin);
    QCOMPARE(notifiche_, 1);
}

// A loop nested in the main one (a modal box's) does not recompute; back in
// the main loop, the hint follows the pointer again.
void TestSuggerimentiDeiControlli::nonNeiCicliAnnidati()
{
    Punta("spin");
    Inattivo();
    QCOMPARE(Hint(), lungoDelloSpin);
    notifiche_ = 0;

    QString hintNelCiclo = QStringLiteral("mai visto");
    int notificheNelCiclo = -1;
    int risvegliNelCiclo = 0;
    QTimer::singleShot(0, this, [&] {
        QEventLoop annidato;
        Osservatore osservatore;
        QTimer::singleShot(0, &annidato, [this] { Punta("casella"); });
        QTimer::singleShot(300, &annidato, [&] {
            hintNelCiclo = Hint();
            notificheNelCiclo = notifiche_;
            risvegliNelCiclo = osservatore.risvegli;
            annidato.quit();
        });
        annidato.exec();
        QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(0); });
    });
    NelCicloPer(10s, [this] { Ciclo(); });

    QVERIFY(risvegliNelCiclo > 0); // the nested loop did go idle
    QCOMPARE(hintNelCiclo, lungoDelloSpin);
    QCOMPARE(notificheNelCiclo, 0);
    QCOMPARE(Hint(), lungoDellaCasella);
    QCOMPARE(notifiche_, 1);
}

// The pointer at rest, the hint under it changed: the next idle moment tells
// the new text.
void TestSuggerimentiDeiControlli::hintCambiatoSottoIlPuntatore()
{
    Punta("casella");
    Inattivo();
    notifiche_ = 0;
    Controllo("casella")->setProperty("Hint", QStringLiteral("Breve|Un altro testo"));
    Inattivo();
    QCOMPARE(Hint(), QStringLiteral("Un altro testo"));
    QCOMPARE(notifiche_, 1);
}

// The pointer at rest, the window moved under it: the control now there.
void TestSuggerimentiDeiControlli::finestraSpostataSottoIlPuntatore()
{
    Punta("casella");
    Inattivo();
    QCOMPARE(Hint(), lungoDellaCasella);
    notifiche_ = 0;
    QWidget* spin = Controllo("spin");
    const QPoint sulloSpin = spin->mapToGlobal(spin->rect().center());
    finestra_->move(finestra_->pos() + (QCursor::pos() - sulloSpin));
    QTRY_COMPARE(spin->mapToGlobal(spin->rect().center()), QCursor::pos());
    Inattivo();
    QCOMPARE(Hint(), lungoDelloSpin);
    QCOMPARE(notifiche_, 1);
}

// A failure of the notification is nobody's handler's: not reported, it
// ends the main loop and leaves from where the loop was turned.
void TestSuggerimentiDeiControlli::guastoNelPassoInattivo()
{
    const Testimone testimone;
    suggerimenti_->OnHint = [](QObject*) { throw std::runtime_error("Guasto nel passo inattivo"); };
    Punta("casella");

    const FineDelCiclo fine = FinoAlGuasto([this] { Ciclo(); });
    QCOMPARE(fine.guasto, QStringLiteral("Guasto nel passo inattivo"));
    QVERIFY(fine.primaDelTempo);
    QCOMPARE(testimone.guasti, QStringList{});

    // The next loop is a fresh start.
    suggerimenti_->OnHint = [this](QObject*) { ++notifiche_; };
    Punta("spin");
    Inattivo();
    QCOMPARE(Hint(), lungoDelloSpin);
}

void TestSuggerimentiDeiControlli::fumettoDopoLAttesa_data()
{
    QTest::addColumn<QString>("dove");
    QTest::addColumn<QString>("testo");

    QTest::newRow("edit box") << "casella"
                              << "Numero";
    QTest::newRow("up-down's lower arrow") << "updown/giù"
                                           << "Numero";
    QTest::newRow("spin edit") << "spin"
                               << "Base";
    QTest::newRow("spin edit's upper arrow") << "spin/su"
                                             << "Base";
}

// The tooltip comes after its wait of 500 ms, just below the pointer, with
// the short part of the control's hint.
void TestSuggerimentiDeiControlli::fumettoDopoLAttesa()
{
    QFETCH(QString, dove);
    QFETCH(QString, testo);

    Osservatore osservatore;
    Riferimento attesa(osservatore.orologio);
    Punta(dove);
    attesa.Avvia(500ms);
    const QPoint puntatore = QCursor::pos();
    QVERIFY(!FumettoVisibile());

    // Measured from before the move, the wait can only come out longer on a
    // busy machine; and it comes with a 500 ms timer started after the move.
    QTRY_VERIFY_WITH_TIMEOUT(FumettoVisibile(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(attesa.Scattato(), 5000);
    VerificaAttesa(osservatore, attesa, 50);
    QCOMPARE(TestoDelFumetto(), testo);
    QVERIFY(SottoIlPuntatore(FumettoVisibile(), puntatore));
    QCOMPARE(osservatore.fumettiMostrati, 1);
}

// It stays 2500 ms and goes by itself; the pointer resting there does not
// bring it back, a move within the control does, after the wait.
void TestSuggerimentiDeiControlli::fumettoSeNeVaDaSe()
{
    Osservatore osservatore;
    Riferimento durata(osservatore.orologio);
    osservatore.alPrimoFumetto = [&] { durata.Avvia(2500ms); };
    Punta("casella");
    QTRY_VERIFY_WITH_TIMEOUT(FumettoVisibile(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!FumettoVisibile(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(durata.Scattato(), 5000);
    VerificaDurata(osservatore, durata);
    QTest::qWait(1000);
    QCOMPARE(osservatore.fumettiMostrati, 1);

    Punta("casella", QPoint(4, 0));
    QVERIFY(!FumettoVisibile());
    QTRY_VERIFY_WITH_TIMEOUT(FumettoVisibile(), 5000);
    QCOMPARE(osservatore.fumettiMostrati, 2);
}

namespace {

enum class Via { Tasto, Clic, Rotella, SuUnaEtichetta, FuoriDallaFinestra, SulloSfondo };

} // namespace

Q_DECLARE_METATYPE(Via)

void TestSuggerimentiDeiControlli::fumettoVia_data()
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<bool>("diNuovoMuovendosi"); // a move within the control brings it back

    QTest::newRow("a key") << Via::Tasto << true;
    QTest::newRow("a click") << Via::Clic << true;
    QTest::newRow("the wheel") << Via::Rotella << true;
    QTest::newRow("onto a label") << Via::SuUnaEtichetta << false;
    QTest::newRow("onto the background") << Via::SulloSfondo << false;
    QTest::newRow("out of the window") << Via::FuoriDallaFinestra << false;
}

// A key, a button, the wheel or leaving for a place without a tooltip takes
// it away at once; after a key, a button or the wheel, the next move within
// the control waits again.
void TestSuggerimentiDeiControlli::fumettoVia()
{
    QFETCH(Via, via);
    QFETCH(bool, diNuovoMuovendosi);

    Punta("casella");
    QTRY_VERIFY_WITH_TIMEOUT(FumettoVisibile(), 5000);
    QWidget* casella = Controllo("casella");
    switch (via) {
    case Via::Tasto:
        QTest::keyClick(casella, Qt::Key_Shift);
        break;
    case Via::Clic:
        QTest::mouseClick(casella, Qt::LeftButton, {}, casella->rect().center());
        break;
    case Via::Rotella: {
        const QPoint centro = casella->rect().center();
        QWheelEvent rotella(centro, casella->mapToGlobal(centro), {}, {0, 120}, Qt::NoButton, {},
                            Qt::NoScrollPhase, false);
        QApplication::sendEvent(casella, &rotella);
        break;
    }
    case Via::SuUnaEtichetta:
        Punta("etichetta");
        break;
    case Via::SulloSfondo:
        Punta("sfondo");
        break;
    case Via::FuoriDallaFinestra:
        Punta("fuori");
        break;
    }
    QVERIFY(!FumettoVisibile());

    if (diNuovoMuovendosi) {
        Punta("casella", QPoint(3, 0));
        QVERIFY(!FumettoVisibile());
        QTRY_VERIFY_WITH_TIMEOUT(FumettoVisibile(), 5000);
    } else {
        QTest::qWait(1000);
        QVERIFY(!FumettoVisibile());
    }
}

// With a tooltip up, moving straight onto another control shows its tooltip
// at once, below the pointer's new place.
void TestSuggerimentiDeiControlli::fumettoSubitoSulProssimo()
{
    Osservatore osservatore;
    Punta("casella");
    QTRY_VERIFY_WITH_TIMEOUT(FumettoVisibile(), 5000);
    Punta("spin/giù");
    QVERIFY(FumettoVisibile());
    QCOMPARE(TestoDelFumetto(), QStringLiteral("Base"));
    QVERIFY(SottoIlPuntatore(FumettoVisibile(), QCursor::pos()));
    QCOMPARE(osservatore.fumettiMostrati, 2);
}

// Moving on and on within a control does not put its tooltip off: moves far
// closer together than the wait still bring it.
void TestSuggerimentiDeiControlli::attesaNonRicominciaMuovendosi()
{
    bool visto = false;
    for (int mossa = 0; mossa < 50 && !visto; ++mossa) {
        Punta("casella", QPoint(mossa % 2 ? 30 : -30, 0));
        QTest::qWait(100);
        visto = FumettoVisibile() != nullptr;
    }
    QVERIFY2(visto, "muovendosi nella casella il fumetto non viene mai");
}

// Tooltips only while the window is active: none over an inactive one, and
// the one up goes when another window takes the activation.
void TestSuggerimentiDeiControlli::fumettoSoloConLaFinestraAttiva()
{
    Osservatore osservatore;
    altra_ = std::make_unique<QWidget>();
    altra_->setGeometry(500, 100, 120, 80);
    altra_->show();
    altra_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(altra_.get()));
    QVERIFY(!finestra_->isActiveWindow());

    Punta("casella");
    QTest::qWait(500 + 1000);
    QCOMPARE(osservatore.fumettiMostrati, 0);

    finestra_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
    Punta("casella", QPoint(3, 0));
    QTRY_VERIFY_WITH_TIMEOUT(FumettoVisibile(), 5000);

    altra_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(altra_.get()));
    QVERIFY(!FumettoVisibile());
}

// Over the tooltip, what lies under the pointer is the window beneath it.
void TestSuggerimentiDeiControlli::fumettoTrasparenteAlPuntatore()
{
    Punta("casella");
    QTRY_VERIFY_WITH_TIMEOUT(FumettoVisibile(), 5000);
    QLabel* fumetto = FumettoVisibile();
    const QPoint sulFumetto = fumetto->mapToGlobal(QPoint(2, fumetto->height() / 2));
    QCOMPARE(QApplication::widgetAt(sulFumetto), fumetto);
    const QPoint nellaFinestra = finestra_->mapFromGlobal(sulFumetto);
    QVERIFY(finestra_->rect().contains(nellaFinestra));
    QWidget* sotto = finestra_->childAt(nellaFinestra);
    QCOMPARE(fumetti_->ControlloSotto(sulFumetto), sotto ? sotto : finestra_.get());
}

// Qt's own tooltip stays away from a control that shows ours, not from
// another.
void TestSuggerimentiDeiControlli::nienteFumettiDiQt()
{
    for (const char* nome : {"casella", "etichetta"}) {
        QWidget* controllo = Controllo(nome);
        controllo->setToolTip(QStringLiteral("Di Qt"));
        const QPoint centro = controllo->rect().center();
        QHelpEvent richiesta(QEvent::ToolTip, centro, controllo->mapToGlobal(centro));
        QApplication::sendEvent(controllo, &richiesta);
        QCOMPARE(QToolTip::isVisible(), QByteArray(nome) == "etichetta");
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

// A control without a ShowHint of its own shows a tooltip when its window
// says so, and the tooltip is that control's, with its own hint's short
// part, not its window's.
void TestSuggerimentiDeiControlli::showHintDellaFinestra()
{
    finestra_->setProperty("ShowHint", true);
    finestra_->setProperty("Hint", QStringLiteral("Finestra|Della finestra"));
    Controllo("etichetta")->setProperty("Hint", QStringLiteral("Etichetta|Dell'etichetta"));
    Punta("etichetta");
    QTRY_VERIFY_WITH_TIMEOUT(FumettoVisibile(), 5000);
    // The label takes the window's say, and shows its own hint.
    QCOMPARE(TestoDelFumetto(), QStringLiteral("Etichetta"));
}

QTEST_MAIN(TestSuggerimentiDeiControlli)
#include "tst_suggerimenti_dei_controlli.moc"
