// The edit box on a real widget: what the program writes into it, what the
// user types, cuts, pastes, undoes and selects, the 8-bit text it holds, and
// what its handler sees each time, nested handlers and failing ones included.
#include "controlli/tedit.h"

#include "banco_dei_controlli.h"
#include "sequenze_di_tasti.h"
#include "vie_di_immissione.h"
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using banco::Cambio;
using banco::Digita;
using banco::ImpostaAppunti;
using banco::OttoBit;

namespace {

// The user action whose handler fails.
enum class Azione { DigitaNellaCasella, ScriviNellaCasella, IncollaNellaCasella };

} // namespace

// Lets the enum travel in a QVariant, which the test table's `azione` column and QFETCH need. It
// has to stand at global scope, after the full definition of the type.
Q_DECLARE_METATYPE(Azione)

class TestTEdit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this pair around every row of every table, not once per function, so each row
    // starts with a new window, box and witness.
    void init();
    void cleanup();

    // Qt Test pairs a table with its test by name: the slot `X_data` fills the rows for `X`.
    // Renaming one without the other leaves the test with no columns to fetch.
    void scritturaDelloStessoTesto_data();
    void scritturaDelloStessoTesto();
    void scritturaUgualeConservaLAnnullamento();
    void scritturaDiUnTestoDiverso_data();
    void scritturaDiUnTestoDiverso();
    void modificheDellUtente_data();
    void modificheDellUtente();
    void incollaDalMenuContestuale();
    void annullaDopoLeRiscritture_data();
    void annullaDopoLeRiscritture();
    void limiteDellaCronologia_data();
    void limiteDellaCronologia();
    void inizioDellaSelezione_data();
    void inizioDellaSelezione();
    void posizioneDelCursore_data();
    void posizioneDelCursore();
    void testoAOttoBit_data();
    void testoAOttoBit();
    void ogniByteTornaUguale();
    void testoLunghissimo();
    void scritturaAnnidata_data();
    void scritturaAnnidata();
    void guastoInUnGestoreAnnidato();
    void guastiNeiGestori_data();
    void guastiNeiGestori();

private:
    // Writes `testo` into the box and forgets what that raised.
    void Prepara(const QString& testo);

    // Owns the box through Qt's parent-child ownership, so resetting it destroys the box too.
    std::unique_ptr<QWidget> finestra_;
    // Not owned. It points into `finestra_` and dangles from `cleanup` until the next `init`.
    TEdit* casella_ = nullptr;
    std::unique_ptr<banco::Testimone> testimone_;
    // One entry for each change the box reported since the last clear, nested ones included, in
    // the order they were raised. The witness fills it while the box is running its handler.
    std::vector<Cambio> cambi_;
};

// The witness is made before the box because the box reports to it. The clipboard is emptied so
// that one row's paste cannot reach the next. When the window does not get shown with the focus on
// the box, QVERIFY fails here and Qt Test skips the test function for that row.
void TestTEdit::init()
{
    cambi_.clear();
    testimone_ = std::make_unique<banco::Testimone>();
    ImpostaAppunti({});
    finestra_ = std::make_unique<QWidget>();
    finestra_->resize(160, 44);
    casella_ = banco::NuovaCasella(finestra_.get(), {10, 10, 140, 24});
    testimone_->Registra(casella_, cambi_);
    QVERIFY(banco::MostraColFuoco(*finestra_, *casella_));
}

void TestTEdit::cleanup()
{
    // The box's handler uses the witness: the box goes first.
    finestra_.reset();
    testimone_.reset();
}

// Call it before installing `nelGestore`, or the test's handler would also run on this starting
// write. A write that changes the text leaves the caret at 0, so tests that need it elsewhere move
// it afterwards.
void TestTEdit::Prepara(const QString& testo)
{
    casella_->SetAnsiText(OttoBit(testo));
    cambi_.clear();
}

// A length of 0 in `setSelection` just places the caret. A positive one leaves the caret at the
// end of the selection: the row 1, 3 gives a caret at 4 and a selection start of 1, so the two
// values are checked apart.
void TestTEdit::scritturaDelloStessoTesto_data()
{
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("lunghezza");
    QTest::newRow("caret at the start") << 0 << 0;
    QTest::newRow("caret in the middle") << 2 << 0;
    QTest::newRow("caret at the end") << 5 << 0;
    QTest::newRow("part selected") << 1 << 3;
    QTest::newRow("all selected") << 0 << 5;
}

// Writing the text the box already holds must do nothing at all: no change raised, and caret and
// selection where the user left them. A write that went through anyway would put the caret at 0
// and drop the selection, which all rows but the first would notice.
void TestTEdit::scritturaDelloStessoTesto()
{
    QFETCH(int, inizio);
    QFETCH(int, lunghezza);
    Prepara("12345");
    casella_->setSelection(inizio, lunghezza);
    const int cursore = casella_->cursorPosition();
    const QString selezione = casella_->selectedText();

    casella_->SetAnsiText("12345");

    QVERIFY(cambi_.empty());
    QCOMPARE(casella_->cursorPosition(), cursore);
    QCOMPARE(casella_->selectedText(), selezione);
    QCOMPARE(casella_->SelStart(), inizio);
}

