// The window's logic on its real controls: typing, deleting, pasting, changing
// a base and stepping the arrows keep the three writings of the number in step.
#include "banco_della_finestra.h"
#include "controlli/avvisosotto.h"
#include "modifiche_intere.h"
#include "numerali.h"
#include "sequenze_di_tasti.h"

#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

// Drives a real TForm1 with simulated keys, clicks, pastes, wheel turns and accessibility actions,
// then compares what its controls show with values worked out by hand. Each row gets its own
// opened window; most tests then seed it through Prepara, which also empties the record of
// handlers, so what is recorded afterwards comes from the user's action alone. The expected
// strings read as Edit1, Edit2, the decimal number and the positions of the two up-downs. The
// tables hold the cases and the functions of the same name play them; the later tests follow the
// notice shown after a refused edit.
class TestFinestra : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void avvio();
    void modificaDellaCasella_data();
    void modificaDellaCasella();
    void modificaIntera_data();
    void modificaIntera();
    void annullaERifai_data();
    void annullaERifai();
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
    void passiDaTastiera_data();
    void passiDaTastiera();
    void tastoTenutoPremuto_data();
    void tastoTenutoPremuto();
    void cursoreDopoUnPasso_data();
    void cursoreDopoUnPasso();
    void spinRiscrittoTieneIlCursore();
    void ordineDiTabulazione();
    void avvisoPerQualcheSecondo();
    void avvisoIntero_data();
    void avvisoIntero();
    void avvisoRinnovato_data();
    void avvisoRinnovato();
    void tastoRifiutatoInSilenzio_data();
    void tastoRifiutatoInSilenzio();
    void avvisoNonCopre_data();
    void avvisoNonCopre();
    void avvisoRitirato_data();
    void avvisoRitirato();
    void avvisoNellAreaScorrevole_data();
    void avvisoNellAreaScorrevole();

private:
    // Puts the window in a state through the program's own writes, then
    // forgets which handlers that ran.
    void Prepara(int baseA, int baseB, std::int32_t numero);
    // The handlers run since Prepara, as "Handler@depth".
    QString Gestori() const { return finestra_.Teste().gestori.join(u' '); }

    // Holds the window under test and, through Teste(), the witness that records handlers, their
    // depth and the beeps. It is shared by all the tests, which is why init and cleanup open and
    // close it around each row.
    BancoDellaFinestra finestra_;
};

// Qt Test runs this before each row, not just once per function, so no row inherits the text, undo
// history or notice of another. If the window does not open, the verification fails here and the
// row is not played.
void TestFinestra::init() { QVERIFY(finestra_.Apri(Attesa::Esposta)); }

// Runs after each row, also after one that failed halfway, so the next init starts from a closed
// window.
void TestFinestra::cleanup() { finestra_.Chiudi(); }

// The bases go in before the number because the text written to Edit1 is already in base A: with
// base 2 and the number 5 it is "101", which read in another base would be another number. Edit2
// and the decimal number are not written here; they must follow through the window's own handlers.
void TestFinestra::Prepara(int baseA, int baseB, std::int32_t numero)
{
    finestra_->SpinEdit1->SetValue(baseA);
    finestra_->SpinEdit2->SetValue(baseB);
    finestra_->Edit1->SetAnsiText(ConvertiInBase(numero, baseA));
    // Proves that the handlers read the text back as the intended number, so a broken seed shows
    // up here and not as a puzzling failure of the edit under test.
    QCOMPARE(finestra_->Numero, numero);
    // Has to come last: the writes above run handlers too, and the tests that compare the list of
    // handlers expect it to begin with the user's action.
    finestra_.Teste().Dimentica();
}

// The one test about the state the window opens in, so it does not call Prepara, which would
// overwrite what it checks.
void TestFinestra::avvio()
{
    QCOMPARE(finestra_->BaseA, 2);
    QCOMPARE(finestra_->BaseB, 2);
    QCOMPARE(finestra_->Numero, 0);
    QCOMPARE(Schermo(*finestra_), QStringLiteral("0 | 0 | 0 | 0 0"));
    QCOMPARE(finestra_->SpinEdit1->Value(), 2);
    QCOMPARE(finestra_->SpinEdit2->Value(), 2);
    QCOMPARE(finestra_->SpinEdit1->AnsiText(), std::string("2"));
}

namespace {

// Stands for "after the last character" in the cursore column. It is negative so that it cannot be
// mistaken for a real caret position, 0 included, and modificaDellaCasella turns it into the
// length of the text.
constexpr int allaFine = -1;

} // namespace

// Each row gives the two bases, the number, the caret, the clipboard, the events and the expected
// result. In the first row 2 is "10" in base 2; a 1 at the end makes "101", which is 5, so Edit2
// in base 10 shows "5" and the caret stands at 3.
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
    // The box passes through "01" and must end as "1": the zero that stood alone goes, and the
    // caret is after the new digit, at 1.
    QTest::newRow("digit after a lone zero")
        << 2 << 2 << 0 << allaFine << "" << Tasti("1") << "1 | 1 | 1 | 1 1" << 1;
    // The second digit is the point of this row. It lands after the first only if dropping the
    // zero left the caret at the end, and "11" in base 2 is 3.
    QTest::newRow("two digits after a lone zero")
        << 2 << 2 << 0 << allaFine << "" << Tasti("11") << "11 | 11 | 3 | 3 3" << 2;
    QTest::newRow("digit at the start")
        << 2 << 10 << 1 << 0 << "" << Tasti("1") << "11 | 3 | 3 | 3 3" << 1;
    // Base 2 takes only 0 and 1, so "2" is the first digit out of range and "7" one further up.
    // The character is taken out and the caret returns to 3, where it was before the key.
    for (const char* rifiutato : {"7", "a", "-", " ", "2"})
        QTest::addRow("refused \"%s\" at the end", rifiutato)
            << 2 << 10 << 5 << allaFine << "" << Tasti(rifiutato) << "101 | 5 | 5 | 5 5" << 3;
    QTest::newRow("refused in the middle")
        << 2 << 10 << 5 << 1 << "" << Tasti("9") << "101 | 5 | 5 | 5 5" << 1;
    // Characters outside ASCII, which take two and three bytes in UTF-8. The whole character has
    // to go, leaving "42" and the caret at 2.
    for (const char* carattere : {"è", "€"})
        QTest::addRow("pasted %s refused", carattere)
            << 10 << 2 << 42 << allaFine << carattere << Incolla() << "42 | 101010 | 42 | 42 42"
            << 2;
    // A further 5 would make 21474836475, beyond a signed 32-bit integer. The box keeps its text;
    // in base 2 the largest number, 2^31 - 1, is 31 ones, and the up-downs stay at 32000.
    QTest::newRow("digit beyond the largest")
        << 10 << 2 << INT32_MAX << allaFine << "" << Tasti("5")
        << "2147483647 | " + QString(31, u'1') + " | 2147483647 | 32000 32000" << 10;
    // Ten times 300000000 is 3000000000: too much for a signed 32-bit integer though an unsigned
    // one would hold it, so a check made on the wrong type would let it through.
    QTest::newRow("digit that would pass the largest")
        << 10 << 10 << 300000000 << allaFine << "" << Tasti("0")
        << "300000000 | 300000000 | 300000000 | 32000 32000" << 9;
    QTest::newRow("Backspace the last digit")
        << 2 << 10 << 5 << allaFine << "" << Tasto(Qt::Key_Backspace) << "10 | 2 | 2 | 2 2" << 2;
    // With the caret at 1, "101" loses its first digit and becomes "01". The leading zero goes as
    // well, leaving "1" with the caret at 0.
    QTest::newRow("Backspace the first digit")
        << 2 << 2 << 5 << 1 << "" << Tasto(Qt::Key_Backspace) << "1 | 1 | 1 | 1 1" << 0;
    QTest::newRow("Delete the first digit")
        << 2 << 10 << 5 << 0 << "" << Tasto(Qt::Key_Delete) << "1 | 1 | 1 | 1 1" << 0;
    QTest::newRow("Delete in the middle") << 10 << 10 << 12345 << 2 << "" << Tasto(Qt::Key_Delete)
                                          << "1245 | 1245 | 1245 | 1245 1245" << 2;
    // An emptied number box does not stay empty: it shows "0", the number is 0, and the caret goes
    // after the zero so that typing can go on.
    QTest::newRow("emptying the box")
        << 2 << 10 << 5 << allaFine << "" << TuttoIlTesto() + Tasto(Qt::Key_Backspace)
        << "0 | 0 | 0 | 0 0" << 1;
    // The key replaces the selected "101" before it is refused, so taking the 7 out leaves nothing
    // and the box falls back to 0, not to 5. A refused paste behaves differently and leaves the
    // old text.
    QTest::newRow("replacing all by a refused character")
        << 2 << 10 << 5 << allaFine << "" << TuttoIlTesto() + Tasti("7") << "0 | 0 | 0 | 0 0" << 1;
    QTest::newRow("replacing all by a digit")
        << 8 << 10 << 5 << allaFine << "" << TuttoIlTesto() + Tasti("7") << "7 | 7 | 7 | 7 7" << 1;
    // Pastes are judged as a whole: their rows are in the table of
    // modificaIntera, played through every route.
    QTest::newRow("undo of a typed digit") << 10 << 10 << 12 << allaFine << "" <<
        [] { return Tasti("3") + Annulla(); }() << "12 | 12 | 12 | 12 12" << 2;
    QTest::newRow("cut of the whole text")
        << 10 << 2 << 77 << allaFine << "" << TuttoIlTesto() + Taglia() << "0 | 0 | 0 | 0 0" << 1;
}

