// The window's logic on its real controls: typing, deleting, pasting, changing
// a base and stepping the arrows keep the three writings of the number in step.
#include "main.h"
#include "numerali.h"
#include "sequenze_di_tasti.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QToolButton>
#include <memory>

// Drives a real TForm1 with simulated keys and clicks and compares what the window then shows with
// the expected text. QtTest runs each data row between init, which builds a new window and wraps
// its event handlers, and cleanup, which destroys it. The wrappers log each handler and its
// nesting depth, so a test can check which handlers ran and in what order as well as the result.
// Most tests begin with Prepara, which sets bases and number and then empties the log, so handlers
// run by that setup are not counted.
class TestFinestra : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void avvio();
    void modificaDellaCasella_data();
    void modificaDellaCasella();
    void cifraPerCifra_data();
    void cifraPerCifra();
    void catenaDiGestori_data();
    void catenaDiGestori();
    void cambioDiBaseConLeFrecce_data();
    void cambioDiBaseConLeFrecce();
    void baseDigitata_data();
    void baseDigitata();
    void frecce_data();
    void frecce();
    void numeriOltre32000_data();
    void numeriOltre32000();

private:
    // Puts the window in a state through the program's own writes, then
    // forgets which handlers that ran.
    void Prepara(int baseA, int baseB, std::int32_t numero);
    // Must run once per window: a second call would wrap the wrappers and log each handler twice.
    void RegistraGestori();
    QString Displays() const;

    // Owned here and replaced for every data row, so no text, focus or undo history passes from
    // one row to the next.
    std::unique_ptr<TForm1> finestra_;
    QStringList registro_; // "Handler@depth", in the order they started
    // Handlers running at this moment: 0 when none is, 2 or more when one has set off another.
    int profondita_ = 0;
    // Highest profondita_ reached since the last Prepara.
    int profonditaMassima_ = 0;
};

namespace {

// Counts one handler as running, whatever it throws.
struct Livello {
    // Increments before storing the reference, so the outermost handler already sees depth 1 and
    // one it sets off sees 2.
    explicit Livello(int& p) : p_(++p) {}
    ~Livello() { --p_; }
    int& p_;
};

} // namespace

// The wrapping comes last, so whatever the window does while it is built and shown stays out of
// the log.
void TestFinestra::init()
{
    finestra_ = std::make_unique<TForm1>();
    finestra_->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra_.get()));
    RegistraGestori();
}

void TestFinestra::cleanup() { finestra_.reset(); }

// Replaces each handler with a lambda that logs the name and depth and then calls the handler it
// replaced, with the same arguments. The up-downs need a second wrapper because their event also
// carries which arrow was pressed.
void TestFinestra::RegistraGestori()
{
    auto avvolgi = [this](TNotifyEvent& evento, const QString& nome) {
        // The capture copies the old handler before the assignment replaces it. Capturing the
        // event by reference instead would make the lambda call itself without end.
        evento = [this, nome, originale = evento](QObject* sender) {
            const Livello livello(profondita_);
            profonditaMassima_ = std::max(profonditaMassima_, profondita_);
            // Logged before the call, so an outer handler stands ahead of those it sets off:
            // "Edit1Change@1", then "Edit2Change@2".
            registro_ << QStringLiteral("%1@%2").arg(nome).arg(profondita_);
            originale(sender);
        };
    };
    auto avvolgiClic = [this](TUDClickEvent& evento, const QString& nome) {
        evento = [this, nome, originale = evento](QObject* sender, TUDBtnType freccia) {
            const Livello livello(profondita_);
            profonditaMassima_ = std::max(profonditaMassima_, profondita_);
            registro_ << QStringLiteral("%1@%2").arg(nome).arg(profondita_);
            originale(sender, freccia);
        };
    };
    avvolgi(finestra_->SpinEdit1->OnChange, "SpinEdit1Change");
    avvolgi(finestra_->SpinEdit2->OnChange, "SpinEdit2Change");
    avvolgi(finestra_->Edit1->OnChange, "Edit1Change");
    avvolgi(finestra_->Edit2->OnChange, "Edit2Change");
    avvolgiClic(finestra_->UpDown1->OnClick, "UpDown1Click");
    avvolgiClic(finestra_->UpDown2->OnClick, "UpDown2Click");
}

