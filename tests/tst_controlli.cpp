// The control layer on real widgets: edit boxes, spin edits and up-downs driven
// by keys, mouse, wheel, clipboard and focus changes the way a user drives them,
// with what their handlers see and how a failing handler is reported.
#include "controlli/coppiafrecce.h"
#include "controlli/eventi.h"
#include "controlli/tedit.h"
#include "controlli/tspinedit.h"
#include "controlli/tupdown.h"

#include "sequenze_di_tasti.h"
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>

#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// How a test steps a spin edit.
enum class Mezzo {
    TastoSu,
    TastoGiu,
    FrecciaSu,
    FrecciaGiu,
    RotellaSu,
    RotellaGiu,
    CtrlRotellaSu,
    CtrlRotellaGiu,
    // Page Up and Page Down are in the list to prove that they do nothing: passiDelloSpin expects
    // the text as it was, with no change raised and no beep.
    PaginaSu,
    PaginaGiu,
};

// How the user leaves a spin edit for another control of the same window.
enum class Uscita { Tab, ClicSullaCasella, FrecciaDellAltroSpin };

// What takes a spin edit's focus away without moving it to another control.
enum class Distrazione { AltraFinestra, MenuContestuale };

// The user action whose handler fails.
enum class Azione {
    DigitaNellaCasella,
    ScriviNellaCasella,
    IncollaNellaCasella,
    TastoSuNelloSpin,
    FrecciaDelloSpin,
    ClicSulleFrecce,
    // Here the failure comes from the refusal sound, not from an OnChange handler: a refused key
    // changes no text, so OnChange has nothing to tell.
    TastoRifiutatoNelloSpin,
};

// What the failing handler throws, and whether the reporter fails as well.
enum class Lancio { EccezioneStandard, AltroOggetto, AncheIlSegnalatore };

} // namespace

// The enums travel through the data columns of QtTest inside a QVariant, which needs them known as
// metatypes. The macro has to stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Mezzo)
Q_DECLARE_METATYPE(Uscita)
Q_DECLARE_METATYPE(Distrazione)
Q_DECLARE_METATYPE(Azione)
Q_DECLARE_METATYPE(Lancio)

class TestControlli : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Edit box.
    void scritturaDelloStessoTesto_data();
    void scritturaDelloStessoTesto();
    void scritturaUgualeConservaLAnnullamento();
    void scritturaDiUnTestoDiverso_data();
    void scritturaDiUnTestoDiverso();
    void modificheDellUtente_data();
    void modificheDellUtente();
    void incollaDalMenuContestuale();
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

    // Spin edit.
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

    // Up-down.
    void posizioneScritta_data();
    void posizioneScritta();
    void clicSulleFrecce_data();
    void clicSulleFrecce();
    void frecciaTenutaPremuta_data();
    void frecciaTenutaPremuta();
    void frecceSenzaFuoco_data();
    void frecceSenzaFuoco();
    void tabulazioneSaltaLeFrecce();

private:
    // One OnChange as its handler saw it.
    struct Cambio {
        // The text is kept as the bytes that Text() gives, one for each character, so it can be
        // compared with toLatin1() of what a row expects.
        QByteArray testo;
        int cursore;
        // 1 for a change raised by the user or by the test, 2 for one raised while the handler of
        // another change is still running.
        int profondita;
        QObject* mittente;
    };
    // One OnClick as its handler saw it.
    struct Clic {
        // Read inside the handler, so it shows whether the position had already been stepped when
        // OnClick was raised.
        int posizione;
        int verso; // +1 for btNext, -1 for btPrev
        QObject* mittente;
    };

    // `registro` is held by reference in the handler for as long as the control lives, so it must
    // be a member of this class, not a local of a test.
    void Registra(TEdit* controllo, std::vector<Cambio>& registro);
    void Prepara(TEdit* controllo, const QString& testo);
    void Dimentica();
    void Passo(TSpinEdit* spin, Mezzo mezzo);

    // Owns every control below as their Qt parent. The raw pointers are good from init() to
    // cleanup(), which destroys the window and all of them with it.
    std::unique_ptr<QWidget> finestra_;
    TEdit* casella_ = nullptr;
    TUpDown* frecce_ = nullptr;
    TEdit* altraCasella_ = nullptr;
    TSpinEdit* spin_ = nullptr;
    TSpinEdit* altroSpin_ = nullptr;

    std::vector<Cambio> cambi_;          // casella_
    std::vector<Cambio> cambiSpin_;      // spin_
    std::vector<Cambio> cambiAltroSpin_; // altroSpin_
    std::vector<Clic> clic_;             // frecce_
    // Messages of the failures reported, oldest first. Dimentica() leaves them alone, so a test
    // can count failures across several steps; cleanup() empties the list.
    QStringList guasti_;
    int bip_ = 0;
    // How many OnChange handlers are running now, over the three recorded controls together.
    // Livello raises it and lowers it again.
    int profondita_ = 0;

    // Extra work done by the edit boxes' and spin edits' handlers after they
    // have recorded what they saw, and by the up-down's handler.
    std::function<void(TEdit* controllo, int profondita)> nelGestore_;
    // May throw: the click is recorded before this is called, so clic_ holds it even when the
    // handler fails.
    std::function<void()> nelClic_;

    // The reporter and the sound that were in force before init() put its own in their place;
    // cleanup() gives them back.
    SegnalatoreGuasti segnalatorePrecedente_;
    Suono suonoPrecedente_;
};

