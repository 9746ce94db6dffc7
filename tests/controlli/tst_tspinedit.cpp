// The spin edit on a real widget: its text read as a value and a value written
// as its text, the keys it refuses, stepping it by keys, arrows and wheel, and
// what happens to its text when the focus leaves it, with what its handler
// sees each time and how a failing handler is reported.
#include "controlli/coppiafrecce.h"
#include "controlli/tedit.h"
#include "controlli/tspinedit.h"

#include "banco_dei_controlli.h"
#include "sequenze_di_tasti.h"
#include "vie_di_immissione.h"
#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <climits>
#include <memory>
#include <vector>

using banco::Cambio;
using banco::Digita;
using banco::ImpostaAppunti;
using banco::OttoBit;
using banco::TastoPer;

namespace {

// How a test steps a spin edit.
enum class Mezzo {
    // This order is free: the data rows name the members, and Passo switches on them by name.
    TastoSu,
    TastoGiu,
    FrecciaSu,
    FrecciaGiu,
    RotellaSu,
    RotellaGiu,
    CtrlRotellaSu,
    CtrlRotellaGiu,
    // The page keys are listed to show that they do nothing: passiDelloSpin_data gives them a
    // direction of 0, so the text has to stay as it was and no change may be raised.
    PaginaSu,
    PaginaGiu,
};

// How the user leaves a spin edit for another control of the same window.
enum class Uscita { Tab, ClicSullaCasella, FrecciaDellAltroSpin };

// What takes a spin edit's focus away without moving it to another control.
enum class Distrazione { AltraFinestra, MenuContestuale };

// The user action whose handler fails.
enum class Azione { TastoSuNelloSpin, FrecciaDelloSpin, TastoRifiutatoNelloSpin };

} // namespace

// addColumn and QFETCH carry these enums through Qt's meta-type system. The macro has to stand at
// global scope, after the enums and outside the unnamed namespace.
Q_DECLARE_METATYPE(Mezzo)
Q_DECLARE_METATYPE(Uscita)
Q_DECLARE_METATYPE(Distrazione)
Q_DECLARE_METATYPE(Azione)

class TestTSpinEdit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each data row, not just each test function, so a
    // row never sees the text, focus or recorded changes of the one before.
    void init();
    void cleanup();

    void valoreLetto_data();
    void valoreLetto();
    void valoreScritto_data();
    void valoreScritto();
    void filtroDeiTasti_data();
    void filtroDeiTasti();
    void filtroDelMetodoDiInserimento_data();
    void filtroDelMetodoDiInserimento();
    void scorciatoieNelloSpin_data();
    void scorciatoieNelloSpin();
    void passiDelloSpin_data();
    void passiDelloSpin();
    void rotellaFine_data();
    void rotellaFine();
    void frecciaDelloSpinTenutaPremuta();
    void uscitaDalloSpin_data();
    void uscitaDalloSpin();
    void distrazioneSenzaCorrezione_data();
    void distrazioneSenzaCorrezione();
    void frecceDelloSpinDannoIlFuoco();
    void guastiNeiGestori_data();
    void guastiNeiGestori();

private:
    // Writes `testo` into spin_ and forgets what that raised.
    void Prepara(const QString& testo);
    // Empties the recorded changes and the beep count, so that later checks count only what the
    // step under test raises. The witness's list of failures is left as it is.
    void Dimentica();

    // An edit box holding the focus at the start, and two spin edits for 2..10.
    std::unique_ptr<QWidget> finestra_;
    // These pointers don't own their controls. They are set again in each init() and must not be
    // used once cleanup() has destroyed the window.
    TEdit* casella_ = nullptr;
    TSpinEdit* spin_ = nullptr;
    TSpinEdit* altroSpin_ = nullptr;

    // Declared after finestra_, so left to the destructor it would go before the window, while a
    // spin edit could still call it. cleanup() therefore resets both by hand, in the opposite
    // order.
    std::unique_ptr<banco::Testimone> testimone_;
    // One entry for each change spin_ raises, with the text as 8-bit characters and the cursor
    // position the handler saw. altroSpin_ isn't registered, so its changes never show up here.
    std::vector<Cambio> cambiSpin_; // spin_
};