// The bases go in before the text because the digits are written in baseA: "101" means 5 only once
// side A is in base 2.
void TestFinestra::Prepara(int baseA, int baseB, std::int32_t numero)
{
    finestra_->SpinEdit1->SetValue(baseA);
    finestra_->SpinEdit2->SetValue(baseB);
    finestra_->Edit1->SetText(ConvertiInBase(numero, baseA));
    // A failed QCOMPARE returns from this helper only. The calling test goes on, though it is
    // already marked as failed, and the log is then left uncleared.
    QCOMPARE(finestra_->Numero, numero);
    registro_.clear();
    profonditaMassima_ = 0;
}

// Both number boxes, the decimal label and both up-downs, as one line.
QString TestFinestra::Displays() const
{
    // The three texts go in with one arg call, so that a percent sign in one of them could not be
    // taken for a later placeholder. With bases 2 and 10 and the number 5 the line reads "101 | 5
    // | 5 | 5 5".
    return QStringLiteral("%1 | %2 | %3 | %4 %5")
        .arg(QString::fromStdString(finestra_->Edit1->Text()),
             QString::fromStdString(finestra_->Edit2->Text()),
             QString::fromStdString(finestra_->Decimale->Caption()))
        .arg(finestra_->UpDown1->Position())
        .arg(finestra_->UpDown2->Position());
}

// The state of a new window before any input; Prepara is left out on purpose, since it would
// overwrite what is checked here.
void TestFinestra::avvio()
{
    QCOMPARE(finestra_->BaseA, 2);
    QCOMPARE(finestra_->BaseB, 2);
    QCOMPARE(finestra_->Numero, 0);
    QCOMPARE(Displays(), QStringLiteral("0 | 0 | 0 | 0 0"));
    QCOMPARE(finestra_->SpinEdit1->Value(), 2);
    QCOMPARE(finestra_->SpinEdit2->Value(), 2);
    QCOMPARE(finestra_->SpinEdit1->Text(), std::string("2"));
}

namespace {

// Stands for "after the last character" in the cursore column, since the length depends on the
// base: 5 takes three characters in base 2 and one in base 10. Real positions start at 0, so -1
// cannot clash with one.
constexpr int allaFine = -1;

} // namespace