namespace {

// Counts one handler as running, whatever it throws.
struct Livello {
    // The pre-increment yields the counter itself, so the reference binds to the caller's variable
    // after raising it, not to a copy. Starting from 0, the first handler therefore records depth
    // 1 and one nested in it records 2.
    explicit Livello(int& p) : p_(++p) {}
    // Runs while an exception unwinds the handler too. Without it a throwing handler would leave
    // the counter raised, and the next plain change would be recorded as nested.
    ~Livello() { --p_; }
    // A copy would lower the counter a second time when destroyed.
    Livello(const Livello&) = delete;
    Livello& operator=(const Livello&) = delete;
    int& p_;
};

// One byte for each character, as SetText takes it. A character past Latin-1 would not survive
// this, so the tests that need one bring it in through the clipboard or an event instead.
std::string OttoBit(const QString& testo) { return testo.toLatin1().toStdString(); }

// An exception_ptr can't be looked into, so it is thrown again to learn its type. Anything not
// derived from std::exception, such as the 42 thrown by guastiNeiGestori, becomes "sconosciuto".
QString Messaggio(const std::exception_ptr& guasto)
{
    try {
        std::rethrow_exception(guasto);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("sconosciuto");
    }
}

// The key that types `c`, as a keyboard reports it.
Qt::Key TastoPer(QChar c)
{
    // Within Latin-1, Qt's key codes are those of the upper-case character: "a" gives 0x41, which
    // is Qt::Key_A. The euro sign is 0x20AC, past that range, and gives Key_unknown; the control
    // then has just the event's text to go by.
    const QChar maiuscola = c.toUpper();
    return maiuscola.unicode() <= 0xff ? Qt::Key(maiuscola.unicode()) : Qt::Key_unknown;
}

// Types `testo` one key at a time into `controllo`.
void Digita(QWidget* controllo, const QString& testo)
{
    // Each character is a press and a release of its own, so a handler runs between one and the
    // next: "abc" typed into "1" raises three changes, not one. The event goes straight to the
    // control, whichever one has the focus.
    for (const QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, controllo, TastoPer(c), QString(c), Qt::NoModifier);
}

void Rotella(QWidget* controllo, int scatto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    // `scatto` is the wheel's angle in eighths of a degree, where 120 is one notch of an ordinary
    // wheel and a positive value turns it away from the user. The pixel delta is left empty, as
    // for a wheel that reports no pixels, so the angle is all the control has to go on.
    const QPointF centro = QRectF(controllo->rect()).center();
    QWheelEvent evento(centro, controllo->mapToGlobal(centro), QPoint(), QPoint(0, scatto),
                       Qt::NoButton, modificatori, Qt::NoScrollPhase, false);
    QApplication::sendEvent(controllo, &evento);
}

void ImpostaAppunti(const QString& testo)
{
    // An empty text stands for an empty clipboard. Clearing it also drops what the test before
    // left there, which a paste would otherwise bring in.
    if (testo.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(testo);
}

// Taken from the system's locale rather than written as a comma or a point, so the rows built on
// it hold on machines set up for either.
QString Separatore() { return QLocale::system().decimalPoint(); }

} // namespace

// QtTest calls this before each data row, not just once per test function, so every row starts
// from new controls, empty records and the focus on casella_.
void TestControlli::init()
{
    finestra_ = std::make_unique<QWidget>();
    finestra_->resize(320, 100);
    // Created in this order, so Tab goes from casella_ past frecce_ to altraCasella_.
    casella_ = new TEdit(finestra_.get());
    casella_->setGeometry(10, 10, 140, 24);
    frecce_ = new TUpDown(finestra_.get());
    frecce_->setGeometry(155, 10, 17, 24);
    // The rows about the ends of the up-down, such as "down at 0" and "up to 32000", count on this
    // range.
    frecce_->SetMin(0);
    frecce_->SetMax(32000);
    altraCasella_ = new TEdit(finestra_.get());
    altraCasella_->setGeometry(180, 10, 120, 24);
    spin_ = new TSpinEdit(finestra_.get());
    spin_->setGeometry(10, 50, 80, 24);
    altroSpin_ = new TSpinEdit(finestra_.get());
    altroSpin_->setGeometry(180, 50, 80, 24);
    // Both spin edits run from 2 to 10 and start at 2; the expected texts of the spin edit rows
    // follow from these bounds. The handlers are attached further down, so these writes leave no
    // record.
    for (TSpinEdit* spin : {spin_, altroSpin_}) {
        spin->SetMinValue(2);
        spin->SetMaxValue(10);
        spin->SetValue(2);
    }

    Registra(casella_, cambi_);
    Registra(spin_, cambiSpin_);
    Registra(altroSpin_, cambiAltroSpin_);
    frecce_->OnClick = [this](QObject* mittente, TUDBtnType freccia) {
        clic_.push_back({frecce_->Position(), freccia == TUDBtnType::btNext ? +1 : -1, mittente});
        // The check matters: calling an empty std::function throws, and that would turn up in
        // guasti_ as a failure of the handler.
        if (nelClic_)
            nelClic_();
    };
    // These two settings are not tied to one control, so what was there before is kept and put
    // back by cleanup().
    segnalatorePrecedente_ = ImpostaSegnalatoreGuasti(
        [this](std::exception_ptr guasto) { guasti_ << Messaggio(guasto); });
    suonoPrecedente_ = ImpostaSuonoDiRifiuto([this] { ++bip_; });
    ImpostaAppunti({});

    finestra_->show();
    finestra_->activateWindow();
    // A widget has the focus only while its window is the active one. Without this wait,
    // setFocus() would merely be remembered and the check after it would fail.
    QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
    casella_->setFocus();
    QVERIFY(casella_->hasFocus());
}

void TestControlli::cleanup()
{
    // The lambdas installed by init(), and by guastiNeiGestori over them, write into this object
    // or into copies of a test's values. Putting the earlier ones back first means nothing raised
    // by closing the window reaches them.
    ImpostaSegnalatoreGuasti(std::move(segnalatorePrecedente_));
    ImpostaSuonoDiRifiuto(std::move(suonoPrecedente_));
    // A test's handler may hold references to its own locals, as guastoInUnGestoreAnnidato's does
    // with `proseguito`. Those are gone by now, so the handler has to be dropped before the
    // controls are destroyed.
    nelGestore_ = nullptr;
    nelClic_ = nullptr;
    finestra_.reset();
    // After the window is gone, so that whatever its closing may have recorded is forgotten as
    // well.
    Dimentica();
    guasti_.clear();
    profondita_ = 0;
}

void TestControlli::Registra(TEdit* controllo, std::vector<Cambio>& registro)
{
    // The change is recorded before the test's extra work runs. A rewrite made by that work is
    // thus recorded after the change that caused it: in incollaDalMenuContestuale "021" comes
    // first and "101" second. It also leaves the record in place when the extra work throws.
    controllo->OnChange = [this, controllo, &registro](QObject* mittente) {
        const Livello livello(profondita_);
        registro.push_back({QByteArray::fromStdString(controllo->Text()), controllo->SelStart(),
                            profondita_, mittente});
        if (nelGestore_)
            nelGestore_(controllo, profondita_);
    };
}

// Writes `testo` into `controllo` and forgets what that raised.
void TestControlli::Prepara(TEdit* controllo, const QString& testo)
{
    // If the text differs from the one shown, this write raises OnChange and so runs nelGestore_
    // too. Set nelGestore_ after calling Prepara, or the test's handler acts on the preparation.
    controllo->SetText(OttoBit(testo));
    Dimentica();
}

// Clears what the controls raised and the count of beeps, so a test can measure one action alone.
// Failures in guasti_ and the running depth are not touched.
void TestControlli::Dimentica()
{
    cambi_.clear();
    cambiSpin_.clear();
    cambiAltroSpin_.clear();
    clic_.clear();
    bip_ = 0;
}

void TestControlli::Passo(TSpinEdit* spin, Mezzo mezzo)
{
    switch (mezzo) {
    case Mezzo::TastoSu:
        QTest::keyClick(spin, Qt::Key_Up);
        break;
    case Mezzo::TastoGiu:
        QTest::keyClick(spin, Qt::Key_Down);
        break;
    case Mezzo::FrecciaSu:
        // The arrows are buttons of their own inside the spin edit, so the click is sent to the
        // button and not to the edit box around it.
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
    case Mezzo::CtrlRotellaSu:
        // With Ctrl held, the wheel must step by one as it does without: the rows of
        // passiDelloSpin expect the same texts for both.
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

// --- Edit box ---------------------------------------------------------------

void TestControlli::scritturaDelloStessoTesto_data()
{
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("lunghezza");
    QTest::newRow("caret at the start") << 0 << 0;
    QTest::newRow("caret in the middle") << 2 << 0;
    QTest::newRow("caret at the end") << 5 << 0;
    QTest::newRow("part selected") << 1 << 3;
    QTest::newRow("all selected") << 0 << 5;
}

void TestControlli::scritturaDelloStessoTesto()
{
    QFETCH(int, inizio);
    QFETCH(int, lunghezza);
    Prepara(casella_, "12345");
    casella_->setSelection(inizio, lunghezza);
    // Read back rather than worked out from the row, because a selection leaves the caret at its
    // end: with 1 and 3 the caret is at 4, while SelStart is 1.
    const int cursore = casella_->cursorPosition();
    const QString selezione = casella_->selectedText();

    casella_->SetText("12345");

    // Writing the text already shown must count as no write at all: no OnChange, and caret and
    // selection as they were. Handlers that write a box back to itself depend on this to come to
    // rest.
    QVERIFY(cambi_.empty());
    QCOMPARE(casella_->cursorPosition(), cursore);
    QCOMPARE(casella_->selectedText(), selezione);
    QCOMPARE(casella_->SelStart(), inizio);
}

void TestControlli::scritturaUgualeConservaLAnnullamento()
{
    Prepara(casella_, "12345");
    casella_->end(false);
    Digita(casella_, "6");
    // QLineEdit::setText() throws the undo history away. The undo below takes the typed "6" out
    // again just because writing an equal text doesn't get that far.
    casella_->SetText("123456");
    Annulla().simulate(casella_);
    QCOMPARE(casella_->Text(), std::string("12345"));
}

void TestControlli::scritturaDiUnTestoDiverso_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<QString>("dopo");
    QTest::newRow("longer") << "12"
                            << "123";
    QTest::newRow("shorter") << "123"
                             << "12";
    // Same length and other case are here for the comparison with the old text: "101" and "110",
    // or "abc" and "ABC", must count as different.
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

void TestControlli::scritturaDiUnTestoDiverso()
{
    QFETCH(QString, prima);
    QFETCH(QString, dopo);
    Prepara(casella_, prima);
    // Moves the caret off the start, so that finding it at 0 afterwards is the work of SetText.
    // From an empty text it has nowhere to go.
    casella_->end(false);

    casella_->SetText(OttoBit(dopo));

    // Raised once, before SetText returned, seeing the new text and the caret at 0.
    QCOMPARE(cambi_.size(), std::size_t{1});
    QCOMPARE(cambi_[0].testo, dopo.toLatin1());
    QCOMPARE(cambi_[0].cursore, 0);
    QCOMPARE(cambi_[0].mittente, casella_);
    QCOMPARE(casella_->text(), dopo);
    QCOMPARE(casella_->cursorPosition(), 0);
    QVERIFY(!casella_->hasSelectedText());
}

void TestControlli::modificheDellUtente_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QString>("atteso");
    // Where the caret stands after the last event, counted from 0 in characters.
    QTest::addColumn<int>("cursoreAtteso");
    // Counts the OnChange events over the whole row, undo and redo included: typing "1", undoing
    // and redoing it makes three.
    QTest::addColumn<int>("cambiAttesi");

    QTest::newRow("typing at the end") << "123" << 3 << 0 << "" << Tasti("4") << "1234" << 4 << 1;
    QTest::newRow("typing in the middle")
        << "123" << 1 << 0 << "" << Tasti("4") << "1423" << 2 << 1;
    QTest::newRow("typing three keys") << "1" << 1 << 0 << "" << Tasti("abc") << "1abc" << 4 << 3;
    QTest::newRow("typing after moving left")
        << "123" << 3 << 0 << "" << Tasto(Qt::Key_Left) + Tasto(Qt::Key_Left) + Tasti("9") << "1923"
        << 2 << 1;
    // "23" is selected and "9" takes its place: "1945" with the caret at 2. It is one change and
    // not two, so the handler must not see "145" in between.
    QTest::newRow("typing over a selection")
        << "12345" << 1 << 2 << "" << Tasti("9") << "1945" << 2 << 1;
    QTest::newRow("select all then a key")
        << "12345" << 2 << 0 << "" << TuttoIlTesto() + Tasti("7") << "7" << 1 << 1;
    QTest::newRow("select all then Backspace")
        << "12345" << 2 << 0 << "" << TuttoIlTesto() + Tasto(Qt::Key_Backspace) << "" << 0 << 1;
    QTest::newRow("Backspace at the end")
        << "123" << 3 << 0 << "" << Tasto(Qt::Key_Backspace) << "12" << 2 << 1;
    QTest::newRow("Backspace in the middle")
        << "123" << 2 << 0 << "" << Tasto(Qt::Key_Backspace) << "13" << 1 << 1;
    // A key that finds nothing to remove raises nothing, though it is a perfectly good key. The
    // same holds for Delete at the end and for a cut without a selection.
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
    QTest::newRow("cut with nothing selected")
        << "12345" << 2 << 0 << "" << Taglia() << "12345" << 2 << 0;
    QTest::newRow("paste at the end") << "0" << 1 << 0 << "21" << Incolla() << "021" << 3 << 1;
    QTest::newRow("paste in the middle") << "19" << 1 << 0 << "23" << Incolla() << "1239" << 3 << 1;
    QTest::newRow("paste over a selection")
        << "12345" << 1 << 3 << "x" << Incolla() << "1x5" << 2 << 1;
    QTest::newRow("paste with Shift+Insert")
        << "0" << 1 << 0 << "5" << Tasto(Qt::Key_Insert, Qt::ShiftModifier) << "05" << 2 << 1;
    QTest::newRow("paste twice") << "0" << 1 << 0 << "12" << Incolla() + Incolla() << "01212" << 5
                                 << 2;
    QTest::newRow("undo typing") << "0" << 1 << 0 << "" << Tasti("1") + Annulla() << "0" << 1 << 2;
    QTest::newRow("redo typing") << "0" << 1 << 0 << "" << Tasti("1") + Annulla() + Ripristina()
                                 << "01" << 2 << 3;
    // Undo brings back the caret too: after Backspace it is at 2, after the undo at 3 again.
    QTest::newRow("undo Backspace")
        << "101" << 3 << 0 << "" << Tasto(Qt::Key_Backspace) + Annulla() << "101" << 3 << 2;
    QTest::newRow("undo a paste") << "0" << 1 << 0 << "21" << Incolla() + Annulla() << "0" << 1
                                  << 2;
    QTest::newRow("redo a paste") << "0" << 1 << 0 << "21" << Incolla() + Annulla() + Ripristina()
                                  << "021" << 3 << 3;
    QTest::newRow("undo with nothing to undo")
        << "123" << 3 << 0 << "" << Annulla() << "123" << 3 << 0;
    // The typed "4" has not been undone, so there is nothing to redo, and the one change counted
    // is the typing.
    QTest::newRow("redo with nothing to redo")
        << "123" << 3 << 0 << "" << Tasti("4") + Ripristina() << "1234" << 4 << 1;
}

void TestControlli::modificheDellUtente()
{
    QFETCH(QString, testo);
    QFETCH(int, inizio);
    QFETCH(int, lunghezza);
    QFETCH(QString, appunti);
    QFETCH(QTestEventList, eventi);
    QFETCH(QString, atteso);
    QFETCH(int, cursoreAtteso);
    QFETCH(int, cambiAttesi);
    Prepara(casella_, testo);
    casella_->setSelection(inizio, lunghezza);
    ImpostaAppunti(appunti);

    eventi.simulate(casella_);

    QCOMPARE(casella_->text(), atteso);
    QCOMPARE(casella_->SelStart(), cursoreAtteso);
    QCOMPARE(int(cambi_.size()), cambiAttesi);
    if (cambiAttesi > 0) {
        // The last handler saw the text and the caret the edit left.
        QCOMPARE(cambi_.back().testo, atteso.toLatin1());
        QCOMPARE(cambi_.back().cursore, cursoreAtteso);
    }
    for (const Cambio& cambio : cambi_) {
        // A depth of 1 for every record shows that no change was raised from inside another, as
        // would happen if the control edited its own text while reporting an edit.
        QCOMPARE(cambio.profondita, 1);
        QCOMPARE(cambio.mittente, casella_);
    }
}

void TestControlli::incollaDalMenuContestuale()
{
    Prepara(casella_, "0");
    casella_->end(false);
    ImpostaAppunti("21");
    // The handler rewrites what it was given, as the window's handlers do.
    nelGestore_ = [this](TEdit* controllo, int) {
        // The condition on "021" also ends the recursion: the write of "101" runs this handler
        // again, which then finds another text and does nothing.
        if (controllo == casella_ && casella_->Text() == "021") {
            casella_->SetText("101");
            // SetText leaves the caret at 0, so it has to be put at the end after the write, not
            // before it.
            casella_->SetSelStart(3);
        }
    };

    bool cliccato = false;
    // Scheduled before the menu is asked for, so that it runs whichever event loop turns next: one
    // run by the menu itself or that of the QTRY_VERIFY below.
    QTimer::singleShot(0, this, [&cliccato] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The menu's Paste is the item that shows the paste shortcut.
        const QString scorciatoia =
            QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        // An entry of the menu reads as its label, a tab and its shortcut. The part after the tab
        // is compared because the label changes with the language. An entry without a shortcut
        // gives an empty part and doesn't match.
        for (QAction* azione : menu->actions())
            if (azione->text().section(u'\t', 1) == scorciatoia) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(azione).center());
                cliccato = true;
            }
        // An open menu would hold on to mouse and keys for the tests that follow. With it closed,
        // the test fails at its own check that the entry was clicked.
        if (!cliccato)
            menu->close();
    });
    const QPoint punto(5, casella_->height() / 2);
    QContextMenuEvent richiesta(QContextMenuEvent::Mouse, punto, casella_->mapToGlobal(punto));
    QApplication::sendEvent(casella_, &richiesta);

    QTRY_VERIFY(cliccato);
    QTRY_COMPARE(casella_->text(), QStringLiteral("101"));
    QCOMPARE(cambi_.size(), std::size_t{2});
    QCOMPARE(cambi_[0].testo, QByteArray("021"));
    QCOMPARE(cambi_[0].cursore, 3);
    // The second change is the handler's rewrite, raised while the first one was still being
    // handled.
    QCOMPARE(cambi_[1].profondita, 2);
    QCOMPARE(casella_->SelStart(), 3);

    // Still reports the next edit.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The text is "101" with the caret at 3, so the key gives "1011". The handler leaves that
    // alone, which makes this exactly one more change.
    Digita(casella_, "1");
    QCOMPARE(casella_->text(), QStringLiteral("1011"));
    QCOMPARE(cambi_.size(), std::size_t{3});
}