// The clipboard and the caret are set before the events are played. Besides the texts, the test
// demands that no selection is left, that the number has not gone negative and that the handlers
// did not nest too deep.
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
    casella->SetSelStart(cursore == allaFine ? static_cast<int>(casella->AnsiText().size())
                                             : cursore);
    eventi.simulate(casella);

    QCOMPARE(Schermo(*finestra_), attesi);
    QCOMPARE(casella->cursorPosition(), cursoreAtteso);
    QVERIFY(!casella->hasSelectedText());
    QVERIFY(finestra_->Numero >= 0);
    // Handlers run one another by writing into the boxes. Four is the depth of the longest chain
    // listed in catenaDiGestori_data; more would mean that the rewrites had begun to chase each
    // other.
    QVERIFY2(finestra_.Teste().profonditaMassima <= 4, qPrintable(Gestori()));
}

// Each row is a small script: the steps in passi are played in order by annullaERifai, and the
// state of the control focused last is checked at the end.
void TestFinestra::annullaERifai_data()
{
    QTest::addColumn<int>("baseA");
    QTest::addColumn<int>("baseB");
    QTest::addColumn<std::int32_t>("numero");
    // "A", "B", "S1", "S2": the focus to Edit1, Edit2, SpinEdit1, SpinEdit2;
    // "scrivi:…" typed; "tasto:…" one key; "incolla:…" pasted with Ctrl+V;
    // "menu:…" the context menu's item of that name; "baseB:…" written by
    // the program into SpinEdit2.
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QString>("attesi");
    QTest::addColumn<int>("cursoreAtteso"); // in the control that has the focus
    QTest::addColumn<int>("selezioneAttesa");
    QTest::addColumn<int>("bip");
    QTest::addColumn<bool>("annullabile"); // its menu's Undo and Redo enabled
    QTest::addColumn<bool>("rifacibile");

    // Leaves "1234" in Edit2 with six edits behind it: five typed digits and one Backspace. The
    // rows that follow add their undos and redos to this.
    const QStringList cancellato{"B", "tutto", "scrivi:12345", "tasto:Backspace"};
    // One undo gives back the 5 that Backspace removed. Undo stays enabled because the typed
    // digits can still be taken back, and Redo is enabled because the Backspace can be done again.
    QTest::newRow("menu Undo after Backspace")
        << 10 << 10 << 0 << cancellato + QStringList{"menu:edit-undo"}
        << "12345 | 12345 | 12345 | 12345 12345" << 5 << 0 << 0 << true << true;
    // The redo deletes the 5 again. That was the last step undone, so Redo ends disabled.
    QTest::newRow("menu Redo after Undo")
        << 10 << 10 << 0 << cancellato + QStringList{"menu:edit-undo", "menu:edit-redo"}
        << "1234 | 1234 | 1234 | 1234 1234" << 4 << 0 << 0 << true << false;
    QTest::newRow("Ctrl+Z after Backspace")
        << 10 << 10 << 0 << cancellato + QStringList{"tasto:Ctrl+Z"}
        << "12345 | 12345 | 12345 | 12345 12345" << 5 << 0 << 0 << true << true;
    for (const char* rifai : {"Ctrl+Shift+Z", "Ctrl+Y"})
        QTest::addRow("%s after Ctrl+Z", rifai)
            << 10 << 10 << 0 << cancellato + QStringList{"tasto:Ctrl+Z", QString("tasto:") + rifai}
            << "1234 | 1234 | 1234 | 1234 1234" << 4 << 0 << 0 << true << false;
    // The first undo restores "12345", the second takes back the typing of the 5. The text is
    // "1234" again, but by a different step, and each digit typed counts as a step of its own.
    QTest::newRow("menu Undo twice")
        << 10 << 10 << 0 << cancellato + QStringList{"menu:edit-undo", "menu:edit-undo"}
        << "1234 | 1234 | 1234 | 1234 1234" << 4 << 0 << 0 << true << true;
    // Undo brings back a text that is judged in the base of now.
    const QStringList diciassette{"B", "tutto", "scrivi:17", "tasto:Backspace", "baseB:2"};
    // Backspace leaves "1" of "17", then base B becomes 2. The undo would bring back the 7, which
    // base 2 lacks, so it is refused with one beep. The 1 typed next lands after the "1" and gives
    // "11", which is 3.
    for (const char* annulla : {"menu:edit-undo", "tasto:Ctrl+Z"})
        QTest::addRow("%s of a digit the new base lacks", annulla)
            << 10 << 10 << 0 << diciassette + QStringList{annulla, "scrivi:1"} << "3 | 11 | 3 | 3 3"
            << 2 << 0 << 1 << true << false;
    // Refused with a beep, the undo took no step: Undo is still there to
    // try, and there is nothing to redo.
    for (const char* annulla : {"menu:edit-undo", "tasto:Ctrl+Z"})
        QTest::addRow("%s of a digit the new base lacks, and no more", annulla)
            << 10 << 10 << 0 << diciassette + QStringList{annulla} << "1 | 1 | 1 | 1 1" << 1 << 0
            << 1 << true << false;
    // The chain's rewrites and refused edits leave the history whole.
    QTest::newRow("Ctrl+Z after the first digit typed into 0")
        << 10 << 10 << 0 << QStringList{"A", "tasto:End", "scrivi:5", "tasto:Ctrl+Z"}
        << "0 | 0 | 0 | 0 0" << 1 << 0 << 0 << false << true;
    // The typed 5 passes through "05" before the box shows "5", yet it counts as a single step:
    // Redo goes straight to "5", and then there is nothing left to redo.
    QTest::newRow("menu Redo after the first digit typed into 0 and Undo")
        << 10 << 10 << 0
        << QStringList{"A", "tasto:End", "scrivi:5", "tasto:Ctrl+Z", "menu:edit-redo"}
        << "5 | 5 | 5 | 5 5" << 1 << 0 << 0 << true << false;
    // Typing 3 in Edit2 turns "12" into "123" on both sides. Ctrl+Z in Edit1 then takes back the 2
    // typed there and gives "1": each box has its own history, and what the other box wrote into
    // it is not a step of it.
    QTest::newRow("Ctrl+Z in one box after an edit of the other")
        << 10 << 10 << 0 << QStringList{"A",         "tasto:End", "scrivi:12", "B",
                                        "tasto:End", "scrivi:3",  "A",         "tasto:Ctrl+Z"}
        << "1 | 1 | 1 | 1 1" << 1 << 0 << 0 << true << true;
    // The refused paste beeps but adds nothing to the history, so Ctrl+Z takes back the 2 typed
    // before it.
    QTest::newRow("Ctrl+Z after a refused paste")
        << 10 << 2 << 0 << QStringList{"A", "tasto:End", "scrivi:12", "incolla:x", "tasto:Ctrl+Z"}
        << "1 | 1 | 1 | 1 1" << 1 << 0 << 1 << true << true;
    QTest::newRow("nothing to undo after a refused paste alone")
        << 10 << 2 << 7 << QStringList{"A", "tasto:End", "incolla:x"} << "7 | 111 | 7 | 7 7" << 1
        << 0 << 1 << false << false;
    // A digit refused because the number would pass the largest leaves the
    // box as it was, selection included; a letter keeps the older rule.
    QTest::newRow("digit past the largest over a selection")
        << 10 << 10 << INT32_MAX << QStringList{"A", "tasto:End", "tasto:Shift+Left", "scrivi:9"}
        << "2147483647 | 2147483647 | 2147483647 | 32000 32000" << 9 << 1 << 0 << false << false;
    // The letter first replaces the selected "45" and is then taken out, so "123" remains and the
    // deletion stands. No beep is expected for a typed key, and Undo is enabled since the text did
    // change.
    QTest::newRow("letter over a selection")
        << 10 << 10 << 12345
        << QStringList{"A", "tasto:End", "tasto:Shift+Left", "tasto:Shift+Left", "scrivi:a"}
        << "123 | 123 | 123 | 123 123" << 3 << 0 << 0 << true << false;
    // An empty paste is refused like any other.
    QTest::newRow("empty paste over a selection")
        << 10 << 10 << 123 << QStringList{"A", "tasto:End", "tasto:Shift+Left", "incolla:"}
        << "123 | 123 | 123 | 123 123" << 2 << 1 << 1 << false << false;
    // A spin edit's undo and redo bring the base with them.
    const QStringList sette{"S2", "tutto", "scrivi:7"};
    // Typing 53 into Edit2 afterwards shows which base is in force. With base 10 back after the
    // undo it is 53; had the window kept base 7, it would be read as 5*7 + 3 = 38.
    QTest::newRow("spin edit's menu Undo")
        << 10 << 10 << 0 << sette + QStringList{"menu:edit-undo", "B", "tasto:End", "scrivi:53"}
        << "53 | 53 | 53 | 53 53" << 2 << 0 << 0 << true << false;
    // The redo brings base 7 back, so the same "53" is now 38. Together with the row above it
    // proves that the base follows the spin edit's text both ways.
    QTest::newRow("spin edit's menu Redo")
        << 10 << 10 << 0
        << sette + QStringList{"menu:edit-undo", "menu:edit-redo", "B", "tasto:End", "scrivi:53"}
        << "38 | 53 | 38 | 38 38" << 2 << 0 << 0 << true << false;
    QTest::newRow("spin edit's Ctrl+Z")
        << 10 << 10 << 0 << sette + QStringList{"tasto:Ctrl+Z", "B", "tasto:End", "scrivi:53"}
        << "53 | 53 | 53 | 53 53" << 2 << 0 << 0 << true << false;
}