namespace {

// Sends one wheel event straight to the control, at its centre. `scatto` is the vertical angle
// delta, where 120 is one notch of an ordinary wheel and a positive value turns it up; the pixel
// delta stays null, so only the angle counts.
void Rotella(QWidget* controllo, int scatto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    const QPointF centro = QRectF(controllo->rect()).center();
    QWheelEvent evento(centro, controllo->mapToGlobal(centro), QPoint(), QPoint(0, scatto),
                       Qt::NoButton, modificatori, Qt::NoScrollPhase, false);
    QApplication::sendEvent(controllo, &evento);
}

// The separator comes from the system's locale, so the rows built on it change with the machine.
// Fixed text such as "5," would test an accepted key on one system and a refused one on another.
QString Separatore() { return QLocale::system().decimalPoint(); }

// Makes one step by the given means. Keys and wheel go to the spin edit itself, but the arrows are
// buttons of their own, reached through Frecce(), so clicking them also tests the link from button
// to text.
void Passo(TSpinEdit* spin, Mezzo mezzo)
{
    switch (mezzo) {
    case Mezzo::TastoSu:
        QTest::keyClick(spin, Qt::Key_Up);
        break;
    case Mezzo::TastoGiu:
        QTest::keyClick(spin, Qt::Key_Down);
        break;
    case Mezzo::FrecciaSu:
        QTest::mouseClick(spin->Frecce()->FrecciaSu(), Qt::LeftButton);
        break;
    case Mezzo::FrecciaGiu:
        QTest::mouseClick(spin->Frecce()->FrecciaGiu(), Qt::LeftButton);
        break;
    case Mezzo::RotellaSu:
        Rotella(spin, 120);
        break;
    case Mezzo::RotellaGiu:
        Rotella(spin, -120);
        break;
    // Ctrl must not enlarge the step, as it does in Qt's own spin boxes: from "5" one notch with
    // Ctrl still gives "6".
    case Mezzo::CtrlRotellaSu:
        Rotella(spin, 120, Qt::ControlModifier);
        break;
    case Mezzo::CtrlRotellaGiu:
        Rotella(spin, -120, Qt::ControlModifier);
        break;
    case Mezzo::PaginaSu:
        QTest::keyClick(spin, Qt::Key_PageUp);
        break;
    case Mezzo::PaginaGiu:
        QTest::keyClick(spin, Qt::Key_PageDown);
        break;
    }
}

} // namespace

// The witness has to exist before Registra() ties spin_ to it, and the clipboard is emptied so
// that no row can paste what an earlier one left. The window is shown last, with the focus in the
// edit box, so tests on the spin edit must move it there themselves.
void TestTSpinEdit::init()
{
    cambiSpin_.clear();
    testimone_ = std::make_unique<banco::Testimone>();
    ImpostaAppunti({});
    finestra_ = std::make_unique<QWidget>();
    finestra_->resize(270, 84);
    casella_ = banco::NuovaCasella(finestra_.get(), {10, 10, 140, 24});
    spin_ = banco::NuovoSpin(finestra_.get(), {10, 50, 80, 24}, 2);
    altroSpin_ = banco::NuovoSpin(finestra_.get(), {180, 50, 80, 24}, 2);
    testimone_->Registra(spin_, cambiSpin_);
    QVERIFY(banco::MostraColFuoco(*finestra_, *casella_));
}

void TestTSpinEdit::cleanup()
{
    // The spin edit's handler uses the witness: the spin edit goes first.
    finestra_.reset();
    testimone_.reset();
}

// Writes the text as it stands, without bringing it into 2..10: "11" stays "11". This is how tests
// start from texts that the limits or the key filter would not let through. The write may itself
// raise a change, hence the Dimentica() after it.
void TestTSpinEdit::Prepara(const QString& testo)
{
    spin_->SetAnsiText(OttoBit(testo));
    Dimentica();
}

void TestTSpinEdit::Dimentica()
{
    cambiSpin_.clear();
    testimone_->bip = 0;
}