void TestControlli::inizioDellaSelezione_data()
{
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QString>("selezionato");
    QTest::addColumn<int>("atteso");
    // Two of these from the end of "12345" select "45" and leave the caret at 3, which is also
    // where the selection starts.
    const QTestEventList sinistra = Tasto(Qt::Key_Left, Qt::ShiftModifier);
    const QTestEventList destra = Tasto(Qt::Key_Right, Qt::ShiftModifier);
    QTest::newRow("nothing selected") << Tasto(Qt::Key_Left) << "" << 4;
    QTest::newRow("selected leftwards") << sinistra + sinistra << "45" << 3;
    // Selected rightwards the caret ends at 2, yet SelStart must say 0: it is the left edge of the
    // selection, whichever way it was made. The row that selects to the end tells the two apart in
    // the same way, with the caret at 5 and SelStart at 3.
    QTest::newRow("selected rightwards") << Tasto(Qt::Key_Home) + destra + destra << "12" << 0;
    QTest::newRow("selected to the end")
        << Tasto(Qt::Key_Left) + Tasto(Qt::Key_Left) + Tasto(Qt::Key_End, Qt::ShiftModifier) << "45"
        << 3;
    QTest::newRow("all selected") << TuttoIlTesto() << "12345" << 0;
}

void TestControlli::inizioDellaSelezione()
{
    QFETCH(QTestEventList, eventi);
    QFETCH(QString, selezionato);
    QFETCH(int, atteso);
    Prepara(casella_, "12345");
    casella_->end(false);

    eventi.simulate(casella_);

    QCOMPARE(casella_->selectedText(), selezionato);
    QCOMPARE(casella_->SelStart(), atteso);
    QVERIFY(cambi_.empty());
}