// Plays the steps one after the other and looks at the result only once, at the end. The variable
// controllo follows the focus, so keys, menu choices and the final checks all go to the control
// named last.
void TestFinestra::annullaERifai()
{
    QFETCH(int, baseA);
    QFETCH(int, baseB);
    QFETCH(std::int32_t, numero);
    QFETCH(QStringList, passi);
    QFETCH(QString, attesi);
    QFETCH(int, cursoreAtteso);
    QFETCH(int, selezioneAttesa);
    QFETCH(int, bip);
    QFETCH(bool, annullabile);
    QFETCH(bool, rifacibile);

    Prepara(baseA, baseB, numero);
    const Testimone& bips = finestra_.Teste();
    TForm1& f = *finestra_;
    TEdit* controllo = f.Edit1;
    for (const QString& passo : passi) {
        // Takes everything after the first colon, so "menu:edit-undo" gives "edit-undo". With
        // nothing after the colon it is the empty string, which is how "incolla:" stands for an
        // empty paste.
        const QString argomento = passo.section(u':', 1);
        if (passo == "A" || passo == "B" || passo == "S1" || passo == "S2") {
            controllo = passo == "A"    ? f.Edit1
                        : passo == "B"  ? f.Edit2
                        : passo == "S1" ? static_cast<TEdit*>(f.SpinEdit1)
                                        : static_cast<TEdit*>(f.SpinEdit2);
            controllo->setFocus();
        } else if (passo == "tutto") {
            QTest::keyClick(controllo, Qt::Key_A, Qt::ControlModifier);
        } else if (passo.startsWith("scrivi:")) {
            QTest::keyClicks(controllo, argomento);
        } else if (passo.startsWith("tasto:")) {
            // Reads the portable name of the key, such as "Ctrl+Shift+Z", and takes its first and
            // only combination, which is then split into the key and its modifiers.
            const QKeyCombination tasto = QKeySequence::fromString(argomento)[0];
            QTest::keyClick(controllo, tasto.key(), tasto.keyboardModifiers());
        } else if (passo.startsWith("incolla:")) {
            QGuiApplication::clipboard()->setText(argomento);
            QTest::keyClick(controllo, Qt::Key_V, Qt::ControlModifier);
        } else if (passo.startsWith("menu:")) {
            QVERIFY2(ScegliDalMenu(controllo, argomento), qPrintable(passo));
        } else if (passo.startsWith("baseB:")) {
            // Written by the program, so the focus stays where it was and the box keeps the
            // history that the next undo will try.
            f.SpinEdit2->SetValue(argomento.toInt());
        } else {
            // A misspelt step fails the row by name, where skipping it would let the row check
            // something else.
            QFAIL(qPrintable("unknown step " + passo));
        }
        // Delivers what the step has left in the event queue, so each step starts from a settled
        // window, as it would between two actions of a user.
        QCoreApplication::processEvents();
    }

    QCOMPARE(Schermo(f), attesi);
    QCOMPARE(controllo->cursorPosition(), cursoreAtteso);
    QCOMPARE(int(controllo->selectedText().size()), selezioneAttesa);
    QCOMPARE(bips.bip, bip);
    QCOMPARE(VoceAbilitata(controllo, "edit-undo"), annullabile);
    QCOMPARE(VoceAbilitata(controllo, "edit-redo"), rifacibile);
    QVERIFY2(finestra_.Teste().profonditaMassima <= 4, qPrintable(Gestori()));
}

// Five bases, eight numbers and two starting states make 80 rows. The numbers lie on both sides of
// the up-downs' limit of 32000 and of 65536: kept in 16 bits, 70000 would come back as 4464.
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

// Types the whole number one digit at a time, so every prefix passes through the window as a
// number of its own, and any rewriting on the way must leave the caret where the next digit
// belongs.
void TestFinestra::cifraPerCifra()
{
    QFETCH(int, base);
    QFETCH(std::int32_t, numero);
    QFETCH(bool, dopoSvuotata);

    // Either side: side B gets the same treatment as side A.
    for (TEdit* casella : {finestra_->Edit1, finestra_->Edit2}) {
        // Both sides get the same base, so the same digits can be typed into either box. It also
        // takes the second box back to 0 after the first has been filled.
        Prepara(base, base, 0);
        casella->setFocus();
        // Deletes the zero, which the window puts back by itself. The digits typed next then
        // follow a zero that the window wrote, not one from Prepara.
        if (dopoSvuotata) {
            QTest::keyClick(casella, Qt::Key_End);
            QTest::keyClick(casella, Qt::Key_Backspace);
        }
        // Places the caret after the "0". The first digit typed replaces that zero; when the
        // number itself is 0, the box passes through "00" and must still read "0".
        QTest::keyClick(casella, Qt::Key_End);
        QTest::keyClicks(casella, QString::fromStdString(ConvertiInBase(numero, base)));
        QCOMPARE(finestra_->Numero, numero);
        QCOMPARE(QString::fromStdString(finestra_->Decimale->Caption()), QString::number(numero));
        QCOMPARE(casella->AnsiText(), ConvertiInBase(numero, base));
    }
}

// The number after the @ is the depth: 1 is the handler run by the user's action, 2 one that runs
// inside it because a box was written. The rows fix both the order and the nesting.
void TestFinestra::catenaDiGestori_data()
{
    QTest::addColumn<int>("baseA");
    QTest::addColumn<int>("baseB");
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QStringList>("gestori");

    // "101" is a valid text, so Edit1 is not rewritten. Its handler writes Edit2, whose own
    // handler therefore runs inside it, at depth 2.
    QTest::newRow("valid digit") << 2 << 10 << 2 << Tasti("1")
                                 << QStringList{"Edit1Change@1", "Edit2Change@2"};
    // Taking the 7 out changes Edit1 again and runs its handler a second time inside the first.
    // The number is still 5, so Edit2 is not written and its handler does not run.
    QTest::newRow("refused digit")
        << 2 << 10 << 5 << Tasti("7") << QStringList{"Edit1Change@1", "Edit1Change@2"};
    // One level more than a plain digit: dropping the zero from "01" changes Edit1 itself, and
    // only then is Edit2 brought up to date.
    QTest::newRow("digit after a lone zero")
        << 2 << 2 << 0 << Tasti("1")
        << QStringList{"Edit1Change@1", "Edit1Change@2", "Edit2Change@3"};
    // The longest chain: Edit1 goes from "101" to "7", is emptied when the 7 is refused, is filled
    // with "0", and then Edit2 follows. This is the depth of four that other tests use as their
    // bound.
    QTest::newRow("refused replacing everything")
        << 2 << 10 << 5 << TuttoIlTesto() + Tasti("7")
        << QStringList{"Edit1Change@1", "Edit1Change@2", "Edit1Change@3", "Edit2Change@4"};
}

// Compares the complete list, so a handler that runs once too often fails the test even when the
// window shows the right texts. The End key only moves the caret and adds nothing to the list.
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
    QCOMPARE(finestra_.Teste().gestori, gestori);
}