// Value() accepts leading blanks, one sign and decimal digits, or hexadecimal digits after $, x or
// 0x. It isn't held to the limits, so "11" reads as 11 though the maximum is 10. A text it can't
// read counts as MinValue: "5 " gives 2 with a minimum of 2, and 3 with a minimum of 3.
void TestTSpinEdit::valoreLetto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("valore");
    QTest::newRow("leading blank") << " 5" << 2 << 5;
    QTest::newRow("two leading blanks") << "  12" << 2 << 12;
    QTest::newRow("plus sign") << "+7" << 2 << 7;
    QTest::newRow("minus sign") << "-3" << 2 << -3;
    QTest::newRow("blank and sign") << " -3" << 2 << -3;
    QTest::newRow("zero") << "0" << 2 << 0;
    QTest::newRow("one") << "1" << 2 << 1;
    QTest::newRow("above the maximum") << "11" << 2 << 11;
    QTest::newRow("leading zeros") << "00010" << 2 << 10;
    QTest::newRow("empty") << "" << 2 << 2;
    QTest::newRow("empty, other minimum") << "" << 0 << 0;
    QTest::newRow("lone minus") << "-" << 2 << 2;
    QTest::newRow("lone plus") << "+" << 2 << 2;
    QTest::newRow("lone blank") << " " << 2 << 2;
    QTest::newRow("decimal comma") << "5," << 2 << 2;
    QTest::newRow("decimal point") << "5." << 2 << 2;
    QTest::newRow("trailing blank") << "5 " << 2 << 2;
    QTest::newRow("trailing blank, other minimum") << "5 " << 3 << 3;
    QTest::newRow("blank between digits") << "1 2" << 2 << 2;
    QTest::newRow("two signs") << "--3" << 2 << 2;
    QTest::newRow("mixed signs") << "+-3" << 2 << 2;
    QTest::newRow("dollar hexadecimal") << "$A" << 2 << 10;
    QTest::newRow("dollar lower-case hexadecimal") << "$a" << 2 << 10;
    QTest::newRow("x hexadecimal") << "xA" << 2 << 10;
    QTest::newRow("X hexadecimal") << "XA" << 2 << 10;
    QTest::newRow("0x hexadecimal") << "0xA" << 2 << 10;
    QTest::newRow("0X hexadecimal") << "0XA" << 2 << 10;
    QTest::newRow("lone dollar") << "$" << 2 << 2;
    QTest::newRow("lone 0x") << "0x" << 2 << 2;
    QTest::newRow("not a hex digit") << "$G" << 2 << 2;
    QTest::newRow("hex digit without prefix") << "A" << 2 << 2;
    QTest::newRow("too many digits") << "12345678901" << 2 << 2;
    QTest::newRow("largest") << "2147483647" << 2 << INT_MAX;
    QTest::newRow("one past the largest") << "2147483648" << 2 << 2;
    QTest::newRow("smallest") << "-2147483648" << 2 << INT_MIN;
    QTest::newRow("one below the smallest") << "-2147483649" << 2 << 2;
    // Hexadecimal digits are taken as a 32-bit pattern, so the top bit makes the value negative:
    // $FFFFFFFF is -1 and $80000000 is INT_MIN. Decimal digits don't wrap: 2147483648 is out of
    // range and falls back to the minimum, as does a hexadecimal number that needs a 33rd bit.
    QTest::newRow("hexadecimal all ones") << "$FFFFFFFF" << 2 << -1;
    QTest::newRow("hexadecimal largest") << "$7FFFFFFF" << 2 << INT_MAX;
    QTest::newRow("hexadecimal sign bit") << "$80000000" << 2 << INT_MIN;
    QTest::newRow("hexadecimal past 32 bits") << "$100000000" << 2 << 2;
}

void TestTSpinEdit::valoreLetto()
{
    QFETCH(QString, testo);
    QFETCH(int, minimo);
    QFETCH(int, valore);
    spin_->SetMinValue(minimo);
    Prepara(testo);
    // Comes before the value is checked, to show that the text is still the one written and that
    // the value was not read from a corrected one.
    QCOMPARE(spin_->text(), testo);
    QCOMPARE(spin_->Value(), valore);
}

// SetValue() brings the number into 2..10 before writing it, so 11 writes "10" and -5 writes "2".
// Whether anything changed is judged by the text, not the number: 7 over "07" is a change to "7",
// while 11 over "10" is none.
void TestTSpinEdit::valoreScritto_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<int>("valore");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("within") << "7" << 5 << "5";
    QTest::newRow("same value") << "7" << 7 << "7";
    QTest::newRow("same value, other text") << "07" << 7 << "7";
    QTest::newRow("zero") << "7" << 0 << "2";
    QTest::newRow("one") << "7" << 1 << "2";
    QTest::newRow("above") << "7" << 11 << "10";
    QTest::newRow("above, at the maximum") << "10" << 11 << "10";
    QTest::newRow("below, at the minimum") << "2" << -5 << "2";
    QTest::newRow("smallest") << "7" << INT_MIN << "2";
    QTest::newRow("largest") << "7" << INT_MAX << "10";
    QTest::newRow("over letters") << "abc" << 2 << "2";
    QTest::newRow("over an empty text") << "" << 10 << "10";
}