void TestControlli::posizioneDelCursore_data()
{
    QTest::addColumn<int>("posizione");
    QTest::addColumn<int>("attesa");
    QTest::addColumn<QString>("dopoUnTasto");
    QTest::newRow("start") << 0 << 0 << "x123";
    QTest::newRow("middle") << 2 << 2 << "12x3";
    QTest::newRow("end") << 3 << 3 << "123x";
    QTest::newRow("one past the end") << 4 << 3 << "123x";
    QTest::newRow("far past the end") << 1000 << 3 << "123x";
    // The position must be brought down to the length without arithmetic that overflows: adding
    // even 1 to this value would.
    QTest::newRow("largest") << INT_MAX << 3 << "123x";
    QTest::newRow("before the start") << -1 << 0 << "x123";
}

void TestControlli::posizioneDelCursore()
{
    QFETCH(int, posizione);
    QFETCH(int, attesa);
    QFETCH(QString, dopoUnTasto);
    Prepara(casella_, "123");
    // With everything selected first, the test also shows that SetSelStart drops the selection;
    // otherwise the "x" typed later would replace the whole text.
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

void TestControlli::testoAOttoBit_data()
{
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QByteArray>("atteso");
    QTest::newRow("digits") << "0123456789" << QByteArray("0123456789");
    QTest::newRow("accented letter") << QStringLiteral("\u00e9") << QByteArray("\xe9");
    QTest::newRow("last Latin-1 letter") << QStringLiteral("\u00ff") << QByteArray("\xff");
    // The euro sign is not in Latin-1 and comes out as a question mark. It still takes one place,
    // so positions in the text and in the bytes stay equal.
    QTest::newRow("euro sign") << QStringLiteral("\u20ac") << QByteArray("?");
    QTest::newRow("euro sign between digits") << QStringLiteral("1\u20ac2") << QByteArray("1?2");
    QTest::newRow("first character past Latin-1") << QStringLiteral("\u0100") << QByteArray("?");
    // U+1F600 is stored as two UTF-16 units and each becomes a question mark of its own. The
    // expected caret is therefore 2.
    QTest::newRow("character outside the basic plane")
        << QStringLiteral("\U0001F600") << QByteArray("??");
}

void TestControlli::testoAOttoBit()
{
    QFETCH(QString, appunti);
    QFETCH(QByteArray, atteso);
    Prepara(casella_, "");
    ImpostaAppunti(appunti);

    // Pasted instead of written, because SetText takes bytes and these characters would be lost
    // before reaching the box.
    Incolla().simulate(casella_);

    QCOMPARE(QByteArray::fromStdString(casella_->Text()), atteso);
    QCOMPARE(cambi_.size(), std::size_t{1});
    QCOMPARE(cambi_[0].testo, atteso);
    // Caret and characters count alike: the caret stands after the last one.
    QCOMPARE(cambi_[0].cursore, int(atteso.size()));
}

void TestControlli::ogniByteTornaUguale()
{
    std::string tutti;
    // The counter is an int because a signed char can't go past 127 and the loop would not end. It
    // starts at the blank, leaving out the control characters below it, and builds 224 bytes in
    // one text.
    for (int c = 0x20; c <= 0xff; ++c)
        tutti += static_cast<char>(c);
    casella_->SetText(tutti);
    QCOMPARE(QByteArray::fromStdString(casella_->Text()), QByteArray::fromStdString(tutti));
    QCOMPARE(cambi_.size(), std::size_t{1});
}

void TestControlli::testoLunghissimo()
{
    Prepara(casella_, "");
    QString lungo;
    // Ten thousand times ten digits make 100000 characters, well past the 32767 that a QLineEdit
    // takes by default and beyond which it would cut the paste short.
    for (int i = 0; i < 10000; ++i)
        lungo += QStringLiteral("0123456789");
    ImpostaAppunti(lungo);

    Incolla().simulate(casella_);

    QCOMPARE(casella_->Text().size(), std::size_t{100000});
    QCOMPARE(cambi_.size(), std::size_t{1});
    QCOMPARE(cambi_[0].cursore, 100000);

    Digita(casella_, "1");
    QCOMPARE(casella_->Text().size(), std::size_t{100001});
    QCOMPARE(cambi_.size(), std::size_t{2});

    // The same must hold for a text written by the program, here twice as long as the pasted one.
    const std::string scritto(200000, '7');
    casella_->SetText(scritto);
    QCOMPARE(casella_->Text(), scritto);
}

void TestControlli::scritturaAnnidata_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("cursore");
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("cursoreAtteso");
    QTest::addColumn<int>("cambiAttesi");

    // The "7" makes "1237", change one; the handler takes it out again, change two. The text is
    // back at "123" with the caret at 3, where the "7" stood.
    QTest::newRow("typed at the end") << "123" << 3 << "" << Tasti("7") << ""
                                      << "123" << 3 << 2;
    QTest::newRow("typed in the middle") << "123" << 1 << "" << Tasti("7") << ""
                                         << "123" << 1 << 2;
    // The refused "7" costs two changes and leaves the caret at 3. The "4" then lands there and is
    // the third, so the box still works after a correction.
    QTest::newRow("refused then accepted") << "123" << 3 << "" << Tasti("74") << ""
                                           << "1234" << 4 << 3;
    // The paste gives "147" with the "7" at 2. Taking it out leaves "14" and the caret at 2.
    QTest::newRow("pasted last") << "1" << 1 << "47" << Incolla() << ""
                                 << "14" << 2 << 2;
    // No events: the program itself writes "1273". The "7" is at 2, so the caret ends at 2
    // although a plain write would leave it at 0.
    QTest::newRow("written") << "123" << 3 << "" << QTestEventList() << "1273"
                             << "123" << 2 << 2;
}