// Base B stays at 2 throughout. Raising base A from 2 to 3 rewrites 5 from "101" to "12", while
// Edit2, the decimal number and the up-downs must not move.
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
    // 0 and 1 are written alike in every base from 2 to 10. The text of Edit1 does not change, so
    // its handler is not expected, although the base has become 3.
    QTest::newRow("up with 0 runs nothing more")
        << 2 << 0 << true << true << "0 | 0 | 0 | 0 0" << 3 << QStringList{"SpinEdit1Change@1"};
    QTest::newRow("up with 1 runs nothing more")
        << 2 << 1 << true << true << "1 | 1 | 1 | 1 1" << 3 << QStringList{"SpinEdit1Change@1"};
    // 10 is the highest base: the step is not taken and not even the spin edit's own handler runs.
    // The same holds for 2 in the other direction.
    QTest::newRow("up at 10 runs nothing")
        << 10 << 5 << true << true << "5 | 101 | 5 | 5 5" << 10 << QStringList{};
    QTest::newRow("down at 2 runs nothing")
        << 2 << 5 << true << false << "101 | 101 | 5 | 5 5" << 2 << QStringList{};
    // 80 is "88" in base 9 and "80" in base 10. Here the step comes from the keyboard and must run
    // the same handlers as a click.
    QTest::newRow("Up key from 9") << 9 << 80 << false << true << "80 | 1010000 | 80 | 80 80" << 10
                                   << QStringList{"SpinEdit1Change@1", "Edit1Change@2"};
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
        // A click on a spin edit's arrows moves the focus to it, unlike a click on the up-downs,
        // which in frecce must leave the focus alone.
        QCOMPARE(QApplication::focusWidget(), spin);
    } else {
        spin->setFocus();
        QTest::keyClick(spin, suFreccia ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(Schermo(*finestra_), attesi);
    QCOMPARE(finestra_->BaseA, baseAttesa);
    QCOMPARE(spin->Value(), baseAttesa);
    QCOMPARE(finestra_.Teste().gestori, gestori);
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
    // 5 is written "5" in base 9 and in base 10 alike, so in these rows it is the check on BaseA
    // that tells the two apart.
    QTest::newRow("a 9 replacing the 3") << TuttoIlTesto() + Tasti("9") << false << "9" << 9 << "5";
    // A 1 is below the lowest base but may be the start of 10, so it stays in the box and the
    // window goes on with base 3: the number 5 still reads "12".
    QTest::newRow("1 on the way to 10 keeps base 3")
        << TuttoIlTesto() + Tasti("1") << false << "1" << 3 << "12";
    QTest::newRow("1 then 0 gives base 10")
        << TuttoIlTesto() + Tasti("10") << false << "10" << 10 << "5";
    // Once the focus leaves, the 1 can no longer become 10, so it is raised to the lowest base.
    // The text turns into "2" and Edit1 into "101".
    QTest::newRow("1 left by Tab becomes 2")
        << TuttoIlTesto() + Tasti("1") << true << "2" << 2 << "101";
    QTest::newRow("0 left by Tab becomes 2")
        << TuttoIlTesto() + Tasti("0") << true << "2" << 2 << "101";
    QTest::newRow("-3 left by Tab becomes 2")
        << TuttoIlTesto() + Tasti("-3") << true << "2" << 2 << "101";
    // Unlike a lone 1, an empty text takes effect at once: the base is 2 although the spin edit
    // still shows nothing. Only leaving it, as in a later row, writes the "2".
    QTest::newRow("emptied counts as 2")
        << TuttoIlTesto() + Tasto(Qt::Key_Backspace) << false << "" << 2 << "101";
    QTest::newRow("lone minus counts as 2")
        << TuttoIlTesto() + Tasti("-") << false << "-" << 2 << "101";
    // Left, a text that is no whole number shows the base in use.
    QTest::newRow("emptied left by Tab shows 2")
        << TuttoIlTesto() + Tasto(Qt::Key_Backspace) << true << "2" << 2 << "101";
    QTest::newRow("lone minus left by Tab shows 2")
        << TuttoIlTesto() + Tasti("-") << true << "2" << 2 << "101";
    QTest::newRow("lone plus left by Tab shows 2")
        << TuttoIlTesto() + Tasti("+") << true << "2" << 2 << "101";
    QTest::newRow("letter refused") << Tasti("a") << false << "3" << 3 << "12";
    QTest::newRow("letter with Alt refused")
        << Tasto(Qt::Key_A, Qt::AltModifier) << false << "3" << 3 << "12";
    QTest::newRow("digit with Alt not typed")
        << Tasto(Qt::Key_5, Qt::AltModifier) << false << "3" << 3 << "12";
    QTest::newRow("Enter refused") << Tasto(Qt::Key_Return) << false << "3" << 3 << "12";
}

// Starts from base 3 so that a base kept, raised or lowered can be told apart. The text of the
// spin edit and the base in force are checked separately because they may differ while the user is
// typing.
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
    // Leaving the control is what completes an unfinished text. The focus is checked as well,
    // since a Tab that stayed in the box would make the row meaningless.
    if (esceConTab) {
        QTest::keyClick(spin, Qt::Key_Tab);
        QVERIFY(!spin->hasFocus());
    }
    QCOMPARE(QString::fromStdString(spin->AnsiText()), testoSpin);
    QCOMPARE(finestra_->BaseA, baseAttesa);
    QCOMPARE(QString::fromStdString(finestra_->Edit1->AnsiText()), edit1Atteso);
    // Whatever is typed as base A, the number must survive and Edit2, in base 2, must stay at
    // "101": a base changes how one side is written and nothing else.
    QCOMPARE(finestra_->Numero, 5);
    QCOMPARE(QString::fromStdString(finestra_->Edit2->AnsiText()), QStringLiteral("101"));
}

void TestFinestra::frecce_data()
{
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<bool>("latoA");
    QTest::addColumn<bool>("su");
    QTest::addColumn<QString>("attesi");
    QTest::addColumn<QStringList>("gestori");

    // The click handler writes Edit1, whose handler writes Edit2, so the three run one inside the
    // other.
    QTest::newRow("up from 0 on side A")
        << 0 << true << true << "1 | 1 | 1 | 1 1"
        << QStringList{"UpDown1Click@1", "Edit1Change@2", "Edit2Change@3"};
    // The arrows of side B take the same way: Edit1 is written first and Edit2 follows from it, so
    // only the name of the click handler differs.
    QTest::newRow("up from 0 on side B")
        << 0 << false << true << "1 | 1 | 1 | 1 1"
        << QStringList{"UpDown2Click@1", "Edit1Change@2", "Edit2Change@3"};
    QTest::newRow("down from 0 runs nothing")
        << 0 << true << false << "0 | 0 | 0 | 0 0" << QStringList{};
    // 32000 is the top of the up-downs' range, as 0 is the bottom. At either end the click is not
    // taken, and the empty list demands that no handler runs at all.
    QTest::newRow("up at 32000 runs nothing")
        << 32000 << false << true << "111110100000000 | 1121220012 | 32000 | 32000 32000"
        << QStringList{};
    QTest::newRow("down from 32000")
        << 32000 << true << false << "111110011111111 | 1121220011 | 31999 | 31999 31999"
        << QStringList{"UpDown1Click@1", "Edit1Change@2", "Edit2Change@3"};
}

// The bases are 2 and 3, so the two boxes write most numbers differently and a text that ended up
// on the wrong side would show.
void TestFinestra::frecce()
{
    QFETCH(std::int32_t, numero);
    QFETCH(bool, latoA);
    QFETCH(bool, su);
    QFETCH(QString, attesi);
    QFETCH(QStringList, gestori);

    Prepara(2, 3, numero);
    TUpDown* frecce = latoA ? finestra_->UpDown1 : finestra_->UpDown2;
    // Remembered before the click because these arrows must not take the focus: the user can go on
    // typing in the box where the caret was.
    QWidget* primaFocalizzato = QApplication::focusWidget();
    QTest::mouseClick(su ? frecce->FrecciaSu() : frecce->FrecciaGiu(), Qt::LeftButton);
    QCOMPARE(Schermo(*finestra_), attesi);
    QCOMPARE(finestra_.Teste().gestori, gestori);
    QCOMPARE(QApplication::focusWidget(), primaFocalizzato);
}

namespace {

// What the user does while the number is above 32000.
enum class Sopra32000 {
    CambioDiBase,
    FrecciaSu1,
    FrecciaGiu2,
    FrecciaSuTenuta2,
    FrecciaGiuTenuta1,
    AumentaAccessibile1,
    DiminuisciAccessibile2,
    TastoSu1,
    TastoGiu2,
};

// Holds the button for its initial delay and three repeat intervals more, long enough for
// auto-repeat to set in. The times are read from the button itself, so they follow its settings.
void TieniPremuta(QToolButton* freccia)
{
    QTest::mousePress(freccia, Qt::LeftButton);
    QTest::qWait(freccia->autoRepeatDelay() + 3 * freccia->autoRepeatInterval());
    QTest::mouseRelease(freccia, Qt::LeftButton);
}

// Steps the up-down as a screen reader would, by the name of an action, with no mouse or key
// event. A control without an interface for actions fails the verification before it is used.
void AzioneAccessibile(QObject* frecce, const QString& azione)
{
    QAccessibleInterface* accessibile = QAccessible::queryAccessibleInterface(frecce);
    QVERIFY(accessibile && accessibile->actionInterface());
    accessibile->actionInterface()->doAction(azione);
}

// A key held down: its press, repeated by the keyboard, then its release.
void TieniTasto(QWidget* controllo, Qt::Key tasto, int ripetizioni)
{
    // The bound is included, so there is one press more than ripetizioni: 4 repeats send 5
    // presses. Only those after the first are marked as auto-repeated, as a real keyboard does.
    for (int i = 0; i <= ripetizioni; ++i) {
        QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(controllo, &premuto);
    }
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, Qt::NoModifier);
    QApplication::sendEvent(controllo, &rilasciato);
}

} // namespace

// Lets the enumeration travel through the test table, which stores its cells as QVariant. The
// macro has to stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Sopra32000)

void TestFinestra::numeriOltre32000_data()
{
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<Sopra32000>("azione");
    QTest::addColumn<std::int32_t>("numeroAtteso");

    // 32001 is the first number the up-downs cannot show and INT32_MAX the last the window
    // accepts. Each number is tried with a base change, which must rewrite it whole, and with
    // every way of stepping, which must leave it alone.
    for (std::int32_t numero : {32001, 65536, 70000, 100000, INT32_MAX}) {
        QTest::addRow("%d kept by a base change", numero)
            << numero << Sopra32000::CambioDiBase << numero;
        // Every step of either up-down would leave 0..32000 and lose the
        // number: none is taken.
        QTest::addRow("%d up arrow does nothing", numero)
            << numero << Sopra32000::FrecciaSu1 << numero;
        QTest::addRow("%d down arrow does nothing", numero)
            << numero << Sopra32000::FrecciaGiu2 << numero;
        QTest::addRow("%d up arrow held does nothing", numero)
            << numero << Sopra32000::FrecciaSuTenuta2 << numero;
        QTest::addRow("%d down arrow held does nothing", numero)
            << numero << Sopra32000::FrecciaGiuTenuta1 << numero;
        QTest::addRow("%d accessible increase does nothing", numero)
            << numero << Sopra32000::AumentaAccessibile1 << numero;
        QTest::addRow("%d accessible decrease does nothing", numero)
            << numero << Sopra32000::DiminuisciAccessibile2 << numero;
        QTest::addRow("%d Up key does nothing", numero) << numero << Sopra32000::TastoSu1 << numero;
        QTest::addRow("%d Down key held does nothing", numero)
            << numero << Sopra32000::TastoGiu2 << numero;
    }
}