void TestTSpinEdit::valoreScritto()
{
    QFETCH(QString, prima);
    QFETCH(int, valore);
    QFETCH(QString, atteso);
    Prepara(prima);
    // With the cursor at the end, the checks below can tell a rewritten text, which puts the
    // cursor at 0, from one left alone, which keeps it where it was.
    spin_->end(false);

    spin_->SetValue(valore);

    QCOMPARE(spin_->text(), atteso);
    if (atteso == prima) {
        QVERIFY(cambiSpin_.empty());
        QCOMPARE(spin_->cursorPosition(), int(prima.size()));
    } else {
        QCOMPARE(cambiSpin_.size(), std::size_t{1});
        QCOMPARE(cambiSpin_[0].testo, atteso.toLatin1());
        // The cursor is already at 0 when the handler runs, not moved there afterwards.
        QCOMPARE(cambiSpin_[0].cursore, 0);
        QCOMPARE(spin_->cursorPosition(), 0);
    }
}

// Each row sends one key to a spin edit showing "5" with the cursor at its end. An accepted
// character gives "5" plus itself and no beep; a refused one leaves "5" and beeps once.
void TestTSpinEdit::filtroDeiTasti_data()
{
    QTest::addColumn<Qt::Key>("tasto");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("bip");
    // Qt's codes for the digit keys equal the ASCII codes of the digits, so the character itself
    // serves as the key.
    for (char cifra = '0'; cifra <= '9'; ++cifra)
        QTest::addRow("digit %c", cifra) << Qt::Key(cifra) << QString(QChar::fromLatin1(cifra))
                                         << QStringLiteral("5") + QChar::fromLatin1(cifra) << 0;
    QTest::newRow("plus") << Qt::Key_Plus << "+"
                          << "5+" << 0;
    QTest::newRow("minus") << Qt::Key_Minus << "-"
                           << "5-" << 0;
    // The separator may be typed although no text holding it reads as a number: "5," is accepted
    // here, but its value is MinValue.
    const QString separatore = Separatore();
    QTest::newRow("decimal separator")
        << TastoPer(separatore.at(0)) << separatore << "5" + separatore << 0;
    QTest::newRow("Backspace") << Qt::Key_Backspace << "\b"
                               << "" << 0;
    // Delete has nothing to remove at the end of the text, so "5" stays. Unlike a refused key it
    // makes no beep, and the same goes for Escape.
    QTest::newRow("Delete") << Qt::Key_Delete << "\x7f"
                            << "5" << 0;
    QTest::newRow("Escape") << Qt::Key_Escape << "\x1b"
                            << "5" << 0;
    // The hexadecimal prefixes and letters are refused as keys, though Value() understands them;
    // they can still get in by pasting, as scorciatoieNelloSpin shows.
    for (const char* lettera : {"a", "A", "e", "f", "x", "X", "$", " ", "*", "/"})
        QTest::addRow("\"%s\"", lettera)
            << TastoPer(QChar::fromLatin1(*lettera)) << lettera << "5" << 1;
    const QString altroSeparatore = separatore == "," ? "." : ",";
    QTest::newRow("the other separator")
        << TastoPer(altroSeparatore.at(0)) << altroSeparatore << "5" << 1;
    QTest::newRow("accented letter") << Qt::Key_Eacute << QStringLiteral("\u00e9") << "5" << 1;
    QTest::newRow("euro sign") << Qt::Key_unknown << QStringLiteral("\u20ac") << "5" << 1;
    // Only the ASCII digits count as digits. A filter built on QChar::isDigit() would let this one
    // through.
    QTest::newRow("Arabic-Indic digit") << Qt::Key_unknown << QStringLiteral("\u0663") << "5" << 1;
    QTest::newRow("superscript two") << Qt::Key_twosuperior << QStringLiteral("\u00b2") << "5" << 1;
    QTest::newRow("Return") << Qt::Key_Return << "\r"
                            << "5" << 1;
    QTest::newRow("Enter") << Qt::Key_Enter << "\r"
                           << "5" << 1;
}

void TestTSpinEdit::filtroDeiTasti()
{
    QFETCH(Qt::Key, tasto);
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QFETCH(int, bip);
    Prepara("5");
    spin_->setFocus();
    spin_->end(false);

    // Key and text are given separately, because several rows pair a character with Key_unknown or
    // need a control character such as "\r" as their text.
    QTest::sendKeyEvent(QTest::Click, spin_, tasto, testo, Qt::NoModifier);

    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(testimone_->bip, bip);
    QCOMPARE(int(cambiSpin_.size()), atteso == "5" ? 0 : 1);
}