// Each row gives bases, number, cursor, clipboard and events, then the expected Displays line and
// cursor. The number is written in baseA before the events run, so 5 in base 2 starts as "101".
void TestFinestra::modificaDellaCasella_data()
{
    QTest::addColumn<int>("baseA");
    QTest::addColumn<int>("baseB");
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<int>("cursore");
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QString>("attesi");
    QTest::addColumn<int>("cursoreAtteso");

    QTest::newRow("valid digit at the end")
        << 2 << 10 << 2 << allaFine << "" << Tasti("1") << "101 | 5 | 5 | 5 5" << 3;
    // The box would hold "01"; the leading zero goes, and the cursor ends at 1 rather than 2.
    QTest::newRow("digit after a lone zero")
        << 2 << 2 << 0 << allaFine << "" << Tasti("1") << "1 | 1 | 1 | 1 1" << 1;
    QTest::newRow("two digits after a lone zero")
        << 2 << 2 << 0 << allaFine << "" << Tasti("11") << "11 | 11 | 3 | 3 3" << 2;
    QTest::newRow("digit at the start")
        << 2 << 10 << 1 << 0 << "" << Tasti("1") << "11 | 3 | 3 | 3 3" << 1;
    // The box stays "101" with the cursor at 3. The "2" is a digit, but not one of base 2.
    for (const char* rifiutato : {"7", "a", "-", " ", "2"})
        QTest::addRow("refused \"%s\" at the end", rifiutato)
            << 2 << 10 << 5 << allaFine << "" << Tasti(rifiutato) << "101 | 5 | 5 | 5 5" << 3;
    // The cursor has to return to 1, where the 9 was typed, and not jump to the end of the
    // rewritten text.
    QTest::newRow("refused in the middle")
        << 2 << 10 << 5 << 1 << "" << Tasti("9") << "101 | 5 | 5 | 5 5" << 1;
    for (const char* carattere : {"è", "€"})
        QTest::addRow("pasted %s refused", carattere)
            << 10 << 2 << 42 << allaFine << carattere << Incolla() << "42 | 101010 | 42 | 42 42"
            << 2;
    // 2147483647 is 31 ones in base 2. The number passes the up-downs' upper limit, so both stay
    // at 32000.
    QTest::newRow("digit beyond the largest")
        << 10 << 2 << INT32_MAX << allaFine << "" << Tasti("5")
        << "2147483647 | " + QString(31, u'1') + " | 2147483647 | 32000 32000" << 10;
    // The number is still below the largest, but ten times 300000000 is 3000000000, which is above
    // 2147483647, so the 0 is refused.
    QTest::newRow("digit that would pass the largest")
        << 10 << 10 << 300000000 << allaFine << "" << Tasti("0")
        << "300000000 | 300000000 | 300000000 | 32000 32000" << 9;
    QTest::newRow("Backspace the last digit")
        << 2 << 10 << 5 << allaFine << "" << Tasto(Qt::Key_Backspace) << "10 | 2 | 2 | 2 2" << 2;
    // Removing the first digit of "101" leaves "01", which is rewritten as "1"; the cursor stays
    // in front of it.
    QTest::newRow("Backspace the first digit")
        << 2 << 2 << 5 << 1 << "" << Tasto(Qt::Key_Backspace) << "1 | 1 | 1 | 1 1" << 0;
    QTest::newRow("Delete the first digit")
        << 2 << 10 << 5 << 0 << "" << Tasto(Qt::Key_Delete) << "1 | 1 | 1 | 1 1" << 0;
    QTest::newRow("Delete in the middle") << 10 << 10 << 12345 << 2 << "" << Tasto(Qt::Key_Delete)
                                          << "1245 | 1245 | 1245 | 1245 1245" << 2;
    // An emptied box does not stay empty: it shows "0" with the cursor after it.
    QTest::newRow("emptying the box")
        << 2 << 10 << 5 << allaFine << "" << TuttoIlTesto() + Tasto(Qt::Key_Backspace)
        << "0 | 0 | 0 | 0 0" << 1;
    // The 7 has already replaced the selected "101" when it is refused, so the old number is gone
    // and the result is 0, not 5.
    QTest::newRow("replacing all by a refused character")
        << 2 << 10 << 5 << allaFine << "" << TuttoIlTesto() + Tasti("7") << "0 | 0 | 0 | 0 0" << 1;
    QTest::newRow("replacing all by a digit")
        << 8 << 10 << 5 << allaFine << "" << TuttoIlTesto() + Tasti("7") << "7 | 7 | 7 | 7 7" << 1;
    // The 2 is not the last character, so it is kept and counts in its place: "021" in base 2 is
    // 2*2 + 1 = 5, rewritten as "101".
    QTest::newRow("paste with a digit beyond the base")
        << 2 << 10 << 0 << allaFine << "21" << Incolla() << "101 | 5 | 5 | 5 5" << 3;
    // "101" becomes "10112"; the final 2 is dropped and "1011" is left, which is 11.
    QTest::newRow("paste ending in a refused digit")
        << 2 << 10 << 5 << allaFine << "12" << Incolla() << "1011 | 11 | 11 | 11 11" << 4;
    QTest::newRow("paste beyond the largest")
        << 10 << 2 << 0 << allaFine << "99999999999" << TuttoIlTesto() + Incolla()
        << "2147483647 | " + QString(31, u'1') + " | 2147483647 | 32000 32000" << 10;
    // The expected number is 4294967296 without its last digit, which fits. In the row above, ten
    // nines would still be too large, and the largest number is expected instead.
    QTest::newRow("paste of 2^32 after a zero")
        << 10 << 10 << 0 << allaFine << "4294967296" << Incolla()
        << "429496729 | 429496729 | 429496729 | 32000 32000" << 9;
    QTest::newRow("paste of a million digits")
        << 10 << 10 << 0 << allaFine << QString(1'000'000, u'7') << TuttoIlTesto() + Incolla()
        << "2147483647 | 2147483647 | 2147483647 | 32000 32000" << 10;
    QTest::newRow("paste in the middle")
        << 10 << 10 << 19 << 1 << "23" << Incolla() << "1239 | 1239 | 1239 | 1239 1239" << 3;
    // Only the last pasted character is examined; the blank before it counts
    // its code minus 48 in the units place of "19 ": 190 - 16.
    QTest::newRow("paste of two blanks")
        << 10 << 10 << 19 << allaFine << "  " << Incolla() << "174 | 174 | 174 | 174 174" << 3;
    // The number and both up-downs must follow the undo back to 12, not only the text of the box.
    QTest::newRow("undo of a typed digit") << 10 << 10 << 12 << allaFine << "" <<
        [] { return Tasti("3") + Annulla(); }() << "12 | 12 | 12 | 12 12" << 2;
    QTest::newRow("cut of the whole text")
        << 10 << 2 << 77 << allaFine << "" << TuttoIlTesto() + Taglia() << "0 | 0 | 0 | 0 0" << 1;
}