// First brings the number beyond the up-downs' range by typing, then plays one action. Typing is
// used because the arrows themselves stop at 32000.
void TestFinestra::numeriOltre32000()
{
    QFETCH(std::int32_t, numero);
    QFETCH(Sopra32000, azione);
    QFETCH(std::int32_t, numeroAtteso);

    // The number typed in base 10 into side B.
    Prepara(2, 10, 0);
    finestra_->Edit2->setFocus();
    QTest::keyClick(finestra_->Edit2, Qt::Key_End);
    QTest::keyClicks(finestra_->Edit2, QString::number(numero));
    QCOMPARE(finestra_->Numero, numero);
    // The up-downs stay at their upper limit while the number is larger. A step counted from that
    // position would write 31999 or so over the real number, which is what the actions below try
    // to provoke.
    QCOMPARE(finestra_->UpDown1->Position(), 32000);
    QCOMPARE(finestra_->UpDown2->Position(), 32000);
    // Forgets the handlers run by the typing, so the last check of this test speaks of the action
    // alone.
    finestra_.Teste().gestori.clear();

    switch (azione) {
    case Sopra32000::CambioDiBase:
        QTest::mouseClick(finestra_->SpinEdit1->Frecce()->FrecciaSu(), Qt::LeftButton);
        QCOMPARE(finestra_->BaseA, 3);
        break;
    case Sopra32000::FrecciaSu1:
        QTest::mouseClick(finestra_->UpDown1->FrecciaSu(), Qt::LeftButton);
        break;
    case Sopra32000::FrecciaGiu2:
        QTest::mouseClick(finestra_->UpDown2->FrecciaGiu(), Qt::LeftButton);
        break;
    case Sopra32000::FrecciaSuTenuta2:
        TieniPremuta(finestra_->UpDown2->FrecciaSu());
        break;
    case Sopra32000::FrecciaGiuTenuta1:
        TieniPremuta(finestra_->UpDown1->FrecciaGiu());
        break;
    case Sopra32000::AumentaAccessibile1:
        AzioneAccessibile(finestra_->UpDown1, QAccessibleActionInterface::increaseAction());
        break;
    case Sopra32000::DiminuisciAccessibile2:
        AzioneAccessibile(finestra_->UpDown2, QAccessibleActionInterface::decreaseAction());
        break;
    case Sopra32000::TastoSu1:
        finestra_->Edit1->setFocus();
        QTest::keyClick(finestra_->Edit1, Qt::Key_Up);
        break;
    case Sopra32000::TastoGiu2:
        // Five repeats mean six presses: each of them, and not just the first, must find the step
        // refused.
        TieniTasto(finestra_->Edit2, Qt::Key_Down, 5);
        break;
    }
    QCOMPARE(finestra_->Numero, numeroAtteso);
    // The base is read from the window because one action raises base A to 3 while the others
    // leave it at 2.
    QCOMPARE(finestra_->Edit1->AnsiText(), ConvertiInBase(numeroAtteso, finestra_->BaseA));
    QCOMPARE(finestra_->Edit2->AnsiText(), ConvertiInBase(numeroAtteso, 10));
    QCOMPARE(finestra_->Decimale->Caption(), ConvertiInBase(numeroAtteso, 10));
    QCOMPARE(int{finestra_->UpDown1->Position()}, 32000);
    QCOMPARE(int{finestra_->UpDown2->Position()}, 32000);
    // An unchanged number is not enough: a step taken and then put right would also end there. No
    // click handler of either up-down may have run.
    QVERIFY2(!Gestori().contains("UpDown"), qPrintable(Gestori()));
}

// The same table of pastes is played through five routes, because a text can arrive whole without
// any key of its own, for instance by drag and drop or from an input method, and must be judged
// alike.
void TestFinestra::modificaIntera_data()
{
    RigheDelleModificheIntere({Via::CtrlV, Via::MenuContestuale, Via::Trascinamento,
                               Via::MetodoDiInserimento, Via::TecnologiaAssistiva});
}

void TestFinestra::modificaIntera()
{
    VerificaModificaIntera(*finestra_);
    QVERIFY2(finestra_.Teste().profonditaMassima <= 4, qPrintable(Gestori()));
}

void TestFinestra::passiDaTastiera_data()
{
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<bool>("latoA");
    QTest::addColumn<Qt::Key>("tasto");
    QTest::addColumn<QString>("attesi");
    QTest::addColumn<QStringList>("gestori");

    // Each row is a row of frecce, with the key in the box for the arrow.
    QTest::newRow("Up in Edit1 from 0")
        << 0 << true << Qt::Key_Up << "1 | 1 | 1 | 1 1"
        << QStringList{"UpDown1Click@1", "Edit1Change@2", "Edit2Change@3"};
    QTest::newRow("Up in Edit2 from 0")
        << 0 << false << Qt::Key_Up << "1 | 1 | 1 | 1 1"
        << QStringList{"UpDown2Click@1", "Edit1Change@2", "Edit2Change@3"};
    QTest::newRow("Down in Edit1 from 0 does nothing")
        << 0 << true << Qt::Key_Down << "0 | 0 | 0 | 0 0" << QStringList{};
    QTest::newRow("Up in Edit2 at 32000 does nothing")
        << 32000 << false << Qt::Key_Up << "111110100000000 | 1121220012 | 32000 | 32000 32000"
        << QStringList{};
    QTest::newRow("Down in Edit1 from 32000")
        << 32000 << true << Qt::Key_Down << "111110011111111 | 1121220011 | 31999 | 31999 31999"
        << QStringList{"UpDown1Click@1", "Edit1Change@2", "Edit2Change@3"};
    QTest::newRow("Down in Edit2 from 32000")
        << 32000 << false << Qt::Key_Down << "111110011111111 | 1121220011 | 31999 | 31999 31999"
        << QStringList{"UpDown2Click@1", "Edit1Change@2", "Edit2Change@3"};
}

// The keys must do exactly what the arrows do: the same click handlers are expected, although no
// button was clicked, and the focus stays in the box.
void TestFinestra::passiDaTastiera()
{
    QFETCH(std::int32_t, numero);
    QFETCH(bool, latoA);
    QFETCH(Qt::Key, tasto);
    QFETCH(QString, attesi);
    QFETCH(QStringList, gestori);

    Prepara(2, 3, numero);
    TEdit* casella = latoA ? finestra_->Edit1 : finestra_->Edit2;
    casella->setFocus();
    QTest::keyClick(casella, tasto);
    QCOMPARE(Schermo(*finestra_), attesi);
    QCOMPARE(finestra_.Teste().gestori, gestori);
    QCOMPARE(QApplication::focusWidget(), casella);
}

void TestFinestra::tastoTenutoPremuto_data()
{
    QTest::addColumn<std::int32_t>("numero");
    QTest::addColumn<Qt::Key>("tasto");
    QTest::addColumn<int>("ripetizioni");
    QTest::addColumn<std::int32_t>("numeroAtteso");
    // Four repeats after the first press make five steps, so 5 becomes 10; in the next row the
    // same five steps downwards reach 0 exactly.
    QTest::newRow("Up held from 5") << 5 << Qt::Key_Up << 4 << 10;
    QTest::newRow("Down held from 5") << 5 << Qt::Key_Down << 4 << 0;
    // Seven presses but only three steps to take: from 3 the number reaches 0 and the four presses
    // left over must do nothing, neither wrap round nor go below zero.
    QTest::newRow("Down held from 3 stops at 0") << 3 << Qt::Key_Down << 6 << 0;
    QTest::newRow("Up held from 31998 stops at 32000") << 31998 << Qt::Key_Up << 6 << 32000;
}

void TestFinestra::tastoTenutoPremuto()
{
    QFETCH(std::int32_t, numero);
    QFETCH(Qt::Key, tasto);
    QFETCH(int, ripetizioni);
    QFETCH(std::int32_t, numeroAtteso);

    Prepara(10, 2, numero);
    finestra_->Edit1->setFocus();
    TieniTasto(finestra_->Edit1, tasto, ripetizioni);
    QCOMPARE(finestra_->Numero, numeroAtteso);
    QCOMPARE(finestra_->Edit1->AnsiText(), ConvertiInBase(numeroAtteso, 10));
    QCOMPARE(finestra_->Edit2->AnsiText(), ConvertiInBase(numeroAtteso, 2));
    QCOMPARE(int{finestra_->UpDown1->Position()}, numeroAtteso);
    QCOMPARE(int{finestra_->UpDown2->Position()}, numeroAtteso);
    // One click handler for each step really taken: from 3 down to 0 with seven presses it must
    // have run three times, so the presses made at the limit ran none.
    QCOMPARE(int(finestra_.Teste().gestori.filter("UpDown1Click@1").size()),
             std::abs(numeroAtteso - numero));
}

namespace {

// What the user does while a number box holds the focus.
enum class Passo { FrecciaSu1, FrecciaGiu2, TastoSu, RotellaSuSpin1, FrecciaSuSpin2 };

} // namespace