void TestControlli::scritturaAnnidata()
{
    QFETCH(QString, testo);
    QFETCH(int, cursore);
    QFETCH(QString, appunti);
    QFETCH(QTestEventList, eventi);
    QFETCH(QString, scritto);
    QFETCH(QString, atteso);
    QFETCH(int, cursoreAtteso);
    QFETCH(int, cambiAttesi);
    Prepara(casella_, testo);
    casella_->setCursorPosition(cursore);
    ImpostaAppunti(appunti);
    // The handler takes a "7" out again and puts the caret where it stood.
    nelGestore_ = [this](TEdit* controllo, int) {
        if (controllo != casella_)
            return;
        std::string senza = casella_->Text();
        const auto posizione = senza.find('7');
        // This is where the recursion ends: the write below raises a second change, whose handler
        // finds no "7" and returns.
        if (posizione == std::string::npos)
            return;
        senza.erase(posizione, 1);
        casella_->SetText(senza);
        // Has to follow the write, which moves the caret to 0. The nested handler runs in between
        // and therefore sees 0, as checked at the end of the test.
        casella_->SetSelStart(static_cast<int>(posizione));
    };

    if (scritto.isEmpty())
        eventi.simulate(casella_);
    else
        casella_->SetText(OttoBit(scritto));

    QCOMPARE(casella_->text(), atteso);
    QCOMPARE(casella_->SelStart(), cursoreAtteso);
    QCOMPARE(int(cambi_.size()), cambiAttesi);
    for (const Cambio& cambio : cambi_)
        if (cambio.profondita == 2) {
            // The nested handler saw the corrected text with the caret at 0.
            QVERIFY(!cambio.testo.contains('7'));
            QCOMPARE(cambio.cursore, 0);
        }
}

void TestControlli::guastoInUnGestoreAnnidato()
{
    Prepara(casella_, "123");
    casella_->end(false);
    bool proseguito = false;
    nelGestore_ = [this, &proseguito](TEdit* controllo, int profondita) {
        if (controllo != casella_)
            return;
        // The nested handler fails when the corrected text is already in the box. The failure must
        // be reported there and then, without passing through the SetText call of the outer
        // handler.
        if (profondita == 2)
            throw std::runtime_error("Guasto annidato");
        if (casella_->Text() == "1237") {
            casella_->SetText("123");
            // Reached only if SetText returned normally in spite of the nested failure. If the
            // exception came through, the caret would not be restored and the outer handler would
            // be reported as failed too.
            proseguito = true;
            casella_->SetSelStart(3);
        }
    };

    Digita(casella_, "7");

    QCOMPARE(guasti_, QStringList{"Guasto annidato"});
    QVERIFY(proseguito);
    QCOMPARE(casella_->text(), QStringLiteral("123"));
    QCOMPARE(casella_->SelStart(), 3);
    // Both handlers are recorded, the failing one included, since Registra stores what it saw
    // before calling the extra work.
    QCOMPARE(cambi_.size(), std::size_t{2});
}

void TestControlli::guastiNeiGestori_data()
{
    QTest::addColumn<Azione>("azione");
    QTest::addColumn<Lancio>("lancio");
    QTest::addColumn<QString>("messaggio");
    // Seven actions, each with the three kinds of throw, make 21 rows.
    const struct {
        const char* nome;
        Azione azione;
    } azioni[] = {
        {"typing into an edit box", Azione::DigitaNellaCasella},
        {"writing an edit box", Azione::ScriviNellaCasella},
        {"pasting into an edit box", Azione::IncollaNellaCasella},
        {"Up in a spin edit", Azione::TastoSuNelloSpin},
        {"a spin edit's arrow", Azione::FrecciaDelloSpin},
        {"an up-down's arrow", Azione::ClicSulleFrecce},
        {"a refused key", Azione::TastoRifiutatoNelloSpin},
    };
    for (const auto& a : azioni)
        QTest::addRow("%s, standard exception", a.nome)
            << a.azione << Lancio::EccezioneStandard << "Guasto di prova";
    for (const auto& a : azioni)
        QTest::addRow("%s, other object thrown", a.nome)
            << a.azione << Lancio::AltroOggetto << "sconosciuto";
    // The reporter here notes the failure and then throws as well, so the message expected is
    // still that of the handler. What the reporter throws must not escape into the event loop or
    // the caller.
    for (const auto& a : azioni)
        QTest::addRow("%s, reporter failing too", a.nome)
            << a.azione << Lancio::AncheIlSegnalatore << "Guasto di prova";
}

void TestControlli::guastiNeiGestori()
{
    QFETCH(Azione, azione);
    QFETCH(Lancio, lancio);
    QFETCH(QString, messaggio);
    // Takes the place of the reporter installed by init(). The one handed back is dropped on
    // purpose: init() already keeps the one that cleanup() restores.
    ImpostaSegnalatoreGuasti([this, lancio](std::exception_ptr guasto) {
        guasti_ << Messaggio(guasto);
        if (lancio == Lancio::AncheIlSegnalatore)
            throw std::runtime_error("Anche il segnalatore");
    });
    auto lancia = [lancio] {
        if (lancio == Lancio::AltroOggetto)
            throw 42;
        throw std::runtime_error("Guasto di prova");
    };
    Prepara(casella_, "1");
    casella_->end(false);
    Prepara(spin_, "5");
    frecce_->SetPosition(5);
    // A refused key runs no OnChange, so the sound is what has to fail. In the other cases
    // nelGestore_ is set after the calls to Prepara, which would otherwise fail already.
    if (azione == Azione::TastoRifiutatoNelloSpin)
        ImpostaSuonoDiRifiuto(lancia);
    else
        nelGestore_ = [lancia](TEdit*, int) { lancia(); };
    nelClic_ = lancia;
    if (azione == Azione::TastoSuNelloSpin || azione == Azione::TastoRifiutatoNelloSpin) {
        spin_->setFocus();
        spin_->end(false);
    }
    // The three controls' contents in one string, so that one comparison tells whether the action
    // took effect on any of them.
    auto stato = [this] {
        return casella_->text() + " | " + spin_->text() + " | " +
               QString::number(frecce_->Position());
    };

    // Twice: the control goes on working after a failure.
    for (int volta = 1; volta <= 2; ++volta) {
        const QString prima = stato();
        switch (azione) {
        case Azione::DigitaNellaCasella:
            Digita(casella_, "2");
            break;
        case Azione::ScriviNellaCasella:
            // Two different values, because writing the same one twice would raise nothing the
            // second time and no failure would be reported.
            casella_->SetText(volta == 1 ? "10" : "20");
            break;
        case Azione::IncollaNellaCasella:
            ImpostaAppunti("3");
            Incolla().simulate(casella_);
            break;
        case Azione::TastoSuNelloSpin:
            QTest::keyClick(spin_, Qt::Key_Up);
            break;
        case Azione::FrecciaDelloSpin:
            QTest::mouseClick(spin_->Frecce()->FrecciaSu(), Qt::LeftButton);
            break;
        case Azione::ClicSulleFrecce:
            QTest::mouseClick(frecce_->FrecciaSu(), Qt::LeftButton);
            break;
        case Azione::TastoRifiutatoNelloSpin:
            Digita(spin_, "a");
            break;
        }
        // One failure for each turn: a failing handler is reported once, and the control calls it
        // again at the next action.
        QCOMPARE(guasti_.size(), volta);
        QCOMPARE(guasti_.last(), messaggio);
        // The edit or the step stands although its handler failed: Up takes the spin edit from 5
        // to 6 and then to 7. A refused key must change nothing even when its sound fails.
        if (azione == Azione::TastoRifiutatoNelloSpin)
            QCOMPARE(stato(), prima);
        else
            QVERIFY2(stato() != prima, qPrintable(prima));
    }
}