// Committed text is taken or refused as a whole: "12" gives "512", but "1a" leaves "5" without its
// digit and beeps once, not once per character.
void TestTSpinEdit::filtroDelMetodoDiInserimento_data()
{
    QTest::addColumn<QString>("immesso");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("bip");
    QTest::newRow("digit") << "7"
                           << "57" << 0;
    QTest::newRow("two digits") << "12"
                                << "512" << 0;
    QTest::newRow("letter") << "a"
                            << "5" << 1;
    QTest::newRow("digit and letter") << "1a"
                                      << "5" << 1;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << "5" << 1;
}

void TestTSpinEdit::filtroDelMetodoDiInserimento()
{
    QFETCH(QString, immesso);
    QFETCH(QString, atteso);
    QFETCH(int, bip);
    Prepara("5");
    spin_->setFocus();
    spin_->end(false);

    // An input method commits text without any key press, so the filter on keys alone would never
    // see it.
    QInputMethodEvent evento;
    evento.setCommitString(immesso);
    QApplication::sendEvent(spin_, &evento);

    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(testimone_->bip, bip);
}

// Each row starts from "5" with the cursor at its end, plays its keys, then chooses its menu items
// in order. Pasted text isn't filtered: "abc" gives "5abc", which can't be read and so counts as
// 2, the minimum.
void TestTSpinEdit::scorciatoieNelloSpin_data()
{
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QStringList>("menu"); // the context menu's items chosen after the keys
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("valore");
    QTest::newRow("paste $A over all")
        << "$A" << TuttoIlTesto() + Incolla() << QStringList{} << "$A" << 10;
    QTest::newRow("paste 0xA over all")
        << "0xA" << TuttoIlTesto() + Incolla() << QStringList{} << "0xA" << 10;
    QTest::newRow("paste letters at the end") << "abc" << Incolla() << QStringList{} << "5abc" << 2;
    QTest::newRow("select all then a digit")
        << "" << TuttoIlTesto() + Tasti("7") << QStringList{} << "7" << 7;
    QTest::newRow("select all then Backspace")
        << "" << TuttoIlTesto() + Tasto(Qt::Key_Backspace) << QStringList{} << "" << 2;
    QTest::newRow("cut all") << "" << TuttoIlTesto() + Taglia() << QStringList{} << "" << 2;
    QTest::newRow("undo a digit") << "" << Tasti("3") + Annulla() << QStringList{} << "5" << 5;
    QTest::newRow("redo a digit") << "" << Tasti("3") + Annulla() + Ripristina() << QStringList{}
                                  << "53" << 53;
    QTest::newRow("undo a digit from the menu")
        << "" << Tasti("3") << QStringList{"edit-undo"} << "5" << 5;
    QTest::newRow("redo a digit from the menu")
        << "" << Tasti("3") << QStringList{"edit-undo", "edit-redo"} << "53" << 53;
    // Typing over a selection is undone in one step: "5" becomes "7", and a single undo brings
    // back "5", not an empty text in between.
    QTest::newRow("undo a selected-over digit from the menu")
        << "" << TuttoIlTesto() + Tasti("7") << QStringList{"edit-undo"} << "5" << 5;
}

void TestTSpinEdit::scorciatoieNelloSpin()
{
    QFETCH(QString, appunti);
    QFETCH(QTestEventList, eventi);
    QFETCH(QStringList, menu);
    QFETCH(QString, atteso);
    QFETCH(int, valore);
    Prepara("5");
    spin_->setFocus();
    spin_->end(false);
    // Set just before the keys are played, since init() left the clipboard empty. Rows that don't
    // paste put an empty text here.
    ImpostaAppunti(appunti);

    eventi.simulate(spin_);
    for (const QString& voce : menu)
        QVERIFY2(ScegliDalMenu(spin_, voce), qPrintable(voce));

    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(spin_->Value(), valore);
    QCOMPARE(testimone_->bip, 0);
    // Its handler was told of the last change, whatever route made it.
    QVERIFY(!cambiSpin_.empty());
    QCOMPARE(cambiSpin_.back().testo, atteso.toLatin1());
}

