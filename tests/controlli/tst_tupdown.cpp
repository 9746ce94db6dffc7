// The up-down on a real widget: the position it holds within its range, its
// arrows clicked and held down, what its handler sees at each step, and that
// its arrows never take the keyboard focus from the control that has it.
#include "controlli/tedit.h"
#include "controlli/tspinedit.h"
#include "controlli/tupdown.h"

#include "banco_dei_controlli.h"
#include "sequenze_di_tasti.h"
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

using banco::Cambio;
using banco::Digita;

// Checks the up-down by driving its arrow buttons with simulated mouse events and comparing two
// things: the position it ends on and the list of OnClick calls recorded along the way. Each row
// runs init, the test and cleanup, so it gets a fresh window and empty records. The handler set in
// init appends what it sees to clic_ and then runs nelClic_, through which a test can make the
// handler fail. Changes in the edit box and the spin edit go to their own lists, so a test can
// also prove that the arrows left them alone.
class TestTUpDown : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void posizioneScritta_data();
    void posizioneScritta();
    void clicSulleFrecce_data();
    void clicSulleFrecce();
    void frecciaTenutaPremuta_data();
    void frecciaTenutaPremuta();
    void frecceSenzaFuoco_data();
    void frecceSenzaFuoco();
    void tabulazioneSaltaLeFrecce();
    void guastiNeiGestori_data();
    void guastiNeiGestori();

private:
    // One OnClick as its handler saw it.
    struct Clic {
        int posizione;
        int verso; // +1 for btNext, -1 for btPrev
        QObject* mittente;
    };

    // Empties the records made while a test was setting up, so that what follows can be checked
    // from zero. It keeps the witness's list of failures and nelClic_.
    void Dimentica();

    // The up-down for 0..32000 between two edit boxes, and a spin edit that
    // may hold the focus while the arrows are clicked.
    std::unique_ptr<QWidget> finestra_;
    // These four pointers own nothing: the controls go with finestra_ in cleanup, and the pointers
    // are stale until the next init.
    TEdit* casella_ = nullptr;
    TUpDown* frecce_ = nullptr;
    TEdit* altraCasella_ = nullptr;
    TSpinEdit* spin_ = nullptr;

    // Declared after finestra_, so plain member destruction would drop the witness before the
    // controls that use it; cleanup therefore resets both by hand, in the other order.
    std::unique_ptr<banco::Testimone> testimone_;
    std::vector<Cambio> cambi_;     // casella_
    std::vector<Cambio> cambiSpin_; // spin_
    std::vector<Clic> clic_;        // frecce_
    // Extra work done by the up-down's handler after it has recorded what it saw.
    std::function<void()> nelClic_;
};

void TestTUpDown::init()
{
    // One test object serves every row, so whatever the previous row recorded or installed has to
    // go first.
    cambi_.clear();
    cambiSpin_.clear();
    clic_.clear();
    nelClic_ = nullptr;
    testimone_ = std::make_unique<banco::Testimone>();
    finestra_ = std::make_unique<QWidget>();
    finestra_->resize(320, 84);
    // Created in this order, so Tab goes from casella_ past frecce_ to altraCasella_.
    casella_ = banco::NuovaCasella(finestra_.get(), {10, 10, 140, 24});
    frecce_ = banco::NuoveFrecce(finestra_.get(), {155, 10, 17, 24});
    altraCasella_ = banco::NuovaCasella(finestra_.get(), {180, 10, 120, 24});
    spin_ = banco::NuovoSpin(finestra_.get(), {10, 50, 80, 24}, 2);

    testimone_->Registra(casella_, cambi_);
    testimone_->Registra(spin_, cambiSpin_);
    frecce_->OnClick = [this](QObject* mittente, TUDBtnType freccia) {
        // The position is read inside the handler, which lets the tests tell whether the step came
        // before the call or after it.
        clic_.push_back({frecce_->Position(), freccia == TUDBtnType::btNext ? +1 : -1, mittente});
        if (nelClic_)
            nelClic_();
    };
    // Every test starts with the focus in casella_; the Tab test and the "casella" rows rely on it
    // without setting it themselves.
    QVERIFY(banco::MostraColFuoco(*finestra_, *casella_));
}