// The equal write comes between the typed 6 and the undo. The undo must still take back the 6,
// giving 12345, so the write may neither clear the history nor count as a step of its own.
void TestTEdit::scritturaUgualeConservaLAnnullamento()
{
    Prepara("12345");
    casella_->end(false);
    Digita(casella_, "6");
    casella_->SetAnsiText("123456");
    Annulla().simulate(casella_);
    QCOMPARE(casella_->AnsiText(), std::string("12345"));
}

// The rows of equal length guard the test for "same text": 101 and 110 differ only in order, abc
// and ABC only in case, and both must count as a change.
void TestTEdit::scritturaDiUnTestoDiverso_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<QString>("dopo");
    QTest::newRow("longer") << "12"
                            << "123";
    QTest::newRow("shorter") << "123"
                             << "12";
    QTest::newRow("same length") << "101"
                                 << "110";
    QTest::newRow("other case") << "abc"
                                << "ABC";
    QTest::newRow("emptied") << "123"
                             << "";
    QTest::newRow("from empty") << ""
                                << "7";
    QTest::newRow("8-bit character") << "0" << QStringLiteral("\u00e9");
}

void TestTEdit::scritturaDiUnTestoDiverso()
{
    QFETCH(QString, prima);
    QFETCH(QString, dopo);
    Prepara(prima);
    // Moves the caret away from 0 first. Otherwise the later check that the write puts it at 0
    // would pass even if the write left the caret alone.
    casella_->end(false);

    // No event loop runs between this call and the checks, so the change has to be reported from
    // inside the call and not queued for later.
    casella_->SetAnsiText(OttoBit(dopo));

    // Raised once, before SetText returned, seeing the new text and the caret at 0.
    QCOMPARE(cambi_.size(), std::size_t{1});
    QCOMPARE(cambi_[0].testo, dopo.toLatin1());
    QCOMPARE(cambi_[0].cursore, 0);
    QCOMPARE(cambi_[0].mittente, casella_);
    QCOMPARE(casella_->text(), dopo);
    QCOMPARE(casella_->cursorPosition(), 0);
    QVERIFY(!casella_->hasSelectedText());
}