// --- Spin edit ----------------------------------------------------------------

void TestControlli::valoreLetto_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("valore");
    QTest::newRow("leading blank") << " 5" << 2 << 5;
    QTest::newRow("two leading blanks") << "  12" << 2 << 12;
    QTest::newRow("plus sign") << "+7" << 2 << 7;
    // A number is given as it reads, even outside the range of 2 to 10: here -3, further down 11.
    // The minimum comes in only where the text is no number at all.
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
    // The same text with a second minimum proves that the result is the minimum and not a
    // constant, nor the 5 before the blank.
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
    // Too large for an int, so it counts as no number and gives the minimum, neither wrapped
    // around nor held at the largest value.
    QTest::newRow("one past the largest") << "2147483648" << 2 << 2;
    QTest::newRow("smallest") << "-2147483648" << 2 << INT_MIN;
    QTest::newRow("one below the smallest") << "-2147483649" << 2 << 2;
    // Hexadecimal digits are taken as the 32 bits of the int: all ones read as -1 and $80000000 as
    // INT_MIN. A ninth significant digit doesn't fit and gives the minimum.
    QTest::newRow("hexadecimal all ones") << "$FFFFFFFF" << 2 << -1;
    QTest::newRow("hexadecimal largest") << "$7FFFFFFF" << 2 << INT_MAX;
    QTest::newRow("hexadecimal sign bit") << "$80000000" << 2 << INT_MIN;
    QTest::newRow("hexadecimal past 32 bits") << "$100000000" << 2 << 2;
}

void TestControlli::valoreLetto()
{
    QFETCH(QString, testo);
    QFETCH(int, minimo);
    QFETCH(int, valore);
    spin_->SetMinValue(minimo);
    Prepara(spin_, testo);
    // The text stays as written, even when it is no number or out of range: neither SetText nor
    // the minimum set before it corrects it.
    QCOMPARE(spin_->text(), testo);
    QCOMPARE(spin_->Value(), valore);
}

void TestControlli::valoreScritto_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<int>("valore");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("within") << "7" << 5 << "5";
    QTest::newRow("same value") << "7" << 7 << "7";
    // The value is 7 before and after, but the text goes from "07" to "7". What decides whether
    // there is a change is the text, not the number.
    QTest::newRow("same value, other text") << "07" << 7 << "7";
    QTest::newRow("zero") << "7" << 0 << "2";
    QTest::newRow("one") << "7" << 1 << "2";
    QTest::newRow("above") << "7" << 11 << "10";
    QTest::newRow("above, at the maximum") << "10" << 11 << "10";
    // -5 is brought up to 2, which is already shown, so nothing is raised. The limits apply before
    // the comparison with the old text.
    QTest::newRow("below, at the minimum") << "2" << -5 << "2";
    QTest::newRow("smallest") << "7" << INT_MIN << "2";
    QTest::newRow("largest") << "7" << INT_MAX << "10";
    QTest::newRow("over letters") << "abc" << 2 << "2";
    QTest::newRow("over an empty text") << "" << 10 << "10";
}

void TestControlli::valoreScritto()
{
    QFETCH(QString, prima);
    QFETCH(int, valore);
    QFETCH(QString, atteso);
    Prepara(spin_, prima);
    spin_->end(false);

    spin_->SetValue(valore);

    QCOMPARE(spin_->text(), atteso);
    // If the text stays the same, the write must leave no trace: no change, and the caret still at
    // the end where the test put it. Otherwise it is an ordinary write, with one change and the
    // caret at 0.
    if (atteso == prima) {
        QVERIFY(cambiSpin_.empty());
        QCOMPARE(spin_->cursorPosition(), int(prima.size()));
    } else {
        QCOMPARE(cambiSpin_.size(), std::size_t{1});
        QCOMPARE(cambiSpin_[0].testo, atteso.toLatin1());
        QCOMPARE(cambiSpin_[0].cursore, 0);
        QCOMPARE(spin_->cursorPosition(), 0);
    }
}

void TestControlli::filtroDeiTasti_data()
{
    QTest::addColumn<Qt::Key>("tasto");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("bip");
    // Every digit is accepted, even where the result goes past the maximum of 10, as "59" does:
    // the range is not applied while typing but on leaving the control.
    for (char cifra = '0'; cifra <= '9'; ++cifra)
        QTest::addRow("digit %c", cifra) << Qt::Key(cifra) << QString(QChar::fromLatin1(cifra))
                                         << QStringLiteral("5") + QChar::fromLatin1(cifra) << 0;
    QTest::newRow("plus") << Qt::Key_Plus << "+"
                          << "5+" << 0;
    QTest::newRow("minus") << Qt::Key_Minus << "-"
                           << "5-" << 0;
    const QString separatore = Separatore();
    QTest::newRow("decimal separator")
        << TastoPer(separatore.at(0)) << separatore << "5" + separatore << 0;
    QTest::newRow("Backspace") << Qt::Key_Backspace << "\b"
                               << "" << 0;
    // Delete at the end of the text changes nothing, and Escape neither, but both are let through
    // without a beep. Return and Enter, below, are refused with one.
    QTest::newRow("Delete") << Qt::Key_Delete << "\x7f"
                            << "5" << 0;
    QTest::newRow("Escape") << Qt::Key_Escape << "\x1b"
                            << "5" << 0;
    // Letters, "x" and "$" are refused as keys, although a text such as "$A" has a value once it
    // is there. It can still be pasted, as scorciatoieNelloSpin shows.
    for (const char* lettera : {"a", "A", "e", "f", "x", "X", "$", " ", "*", "/"})
        QTest::addRow("\"%s\"", lettera)
            << TastoPer(QChar::fromLatin1(*lettera)) << lettera << "5" << 1;
    const QString altroSeparatore = separatore == "," ? "." : ",";
    QTest::newRow("the other separator")
        << TastoPer(altroSeparatore.at(0)) << altroSeparatore << "5" << 1;
    QTest::newRow("accented letter") << Qt::Key_Eacute << QStringLiteral("\u00e9") << "5" << 1;
    QTest::newRow("euro sign") << Qt::Key_unknown << QStringLiteral("\u20ac") << "5" << 1;
    // Unicode counts this character as a digit, so a test such as QChar::isDigit() would let it
    // in. The filter must go by 0 to 9 alone.
    QTest::newRow("Arabic-Indic digit") << Qt::Key_unknown << QStringLiteral("\u0663") << "5" << 1;
    QTest::newRow("superscript two") << Qt::Key_twosuperior << QStringLiteral("\u00b2") << "5" << 1;
    QTest::newRow("Return") << Qt::Key_Return << "\r"
                            << "5" << 1;
    QTest::newRow("Enter") << Qt::Key_Enter << "\r"
                           << "5" << 1;
}

void TestControlli::filtroDeiTasti()
{
    QFETCH(Qt::Key, tasto);
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QFETCH(int, bip);
    Prepara(spin_, "5");
    spin_->setFocus();
    spin_->end(false);

    QTest::sendKeyEvent(QTest::Click, spin_, tasto, testo, Qt::NoModifier);

    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(bip_, bip);
    QCOMPARE(int(cambiSpin_.size()), atteso == "5" ? 0 : 1);
}

void TestControlli::filtroDelMetodoDiInserimento_data()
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
    // The text is judged as a whole: the "1" is not kept from "1a", and there is one beep, not one
    // for each character.
    QTest::newRow("digit and letter") << "1a"
                                      << "5" << 1;
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("\u0663") << "5" << 1;
}

void TestControlli::filtroDelMetodoDiInserimento()
{
    QFETCH(QString, immesso);
    QFETCH(QString, atteso);
    QFETCH(int, bip);
    Prepara(spin_, "5");
    spin_->setFocus();
    spin_->end(false);

    // An input method hands over its text in an event of its own, with no key pressed, so the
    // filter on keys alone would not see it.
    QInputMethodEvent evento;
    evento.setCommitString(immesso);
    QApplication::sendEvent(spin_, &evento);

    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(bip_, bip);
}