Q_DECLARE_METATYPE(Passo)

void TestFinestra::cursoreDopoUnPasso_data()
{
    QTest::addColumn<bool>("latoA"); // the focused box
    QTest::addColumn<int>("baseA");
    QTest::addColumn<int>("baseB");
    QTest::addColumn<std::int32_t>("numero");
    // Counted from the end because that is what a rewrite keeps: the text may grow or shrink on
    // the left, and the caret holds its distance from the last digit.
    QTest::addColumn<int>("dallaFine"); // the caret's distance from the end
    QTest::addColumn<bool>("tutto");    // all the text selected, the caret at its end
    QTest::addColumn<Passo>("passo");
    QTest::addColumn<QString>("testoAtteso");
    QTest::addColumn<int>("cursoreAtteso");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("dopoDigitato");

    QTest::newRow("6, up arrow, then 8")
        << true << 10 << 2 << 6 << 0 << false << Passo::FrecciaSu1 << "7" << 1 << "8"
        << "78";
    // The text grows from two digits to three. A caret kept by its index would stay at 2 and the 5
    // would give "1050"; kept at the end it gives "1005".
    QTest::newRow("99, up arrow, then 5")
        << true << 10 << 2 << 99 << 0 << false << Passo::FrecciaSu1 << "100" << 3 << "5"
        << "1005";
    // "100" shrinks to "99" with the caret one place from the end, so it moves from 2 to 1 and the
    // 7 goes between the two nines.
    QTest::newRow("100 with the caret before its last 0, other side's down arrow")
        << true << 10 << 2 << 100 << 1 << false << Passo::FrecciaGiu2 << "99" << 1 << "7"
        << "979";
    // In base 2 the number 5, "101", becomes "110". The box is on side B and the step comes from
    // side A, so the caret must also survive a rewrite that the other side started.
    QTest::newRow("side B, caret before the last digit, side A's up arrow")
        << false << 10 << 2 << 5 << 1 << false << Passo::FrecciaSu1 << "110" << 2 << "1"
        << "1110";
    QTest::newRow("19 with the caret at the start, Up key")
        << true << 10 << 2 << 19 << 2 << false << Passo::TastoSu << "20" << 0 << "1"
        << "120";
    // The rewrite drops the selection and leaves the caret at the end. Were "67" still selected,
    // the 1 would replace it, but the row expects "671".
    QTest::newRow("all of 66 selected, up arrow")
        << true << 10 << 2 << 66 << 0 << true << Passo::FrecciaSu1 << "67" << 2 << "1"
        << "671";
    QTest::newRow("101 in base 2, the base raised by the wheel")
        << true << 2 << 10 << 5 << 0 << false << Passo::RotellaSuSpin1 << "12" << 2 << "1"
        << "121";
    QTest::newRow("the other side's base changed: the box unchanged")
        << true << 10 << 2 << 5 << 1 << false << Passo::FrecciaSuSpin2 << "5" << 0 << "1"
        << "15";
}

// Checks the caret twice, by its position and then by typing a digit: the text that results shows
// where the user's next key really lands.
void TestFinestra::cursoreDopoUnPasso()
{
    QFETCH(bool, latoA);
    QFETCH(int, baseA);
    QFETCH(int, baseB);
    QFETCH(std::int32_t, numero);
    QFETCH(int, dallaFine);
    QFETCH(bool, tutto);
    QFETCH(Passo, passo);
    QFETCH(QString, testoAtteso);
    QFETCH(int, cursoreAtteso);
    QFETCH(QString, digitato);
    QFETCH(QString, dopoDigitato);

    Prepara(baseA, baseB, numero);
    TEdit* casella = latoA ? finestra_->Edit1 : finestra_->Edit2;
    casella->setFocus();
    const int lunghezza = static_cast<int>(casella->text().size());
    if (tutto)
        casella->setSelection(0, lunghezza);
    else
        casella->setCursorPosition(lunghezza - dallaFine);

    switch (passo) {
    case Passo::FrecciaSu1:
        QTest::mouseClick(finestra_->UpDown1->FrecciaSu(), Qt::LeftButton);
        break;
    case Passo::FrecciaGiu2:
        QTest::mouseClick(finestra_->UpDown2->FrecciaGiu(), Qt::LeftButton);
        break;
    case Passo::TastoSu:
        QTest::keyClick(casella, Qt::Key_Up);
        break;
    // An angle of 120 is one notch of an ordinary wheel, and a positive one turns it away from the
    // user, which raises the base. The event goes straight to the spin edit, so the focus stays in
    // the number box.
    case Passo::RotellaSuSpin1: {
        TSpinEdit* spin = finestra_->SpinEdit1;
        const QPointF centro = QRectF(spin->rect()).center();
        QWheelEvent rotella(centro, spin->mapToGlobal(centro), QPoint(), QPoint(0, 120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &rotella);
        break;
    }
    case Passo::FrecciaSuSpin2:
        // The spin edit's arrow takes the focus; the box keeps its caret.
        QTest::mouseClick(finestra_->SpinEdit2->Frecce()->FrecciaSu(), Qt::LeftButton);
        casella->setFocus();
        break;
    }
    QCOMPARE(QString::fromStdString(casella->AnsiText()), testoAtteso);
    QCOMPARE(casella->cursorPosition(), cursoreAtteso);
    QVERIFY(!casella->hasSelectedText());
    QVERIFY(casella->hasFocus());

    QTest::keyClicks(casella, digitato);
    QCOMPARE(QString::fromStdString(casella->AnsiText()), dopoDigitato);
}

// The 1 is left alone as a possible start of 10, then "12" is above the highest base and is
// rewritten as "10". The text was replaced under the user's hands, so the caret must still be at
// its end.
void TestFinestra::spinRiscrittoTieneIlCursore()
{
    Prepara(3, 2, 5);
    TSpinEdit* spin = finestra_->SpinEdit1;
    spin->setFocus();
    TuttoIlTesto().simulate(spin);
    QTest::keyClicks(spin, "12");
    QCOMPARE(QString::fromStdString(spin->AnsiText()), QStringLiteral("10"));
    QCOMPARE(spin->cursorPosition(), 2);
    QCOMPARE(finestra_->BaseA, 10);
    // The Up key rewrites it too, the caret kept before the last digit.
    spin->setCursorPosition(1);
    // The base goes from 10 to 9 and the text from two characters to one. The caret was one place
    // from the end and must still be, so it moves from 1 to 0.
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(QString::fromStdString(spin->AnsiText()), QStringLiteral("9"));
    QCOMPARE(spin->cursorPosition(), 0);
}

void TestFinestra::ordineDiTabulazione()
{
    // The up-downs are never a stop, whichever way the keyboard goes round.
    finestra_->SpinEdit1->setFocus();
    QList<QWidget*> visitati;
    // With four stops the fourth Tab must be back at SpinEdit1. A fifth control in the circle
    // would shift the list and fail the comparison.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visitati << QApplication::focusWidget();
    }
    QCOMPARE(visitati, (QList<QWidget*>{finestra_->SpinEdit2, finestra_->Edit1, finestra_->Edit2,
                                        finestra_->SpinEdit1}));
    visitati.clear();
    for (int i = 0; i < 4; ++i) {
        // Shift+Tab reaches the widgets as the key Backtab with Shift held, not as Tab, so it is
        // sent in that form.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        visitati << QApplication::focusWidget();
    }
    QCOMPARE(visitati, (QList<QWidget*>{finestra_->Edit2, finestra_->Edit1, finestra_->SpinEdit2,
                                        finestra_->SpinEdit1}));
}

// The notice of a refused edit goes away by itself after a few seconds; the
// next refusal, under the other box, shows its own reason there.
void TestFinestra::avvisoPerQualcheSecondo()
{
    Prepara(2, 8, 5);
    const Testimone& bips = finestra_.Teste();
    finestra_->Edit1->setFocus();
    finestra_->Edit1->selectAll();
    Inserisci(finestra_->Edit1, Via::CtrlV, QStringLiteral("9"));
    // Looked up once and used for both boxes: the same notice moves from under Edit1 to under
    // Edit2 and changes its text.
    const auto* avviso = finestra_->findChild<AvvisoSotto*>();
    QVERIFY(avviso);
    QVERIFY(avviso->isVisible());
    QCOMPARE(avviso->text(), QStringLiteral("In base 2 si usano solo le cifre 0 e 1."));
    // The 15 seconds are only a limit for slow machines: the wait ends as soon as the notice is
    // hidden.
    QTRY_VERIFY_WITH_TIMEOUT(!avviso->isVisible(), 15000);

    finestra_->Edit2->setFocus();
    finestra_->Edit2->selectAll();
    Inserisci(finestra_->Edit2, Via::CtrlV, QStringLiteral("8"));
    QVERIFY(avviso->isVisible());
    QCOMPARE(avviso->text(), QStringLiteral("In base 8 si usano solo le cifre da 0 a 7."));
    const QString fuoriPosto = AvvisoFuoriPosto(*avviso, *finestra_->Edit2);
    QVERIFY2(fuoriPosto.isEmpty(), qPrintable(fuoriPosto));
    // One beep for each of the two refused pastes. The texts checked next are those of the start:
    // a refused paste does not even replace the selection it was aimed at.
    QCOMPARE(bips.bip, 2);
    QCOMPARE(Schermo(*finestra_), QStringLiteral("101 | 5 | 5 | 5 5"));
}