// Each row gives the starting text and selection, the clipboard, the keys, then the text and caret
// they leave and how many times the handler runs. Undo and redo count as changes like any other
// edit.
void TestTEdit::modificheDellUtente_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("cursoreAtteso");
    QTest::addColumn<int>("cambiAttesi");

    QTest::newRow("typing at the end") << "123" << 3 << 0 << "" << Tasti("4") << "1234" << 4 << 1;
    QTest::newRow("typing in the middle")
        << "123" << 1 << 0 << "" << Tasti("4") << "1423" << 2 << 1;
    // One change per key, not one per burst: 1a, 1ab, 1abc.
    QTest::newRow("typing three keys") << "1" << 1 << 0 << "" << Tasti("abc") << "1abc" << 4 << 3;
    QTest::newRow("typing after moving left")
        << "123" << 3 << 0 << "" << Tasto(Qt::Key_Left) + Tasto(Qt::Key_Left) + Tasti("9") << "1923"
        << 2 << 1;
    QTest::newRow("typing over a selection")
        << "12345" << 1 << 2 << "" << Tasti("9") << "1945" << 2 << 1;
    // Replacing a selection removes and inserts, yet is reported once, with the final text. The
    // handler must not see the empty text in between.
    QTest::newRow("select all then a key")
        << "12345" << 2 << 0 << "" << TuttoIlTesto() + Tasti("7") << "7" << 1 << 1;
    QTest::newRow("select all then Backspace")
        << "12345" << 2 << 0 << "" << TuttoIlTesto() + Tasto(Qt::Key_Backspace) << "" << 0 << 1;
    QTest::newRow("Backspace at the end")
        << "123" << 3 << 0 << "" << Tasto(Qt::Key_Backspace) << "12" << 2 << 1;
    QTest::newRow("Backspace in the middle")
        << "123" << 2 << 0 << "" << Tasto(Qt::Key_Backspace) << "13" << 1 << 1;
    // A key that removes nothing raises nothing, hence the 0 at the end of the row.
    QTest::newRow("Backspace at the start")
        << "123" << 0 << 0 << "" << Tasto(Qt::Key_Backspace) << "123" << 0 << 0;
    QTest::newRow("Delete at the start")
        << "123" << 0 << 0 << "" << Tasto(Qt::Key_Delete) << "23" << 0 << 1;
    QTest::newRow("Delete in the middle")
        << "123" << 1 << 0 << "" << Tasto(Qt::Key_Delete) << "13" << 1 << 1;
    QTest::newRow("Delete at the end")
        << "123" << 3 << 0 << "" << Tasto(Qt::Key_Delete) << "123" << 3 << 0;
    QTest::newRow("Delete a selection")
        << "12345" << 1 << 3 << "" << Tasto(Qt::Key_Delete) << "15" << 1 << 1;
    QTest::newRow("cut") << "12345" << 1 << 2 << "" << Taglia() << "145" << 1 << 1;
    // Cutting with no selection leaves the text whole and raises no change.
    QTest::newRow("cut with nothing selected")
        << "12345" << 2 << 0 << "" << Taglia() << "12345" << 2 << 0;
    QTest::newRow("paste at the end") << "0" << 1 << 0 << "21" << Incolla() << "021" << 3 << 1;
    QTest::newRow("paste in the middle") << "19" << 1 << 0 << "23" << Incolla() << "1239" << 3 << 1;
    QTest::newRow("paste over a selection")
        << "12345" << 1 << 3 << "x" << Incolla() << "1x5" << 2 << 1;
    QTest::newRow("paste with Shift+Insert")
        << "0" << 1 << 0 << "5" << Tasto(Qt::Key_Insert, Qt::ShiftModifier) << "05" << 2 << 1;
    // 0 becomes 012 and then 01212. Each paste leaves the caret after what it inserted, so the
    // second lands at the end, at 5.
    QTest::newRow("paste twice") << "0" << 1 << 0 << "12" << Incolla() + Incolla() << "01212" << 5
                                 << 2;
    // Two changes: the typed 1 and its undo. The redo in the next row adds a third.
    QTest::newRow("undo typing") << "0" << 1 << 0 << "" << Tasti("1") + Annulla() << "0" << 1 << 2;
    QTest::newRow("redo typing") << "0" << 1 << 0 << "" << Tasti("1") + Annulla() + Ripristina()
                                 << "01" << 2 << 3;
    QTest::newRow("undo Backspace")
        << "101" << 3 << 0 << "" << Tasto(Qt::Key_Backspace) + Annulla() << "101" << 3 << 2;
    QTest::newRow("undo a paste") << "0" << 1 << 0 << "21" << Incolla() + Annulla() << "0" << 1
                                  << 2;
    QTest::newRow("redo a paste") << "0" << 1 << 0 << "21" << Incolla() + Annulla() + Ripristina()
                                  << "021" << 3 << 3;
    // The starting text came from a write by the program, which is not a step to undo: 123 stays
    // instead of going back to an empty box.
    QTest::newRow("undo with nothing to undo")
        << "123" << 3 << 0 << "" << Annulla() << "123" << 3 << 0;
    // Typing leaves nothing to redo, so the redo is silent and the single change is the typed 4.
    QTest::newRow("redo with nothing to redo")
        << "123" << 3 << 0 << "" << Tasti("4") + Ripristina() << "1234" << 4 << 1;
}

void TestTEdit::modificheDellUtente()
{
    QFETCH(QString, testo);
    QFETCH(int, inizio);
    QFETCH(int, lunghezza);
    QFETCH(QString, appunti);
    QFETCH(QTestEventList, eventi);
    QFETCH(QString, atteso);
    QFETCH(int, cursoreAtteso);
    QFETCH(int, cambiAttesi);
    Prepara(testo);
    casella_->setSelection(inizio, lunghezza);
    // Set after `Prepara` and just before the events, because `init` left the clipboard empty.
    // Rows without a paste leave it empty again.
    ImpostaAppunti(appunti);

    eventi.simulate(casella_);

    QCOMPARE(casella_->text(), atteso);
    QCOMPARE(casella_->SelStart(), cursoreAtteso);
    QCOMPARE(int(cambi_.size()), cambiAttesi);
    // Rows expecting no change have an empty `cambi_`, on which `back()` would be undefined
    // behaviour.
    if (cambiAttesi > 0) {
        // The last handler saw the text and the caret the edit left.
        QCOMPARE(cambi_.back().testo, atteso.toLatin1());
        QCOMPARE(cambi_.back().cursore, cursoreAtteso);
    }
    // Nothing in this test writes from the handler, so a depth other than 1 would mean that the
    // box raised a change from inside another one.
    for (const Cambio& cambio : cambi_) {
        QCOMPARE(cambio.profondita, 1);
        QCOMPARE(cambio.mittente, casella_);
    }
}