void TestControlli::scorciatoieNelloSpin_data()
{
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<int>("valore");
    QTest::newRow("paste $A over all") << "$A" << TuttoIlTesto() + Incolla() << "$A" << 10;
    QTest::newRow("paste 0xA over all") << "0xA" << TuttoIlTesto() + Incolla() << "0xA" << 10;
    // A paste doesn't go through the filter on keys: the letters go in without a beep, and the
    // value of "5abc" is the minimum, 2.
    QTest::newRow("paste letters at the end") << "abc" << Incolla() << "5abc" << 2;
    QTest::newRow("select all then a digit") << "" << TuttoIlTesto() + Tasti("7") << "7" << 7;
    QTest::newRow("select all then Backspace")
        << "" << TuttoIlTesto() + Tasto(Qt::Key_Backspace) << "" << 2;
    QTest::newRow("cut all") << "" << TuttoIlTesto() + Taglia() << "" << 2;
    QTest::newRow("undo a digit") << "" << Tasti("3") + Annulla() << "5" << 5;
    // 53 is past the maximum, but reading the value doesn't bring it back into range.
    QTest::newRow("redo a digit") << "" << Tasti("3") + Annulla() + Ripristina() << "53" << 53;
}

void TestControlli::scorciatoieNelloSpin()
{
    QFETCH(QString, appunti);
    QFETCH(QTestEventList, eventi);
    QFETCH(QString, atteso);
    QFETCH(int, valore);
    Prepara(spin_, "5");
    spin_->setFocus();
    spin_->end(false);
    ImpostaAppunti(appunti);

    eventi.simulate(spin_);

    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(spin_->Value(), valore);
    QCOMPARE(bip_, 0);
}

void TestControlli::passiDelloSpin_data()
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
    // The text at the start, then the text after a step up and after a step down. The step is
    // taken from the value and then held to 2 to 10: "31" gives 10 both ways. "-" has no number
    // and counts as 2, so up gives 3. At INT_MAX and INT_MIN the step must not overflow: they give
    // 10 and 2.
    const struct {
        const char* prima;
        const char* sopra;
        const char* sotto;
    } partenze[] = {
        {"5", "6", "4"}, {"2", "3", "2"},   {"10", "10", "9"},          {"31", "10", "10"},
        {"1", "2", "2"}, {"0", "2", "2"},   {"-3", "2", "2"},           {"", "3", "2"},
        {"-", "3", "2"}, {"$A", "10", "9"}, {"2147483647", "10", "10"}, {"-2147483648", "2", "2"},
    };
    // Ten ways to step from twelve texts make 120 rows.
    for (const auto& m : mezzi)
        for (const auto& p : partenze) {
            const char* atteso = m.verso > 0 ? p.sopra : m.verso < 0 ? p.sotto : p.prima;
            QTest::addRow("%s from \"%s\"", m.nome, p.prima) << p.prima << m.mezzo << atteso;
        }
}

void TestControlli::passiDelloSpin()
{
    QFETCH(QString, prima);
    QFETCH(Mezzo, mezzo);
    QFETCH(QString, atteso);
    Prepara(spin_, prima);
    spin_->setFocus();

    Passo(spin_, mezzo);

    QCOMPARE(spin_->text(), atteso);
    // Counted by the text: "$A" stepped up becomes "10", the same value, and is a change; "2"
    // stepped down stays "2" and is none.
    QCOMPARE(int(cambiSpin_.size()), atteso == prima ? 0 : 1);
    QCOMPARE(bip_, 0);
}

void TestControlli::rotellaFine_data()
{
    QTest::addColumn<QList<int>>("scatti");
    QTest::addColumn<QString>("atteso");
    // Wheels with a fine resolution send parts of a notch. They add up until 120 is reached: 60
    // alone does nothing, 60 twice is one step, 240 at once is two. Equal turns up and down cancel
    // out.
    QTest::newRow("half a notch up") << QList<int>{60} << "5";
    QTest::newRow("two halves up") << QList<int>{60, 60} << "6";
    QTest::newRow("three thirds up") << QList<int>{40, 40, 40} << "6";
    QTest::newRow("two halves down") << QList<int>{-60, -60} << "4";
    QTest::newRow("two notches at once") << QList<int>{240} << "7";
    QTest::newRow("half up, half down") << QList<int>{60, -60} << "5";
}

void TestControlli::rotellaFine()
{
    QFETCH(QList<int>, scatti);
    QFETCH(QString, atteso);
    Prepara(spin_, "5");
    // The focus is still on casella_ here, so the wheel works on a spin edit that doesn't have it.
    for (const int scatto : scatti)
        Rotella(spin_, scatto);
    QCOMPARE(spin_->text(), atteso);
}

void TestControlli::frecciaDelloSpinTenutaPremuta()
{
    Prepara(spin_, "2");
    QToolButton* su = spin_->Frecce()->FrecciaSu();

    QTest::mousePress(su, Qt::LeftButton);
    // The arrow repeats while held, so eight steps from 2 to 10 need nothing but time.
    QTRY_COMPARE(spin_->text(), QStringLiteral("10"));
    QTest::qWait(300); // held on at the top
    QTest::mouseRelease(su, Qt::LeftButton);

    // One change per step on the way up, none while held at the top.
    QStringList visti;
    for (const Cambio& cambio : cambiSpin_)
        visti << QString::fromLatin1(cambio.testo);
    QCOMPARE(visti, QStringList({"3", "4", "5", "6", "7", "8", "9", "10"}));
}

void TestControlli::uscitaDalloSpin_data()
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
    // Numbers outside 2 to 10 go to the nearer end when the control is left: "-0" is 0 and becomes
    // 2. Texts that are no number, such as an empty one, a lone sign or "5" with a separator, stay
    // as the user left them.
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
        {"", ""},
        {"-", "-"},
        {"+", "+"},
        {"5" + separatore, "5" + separatore},
    };
    for (const auto& u : uscite)
        for (const auto& t : testi)
            QTest::addRow("\"%s\" left by %s", qPrintable(t.prima), u.nome)
                << t.prima << u.uscita << t.atteso;
}

void TestControlli::uscitaDalloSpin()
{
    QFETCH(QString, prima);
    QFETCH(Uscita, uscita);
    QFETCH(QString, atteso);
    spin_->setFocus();
    TuttoIlTesto().simulate(spin_);
    // Typing an empty text would send no key at all and leave the selected text in place, so it is
    // deleted instead.
    if (prima.isEmpty())
        QTest::keyClick(spin_, Qt::Key_Backspace);
    else
        Digita(spin_, prima);
    // Makes sure that the filter let every key through and that typing alone corrected nothing.
    QCOMPARE(spin_->text(), prima);
    // From here on, the changes recorded are those made by leaving the control.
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
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(spin_->text(), atteso);
    QCOMPARE(int(cambiSpin_.size()), atteso == prima ? 0 : 1);
    QCOMPARE(bip_, 0);
}

void TestControlli::distrazioneSenzaCorrezione_data()
{
    QTest::addColumn<Distrazione>("distrazione");
    QTest::newRow("another window activated") << Distrazione::AltraFinestra;
    QTest::newRow("context menu") << Distrazione::MenuContestuale;
}

void TestControlli::distrazioneSenzaCorrezione()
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
        // "1" is below the minimum, but the user is coming back to this control and may be halfway
        // through "10". A correction at this point would get in the way.
        QCOMPARE(spin_->text(), QStringLiteral("1"));
        finestra_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
    } else {
        bool menuAperto = false;
        QString testoColMenu;
        // The text is noted while the menu is open, since that is the moment the focus is away.
        // The locals taken by reference are still alive then, because the test waits for this to
        // run.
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

    QTRY_VERIFY(spin_->hasFocus());
    QCOMPARE(spin_->text(), QStringLiteral("1"));
    QVERIFY(cambiSpin_.empty());
    // Leaving it for another control still corrects it.
    QTest::keyClick(spin_, Qt::Key_Tab);
    QCOMPARE(spin_->text(), QStringLiteral("2"));
    QCOMPARE(cambiSpin_.size(), std::size_t{1});
}