// The clipboard is filled for every row, even with an empty text, so a paste cannot pick up what
// an earlier row left there.
void TestFinestra::modificaDellaCasella()
{
    QFETCH(int, baseA);
    QFETCH(int, baseB);
    QFETCH(std::int32_t, numero);
    QFETCH(int, cursore);
    QFETCH(QString, appunti);
    QFETCH(QTestEventList, eventi);
    QFETCH(QString, attesi);
    QFETCH(int, cursoreAtteso);

    Prepara(baseA, baseB, numero);
    QGuiApplication::clipboard()->setText(appunti);
    TEdit* casella = finestra_->Edit1;
    casella->setFocus();
    // Turns allaFine into the length of the text as Prepara wrote it, for example 3 for "101".
    casella->SetSelStart(cursore == allaFine ? static_cast<int>(casella->Text().size()) : cursore);
    eventi.simulate(casella);

    QCOMPARE(Displays(), attesi);
    QCOMPARE(casella->cursorPosition(), cursoreAtteso);
    QVERIFY(!casella->hasSelectedText());
    // An overflow in the 32-bit number could show up as a negative value.
    QVERIFY(finestra_->Numero >= 0);
    // Four is the depth of the longest chain listed in catenaDiGestori_data, a refused character
    // replacing everything. A deeper one would mean that the handlers set each other off more than
    // expected; the message prints the whole log.
    QVERIFY2(profonditaMassima_ <= 4, qPrintable(registro_.join(' ')));
}

// Crosses bases, numbers and both starting states. The numbers lie on either side of 32000, where
// the up-downs stop, and reach 65536, one more than 16 bits hold, and the largest 32-bit value.
void TestFinestra::cifraPerCifra_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<bool>("dopoSvuotata");
    for (int base : {2, 3, 7, 8, 10})
        for (std::int32_t numero : {0, 1, 10, 32000, 65536, 70000, 1234567, INT32_MAX})
            for (bool svuotata : {false, true})
                QTest::addRow("%d in base %d%s", numero, base, svuotata ? " after emptying" : "")
                    << base << numero << svuotata;
}