// Crosses ten means with twelve starting texts, making 120 rows. A row where the expected text
// equals the starting one also requires that no change be raised.
void TestTSpinEdit::passiDelloSpin_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<Mezzo>("mezzo");
    QTest::addColumn<QString>("atteso");
    const struct {
        const char* nome;
        Mezzo mezzo;
        int verso; // 0: does nothing
    } mezzi[] = {
        {"Up", Mezzo::TastoSu, +1},
        {"Down", Mezzo::TastoGiu, -1},
        {"upper arrow", Mezzo::FrecciaSu, +1},
        {"lower arrow", Mezzo::FrecciaGiu, -1},
        {"wheel up", Mezzo::RotellaSu, +1},
        {"wheel down", Mezzo::RotellaGiu, -1},
        {"Ctrl+wheel up", Mezzo::CtrlRotellaSu, +1},
        {"Ctrl+wheel down", Mezzo::CtrlRotellaGiu, -1},
        {"PageUp", Mezzo::PaginaSu, 0},
        {"PageDown", Mezzo::PaginaGiu, 0},
    };
    // A step adds or takes away 1 from Value() and brings the result into 2..10. From "31" both
    // ways end at "10", since 32 and 30 are both above it; an empty text counts as 2, so up gives
    // "3" and down "2". The two extreme numbers check that stepping past INT_MAX or INT_MIN
    // doesn't wrap round to the other limit.
    const struct {
        const char* prima;
        const char* sopra;
        const char* sotto;
    } partenze[] = {
        {"5", "6", "4"}, {"2", "3", "2"},   {"10", "10", "9"},          {"31", "10", "10"},
        {"1", "2", "2"}, {"0", "2", "2"},   {"-3", "2", "2"},           {"", "3", "2"},
        {"-", "3", "2"}, {"$A", "10", "9"}, {"2147483647", "10", "10"}, {"-2147483648", "2", "2"},
    };
    for (const auto& m : mezzi)
        for (const auto& p : partenze) {
            const char* atteso = m.verso > 0 ? p.sopra : m.verso < 0 ? p.sotto : p.prima;
            QTest::addRow("%s from \"%s\"", m.nome, p.prima) << p.prima << m.mezzo << atteso;
        }
}

void TestTSpinEdit::passiDelloSpin()
{
    QFETCH(QString, prima);
    QFETCH(Mezzo, mezzo);
    QFETCH(QString, atteso);
    Prepara(prima);
    spin_->setFocus();

    Passo(spin_, mezzo);

    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(int(cambiSpin_.size()), atteso == prima ? 0 : 1);
    QCOMPARE(testimone_->bip, 0);
}

// Turns smaller than a notch add up until they reach 120. Of {40, 40, 40} only the third makes the
// step, from 5 to 6, while a single 240 makes two and gives 7.
void TestTSpinEdit::rotellaFine_data()
{
    QTest::addColumn<QList<int>>("scatti");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("half a notch up") << QList<int>{60} << "5";
    QTest::newRow("two halves up") << QList<int>{60, 60} << "6";
    QTest::newRow("three thirds up") << QList<int>{40, 40, 40} << "6";
    QTest::newRow("two halves down") << QList<int>{-60, -60} << "4";
    QTest::newRow("two notches at once") << QList<int>{240} << "7";
    QTest::newRow("half up, half down") << QList<int>{60, -60} << "5";
}

void TestTSpinEdit::rotellaFine()
{
    QFETCH(QList<int>, scatti);
    QFETCH(QString, atteso);
    Prepara("5");
    for (const int scatto : scatti)
        Rotella(spin_, scatto);
    QCOMPARE(spin_->text(), atteso);
}

void TestTSpinEdit::frecciaDelloSpinTenutaPremuta()
{
    Prepara("2");
    QToolButton* su = spin_->Frecce()->FrecciaSu();

    // The button is pressed and not released, so the further steps come from its own repeat.
    // QTRY_COMPARE keeps the event loop running meanwhile, until the text has climbed from 2 to
    // 10.
    QTest::mousePress(su, Qt::LeftButton);
    QTRY_COMPARE(spin_->text(), QStringLiteral("10"));
    QTest::qWait(300); // held on at the top
    QTest::mouseRelease(su, Qt::LeftButton);

    // One change per step on the way up, none while held at the top.
    QStringList visti;
    for (const Cambio& cambio : cambiSpin_)
        visti << QString::fromLatin1(cambio.testo);
    QCOMPARE(visti, QStringList({"3", "4", "5", "6", "7", "8", "9", "10"}));
}