// The whole path of a mouse paste: the menu inserts 21 after the 0, the handler sees 021 and
// writes 101, and that write runs the handler again one level deeper.
void TestTEdit::incollaDalMenuContestuale()
{
    Prepara("0");
    casella_->end(false);
    ImpostaAppunti("21");
    // The handler rewrites what it was given, as the window's handlers do.
    testimone_->nelGestore = [this](TEdit* controllo, int) {
        // The check on the text also ends the recursion: the nested call caused by the write sees
        // 101 and does nothing.
        if (controllo == casella_ && casella_->AnsiText() == "021") {
            casella_->SetAnsiText("101");
            // Must follow the write, which puts the caret at 0.
            casella_->SetSelStart(3);
        }
    };

    bool cliccato = false;
    // Queued before the event is sent, so that the click is delivered by whichever event loop runs
    // while the menu is up, the menu's own or that of the QTRY checks below.
    QTimer::singleShot(0, this, [&cliccato] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The menu's Paste is the item that shows the paste shortcut.
        const QString scorciatoia =
            QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        // Menu texts have the form label, tab, shortcut. Comparing the part after the tab finds
        // Paste in whatever language the label is.
        for (QAction* azione : menu->actions())
            if (azione->text().section(u'\t', 1) == scorciatoia) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(azione).center());
                cliccato = true;
            }
        // With no matching item the menu is closed, so a menu that blocks can return and the test
        // fails on `cliccato` instead of hanging.
        if (!cliccato)
            menu->close();
    });
    const QPoint punto(5, casella_->height() / 2);
    QContextMenuEvent richiesta(QContextMenuEvent::Mouse, punto, casella_->mapToGlobal(punto));
    QApplication::sendEvent(casella_, &richiesta);

    QTRY_VERIFY(cliccato);
    QTRY_COMPARE(casella_->text(), QStringLiteral("101"));
    // Two changes: the paste at depth 1, recorded with 021 and the caret at 3, then the handler's
    // write at depth 2.
    QCOMPARE(cambi_.size(), std::size_t{2});
    QCOMPARE(cambi_[0].testo, QByteArray("021"));
    QCOMPARE(cambi_[0].cursore, 3);
    QCOMPARE(cambi_[1].profondita, 2);
    QCOMPARE(casella_->SelStart(), 3);

    // Still reports the next edit.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The caret is at 3, so the digit goes last. The text 1011 does not match what the handler
    // looks for, so there is just one more change.
    Digita(casella_, "1");
    QCOMPARE(casella_->text(), QStringLiteral("1011"));
    QCOMPARE(cambi_.size(), std::size_t{3});
}

// Each row starts from the same history, texts with their carets: 0 at 1, 1 at 1, 10 at 2, 105 at
// 3. That is three steps, since the handler's rewriting of 01 as 1 belongs to the edit that caused
// it. The last two columns say whether undo and redo are still on offer afterwards.
void TestTEdit::annullaDopoLeRiscritture_data()
{
    QTest::addColumn<bool>("dalMenu"); // the context menu's items, or Ctrl+Z and Ctrl+Shift+Z
    // "undo", "redo", "refused" (a paste the handler takes back), "type" (a
    // digit at the end), "write" and "write back" (the program's writes of
    // 77 and of 10), "refuse the next" (the handler takes back the next edit)
    QTest::addColumn<QStringList>("passi");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("cursoreAtteso");
    QTest::addColumn<bool>("annullabile");
    QTest::addColumn<bool>("rifacibile");
    // Every case runs through both the keys and the menu, which must share one history.
    for (const bool menu : {false, true}) {
        const char* via = menu ? "menu" : "keys";
        QTest::addRow("nothing done, %s", via)
            << menu << QStringList{} << "105" << 3 << true << false;
        QTest::addRow("undo, %s", via) << menu << QStringList{"undo"} << "10" << 2 << true << true;
        QTest::addRow("undo twice, %s", via)
            << menu << QStringList{"undo", "undo"} << "1" << 1 << true << true;
        QTest::addRow("undo three times, %s", via)
            << menu << QStringList{"undo", "undo", "undo"} << "0" << 1 << false << true;
        QTest::addRow("undo twice, redo, %s", via)
            << menu << QStringList{"undo", "undo", "redo"} << "10" << 2 << true << true;
        // A refused paste leaves no step behind, so the undo reaches the typed 5. It also spares
        // what can be redone, as the row with a redo after it checks.
        QTest::addRow("undo after a refused paste, %s", via)
            << menu << QStringList{"refused", "undo"} << "10" << 2 << true << true;
        // The box holds 77, but the undo goes back to the text before the last user edit, 10, and
        // not to the 105 that the write replaced.
        QTest::addRow("undo after the program's write, %s", via)
            << menu << QStringList{"write", "undo"} << "10" << 2 << true << true;
        QTest::addRow("undo, refused paste, redo, %s", via)
            << menu << QStringList{"undo", "refused", "redo"} << "105" << 3 << true << false;
        // A new edit after an undo: the edit undone can no longer be redone.
        QTest::addRow("undo, a new digit, %s", via)
            << menu << QStringList{"undo", "type"} << "107" << 3 << true << false;
        QTest::addRow("undo, a new digit, undo, %s", via)
            << menu << QStringList{"undo", "type", "undo"} << "10" << 2 << true << true;
        QTest::addRow("undo, a new digit, undo, redo, %s", via)
            << menu << QStringList{"undo", "type", "undo", "redo"} << "107" << 3 << true << false;
        // From 105 to 10 to 1, then 17, back to 1 and back to 0. The new digit replaces both
        // undone steps, and undoing it makes it the next one to redo.
        QTest::addRow("undo twice, a new digit, undo twice, %s", via)
            << menu << QStringList{"undo", "undo", "type", "undo", "undo"} << "0" << 1 << false
            << true;
        // The program's write already brought the text back (as the other
        // box's edit does): the undo moves the caret alone, and is a step.
        QTest::addRow("undo where the program wrote the text back, %s", via)
            << menu << QStringList{"write back", "undo"} << "10" << 2 << true << true;
        QTest::addRow("undo where the program wrote the text back, undo, %s", via)
            << menu << QStringList{"write back", "undo", "undo"} << "1" << 1 << true << true;
        QTest::addRow("undo where the program wrote the text back, redo, %s", via)
            << menu << QStringList{"write back", "undo", "redo"} << "105" << 3 << true << false;
        // The handler refuses the undo, with a beep: nothing moves.
        QTest::addRow("an undo refused, %s", via)
            << menu << QStringList{"refuse the next", "undo"} << "105" << 3 << true << false;
        // A refused undo is not used up: the next one still finds the same step and gives 10.
        QTest::addRow("an undo refused, undo, %s", via)
            << menu << QStringList{"refuse the next", "undo", "undo"} << "10" << 2 << true << true;
        QTest::addRow("undo, a redo refused, %s", via)
            << menu << QStringList{"undo", "refuse the next", "redo"} << "10" << 2 << true << true;
    }
}