void TestFinestra::cifraPerCifra()
{
    QFETCH(int, base);
    QFETCH(std::int32_t, numero);
    QFETCH(bool, dopoSvuotata);

    // Either side: side B gets the same treatment as side A.
    for (TEdit* casella : {finestra_->Edit1, finestra_->Edit2}) {
        // Goes back to 0 for each box, or the second would start from the number typed into the
        // first. Equal bases make the same digits right on either side.
        Prepara(base, base, 0);
        casella->setFocus();
        // Deletes the lone "0", which the box puts back by itself; typing must then work just as
        // in a box never touched.
        if (dopoSvuotata) {
            QTest::keyClick(casella, Qt::Key_End);
            QTest::keyClick(casella, Qt::Key_Backspace);
        }
        // Puts the cursor after the "0", so the first digit replaces it. For 10 in base 3 the box
        // goes through "1", "10" and "101".
        QTest::keyClick(casella, Qt::Key_End);
        QTest::keyClicks(casella, QString::fromStdString(ConvertiInBase(numero, base)));
        QCOMPARE(finestra_->Numero, numero);
        QCOMPARE(QString::fromStdString(finestra_->Decimale->Caption()), QString::number(numero));
        QCOMPARE(casella->Text(), ConvertiInBase(numero, base));
    }
}

// The depth after the @ shows which handler set off which: a handler that writes a new text into a
// box runs that box's OnChange inside itself.
void TestFinestra::catenaDiGestori_data()
{
    QTest::addColumn<int>("baseA");
    QTest::addColumn<int>("baseB");
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QStringList>("gestori");

    QTest::newRow("valid digit") << 2 << 10 << 2 << Tasti("1")
                                 << QStringList{"Edit1Change@1", "Edit2Change@2"};
    // Edit1 is written back to "101", which runs its own handler again; the number is still 5, so
    // Edit2 keeps its text and its handler does not run.
    QTest::newRow("refused digit")
        << 2 << 10 << 5 << Tasti("7") << QStringList{"Edit1Change@1", "Edit1Change@2"};
    // The second Edit1Change comes from rewriting "01" as "1"; Edit2 is updated from inside it, at
    // depth 3.
    QTest::newRow("digit after a lone zero")
        << 2 << 2 << 0 << Tasti("1")
        << QStringList{"Edit1Change@1", "Edit1Change@2", "Edit2Change@3"};
    // The box goes from "7" to empty and then to "0", one level deeper each time, and at the last
    // level Edit2 changes from "5" to "0".
    QTest::newRow("refused replacing everything")
        << 2 << 10 << 5 << TuttoIlTesto() + Tasti("7")
        << QStringList{"Edit1Change@1", "Edit1Change@2", "Edit1Change@3", "Edit2Change@4"};
}

void TestFinestra::catenaDiGestori()
{
    QFETCH(int, baseA);
    QFETCH(int, baseB);
    QFETCH(std::int32_t, numero);
    QFETCH(QTestEventList, eventi);
    QFETCH(QStringList, gestori);

    Prepara(baseA, baseB, numero);
    finestra_->Edit1->setFocus();
    QTest::keyClick(finestra_->Edit1, Qt::Key_End);
    eventi.simulate(finestra_->Edit1);
    QCOMPARE(registro_, gestori);
}