void TestFinestra::avvisoIntero_data()
{
    QTest::addColumn<QString>("casella");
    QTest::addColumn<QString>("primaIncollato"); // refused there just before, if anything
    QTest::addColumn<QString>("incollato");
    QTest::addColumn<QString>("motivo");
    // Base A is 2, base B is 10.
    QTest::newRow("a letter in base 2, under Edit1") << "Edit1"
                                                     << ""
                                                     << "a"
                                                     << "In base 2 si usano solo le cifre 0 e 1.";
    QTest::newRow("a sign in base 10, under Edit2")
        << "Edit2"
        << ""
        << "-5"
        << "In base 10 si usano solo le cifre da 0 a 9.";
    QTest::newRow("past the largest number, under Edit2") << "Edit2"
                                                          << ""
                                                          << "3000000000"
                                                          << "Il numero supererebbe 2147483647.";
    QTest::newRow("a longer reason after a shorter one, under Edit2")
        << "Edit2"
        << "3000000000"
        << "-5"
        << "In base 10 si usano solo le cifre da 0 a 9.";
    // The first paste, 32 ones, has valid digits but is 4294967295, so it is refused for its size.
    // The 2 that follows is refused for its digit, and that longer text must fit where the shorter
    // one stood.
    QTest::newRow("a longer reason after a shorter one, under Edit1")
        << "Edit1" << QString(32, u'1') << "2"
        << "In base 2 si usano solo le cifre 0 e 1.";
}

// The notice shows its whole text, inside the window, however long its
// reason and whatever it said before.
void TestFinestra::avvisoIntero()
{
    QFETCH(QString, casella);
    QFETCH(QString, primaIncollato);
    QFETCH(QString, incollato);
    QFETCH(QString, motivo);
    Prepara(2, 10, 5);
    TEdit* box = casella == u"Edit1" ? finestra_->Edit1 : finestra_->Edit2;
    box->setFocus();
    if (!primaIncollato.isEmpty()) {
        box->selectAll();
        Inserisci(box, Via::CtrlV, primaIncollato);
    }
    box->selectAll();
    Inserisci(box, Via::CtrlV, incollato);
    const auto* avviso = finestra_->findChild<AvvisoSotto*>();
    QVERIFY(avviso && avviso->isVisible());
    QCOMPARE(avviso->text(), motivo);
    const QFontMetrics metriche = avviso->fontMetrics();
    const QRect contenuto = avviso->contentsRect();
    // Compares the space inside the notice with the width and height of the text in its own font,
    // on one line. A notice that kept the size of an earlier, shorter reason would fail here.
    QVERIFY2(contenuto.width() >= metriche.horizontalAdvance(motivo) &&
                 contenuto.height() >= metriche.height(),
             qPrintable(QStringLiteral("%1x%2 for a text of %3x%4")
                            .arg(contenuto.width())
                            .arg(contenuto.height())
                            .arg(metriche.horizontalAdvance(motivo))
                            .arg(metriche.height())));
    QVERIFY(finestra_->rect().contains(RettangoloIn(*avviso, *finestra_)));
    const QString fuoriPosto = AvvisoFuoriPosto(*avviso, *box);
    QVERIFY2(fuoriPosto.isEmpty(), qPrintable(fuoriPosto));
}

void TestFinestra::avvisoRinnovato_data()
{
    QTest::addColumn<QString>("seconda"); // the box of the second refusal
    QTest::newRow("again under the same box") << "Edit1";
    QTest::newRow("then under the other box") << "Edit2";
}

// A second refusal two seconds after the first gets its own five seconds
// of notice, counted from the second. (Qt's coarse timers may end up to 5%
// early.)
void TestFinestra::avvisoRinnovato()
{
    QFETCH(QString, seconda);
    Prepara(2, 8, 5);
    finestra_->Edit1->setFocus();
    finestra_->Edit1->selectAll();
    Inserisci(finestra_->Edit1, Via::CtrlV, QStringLiteral("9"));
    const auto* avviso = finestra_->findChild<AvvisoSotto*>();
    QVERIFY(avviso && avviso->isVisible());
    // Long enough to tell the two countdowns apart: if the second refusal did not restart the
    // time, the notice would go about three seconds after it.
    QTest::qWait(2000);
    QVERIFY(avviso->isVisible());

    TEdit* box = seconda == u"Edit1" ? finestra_->Edit1 : finestra_->Edit2;
    box->setFocus();
    box->selectAll();
    Inserisci(box, Via::CtrlV, QStringLiteral("9"));
    // Started just after the second paste, so the time measured is, if anything, a little shorter
    // than the notice's real life and cannot flatter it.
    QElapsedTimer dallaSeconda;
    dallaSeconda.start();
    QVERIFY(avviso->isVisible());
    const QString fuoriPosto = AvvisoFuoriPosto(*avviso, *box);
    QVERIFY2(fuoriPosto.isEmpty(), qPrintable(fuoriPosto));
    QTRY_VERIFY_WITH_TIMEOUT(!avviso->isVisible(), 15000);
    // Five seconds less the 5% a coarse timer may take off, which is 250 ms, leaves 4750.
    QVERIFY2(
        dallaSeconda.elapsed() >= 4750,
        qPrintable(
            QStringLiteral("hidden %1 ms after the second refusal").arg(dallaSeconda.elapsed())));
}

void TestFinestra::tastoRifiutatoInSilenzio_data()
{
    QTest::addColumn<QString>("tasto");
    for (const char* tasto : {"7", "a", "-", " ", "2"})
        QTest::newRow(tasto) << tasto;
}

// A key typed into a box and taken out again by the old rule: no beep, no
// notice.
void TestFinestra::tastoRifiutatoInSilenzio()
{
    QFETCH(QString, tasto);
    // Starts from "101", so the five characters are refused as in modificaDellaCasella. What is
    // new is the silence: the beep and the notice are for pastes and the like, not for single
    // typed keys.
    Prepara(2, 10, 5);
    const Testimone& bips = finestra_.Teste();
    finestra_->Edit1->setFocus();
    QTest::keyClick(finestra_->Edit1, Qt::Key_End);
    QTest::keyClicks(finestra_->Edit1, tasto);
    QCOMPARE(Schermo(*finestra_), QStringLiteral("101 | 5 | 5 | 5 5"));
    QCOMPARE(bips.bip, 0);
    QVERIFY(!finestra_->findChild<AvvisoSotto*>()->isVisible());
}

void TestFinestra::avvisoNonCopre_data()
{
    QTest::addColumn<int>("baseA");
    QTest::addColumn<int>("baseB");
    QTest::addColumn<QString>("digitato"); // into Edit2 first, over its text
    QTest::addColumn<QString>("casella");  // where the refused paste goes, or "copia"
    QTest::addColumn<QString>("incollato");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("a letter in base 2 under Edit1, beside Su base 10:")
        << 2 << 10 << "5"
        << "Edit1"
        << "a"
        << "In base 2 si usano solo le cifre 0 e 1.";
    QTest::newRow("a 9 in base 10 under Edit1") << 10 << 10 << "5"
                                                << "Edit1"
                                                << "-"
                                                << "In base 10 si usano solo le cifre da 0 a 9.";
    QTest::newRow("past the largest number under Edit1") << 10 << 10 << "5"
                                                         << "Edit1"
                                                         << "3000000000"
                                                         << "Il numero supererebbe 2147483647.";
    // 2147483647 takes 31 digits in base 2, so Edit1 is widened before the notice appears and the
    // controls around it may have moved.
    QTest::newRow("under Edit1 widened for 2147483647 in base 2")
        << 2 << 10 << "2147483647"
        << "Edit1"
        << "2"
        << "In base 2 si usano solo le cifre 0 e 1.";
    QTest::newRow("a letter in base 8 under Edit2") << 2 << 8 << "5"
                                                    << "Edit2"
                                                    << "x"
                                                    << "In base 8 si usano solo le cifre da 0 a 7.";
    QTest::newRow("under Edit2 widened for 2147483647 in base 2")
        << 10 << 2 << "1111111111111111111111111111111"
        << "Edit2"
        << "2"
        << "In base 2 si usano solo le cifre 0 e 1.";
    QTest::newRow("the copy of 0") << 2 << 10 << "0"
                                   << "copia"
                                   << ""
                                   << "Copiato: 0";
    QTest::newRow("the copy of 2147483647 in base 2")
        << 10 << 2 << "1111111111111111111111111111111"
        << "copia"
        << ""
        << "Copiato: 2147483647";
}