void TestTUpDown::cleanup()
{
    // The controls' handlers use the witness: the controls go first.
    finestra_.reset();
    testimone_.reset();
}

void TestTUpDown::Dimentica()
{
    cambi_.clear();
    cambiSpin_.clear();
    clic_.clear();
    testimone_->bip = 0;
}

void TestTUpDown::posizioneScritta_data()
{
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<int>("valore");
    QTest::addColumn<int>("attesa");
    QTest::newRow("zero") << 0 << 32000 << 0 << 0;
    QTest::newRow("within") << 0 << 32000 << 17 << 17;
    QTest::newRow("the maximum") << 0 << 32000 << 32000 << 32000;
    QTest::newRow("one past the maximum") << 0 << 32000 << 32001 << 32000;
    // 70000 cut to 16 bits would be 4464, a value inside the range; expecting 32000 shows that the
    // limit is applied to the whole number.
    QTest::newRow("past 16 bits") << 0 << 32000 << 70000 << 32000;
    QTest::newRow("largest") << 0 << 32000 << INT_MAX << 32000;
    QTest::newRow("one below the minimum") << 0 << 32000 << -1 << 0;
    // -25536 has the same low 16 bits as 40000, so reading it as unsigned would end at 32000
    // instead of 0.
    QTest::newRow("a negative 16-bit value") << 0 << 32000 << -25536 << 0;
    QTest::newRow("smallest") << 0 << 32000 << INT_MIN << 0;
    QTest::newRow("other range, below") << 10 << 20 << 5 << 10;
    QTest::newRow("other range, within") << 10 << 20 << 15 << 15;
    QTest::newRow("other range, above") << 10 << 20 << 25 << 20;
    // Here the range itself allows 35000, yet the position stops at 32767, the largest signed
    // 16-bit value.
    QTest::newRow("range past 16 bits") << 0 << 40000 << 35000 << 32767;
    QTest::newRow("negative range") << -100 << -10 << -50 << -50;
}

void TestTUpDown::posizioneScritta()
{
    QFETCH(int, minimo);
    QFETCH(int, massimo);
    QFETCH(int, valore);
    QFETCH(int, attesa);
    frecce_->SetMin(minimo);
    frecce_->SetMax(massimo);
    frecce_->SetMin(minimo); // once more, in case the old maximum was below it

    frecce_->SetPosition(valore);

    QCOMPARE(int(frecce_->Position()), attesa);
    // A position written by code is not a click, so OnClick stays silent even when the value was
    // brought into range.
    QVERIFY(clic_.empty());
}

void TestTUpDown::clicSulleFrecce_data()
{
    QTest::addColumn<int>("prima");
    QTest::addColumn<int>("verso");
    QTest::addColumn<int>("volte");
    QTest::addColumn<int>("attesa");
    QTest::addColumn<int>("clicAttesi");
    QTest::newRow("up from 0") << 0 << +1 << 1 << 1 << 1;
    QTest::newRow("down at 0") << 0 << -1 << 1 << 0 << 0;
    QTest::newRow("up from 5") << 5 << +1 << 1 << 6 << 1;
    QTest::newRow("down from 5") << 5 << -1 << 1 << 4 << 1;
    QTest::newRow("down to 0") << 1 << -1 << 1 << 0 << 1;
    QTest::newRow("up to 32000") << 31999 << +1 << 1 << 32000 << 1;
    QTest::newRow("up at 32000") << 32000 << +1 << 1 << 32000 << 0;
    QTest::newRow("down from 32000") << 32000 << -1 << 1 << 31999 << 1;
    QTest::newRow("three times up from 0") << 0 << +1 << 3 << 3 << 3;
    // Only the first click moves, from 31999 to 32000; the other two find the position at its end
    // and call no handler.
    QTest::newRow("three times up from 31999") << 31999 << +1 << 3 << 32000 << 1;
    QTest::newRow("three times down from 2") << 2 << -1 << 3 << 0 << 2;
}