void TestTEdit::annullaDopoLeRiscritture()
{
    QFETCH(bool, dalMenu);
    QFETCH(QStringList, passi);
    QFETCH(QString, atteso);
    QFETCH(int, cursoreAtteso);
    QFETCH(bool, annullabile);
    QFETCH(bool, rifacibile);
    Prepara("0");
    casella_->end(false);
    // The handler drops a leading zero with a write of its own and takes
    // back any paste, and the next edit of any kind once told to.
    bool rifiutaLaProssima = false;
    // Acts at depth 1 alone. Its own writes and withdrawals may run the handler again at depth 2,
    // and those calls must pass without being judged a second time.
    testimone_->nelGestore = [this, &rifiutaLaProssima](TEdit* controllo, int profondita) {
        if (controllo != casella_ || profondita != 1)
            return;
        // Describes the user's edit being reported. The test for null keeps a change with no user
        // edit behind it, such as a program's write, from being taken back or from using up the
        // flag.
        const ModificaDellUtente* modifica = casella_->ModificaInCorso();
        // The order matters: a paste is refused before the flag is read, so it does not consume
        // it, while `std::exchange` clears the flag as it is read, so one edit is refused and not
        // all that follow. In the other branch, the size check lets a lone 0 stand.
        if (modifica && (modifica->incollato || std::exchange(rifiutaLaProssima, false)))
            casella_->AnnullaModifica();
        else if (casella_->AnsiText().size() > 1 && casella_->AnsiText()[0] == '0')
            casella_->SetAnsiText(casella_->AnsiText().substr(1));
    };
    // "0": "01" rewritten as "1", then "10", "105".
    for (const char* cifra : {"1", "0", "5"}) {
        Digita(casella_, cifra);
        // After 01 is rewritten as 1 the caret is at 0. Without this move the next digit, 0, would
        // go in front, giving 01 and again 1, and the text would never reach 105.
        casella_->end(false);
    }
    QCOMPARE(casella_->text(), QStringLiteral("105"));

    for (const QString& passo : passi) {
        if (passo == "write") {
            casella_->SetAnsiText("77");
        } else if (passo == "write back") {
            casella_->SetAnsiText("10");
        } else if (passo == "type") {
            // Undo and the program's writes can leave the caret anywhere, and the rows expect the
            // digit at the end: 10 becomes 107.
            casella_->end(false);
            Digita(casella_, "7");
        } else if (passo == "refuse the next") {
            rifiutaLaProssima = true;
        } else if (passo == "refused") {
            ImpostaAppunti("7");
            Incolla().simulate(casella_);
        } else if (dalMenu) {
            QVERIFY(ScegliDalMenu(casella_, passo == "undo" ? "edit-undo" : "edit-redo"));
        } else {
            (passo == "undo" ? Annulla() : Ripristina()).simulate(casella_);
        }
    }

    QCOMPARE(casella_->text(), atteso);
    QCOMPARE(casella_->cursorPosition(), cursoreAtteso);
    QCOMPARE(casella_->PuoAnnullare(), annullabile);
    QCOMPARE(casella_->PuoRifare(), rifacibile);
    // The menu must grey out its items by the same history that the box answers from, whichever
    // way the steps were taken.
    QCOMPARE(VoceAbilitata(casella_, "edit-undo"), annullabile);
    QCOMPARE(VoceAbilitata(casella_, "edit-redo"), rifacibile);
}

// The rows sit on both sides of the limit of 1000. Past it the oldest edits are the ones
// forgotten: after 1003 digits, 1000 undos leave the first three, 0111.
void TestTEdit::limiteDellaCronologia_data()
{
    QTest::addColumn<int>("cifre");    // typed one by one after a 0
    QTest::addColumn<int>("indietro"); // the undos Ctrl+Z then takes
    QTest::addColumn<int>("rimaste");  // the digits typed still in the box after them
    QTest::newRow("999 edits, all undone") << 999 << 999 << 0;
    QTest::newRow("1000 edits, all undone") << 1000 << 1000 << 0;
    QTest::newRow("1001 edits, the first stays") << 1001 << 1000 << 1;
    QTest::newRow("1003 edits, the first three stay") << 1003 << 1000 << 3;
}

