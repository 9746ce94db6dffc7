// Stepping and keys at the control layer: an up-down asks before each user's
// step, by whatever route it comes, and a refused step changes nothing; a
// failing handler under an arrow held down is reported once; a spin edit
// judges a key by its text whatever the modifiers, and keeps its caret when
// it is rewritten while the user works in it.
#include "banco_dei_controlli.h"
#include "controlli/accessibilita.h"
#include "controlli/coppiafrecce.h"
#include "controlli/gestori.h"
#include "controlli/tedit.h"
#include "controlli/tspinedit.h"
#include "controlli/tupdown.h"
#include "sequenze_di_tasti.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// How the user asks an up-down for a step.
enum class Richiesta { Clic, Tenuta, AzioneAccessibile, TastoNellaCasella };

} // namespace

// QtTest carries the column values of a data table in a QVariant, so the enum must be declared as
// a metatype. The macro works only at global scope, which is why the unnamed namespace is closed
// before it.
Q_DECLARE_METATYPE(Richiesta)

class TestFrecceETasti : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void passoConsentito_data();
    void passoConsentito();
    void guastoSottoUnaFrecciaTenuta_data();
    void guastoSottoUnaFrecciaTenuta();
    void tastiConModificatori_data();
    void tastiConModificatori();
    void spinRiscrittoColFuoco_data();
    void spinRiscrittoColFuoco();

private:
    // init() builds the window and the three controls for each row. The plain pointers are good
    // only from there to cleanup(), which deletes the window and leaves them as they are.
    std::unique_ptr<QWidget> finestra_;
    TEdit* casella_ = nullptr;
    TUpDown* frecce_ = nullptr;
    TSpinEdit* spin_ = nullptr;
    // The counters are zeroed in cleanup(), so a row starts from zero without init() having to do
    // it.
    int clic_ = 0;
    int domande_ = 0;
    int cambiSpin_ = 0;
    std::optional<Testimone> testimone_;
};

// The controls' accessible interfaces, as the application registers them.
void TestFrecceETasti::initTestCase() { RegistraAccessibilita(); }

// QtTest calls this before each data row, so no row sees what another left behind: the up-down
// starts at 5, the spin edit shows "5", and the focus is in the box.
void TestFrecceETasti::init()
{
    finestra_ = std::make_unique<QWidget>();
    finestra_->resize(320, 100);
    casella_ = banco::NuovaCasella(finestra_.get(), {10, 10, 140, 24});
    frecce_ = banco::NuoveFrecce(finestra_.get(), {155, 10, 17, 24}, 5);
    // This ties the Up and Down keys pressed in the box to the up-down. The row "key in the bound
    // box" sends its key to the box and has no other way to reach it.
    frecce_->SegueLeFrecceDi(*casella_);
    spin_ = banco::NuovoSpin(finestra_.get(), {10, 50, 80, 24}, 5);
    // The handlers are hung on after the controls have their starting values, so giving them the 5
    // is not counted as a click or a change.
    frecce_->OnClick = [this](QObject*, TUDBtnType) { ++clic_; };
    spin_->OnChange = [this](QObject*) { ++cambiSpin_; };
    // A new witness for each row keeps the failures and the beeps at zero, which the tests need
    // because they compare exact numbers.
    testimone_.emplace();
    // When this check fails in init(), QtTest skips the test function, so no row runs without the
    // focus it takes for granted.
    QVERIFY(banco::MostraColFuoco(*finestra_, *casella_));
}

// The window goes first, so the witness outlives the controls it has been watching.
void TestFrecceETasti::cleanup()
{
    finestra_.reset();
    testimone_.reset();
    clic_ = domande_ = cambiSpin_ = 0;
}

void TestFrecceETasti::passoConsentito_data()
{
    QTest::addColumn<Richiesta>("richiesta");
    QTest::addColumn<int>("verso");
    QTest::addColumn<bool>("consentito");
    QTest::addColumn<int>("posizioneAttesa"); // -1: on by more than one step
    const struct {
        const char* nome;
        Richiesta richiesta;
    } richieste[] = {
        {"click", Richiesta::Clic},
        {"arrow held", Richiesta::Tenuta},
        {"accessible action", Richiesta::AzioneAccessibile},
        {"key in the bound box", Richiesta::TastoNellaCasella},
    };
    // Four routes by two directions by two answers make sixteen rows. Only an arrow held down with
    // the step allowed has no exact end, since the repeats depend on the timer; a refusal must
    // leave 5 even there.
    for (const auto& r : richieste) {
        const bool tenuta = r.richiesta == Richiesta::Tenuta;
        QTest::addRow("%s up, allowed", r.nome) << r.richiesta << +1 << true << (tenuta ? -1 : 6);
        QTest::addRow("%s down, allowed", r.nome) << r.richiesta << -1 << true << (tenuta ? -1 : 4);
        QTest::addRow("%s up, refused", r.nome) << r.richiesta << +1 << false << 5;
        QTest::addRow("%s down, refused", r.nome) << r.richiesta << -1 << false << 5;
    }
}