void TestTUpDown::clicSulleFrecce()
{
    QFETCH(int, prima);
    QFETCH(int, verso);
    QFETCH(int, volte);
    QFETCH(int, attesa);
    QFETCH(int, clicAttesi);
    frecce_->SetPosition(prima);
    QToolButton* freccia = verso > 0 ? frecce_->FrecciaSu() : frecce_->FrecciaGiu();

    for (int i = 0; i < volte; ++i)
        QTest::mouseClick(freccia, Qt::LeftButton);

    QCOMPARE(int(frecce_->Position()), attesa);
    // Compared before the loop, because a failed comparison leaves the function and so keeps the
    // loop from indexing past the recorded clicks.
    QCOMPARE(int(clic_.size()), clicAttesi);
    for (int i = 0; i < clicAttesi; ++i) {
        // Each handler found the position already stepped.
        QCOMPARE(clic_[i].posizione, prima + (i + 1) * verso);
        QCOMPARE(clic_[i].verso, verso);
        QCOMPARE(clic_[i].mittente, frecce_);
    }
}

void TestTUpDown::frecciaTenutaPremuta_data()
{
    QTest::addColumn<int>("prima");
    QTest::addColumn<int>("verso");
    // With -1 the test only waits for repeated steps and releases far from either end; otherwise
    // it holds on until this position and beyond.
    QTest::addColumn<int>("fine"); // where it stops while still held; -1: nowhere near
    QTest::newRow("up from 100") << 100 << +1 << -1;
    QTest::newRow("down from 100") << 100 << -1 << -1;
    QTest::newRow("up from 31998") << 31998 << +1 << 32000;
    QTest::newRow("down from 2") << 2 << -1 << 0;
}

void TestTUpDown::frecciaTenutaPremuta()
{
    QFETCH(int, prima);
    QFETCH(int, verso);
    QFETCH(int, fine);
    frecce_->SetPosition(prima);
    QToolButton* freccia = verso > 0 ? frecce_->FrecciaSu() : frecce_->FrecciaGiu();

    QTest::mousePress(freccia, Qt::LeftButton);
    if (fine < 0) {
        // One step could come from the press alone; a second one proves that holding the arrow
        // repeats it.
        QTRY_VERIFY(clic_.size() > 1);
    } else {
        QTRY_COMPARE(int(frecce_->Position()), fine);
        // Gives the repeat time to go on at the end of the range, where further OnClick calls
        // would make the count below too high.
        QTest::qWait(300); // held on at the end
    }
    QTest::mouseRelease(freccia, Qt::LeftButton);
    // Counted right after the release, then compared again after a pause to catch a repeat that is
    // still running.
    const std::size_t rilasciato = clic_.size();
    QTest::qWait(300);

    QCOMPARE(clic_.size(), rilasciato); // nothing more once released
    // Going down from 2 to 0 gives (0 - 2) * -1 = 2 calls, one for each step and none for the time
    // held at the end.
    if (fine >= 0)
        QCOMPARE(int(rilasciato), (fine - prima) * verso);
    // Holds for both kinds of row: three calls going up from 100 must leave 103, so no step goes
    // unreported and no call comes without a step.
    QCOMPARE(int(frecce_->Position()), prima + int(rilasciato) * verso);
    for (std::size_t i = 0; i < rilasciato; ++i)
        QCOMPARE(clic_[i].posizione, prima + int(i + 1) * verso);
}