// The box remembers the last 1000 edits: as many undos, then no more, and
// as many redos back.
void TestTEdit::limiteDellaCronologia()
{
    QFETCH(int, cifre);
    QFETCH(int, indietro);
    QFETCH(int, rimaste);
    Prepara("0");
    casella_->end(false);
    for (int i = 0; i < cifre; ++i)
        QTest::keyClick(casella_, Qt::Key_1);
    QCOMPARE(casella_->text(), QStringLiteral("0") + QString(cifre, u'1'));

    int annullati = 0;
    // The bound on the count ends the loop after `cifre` + 1 rounds if undo stays available for
    // ever, so that the comparison below fails instead of the test hanging.
    while (casella_->PuoAnnullare() && annullati <= cifre) {
        Annulla().simulate(casella_);
        ++annullati;
    }
    QCOMPARE(annullati, indietro);
    QCOMPARE(casella_->text(), QStringLiteral("0") + QString(rimaste, u'1'));
    // Undo has nothing left to do, and says so.
    Annulla().simulate(casella_);
    QCOMPARE(casella_->text(), QStringLiteral("0") + QString(rimaste, u'1'));
    QVERIFY(!VoceAbilitata(casella_, "edit-undo"));

    int rifatti = 0;
    // Bounded like the undo loop. Edits that fell out of the history were not undone, so redoing
    // as many steps as were undone brings back the full text.
    while (casella_->PuoRifare() && rifatti <= cifre) {
        Ripristina().simulate(casella_);
        ++rifatti;
    }
    QCOMPARE(rifatti, indietro);
    QCOMPARE(casella_->text(), QStringLiteral("0") + QString(cifre, u'1'));
}

// The caret starts at 5. Selecting leftwards leaves it at the low end and rightwards at the high
// end, and the expected start is the low end both times: 3 for the 45 taken from the right, 0 for
// the 12 taken from the left.
void TestTEdit::inizioDellaSelezione_data()
{
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QString>("selezionato");
    QTest::addColumn<int>("atteso");
    const QTestEventList sinistra = Tasto(Qt::Key_Left, Qt::ShiftModifier);
    const QTestEventList destra = Tasto(Qt::Key_Right, Qt::ShiftModifier);
    QTest::newRow("nothing selected") << Tasto(Qt::Key_Left) << "" << 4;
    QTest::newRow("selected leftwards") << sinistra + sinistra << "45" << 3;
    QTest::newRow("selected rightwards") << Tasto(Qt::Key_Home) + destra + destra << "12" << 0;
    QTest::newRow("selected to the end")
        << Tasto(Qt::Key_Left) + Tasto(Qt::Key_Left) + Tasto(Qt::Key_End, Qt::ShiftModifier) << "45"
        << 3;
    QTest::newRow("all selected") << TuttoIlTesto() << "12345" << 0;
}

void TestTEdit::inizioDellaSelezione()
{
    QFETCH(QTestEventList, eventi);
    QFETCH(QString, selezionato);
    QFETCH(int, atteso);
    Prepara("12345");
    casella_->end(false);

    eventi.simulate(casella_);

    QCOMPARE(casella_->selectedText(), selezionato);
    QCOMPARE(casella_->SelStart(), atteso);
    // Moving and selecting are not edits, so the handler must not run.
    QVERIFY(cambi_.empty());
}

// Positions outside the text are brought to the nearer end: in 123, both 4 and INT_MAX give 3, and
// -1 gives 0. The last column is the text after an x typed there.
void TestTEdit::posizioneDelCursore_data()
{
    QTest::addColumn<int>("posizione");
    QTest::addColumn<int>("attesa");
    QTest::addColumn<QString>("dopoUnTasto");
    QTest::newRow("start") << 0 << 0 << "x123";
    QTest::newRow("middle") << 2 << 2 << "12x3";
    QTest::newRow("end") << 3 << 3 << "123x";
    QTest::newRow("one past the end") << 4 << 3 << "123x";
    QTest::newRow("far past the end") << 1000 << 3 << "123x";
    QTest::newRow("largest") << INT_MAX << 3 << "123x";
    QTest::newRow("before the start") << -1 << 0 << "x123";
}

void TestTEdit::posizioneDelCursore()
{
    QFETCH(int, posizione);
    QFETCH(int, attesa);
    QFETCH(QString, dopoUnTasto);
    Prepara("123");
    // Starts from a full selection, to prove that placing the caret drops it. Were it kept, the x
    // typed below would replace all the text.
    TuttoIlTesto().simulate(casella_);

    casella_->SetSelStart(posizione);

    QVERIFY(!casella_->hasSelectedText());
    QCOMPARE(casella_->SelStart(), attesa);
    QVERIFY(cambi_.empty());
    // The next key goes where the caret was put, replacing nothing.
    Digita(casella_, "x");
    QCOMPARE(casella_->text(), dopoUnTasto);
    QCOMPARE(cambi_.size(), std::size_t{1});
    QCOMPARE(cambi_[0].cursore, attesa + 1);
}