// Side B stays in base 2, so its text must not change and Edit2Change appears in no row. suLato
// chooses between a click on the arrow buttons and the Up or Down key.
void TestFinestra::cambioDiBaseConLeFrecce_data()
{
    QTest::addColumn<int>("baseA");
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<bool>("suLato");
    QTest::addColumn<bool>("suFreccia");
    QTest::addColumn<QString>("attesi");
    QTest::addColumn<int>("baseAttesa");
    QTest::addColumn<QStringList>("gestori");

    QTest::newRow("up from 2 with 5") << 2 << 5 << true << true << "12 | 101 | 5 | 5 5" << 3
                                      << QStringList{"SpinEdit1Change@1", "Edit1Change@2"};
    QTest::newRow("down from 3 with 5") << 3 << 5 << true << false << "101 | 101 | 5 | 5 5" << 2
                                        << QStringList{"SpinEdit1Change@1", "Edit1Change@2"};
    // 0 and 1 are written alike in every base, so Edit1 gets no new text and its handler does not
    // run.
    QTest::newRow("up with 0 runs nothing more")
        << 2 << 0 << true << true << "0 | 0 | 0 | 0 0" << 3 << QStringList{"SpinEdit1Change@1"};
    QTest::newRow("up with 1 runs nothing more")
        << 2 << 1 << true << true << "1 | 1 | 1 | 1 1" << 3 << QStringList{"SpinEdit1Change@1"};
    // At either end of the range, 2 to 10, the value does not move, so not even SpinEdit1Change
    // runs.
    QTest::newRow("up at 10 runs nothing")
        << 10 << 5 << true << true << "5 | 101 | 5 | 5 5" << 10 << QStringList{};
    QTest::newRow("down at 2 runs nothing")
        << 2 << 5 << true << false << "101 | 101 | 5 | 5 5" << 2 << QStringList{};
    QTest::newRow("Up key from 9") << 9 << 80 << false << true << "80 | 1010000 | 80 | 80 80" << 10
                                   << QStringList{"SpinEdit1Change@1", "Edit1Change@2"};
    // 80 in base 9 is "88", since 8*9 + 8 = 80.
    QTest::newRow("Down key from 10") << 10 << 80 << false << false << "88 | 1010000 | 80 | 80 80"
                                      << 9 << QStringList{"SpinEdit1Change@1", "Edit1Change@2"};
}