void TestControlli::frecceDelloSpinDannoIlFuoco()
{
    QVERIFY(casella_->hasFocus());
    QTest::mouseClick(spin_->Frecce()->FrecciaSu(), Qt::LeftButton);
    QVERIFY(spin_->hasFocus());
    QCOMPARE(spin_->text(), QStringLiteral("3"));

    // At the minimum the lower arrow changes nothing, but still takes the focus.
    QTest::mouseClick(altroSpin_->Frecce()->FrecciaGiu(), Qt::LeftButton);
    QVERIFY(altroSpin_->hasFocus());
    QCOMPARE(altroSpin_->text(), QStringLiteral("2"));
    // Losing the focus leaves a value within the range alone.
    QCOMPARE(spin_->text(), QStringLiteral("3"));
}

// --- Up-down ------------------------------------------------------------------

void TestControlli::posizioneScritta_data()
{
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<int>("valore");
    QTest::addColumn<int>("attesa");
    QTest::newRow("zero") << 0 << 32000 << 0 << 0;
    QTest::newRow("within") << 0 << 32000 << 17 << 17;
    QTest::newRow("the maximum") << 0 << 32000 << 32000 << 32000;
    QTest::newRow("one past the maximum") << 0 << 32000 << 32001 << 32000;
    // 70000 cut to 16 bits would be 4464, which lies within the range and would look right. The
    // limit has to be applied to the whole number before it is stored.
    QTest::newRow("past 16 bits") << 0 << 32000 << 70000 << 32000;
    QTest::newRow("largest") << 0 << 32000 << INT_MAX << 32000;
    QTest::newRow("one below the minimum") << 0 << 32000 << -1 << 0;
    // Read as an unsigned 16-bit number this would be 40000 and end at the maximum. It is negative
    // and must end at the minimum.
    QTest::newRow("a negative 16-bit value") << 0 << 32000 << -25536 << 0;
    QTest::newRow("smallest") << 0 << 32000 << INT_MIN << 0;
    QTest::newRow("other range, below") << 10 << 20 << 5 << 10;
    QTest::newRow("other range, within") << 10 << 20 << 15 << 15;
    QTest::newRow("other range, above") << 10 << 20 << 25 << 20;
    // The range allows 35000, but the position tops out at 32767, the largest signed 16-bit
    // number.
    QTest::newRow("range past 16 bits") << 0 << 40000 << 35000 << 32767;
    QTest::newRow("negative range") << -100 << -10 << -50 << -50;
}

void TestControlli::posizioneScritta()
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
    // OnClick belongs to the user's clicks; a position written by the program raises none.
    QVERIFY(clic_.empty());
}

void TestControlli::clicSulleFrecce_data()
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
    // The first click reaches 32000 and the other two find nowhere to go: they raise no OnClick,
    // so one click is expected out of three.
    QTest::newRow("three times up from 31999") << 31999 << +1 << 3 << 32000 << 1;
    QTest::newRow("three times down from 2") << 2 << -1 << 3 << 0 << 2;
}

void TestControlli::clicSulleFrecce()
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
    QCOMPARE(int(clic_.size()), clicAttesi);
    for (int i = 0; i < clicAttesi; ++i) {
        // Each handler found the position already stepped.
        QCOMPARE(clic_[i].posizione, prima + (i + 1) * verso);
        QCOMPARE(clic_[i].verso, verso);
        QCOMPARE(clic_[i].mittente, frecce_);
    }
}

void TestControlli::frecciaTenutaPremuta_data()
{
    QTest::addColumn<int>("prima");
    QTest::addColumn<int>("verso");
    QTest::addColumn<int>("fine"); // where it stops while still held; -1: nowhere near
    QTest::newRow("up from 100") << 100 << +1 << -1;
    QTest::newRow("down from 100") << 100 << -1 << -1;
    // Two steps lead to the end, so exactly two clicks are expected however long the button is
    // then held.
    QTest::newRow("up from 31998") << 31998 << +1 << 32000;
    QTest::newRow("down from 2") << 2 << -1 << 0;
}

void TestControlli::frecciaTenutaPremuta()
{
    QFETCH(int, prima);
    QFETCH(int, verso);
    QFETCH(int, fine);
    frecce_->SetPosition(prima);
    QToolButton* freccia = verso > 0 ? frecce_->FrecciaSu() : frecce_->FrecciaGiu();

    QTest::mousePress(freccia, Qt::LeftButton);
    if (fine < 0) {
        // A single click would come from the press alone; a second one shows that the arrow
        // repeats. How many more follow depends on the machine, so no number is asked for.
        QTRY_VERIFY(clic_.size() > 1);
    } else {
        QTRY_COMPARE(int(frecce_->Position()), fine);
        QTest::qWait(300); // held on at the end
    }
    QTest::mouseRelease(freccia, Qt::LeftButton);
    // The count at the moment of release. The wait after it gives a repeat still running the time
    // to show itself.
    const std::size_t rilasciato = clic_.size();
    QTest::qWait(300);

    QCOMPARE(clic_.size(), rilasciato); // nothing more once released
    if (fine >= 0)
        QCOMPARE(int(rilasciato), (fine - prima) * verso);
    // Position and clicks must agree whatever the number of repeats: one OnClick for each step,
    // none lost and none twice.
    QCOMPARE(int(frecce_->Position()), prima + int(rilasciato) * verso);
    for (std::size_t i = 0; i < rilasciato; ++i)
        QCOMPARE(clic_[i].posizione, prima + int(i + 1) * verso);
}

void TestControlli::frecceSenzaFuoco_data()
{
    QTest::addColumn<QString>("chi"); // the control that holds the focus, if any
    QTest::addColumn<int>("verso");
    QTest::newRow("edit box focused, up") << "casella" << +1;
    QTest::newRow("edit box focused, down") << "casella" << -1;
    QTest::newRow("spin edit reading 1 focused, up") << "spin" << +1;
    QTest::newRow("nothing focused, up") << "" << +1;
}

void TestControlli::frecceSenzaFuoco()
{
    QFETCH(QString, chi);
    QFETCH(int, verso);
    frecce_->SetPosition(5);
    QWidget* fuoco = nullptr;
    if (chi == "casella") {
        fuoco = casella_;
    } else if (chi == "spin") {
        fuoco = spin_;
        spin_->setFocus();
        // "1" would be corrected to 2 the moment the spin edit lost the focus to another control.
        // Finding it unchanged at the end shows that the click did not take the focus even for an
        // instant.
        TuttoIlTesto().simulate(spin_);
        Digita(spin_, "1");
    } else {
        casella_->clearFocus();
    }
    QCOMPARE(QApplication::focusWidget(), fuoco);
    // The cast is sound for both controls, because a TSpinEdit is a TEdit as well.
    const QString testo = fuoco ? static_cast<TEdit*>(fuoco)->text() : QString();
    Dimentica();

    QTest::mouseClick(verso > 0 ? frecce_->FrecciaSu() : frecce_->FrecciaGiu(), Qt::LeftButton);

    QCOMPARE(int(frecce_->Position()), 5 + verso);
    QCOMPARE(QApplication::focusWidget(), fuoco);
    if (fuoco)
        QCOMPARE(static_cast<TEdit*>(fuoco)->text(), testo);
    QVERIFY(cambi_.empty());
    QVERIFY(cambiSpin_.empty());
}

void TestControlli::tabulazioneSaltaLeFrecce()
{
    QVERIFY(casella_->hasFocus());
    // frecce_ was created between the two edit boxes and so comes next in the tab order. It must
    // be passed over in both directions.
    QTest::keyClick(casella_, Qt::Key_Tab);
    QVERIFY(altraCasella_->hasFocus());
    QTest::keyClick(altraCasella_, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(casella_->hasFocus());
}

// Starts a QApplication, which the widgets need. The include after it brings in the code that moc
// makes for a Q_OBJECT class defined in a .cpp, so it must follow the class.
QTEST_MAIN(TestControlli)
#include "tst_controlli.moc"