// On leaving, the text is replaced by its value brought into 2..10: "99" becomes "10", and "-0"
// reads as 0 and becomes "2". A text already in range stays and raises nothing.
void TestTSpinEdit::uscitaDalloSpin_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<Uscita>("uscita");
    QTest::addColumn<QString>("atteso");
    const struct {
        const char* nome;
        Uscita uscita;
    } uscite[] = {
        {"Tab", Uscita::Tab},
        {"click on an edit box", Uscita::ClicSullaCasella},
        {"click on another spin edit's arrow", Uscita::FrecciaDellAltroSpin},
    };
    const QString separatore = Separatore();
    // The texts are QString and not plain characters, because one of them is put together with the
    // locale's separator at run time.
    const struct {
        QString prima;
        QString atteso;
    } testi[] = {
        {"1", "2"},
        {"0", "2"},
        {"-3", "2"},
        {"-0", "2"},
        {"99", "10"},
        {"11", "10"},
        {"5", "5"},
        {"2", "2"},
        {"10", "10"},
        // No whole number: it counts as MinValue, and shows it once left.
        {"", "2"},
        {"-", "2"},
        {"+", "2"},
        {"5" + separatore, "2"},
    };
    for (const auto& u : uscite)
        for (const auto& t : testi)
            QTest::addRow("\"%s\" left by %s", qPrintable(t.prima), u.nome)
                << t.prima << u.uscita << t.atteso;
}

void TestTSpinEdit::uscitaDalloSpin()
{
    QFETCH(QString, prima);
    QFETCH(Uscita, uscita);
    QFETCH(QString, atteso);
    spin_->setFocus();
    // The text is entered as a user would, over the selected old one, and not through Prepara().
    // For an empty text there is nothing to type, so Backspace has to remove the selection.
    TuttoIlTesto().simulate(spin_);
    if (prima.isEmpty())
        QTest::keyClick(spin_, Qt::Key_Backspace);
    else
        Digita(spin_, prima);
    QCOMPARE(spin_->text(), prima);
    // Typing raised changes of its own. They are dropped here, so that the count below is that of
    // the correction alone.
    Dimentica();

    switch (uscita) {
    case Uscita::Tab:
        QTest::keyClick(spin_, Qt::Key_Tab);
        break;
    case Uscita::ClicSullaCasella:
        QTest::mouseClick(casella_, Qt::LeftButton, {}, QPoint(5, casella_->height() / 2));
        break;
    case Uscita::FrecciaDellAltroSpin:
        QTest::mouseClick(altroSpin_->Frecce()->FrecciaSu(), Qt::LeftButton);
        break;
    }

    QVERIFY(!spin_->hasFocus());
    // The focus must have gone to another control and not just been lost, because losing it to
    // another window or a menu leaves the text uncorrected.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(int(cambiSpin_.size()), atteso == prima ? 0 : 1);
    QCOMPARE(testimone_->bip, 0);
}

// In both rows the spin edit loses the focus while showing "1", below its minimum. The text must
// survive that, and be corrected only when the user moves on to another control.
void TestTSpinEdit::distrazioneSenzaCorrezione_data()
{
    QTest::addColumn<Distrazione>("distrazione");
    QTest::newRow("another window activated") << Distrazione::AltraFinestra;
    QTest::newRow("context menu") << Distrazione::MenuContestuale;
}

void TestTSpinEdit::distrazioneSenzaCorrezione()
{
    QFETCH(Distrazione, distrazione);
    spin_->setFocus();
    TuttoIlTesto().simulate(spin_);
    Digita(spin_, "1");
    Dimentica();

    if (distrazione == Distrazione::AltraFinestra) {
        QWidget altra;
        altra.resize(100, 50);
        altra.show();
        altra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&altra));
        QVERIFY(!spin_->hasFocus());
        QCOMPARE(spin_->text(), QStringLiteral("1"));
        finestra_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
    } else {
        bool menuAperto = false;
        QString testoColMenu;
        // The timer is set before the menu is asked for, because the menu may run an event loop of
        // its own inside sendEvent(). The text is read while the menu is open and compared later;
        // closing the menu from here lets such a loop end.
        QTimer::singleShot(0, this, [&] {
            QWidget* menu = QApplication::activePopupWidget();
            menuAperto = menu != nullptr;
            testoColMenu = spin_->text();
            if (menu)
                menu->close();
        });
        const QPoint punto(5, spin_->height() / 2);
        QContextMenuEvent richiesta(QContextMenuEvent::Mouse, punto, spin_->mapToGlobal(punto));
        QApplication::sendEvent(spin_, &richiesta);
        QTRY_VERIFY(menuAperto);
        QCOMPARE(testoColMenu, QStringLiteral("1"));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The offscreen platform does not hand the activation back by itself.
        finestra_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
    }

    // The focus has to come back to the spin edit by itself once its window is active again, still
    // with "1" and no change raised.
    QTRY_VERIFY(spin_->hasFocus());
    QCOMPARE(spin_->text(), QStringLiteral("1"));
    QVERIFY(cambiSpin_.empty());
    // Leaving it for another control still corrects it.
    QTest::keyClick(spin_, Qt::Key_Tab);
    QCOMPARE(spin_->text(), QStringLiteral("2"));
    QCOMPARE(cambiSpin_.size(), std::size_t{1});
}