// Characters up to U+00FF become the byte of the same value and the others a question mark. The
// count goes by UTF-16 unit: the character outside the basic plane is a surrogate pair, hence two
// marks. So a caret position is also an index into the 8-bit text.
void TestTEdit::testoAOttoBit_data()
{
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QByteArray>("atteso");
    QTest::newRow("digits") << "0123456789" << QByteArray("0123456789");
    QTest::newRow("accented letter") << QStringLiteral("\u00e9") << QByteArray("\xe9");
    QTest::newRow("last Latin-1 letter") << QStringLiteral("\u00ff") << QByteArray("\xff");
    QTest::newRow("euro sign") << QStringLiteral("\u20ac") << QByteArray("?");
    QTest::newRow("euro sign between digits") << QStringLiteral("1\u20ac2") << QByteArray("1?2");
    QTest::newRow("first character past Latin-1") << QStringLiteral("\u0100") << QByteArray("?");
    QTest::newRow("character outside the basic plane")
        << QStringLiteral("\U0001F600") << QByteArray("??");
}

void TestTEdit::testoAOttoBit()
{
    QFETCH(QString, appunti);
    QFETCH(QByteArray, atteso);
    Prepara("");
    ImpostaAppunti(appunti);

    Incolla().simulate(casella_);

    QCOMPARE(QByteArray::fromStdString(casella_->AnsiText()), atteso);
    QCOMPARE(cambi_.size(), std::size_t{1});
    QCOMPARE(cambi_[0].testo, atteso);
    // Caret and characters count alike: the caret stands after the last one.
    QCOMPARE(cambi_[0].cursore, int(atteso.size()));
}

// Every byte from a space to 0xff must come back as it went in, those of 0x80 and above included.
// Control characters below 0x20 are not covered.
void TestTEdit::ogniByteTornaUguale()
{
    std::string tutti;
    // The counter is an int because a signed char cannot hold 0xff, and the loop would not end.
    for (int c = 0x20; c <= 0xff; ++c)
        tutti += static_cast<char>(c);
    casella_->SetAnsiText(tutti);
    QCOMPARE(QByteArray::fromStdString(casella_->AnsiText()), QByteArray::fromStdString(tutti));
    QCOMPARE(cambi_.size(), std::size_t{1});
}

// QLineEdit cuts text at 32767 characters unless told otherwise. Here 100000 are pasted, one more
// is typed and 200000 are written, so the box must lift that limit for the user and the program
// alike.
void TestTEdit::testoLunghissimo()
{
    Prepara("");
    QString lungo;
    for (int i = 0; i < 10000; ++i)
        lungo += QStringLiteral("0123456789");
    ImpostaAppunti(lungo);

    Incolla().simulate(casella_);

    QCOMPARE(casella_->AnsiText().size(), std::size_t{100000});
    QCOMPARE(cambi_.size(), std::size_t{1});
    QCOMPARE(cambi_[0].cursore, 100000);

    Digita(casella_, "1");
    QCOMPARE(casella_->AnsiText().size(), std::size_t{100001});
    QCOMPARE(cambi_.size(), std::size_t{2});

    const std::string scritto(200000, '7');
    casella_->SetAnsiText(scritto);
    QCOMPARE(casella_->AnsiText(), scritto);
}

// An empty `scritto` means the change comes from `eventi`, otherwise from a write by the program.
// Each 7 costs two changes, the edit and the correction nested in it, so typing 7 and then 4 gives
// three.
void TestTEdit::scritturaAnnidata_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("cursore");
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("cursoreAtteso");
    QTest::addColumn<int>("cambiAttesi");

    QTest::newRow("typed at the end") << "123" << 3 << "" << Tasti("7") << ""
                                      << "123" << 3 << 2;
    QTest::newRow("typed in the middle") << "123" << 1 << "" << Tasti("7") << ""
                                         << "123" << 1 << 2;
    QTest::newRow("refused then accepted") << "123" << 3 << "" << Tasti("74") << ""
                                           << "1234" << 4 << 3;
    QTest::newRow("pasted last") << "1" << 1 << "47" << Incolla() << ""
                                 << "14" << 2 << 2;
    // The 7 of 1273 is at 2, so the correction leaves 123 with the caret at 2. The rule is the
    // same when the outer change is itself a write.
    QTest::newRow("written") << "123" << 3 << "" << QTestEventList() << "1273"
                             << "123" << 2 << 2;
}