void TestTUpDown::frecceSenzaFuoco_data()
{
    QTest::addColumn<QString>("chi"); // the control that holds the focus, if any
    QTest::addColumn<int>("verso");
    QTest::newRow("edit box focused, up") << "casella" << +1;
    QTest::newRow("edit box focused, down") << "casella" << -1;
    QTest::newRow("spin edit reading 1 focused, up") << "spin" << +1;
    QTest::newRow("nothing focused, up") << "" << +1;
}

void TestTUpDown::frecceSenzaFuoco()
{
    QFETCH(QString, chi);
    QFETCH(int, verso);
    frecce_->SetPosition(5);
    QWidget* fuoco = nullptr;
    if (chi == "casella") {
        fuoco = casella_;
    } else if (chi == "spin") {
        // The 1 typed here replaces the whole text and must still read 1 after the click, with no
        // change recorded for the spin edit.
        fuoco = spin_;
        spin_->setFocus();
        TuttoIlTesto().simulate(spin_);
        Digita(spin_, "1");
    } else {
        // Leaves no focus widget at all, so fuoco stays null and the click must not give the focus
        // to anything.
        casella_->clearFocus();
    }
    QCOMPARE(QApplication::focusWidget(), fuoco);
    const QString testo = fuoco ? static_cast<TEdit*>(fuoco)->text() : QString();
    // Typing into the spin edit may already have been recorded; clearing here makes the empty
    // lists at the end speak of the click alone.
    Dimentica();

    QTest::mouseClick(verso > 0 ? frecce_->FrecciaSu() : frecce_->FrecciaGiu(), Qt::LeftButton);

    QCOMPARE(int(frecce_->Position()), 5 + verso);
    QCOMPARE(QApplication::focusWidget(), fuoco);
    if (fuoco)
        QCOMPARE(static_cast<TEdit*>(fuoco)->text(), testo);
    QVERIFY(cambi_.empty());
    QVERIFY(cambiSpin_.empty());
}

void TestTUpDown::tabulazioneSaltaLeFrecce()
{
    // The arrows were created between the two boxes, so they would be the next stop in the tab
    // order if they accepted the focus by Tab.
    QVERIFY(casella_->hasFocus());
    QTest::keyClick(casella_, Qt::Key_Tab);
    QVERIFY(altraCasella_->hasFocus());
    QTest::keyClick(altraCasella_, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(casella_->hasFocus());
}

void TestTUpDown::guastiNeiGestori_data()
{
    QTest::addColumn<Lancio>("lancio");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("an up-down's arrow, standard exception")
        << Lancio::EccezioneStandard << "Guasto di prova";
    QTest::newRow("an up-down's arrow, other object thrown")
        << Lancio::AltroOggetto << "sconosciuto";
    QTest::newRow("an up-down's arrow, reporter failing too")
        << Lancio::AncheIlSegnalatore << "Guasto di prova";
}

void TestTUpDown::guastiNeiGestori()
{
    QFETCH(Lancio, lancio);
    QFETCH(QString, messaggio);
    // Set before any click, so in that row the reporter fails on both rounds while the failure's
    // own message is still expected in the witness's list.
    testimone_->segnalatoreFallisce = lancio == Lancio::AncheIlSegnalatore;
    frecce_->SetPosition(5);
    // Runs after the handler has recorded its click, so the failure comes out of OnClick itself.
    nelClic_ = banco::Lanciatore(lancio);

    // Twice: the up-down goes on working after a failure.
    for (int volta = 1; volta <= 2; ++volta) {
        const int prima = frecce_->Position();
        QTest::mouseClick(frecce_->FrecciaSu(), Qt::LeftButton);
        // The list is not cleared between rounds: one failure after the first click, two after the
        // second.
        QCOMPARE(testimone_->guasti.size(), volta);
        QCOMPARE(testimone_->guasti.last(), messaggio);
        // The step stands although the handler failed: 5 becomes 6 in the first round and 7 in the
        // second.
        QCOMPARE(int(frecce_->Position()), prima + 1);
    }
}

QTEST_MAIN(TestTUpDown)
#include "tst_tupdown.moc"