void TestTSpinEdit::frecceDelloSpinDannoIlFuoco()
{
    QVERIFY(casella_->hasFocus());
    QTest::mouseClick(spin_->Frecce()->FrecciaSu(), Qt::LeftButton);
    // It is the spin edit that holds the focus after the click, not the arrow button, so the user
    // can go on typing.
    QVERIFY(spin_->hasFocus());
    QCOMPARE(spin_->text(), QStringLiteral("3"));

    // At the minimum the lower arrow changes nothing, but still takes the focus.
    QTest::mouseClick(altroSpin_->Frecce()->FrecciaGiu(), Qt::LeftButton);
    QVERIFY(altroSpin_->hasFocus());
    QCOMPARE(altroSpin_->text(), QStringLiteral("2"));
    QCOMPARE(spin_->text(), QStringLiteral("3"));
}

// Besides the action, the helper must fill the columns `lancio` and `messaggio`, which the test
// fetches by name: how the handler fails, and the message expected in the report.
void TestTSpinEdit::guastiNeiGestori_data()
{
    banco::RigheDeiGuasti<Azione>({
        {"Up in a spin edit", Azione::TastoSuNelloSpin},
        {"a spin edit's arrow", Azione::FrecciaDelloSpin},
        {"a refused key", Azione::TastoRifiutatoNelloSpin},
    });
}

void TestTSpinEdit::guastiNeiGestori()
{
    QFETCH(Azione, azione);
    QFETCH(Lancio, lancio);
    QFETCH(QString, messaggio);
    testimone_->segnalatoreFallisce = lancio == Lancio::AncheIlSegnalatore;
    const auto lancia = banco::Lanciatore(lancio);
    // The text is written before the failure is planted. The other way round, this write could set
    // off the failing handler and add a report the loop below doesn't count on.
    Prepara("5");
    // A refused key changes no text, so it never reaches the change handler; its failure is
    // planted in the refusal sound instead.
    if (azione == Azione::TastoRifiutatoNelloSpin)
        ImpostaSuonoDiRifiuto(lancia);
    else
        testimone_->nelGestore = [lancia](TEdit*, int) { lancia(); };
    if (azione != Azione::FrecciaDelloSpin) {
        spin_->setFocus();
        spin_->end(false);
    }

    // Twice: the spin edit goes on working after a failure.
    for (int volta = 1; volta <= 2; ++volta) {
        const QString prima = spin_->text();
        switch (azione) {
        case Azione::TastoSuNelloSpin:
            QTest::keyClick(spin_, Qt::Key_Up);
            break;
        case Azione::FrecciaDelloSpin:
            QTest::mouseClick(spin_->Frecce()->FrecciaSu(), Qt::LeftButton);
            break;
        case Azione::TastoRifiutatoNelloSpin:
            Digita(spin_, "a");
            break;
        }
        // One report for each failure: one after the first round, two after the second. The count
        // starts from nothing, as init() makes a new witness for each row.
        QCOMPARE(testimone_->guasti.size(), volta);
        QCOMPARE(testimone_->guasti.last(), messaggio);
        // The step stands although its handler failed: Up takes "5" to "6" and then "7". A refused
        // key leaves the text alone even when the sound fails.
        if (azione == Azione::TastoRifiutatoNelloSpin)
            QCOMPARE(spin_->text(), prima);
        else
            QVERIFY2(spin_->text() != prima, qPrintable(prima));
    }
}

// The class with Q_OBJECT is defined in a .cpp, so the generated moc code has to be included after
// it; without that the test doesn't link.
QTEST_MAIN(TestTSpinEdit)
#include "tst_tspinedit.moc"