void TestTEdit::scritturaAnnidata()
{
    QFETCH(QString, testo);
    QFETCH(int, cursore);
    QFETCH(QString, appunti);
    QFETCH(QTestEventList, eventi);
    QFETCH(QString, scritto);
    QFETCH(QString, atteso);
    QFETCH(int, cursoreAtteso);
    QFETCH(int, cambiAttesi);
    Prepara(testo);
    casella_->setCursorPosition(cursore);
    ImpostaAppunti(appunti);
    // The handler takes a "7" out again and puts the caret where it stood.
    testimone_->nelGestore = [this](TEdit* controllo, int) {
        if (controllo != casella_)
            return;
        std::string senza = casella_->AnsiText();
        // Looked up before the erase, which loses the place. Finding no 7 is also what stops the
        // recursion, since the nested call sees the corrected text.
        const auto posizione = senza.find('7');
        if (posizione == std::string::npos)
            return;
        senza.erase(posizione, 1);
        casella_->SetAnsiText(senza);
        // Has to come after the write, which resets the caret. For 1723 the 7 was at 1, so the
        // caret returns to 1.
        casella_->SetSelStart(static_cast<int>(posizione));
    };

    if (scritto.isEmpty())
        eventi.simulate(casella_);
    else
        casella_->SetAnsiText(OttoBit(scritto));

    QCOMPARE(casella_->text(), atteso);
    QCOMPARE(casella_->SelStart(), cursoreAtteso);
    QCOMPARE(int(cambi_.size()), cambiAttesi);
    // The nested call runs before the outer handler reaches its `SetSelStart`, so at that moment
    // the caret is still where the write put it.
    for (const Cambio& cambio : cambi_)
        if (cambio.profondita == 2) {
            // The nested handler saw the corrected text with the caret at 0.
            QVERIFY(!cambio.testo.contains('7'));
            QCOMPARE(cambio.cursore, 0);
        }
}

// A failure in the nested handler is reported there and does not travel up through `SetAnsiText`
// into the outer handler, which must carry on and place the caret.
void TestTEdit::guastoInUnGestoreAnnidato()
{
    Prepara("123");
    casella_->end(false);
    bool proseguito = false;
    testimone_->nelGestore = [this, &proseguito](TEdit* controllo, int profondita) {
        if (controllo != casella_)
            return;
        if (profondita == 2)
            throw std::runtime_error("Guasto annidato");
        if (casella_->AnsiText() == "1237") {
            casella_->SetAnsiText("123");
            // Reached only if the write above returned normally although the handler it ran threw.
            proseguito = true;
            casella_->SetSelStart(3);
        }
    };

    Digita(casella_, "7");

    QCOMPARE(testimone_->guasti, QStringList{"Guasto annidato"});
    QVERIFY(proseguito);
    QCOMPARE(casella_->text(), QStringLiteral("123"));
    QCOMPARE(casella_->SelStart(), 3);
    // Both calls are recorded, the one that threw included.
    QCOMPARE(cambi_.size(), std::size_t{2});
}

void TestTEdit::guastiNeiGestori_data()
{
    // The helper crosses these actions with the ways of failing and also supplies the `lancio` and
    // `messaggio` columns that the test fetches.
    banco::RigheDeiGuasti<Azione>({
        {"typing into an edit box", Azione::DigitaNellaCasella},
        {"writing an edit box", Azione::ScriviNellaCasella},
        {"pasting into an edit box", Azione::IncollaNellaCasella},
    });
}

void TestTEdit::guastiNeiGestori()
{
    QFETCH(Azione, azione);
    QFETCH(Lancio, lancio);
    QFETCH(QString, messaggio);
    // In this one case the routine that reports the failure fails as well.
    testimone_->segnalatoreFallisce = lancio == Lancio::AncheIlSegnalatore;
    Prepara("1");
    casella_->end(false);
    // Installed after the setup, so that `Prepara` does not raise a failure of its own and upset
    // the count.
    testimone_->nelGestore = [lancia = banco::Lanciatore(lancio)](TEdit*, int) { lancia(); };

    // Twice: the box goes on working after a failure.
    for (int volta = 1; volta <= 2; ++volta) {
        const QString prima = casella_->text();
        switch (azione) {
        case Azione::DigitaNellaCasella:
            Digita(casella_, "2");
            break;
        case Azione::ScriviNellaCasella:
            // The two rounds need different texts, because writing the same one again would raise
            // no change and so no failure.
            casella_->SetAnsiText(volta == 1 ? "10" : "20");
            break;
        case Azione::IncollaNellaCasella:
            ImpostaAppunti("3");
            Incolla().simulate(casella_);
            break;
        }
        // One report per round, no more and no fewer.
        QCOMPARE(testimone_->guasti.size(), volta);
        QCOMPARE(testimone_->guasti.last(), messaggio);
        // The handler's failure does not take the edit back. Typing, for example, goes from 1 to
        // 12 to 122.
        QVERIFY2(casella_->text() != prima, qPrintable(prima));
    }
}

// Supplies `main` with a QApplication, which widgets need. The include after it brings in the
// meta-object code for the Q_OBJECT class defined in this source, without which it would not link.
QTEST_MAIN(TestTEdit)
#include "tst_tedit.moc"