void TestFinestra::cambioDiBaseConLeFrecce()
{
    QFETCH(int, baseA);
    QFETCH(std::int32_t, numero);
    QFETCH(bool, suLato);
    QFETCH(bool, suFreccia);
    QFETCH(QString, attesi);
    QFETCH(int, baseAttesa);
    QFETCH(QStringList, gestori);

    Prepara(baseA, 2, numero);
    TSpinEdit* spin = finestra_->SpinEdit1;
    if (suLato) {
        // A click on the spin edit's own arrow buttons.
        CoppiaFrecce* frecce = spin->Frecce();
        QTest::mouseClick(suFreccia ? frecce->FrecciaSu() : frecce->FrecciaGiu(), Qt::LeftButton);
        // Clicking these arrows gives the focus to the spin edit, unlike the up-downs in frecce,
        // which leave it where it was.
        QCOMPARE(QApplication::focusWidget(), spin);
    } else {
        spin->setFocus();
        QTest::keyClick(spin, suFreccia ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(Displays(), attesi);
    QCOMPARE(finestra_->BaseA, baseAttesa);
    QCOMPARE(spin->Value(), baseAttesa);
    QCOMPARE(registro_, gestori);
}

void TestFinestra::baseDigitata_data()
{
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<bool>("esceConTab");
    QTest::addColumn<QString>("testoSpin");
    QTest::addColumn<int>("baseAttesa");
    QTest::addColumn<QString>("edit1Atteso");

    // Each row starts from base 3 on side A and the number 5 ("12").
    QTest::newRow("digit after the 3 gives 10") << Tasti("1") << false << "10" << 10 << "5";
    QTest::newRow("a 9 replacing the 3") << TuttoIlTesto() + Tasti("9") << false << "9" << 9 << "5";
    // 1 is no valid base but may be the start of 10, so the text stays while side A keeps base 3.
    // Correcting it at once would make 10 impossible to type.
    QTest::newRow("1 on the way to 10 keeps base 3")
        << TuttoIlTesto() + Tasti("1") << false << "1" << 3 << "12";
    QTest::newRow("1 then 0 gives base 10")
        << TuttoIlTesto() + Tasti("10") << false << "10" << 10 << "5";
    // Leaving the box ends the wait for a second digit: the 1 is raised to 2, the lowest base, and
    // 5 is rewritten as "101".
    QTest::newRow("1 left by Tab becomes 2")
        << TuttoIlTesto() + Tasti("1") << true << "2" << 2 << "101";
    QTest::newRow("0 left by Tab becomes 2")
        << TuttoIlTesto() + Tasti("0") << true << "2" << 2 << "101";
    QTest::newRow("-3 left by Tab becomes 2")
        << TuttoIlTesto() + Tasti("-3") << true << "2" << 2 << "101";
    // Unlike a lone 1, an empty box changes the base to 2 straight away; its text is left empty,
    // even after Tab in the next row.
    QTest::newRow("emptied counts as 2")
        << TuttoIlTesto() + Tasto(Qt::Key_Backspace) << false << "" << 2 << "101";
    QTest::newRow("emptied stays empty when left")
        << TuttoIlTesto() + Tasto(Qt::Key_Backspace) << true << "" << 2 << "101";
    QTest::newRow("lone minus counts as 2")
        << TuttoIlTesto() + Tasti("-") << true << "-" << 2 << "101";
    QTest::newRow("letter refused") << Tasti("a") << false << "3" << 3 << "12";
    QTest::newRow("Enter refused") << Tasto(Qt::Key_Return) << false << "3" << 3 << "12";
}

// Checks the text of the spin edit and BaseA separately, because they may differ while a base is
// being typed.
void TestFinestra::baseDigitata()
{
    QFETCH(QTestEventList, eventi);
    QFETCH(bool, esceConTab);
    QFETCH(QString, testoSpin);
    QFETCH(int, baseAttesa);
    QFETCH(QString, edit1Atteso);

    Prepara(3, 2, 5);
    TSpinEdit* spin = finestra_->SpinEdit1;
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_End);
    eventi.simulate(spin);
    if (esceConTab) {
        QTest::keyClick(spin, Qt::Key_Tab);
        QVERIFY(!spin->hasFocus());
    }
    QCOMPARE(QString::fromStdString(spin->Text()), testoSpin);
    QCOMPARE(finestra_->BaseA, baseAttesa);
    QCOMPARE(QString::fromStdString(finestra_->Edit1->Text()), edit1Atteso);
    // Changing a base rewrites the digits of one side only; the number and the text of side B must
    // stay as they were.
    QCOMPARE(finestra_->Numero, 5);
    QCOMPARE(QString::fromStdString(finestra_->Edit2->Text()), QStringLiteral("101"));
}

// Side A is in base 2 and side B in base 3. At 0 and 32000 an arrow that cannot go further runs no
// handler at all.
void TestFinestra::frecce_data()
{
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<bool>("latoA");
    QTest::addColumn<bool>("su");
    QTest::addColumn<QString>("attesi");
    QTest::addColumn<QStringList>("gestori");

    QTest::newRow("up from 0 on side A")
        << 0 << true << true << "1 | 1 | 1 | 1 1"
        << QStringList{"UpDown1Click@1", "Edit1Change@2", "Edit2Change@3"};
    // Clicking the arrow on side B still changes Edit1 first, and Edit2 from inside Edit1Change.
    QTest::newRow("up from 0 on side B")
        << 0 << false << true << "1 | 1 | 1 | 1 1"
        << QStringList{"UpDown2Click@1", "Edit1Change@2", "Edit2Change@3"};
    QTest::newRow("down from 0 runs nothing")
        << 0 << true << false << "0 | 0 | 0 | 0 0" << QStringList{};
    QTest::newRow("up at 32000 runs nothing")
        << 32000 << false << true << "111110100000000 | 1121220012 | 32000 | 32000 32000"
        << QStringList{};
    QTest::newRow("down from 32000")
        << 32000 << true << false << "111110011111111 | 1121220011 | 31999 | 31999 31999"
        << QStringList{"UpDown1Click@1", "Edit1Change@2", "Edit2Change@3"};
}

void TestFinestra::frecce()
{
    QFETCH(std::int32_t, numero);
    QFETCH(bool, latoA);
    QFETCH(bool, su);
    QFETCH(QString, attesi);
    QFETCH(QStringList, gestori);

    Prepara(2, 3, numero);
    TUpDown* frecce = latoA ? finestra_->UpDown1 : finestra_->UpDown2;
    // Read before the click, since an up-down must leave the focus where it was.
    QWidget* primaFocalizzato = QApplication::focusWidget();
    QTest::mouseClick(su ? frecce->FrecciaSu() : frecce->FrecciaGiu(), Qt::LeftButton);
    QCOMPARE(Displays(), attesi);
    QCOMPARE(registro_, gestori);
    QCOMPARE(QApplication::focusWidget(), primaFocalizzato);
}

// Above 32000 the up-downs can no longer show the number and stay at their limit. A base change
// must not cut the number down to it, while a down arrow steps from the limit and not from the
// number: 70000 becomes 31999, not 69999.
void TestFinestra::numeriOltre32000_data()
{
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<int>("azione"); // 0 base A up, 1 up-down up, 2 up-down down
    QTest::addColumn<std::int32_t>("numeroAtteso");
    QTest::addColumn<int>("frecceAttese");

    for (std::int32_t numero : {32001, 65536, 70000, INT32_MAX}) {
        QTest::addRow("%d kept by a base change", numero) << numero << 0 << numero << 32000;
        QTest::addRow("%d up arrow does nothing", numero) << numero << 1 << numero << 32000;
        QTest::addRow("%d down arrow gives 31999", numero) << numero << 2 << 31999 << 31999;
    }
}

void TestFinestra::numeriOltre32000()
{
    QFETCH(std::int32_t, numero);
    QFETCH(int, azione);
    QFETCH(std::int32_t, numeroAtteso);
    QFETCH(int, frecceAttese);

    // The number typed in base 10 into side B.
    Prepara(2, 10, 0);
    finestra_->Edit2->setFocus();
    QTest::keyClick(finestra_->Edit2, Qt::Key_End);
    QTest::keyClicks(finestra_->Edit2, QString::number(numero));
    QCOMPARE(finestra_->Numero, numero);
    // Checked before the action, as the rows for the arrows rely on both up-downs already being at
    // the limit.
    QCOMPARE(finestra_->UpDown1->Position(), 32000);
    QCOMPARE(finestra_->UpDown2->Position(), 32000);

    switch (azione) {
    case 0:
        QTest::mouseClick(finestra_->SpinEdit1->Frecce()->FrecciaSu(), Qt::LeftButton);
        QCOMPARE(finestra_->BaseA, 3);
        break;
    case 1:
        QTest::mouseClick(finestra_->UpDown1->FrecciaSu(), Qt::LeftButton);
        break;
    // Side B's arrow is used here and side A's in the case above, so that each up-down is tried at
    // the limit.
    default:
        QTest::mouseClick(finestra_->UpDown2->FrecciaGiu(), Qt::LeftButton);
        break;
    }
    QCOMPARE(finestra_->Numero, numeroAtteso);
    // Reads the base from the window because the first action raises it from 2 to 3.
    QCOMPARE(finestra_->Edit1->Text(), ConvertiInBase(numeroAtteso, finestra_->BaseA));
    QCOMPARE(finestra_->Edit2->Text(), ConvertiInBase(numeroAtteso, 10));
    QCOMPARE(finestra_->Decimale->Caption(), ConvertiInBase(numeroAtteso, 10));
    QCOMPARE(int{finestra_->UpDown1->Position()}, frecceAttese);
    QCOMPARE(int{finestra_->UpDown2->Position()}, frecceAttese);
}

// Supplies a main that creates the QApplication and runs the tests; the windows are built later,
// in init.
QTEST_MAIN(TestFinestra)
#include "tst_finestra.moc"