// A notice covers no caption, no number and no other control, and shows its
// whole text inside the window, wherever the boxes have widened.
void TestFinestra::avvisoNonCopre()
{
    QFETCH(int, baseA);
    QFETCH(int, baseB);
    QFETCH(QString, digitato);
    QFETCH(QString, casella);
    QFETCH(QString, incollato);
    QFETCH(QString, motivo);

    // The bases are typed as a user would, not written by the program. Focus given as if by Tab
    // selects the old text of the field, so the new base replaces it.
    for (auto [spin, base] :
         {std::pair{finestra_->SpinEdit1, baseA}, std::pair{finestra_->SpinEdit2, baseB}}) {
        spin->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(spin, QString::number(base));
    }
    finestra_->Edit2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra_->Edit2, digitato);
    QCOMPARE(finestra_->Edit2->text(), digitato);
    // Lets the layout settle after the boxes have changed width, so the notice is placed among
    // controls that are already where they will stay.
    QCoreApplication::processEvents();

    // The control under which the notice is expected: the decimal number for a copy, or else the
    // box that refused the paste.
    QWidget* sotto = finestra_->Decimale;
    if (casella == u"copia") {
        QTest::keyClick(finestra_->windowHandle(), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        auto* box = finestra_->findChild<TEdit*>(casella);
        box->setFocus(Qt::TabFocusReason);
        // Drops the selection that came with the focus and puts the caret at the end, so the paste
        // is judged together with the digits already there.
        QTest::keyClick(box, Qt::Key_End);
        Inserisci(box, Via::CtrlV, incollato);
        sotto = box;
    }
    const auto* avviso = finestra_->findChild<AvvisoSotto*>();
    QVERIFY(avviso && avviso->isVisible());
    QCOMPARE(avviso->text(), motivo);
    const QString fuoriPosto = AvvisoFuoriPosto(*avviso, *sotto);
    QVERIFY2(fuoriPosto.isEmpty(), qPrintable(fuoriPosto));
    QVERIFY(avviso->contentsRect().width() >= avviso->fontMetrics().horizontalAdvance(motivo));
    // Every caption and number still wholly in sight, none under the notice.
    const QRect posto = RettangoloIn(*avviso, *finestra_);
    // Includes the box or number the notice belongs to: it must stand clear of that one too, not
    // just of its neighbours.
    for (QWidget* controllo :
         QList<QWidget*>{finestra_->Label1, finestra_->Label2, finestra_->Label3, finestra_->Label4,
                         finestra_->Label5, finestra_->Decimale, finestra_->Edit1, finestra_->Edit2,
                         finestra_->SpinEdit1, finestra_->SpinEdit2})
        QVERIFY2(!RettangoloIn(*controllo, *finestra_).intersects(posto),
                 qPrintable("the notice covers " + controllo->objectName()));
}

void TestFinestra::avvisoRitirato_data()
{
    QTest::addColumn<QString>("poi"); // what the user does after a refused paste in Edit1
    QTest::addColumn<QString>("schermo");
    QTest::addColumn<bool>("ancora"); // the notice still shown
    // Base A 2, base B 8, the number 5.
    QTest::newRow("a digit typed in the same box") << "Edit1 1"
                                                   << "1011 | 13 | 11 | 11 11" << false;
    // 5 followed by 7 is "57" in base 8, that is 5*8 + 7 = 47, or "101111" in base 2. The notice
    // belongs to Edit1 but must go, since the number it spoke about has changed.
    QTest::newRow("a digit typed in the other box") << "Edit2 7"
                                                    << "101111 | 57 | 47 | 47 47" << false;
    QTest::newRow("a valid paste in the same box") << "Edit1 incolla 11"
                                                   << "10111 | 27 | 23 | 23 23" << false;
    // The number stays 5, yet the notice must go: it spoke of the digits of base 2, and Edit1 is
    // now in base 3.
    QTest::newRow("a base changed") << "SpinEdit1 Up"
                                    << "12 | 5 | 5 | 5 5" << false;
    QTest::newRow("a step of the arrows") << "Edit1 Up"
                                          << "110 | 6 | 6 | 6 6" << false;
    QTest::newRow("a refused key typed in the same box") << "Edit1 7"
                                                         << "101 | 5 | 5 | 5 5" << true;
    // The notice is still visible, but on account of the new refusal, not because the old one was
    // kept.
    QTest::newRow("a paste refused in the other box") << "Edit2 incolla 9"
                                                      << "101 | 5 | 5 | 5 5" << true;
}

// The notice of a refused edit goes as soon as an edit that stands changes
// the window: what it said no longer holds. A key refused in turn leaves it.
void TestFinestra::avvisoRitirato()
{
    QFETCH(QString, poi);
    QFETCH(QString, schermo);
    QFETCH(bool, ancora);
    Prepara(2, 8, 5);
    finestra_->Edit1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(finestra_->Edit1, Qt::Key_End);
    Inserisci(finestra_->Edit1, Via::CtrlV, QStringLiteral("9"));
    const auto* avviso = finestra_->findChild<AvvisoSotto*>();
    QVERIFY(avviso && avviso->isVisible());

    {
        // The parts are the control's name, then either "incolla", "Up" or the text to type, and
        // for a paste the text to paste. "Edit1 incolla 11" pastes 11 after "101" and gives
        // "10111", which is 23.
        const QStringList parti = poi.split(u' ');
        // Looked up as a QLineEdit because the control may be a number box or a spin edit.
        auto* controllo = finestra_->findChild<QLineEdit*>(parti[0]);
        controllo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(controllo, Qt::Key_End);
        if (parti[1] == u"incolla")
            Inserisci(qobject_cast<TEdit*>(controllo), Via::CtrlV, parti[2]);
        else if (parti[1] == u"Up")
            QTest::keyClick(controllo, Qt::Key_Up);
        else
            QTest::keyClicks(controllo, parti[1]);
    }
    QCOMPARE(Schermo(*finestra_), schermo);
    QCOMPARE(avviso->isVisible(), ancora);
}

void TestFinestra::avvisoNellAreaScorrevole_data()
{
    QTest::addColumn<QSize>("dimensioni"); // the window dragged to
    QTest::addColumn<QString>("casella");
    QTest::addColumn<QString>("incollato");
    QTest::newRow("narrow and low, under Edit1") << QSize(250, 130) << "Edit1"
                                                 << "9";
    QTest::newRow("narrow and low, under Edit2") << QSize(250, 130) << "Edit2"
                                                 << "a";
    QTest::newRow("narrow, a long reason under Edit1") << QSize(200, 243) << "Edit1"
                                                       << "3000000000";
    QTest::newRow("low, under Edit2 at the bottom edge") << QSize(457, 110) << "Edit2"
                                                         << "a";
    QTest::newRow("as low as the window goes, under Edit2") << QSize(457, 87) << "Edit2"
                                                            << "a";
}

// In a window smaller than its controls the notice lives in the scrolled
// area with its box: it shows whole in sight as it comes, moves with the box
// as the area scrolls, and scrolls away with it.
void TestFinestra::avvisoNellAreaScorrevole()
{
    QFETCH(QSize, dimensioni);
    QFETCH(QString, casella);
    QFETCH(QString, incollato);
    Prepara(2, 10, 5);
    finestra_->resize(dimensioni);
    // A resize may be completed only later by the window system, so the test waits for the size
    // asked for before it measures.
    QTRY_COMPARE(finestra_->size(), dimensioni);
    QCoreApplication::processEvents();
    auto* scorrimento = finestra_->findChild<QScrollArea*>();
    QWidget* vista = scorrimento->viewport();
    auto* box = finestra_->findChild<TEdit*>(casella);
    // The user brings the box into sight, as Tab does.
    scorrimento->ensureWidgetVisible(box);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_End);
    QTRY_VERIFY(vista->rect().intersects(RettangoloIn(*box, *vista)));
    Inserisci(box, Via::CtrlV, incollato);

    const auto* avviso = finestra_->findChild<AvvisoSotto*>();
    QVERIFY(avviso && avviso->isVisible());
    // Beside the box, where the view can show both; in sight always.
    QCOMPARE(avviso->parentWidget(), box->parentWidget());
    // Demands the place beside the box only where the view has height enough for the box and twice
    // the notice. In a lower view the notice need only be in sight.
    if (vista->height() >= box->height() + 2 * avviso->height() + 4) {
        const QString fuoriPosto = AvvisoFuoriPosto(*avviso, *box);
        QVERIFY2(fuoriPosto.isEmpty(), qPrintable(fuoriPosto));
    }
    QVERIFY(vista->rect().contains(RettangoloIn(*avviso, *vista)));

    // Scrolled each way, it keeps its place beside the box.
    const QPoint dalBox =
        RettangoloIn(*avviso, *vista).topLeft() - RettangoloIn(*box, *vista).topLeft();
    for (QScrollBar* barra :
         {scorrimento->horizontalScrollBar(), scorrimento->verticalScrollBar()}) {
        // Goes to both ends of each bar, the furthest the area can move. Where there is nothing to
        // scroll the two ends are the same and the check still holds.
        for (const int valore : {barra->minimum(), barra->maximum()}) {
            barra->setValue(valore);
            QCOMPARE(RettangoloIn(*avviso, *vista).topLeft() - RettangoloIn(*box, *vista).topLeft(),
                     dalBox);
            // Visible here means not hidden: a widget scrolled out of the view still counts as
            // visible, so scrolling must not have dismissed the notice.
            QVERIFY(avviso->isVisible());
        }
    }
    // A box scrolled wholly out of sight takes its notice with it.
    QScrollBar* verticale = scorrimento->verticalScrollBar();
    if (verticale->maximum() > 0) {
        // Scrolls away from the box: to the bottom for Edit1, to the top for Edit2. Even so a
        // short range may leave part of the box in sight, and then the check on the notice is
        // skipped.
        verticale->setValue(box == finestra_->Edit1 ? verticale->maximum() : verticale->minimum());
        if (!vista->rect().intersects(RettangoloIn(*box, *vista)))
            QVERIFY(!vista->rect().contains(RettangoloIn(*avviso, *vista)));
    }
}

// Makes the QApplication that the widgets need and runs the rows. The moc output is included after
// it because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestFinestra)
#include "tst_finestra.moc"