void TestFrecceETasti::passoConsentito()
{
    QFETCH(Richiesta, richiesta);
    QFETCH(int, verso);
    QFETCH(bool, consentito);
    QFETCH(int, posizioneAttesa);
    // A failed check in this handler returns from the handler alone, but the test is still marked
    // as failed. The answer is captured by value and given again to each question, so a held arrow
    // is refused at its repeats too.
    frecce_->OnChanging = [this, consentito](QObject* mittente, bool& permesso) {
        QCOMPARE(mittente, frecce_);
        QVERIFY(permesso); // allowed unless the handler says otherwise
        ++domande_;
        permesso = consentito;
    };
    QToolButton* freccia = verso > 0 ? frecce_->FrecciaSu() : frecce_->FrecciaGiu();

    switch (richiesta) {
    case Richiesta::Clic:
        QTest::mouseClick(freccia, Qt::LeftButton);
        break;
    case Richiesta::Tenuta:
        QTest::mousePress(freccia, Qt::LeftButton);
        // Waiting past the delay and then for eight intervals leaves time for several repeats even
        // on a slow machine; the check below needs just two steps in all.
        QTest::qWait(freccia->autoRepeatDelay() + 8 * freccia->autoRepeatInterval());
        QTest::mouseRelease(freccia, Qt::LeftButton);
        break;
    case Richiesta::AzioneAccessibile: {
        // This finds the layer's own interface only because initTestCase() has registered it.
        QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(frecce_);
        QVERIFY(accessibile && accessibile->actionInterface());
        accessibile->actionInterface()->doAction(
            verso > 0 ? QAccessibleActionInterface::increaseAction()
                      : QAccessibleActionInterface::decreaseAction());
        break;
    }
    case Richiesta::TastoNellaCasella:
        QTest::keyClick(casella_, verso > 0 ? Qt::Key_Up : Qt::Key_Down);
        break;
    }

    // The question must have been asked at least once by this route. The number is left open,
    // because a held arrow asks again as it repeats.
    QVERIFY(domande_ >= 1);
    // From 5, a position above 6 or below 4 takes at least two steps, so a held arrow that stepped
    // once and stopped would fail here.
    if (posizioneAttesa >= 0)
        QCOMPARE(int(frecce_->Position()), posizioneAttesa);
    else
        QVERIFY(verso > 0 ? frecce_->Position() > 6 : frecce_->Position() < 4);
    // OnClick must come once for each unit moved: 5 to 6 gives 1, and a held arrow that went from
    // 5 to 9 gives 4.
    QCOMPARE(clic_, std::abs(frecce_->Position() - 5));
    if (!consentito)
        QCOMPARE(clic_, 0);
}

void TestFrecceETasti::guastoSottoUnaFrecciaTenuta_data()
{
    QTest::addColumn<bool>("dellUpDown"); // or of the spin edit
    QTest::newRow("up-down's arrow") << true;
    QTest::newRow("spin edit's arrow") << false;
}

void TestFrecceETasti::guastoSottoUnaFrecciaTenuta()
{
    QFETCH(bool, dellUpDown);
    QToolButton* freccia = dellUpDown ? frecce_->FrecciaSu() : spin_->Frecce()->FrecciaSu();
    // These replace the counting handlers set in init(). Both controls get one that throws, but a
    // row presses the arrow of one control alone.
    frecce_->OnClick = [](QObject*, TUDBtnType) { throw std::runtime_error("Guasto di prova"); };
    spin_->OnChange = [](QObject*) { throw std::runtime_error("Guasto di prova"); };
    // The application shows each failure in a modal box, and the event loop
    // turns while the user reads it; the user holds the arrow on meanwhile.
    // (Any further box is closed at once, so that a repeat that goes on
    // failing is counted rather than nested without end.)
    const int lettura = freccia->autoRepeatDelay() + 6 * freccia->autoRepeatInterval();
    // The list belongs to the witness, which lives until cleanup(), so the reporter can hold a
    // reference to it for the whole test.
    QStringList& guasti = testimone_->guasti;
    ImpostaSegnalatoreGuasti([&guasti, lettura](std::exception_ptr guasto) {
        // The text is added before the wait. A failure that arrives during the wait therefore
        // finds the size at 2 and returns at once, where the first one alone keeps the event loop
        // turning.
        guasti << Messaggio(guasto);
        if (guasti.size() == 1)
            QTest::qWait(lettura);
    });

    QTest::mousePress(freccia, Qt::LeftButton);
    // The first failure is reported from within the press or from this wait. Either way the button
    // is held for longer than its delay, so a repeat still running would show up as a second
    // failure.
    QTest::qWait(lettura);
    QTest::mouseRelease(freccia, Qt::LeftButton);
    // A timer left running after the release would fire within this time.
    QTest::qWait(freccia->autoRepeatDelay() + 2 * freccia->autoRepeatInterval());

    QCOMPARE(guasti.size(), 1);
    // The failing handler must not leave the button drawn as pressed.
    QVERIFY(!freccia->isDown());
    // The arrow works again: one click, one failure.
    QTest::mouseClick(freccia, Qt::LeftButton);
    QCOMPARE(guasti.size(), 2);
}

void TestFrecceETasti::tastiConModificatori_data()
{
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("bip");
    // Each row starts from "5" with the caret at its end.
    QTest::newRow("Alt+a refused") << "" << Tasto(Qt::Key_A, Qt::AltModifier) << "5" << 1;
    QTest::newRow("Super+x refused") << "" << Tasto(Qt::Key_X, Qt::MetaModifier) << "5" << 1;
    QTest::newRow("Ctrl+b refused") << "" << Tasto(Qt::Key_B, Qt::ControlModifier) << "5" << 1;
    QTest::newRow("Alt+Shift+e refused")
        << "" << Tasto(Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier) << "5" << 1;
    // A digit or a minus would be good text for a number, so with Alt or Super it is left out
    // without a beep.
    QTest::newRow("Alt+7 not typed") << "" << Tasto(Qt::Key_7, Qt::AltModifier) << "5" << 0;
    QTest::newRow("Super+7 not typed") << "" << Tasto(Qt::Key_7, Qt::MetaModifier) << "5" << 0;
    QTest::newRow("Alt+minus not typed") << "" << Tasto(Qt::Key_Minus, Qt::AltModifier) << "5" << 0;
    QTest::newRow("7 typed") << "" << Tasti("7") << "57" << 0;
    // With all the text selected the digit replaces it, giving "7" and not "57".
    QTest::newRow("Ctrl+A then 7") << "" << TuttoIlTesto() + Tasti("7") << "7" << 0;
    QTest::newRow("Ctrl+V") << "3" << Incolla() << "53" << 0;
    QTest::newRow("Shift+Insert") << "3" << Tasto(Qt::Key_Insert, Qt::ShiftModifier) << "53" << 0;
    // Cutting all may leave the box empty: no value is forced back in and nothing beeps.
    QTest::newRow("Ctrl+X of all") << "" << TuttoIlTesto() + Taglia() << "" << 0;
    QTest::newRow("Ctrl+Z") << "" << Tasti("3") + Annulla() << "5" << 0;
    QTest::newRow("Ctrl+Shift+Z") << "" << Tasti("3") + Annulla() + Ripristina() << "53" << 0;
}

void TestFrecceETasti::tastiConModificatori()
{
    QFETCH(QString, appunti);
    QFETCH(QTestEventList, eventi);
    QFETCH(QString, atteso);
    QFETCH(int, bip);
    // The clipboard is set even when the row has no text for it, because it outlives the window
    // and the row "Ctrl+X of all" puts a "5" there.
    QGuiApplication::clipboard()->setText(appunti);
    spin_->setFocus();
    // The caret goes to the end with nothing selected. Were the "5" selected, typing 7 would give
    // "7" where the row expects "57".
    spin_->end(false);

    eventi.simulate(spin_);

    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(testimone_->bip, bip);
}

// With the focus, the caret keeps its distance from the end of the text. "35" with the caret at 1
// has one character after it, so in "7" it goes to 0; "9" with the caret at 0 also has one after
// it, so in "10" it goes to 1. Without the focus it goes to the start.
void TestFrecceETasti::spinRiscrittoColFuoco_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<int>("cursore");
    QTest::addColumn<int>("valore");
    QTest::addColumn<bool>("colFuoco");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("cursoreAtteso");
    QTest::newRow("12 at its end to 10") << "12" << 2 << 10 << true << "10" << 2;
    QTest::newRow("3 at its end to 10") << "3" << 1 << 10 << true << "10" << 2;
    QTest::newRow("35 with the caret in the middle to 7") << "35" << 1 << 7 << true << "7" << 0;
    QTest::newRow("9 with the caret at its start to 10") << "9" << 0 << 10 << true << "10" << 1;
    QTest::newRow("without the focus, at the start") << "12" << 2 << 10 << false << "10" << 0;
}

void TestFrecceETasti::spinRiscrittoColFuoco()
{
    QFETCH(QString, prima);
    QFETCH(int, cursore);
    QFETCH(int, valore);
    QFETCH(bool, colFuoco);
    QFETCH(QString, atteso);
    QFETCH(int, cursoreAtteso);
    // The top is raised above all the values in the rows, so none of them is limited.
    spin_->SetMaxValue(100);
    spin_->SetAnsiText(prima.toStdString());
    if (colFuoco)
        spin_->setFocus();
    // The caret is placed after the text and the focus are set, since both can move it. In the row
    // without the focus, the box still holds it from init().
    spin_->setCursorPosition(cursore);
    // The preparation above may have raised OnChange; only what SetValue() does is to be counted.
    cambiSpin_ = 0;

    spin_->SetValue(valore);

    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(spin_->cursorPosition(), cursoreAtteso);
    QVERIFY(!spin_->hasSelectedText());
    QCOMPARE(cambiSpin_, 1);
}

// QTEST_MAIN makes the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFrecceETasti)
#include "tst_frecce_e_tasti.moc"
