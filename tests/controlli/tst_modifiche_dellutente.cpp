// An edit box tells its handler about each user's edit once, after the event
// that made it, whatever route the text took: what it replaced and inserted
// where, whether one key typed it, and how to take it back. Its Up and Down
// keys step the up-down bound to it as the arrows do.
#include "banco_dei_controlli.h"
#include "sequenze_di_tasti.h"
#include "vie_di_immissione.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

namespace {

// One OnChange as its handler saw it, with the edit it was told of.
struct CambioDescritto {
    QByteArray testo;
    std::optional<ModificaDellUtente> modifica; // empty for the program's own write
};

} // namespace

class TestModificheDellUtente : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void modificaDescritta_data();
    void modificaDescritta();
    void passiDiQtDaFuori_data();
    void passiDiQtDaFuori();
    void annullaModifica_data();
    void annullaModifica();
    void annullaFuoriDaUnaModifica();
    void carattereDiFormatoDigitato();
    void testoImpostatoDaFuori();
    void scritturaDelProgrammaNonEModifica();
    void frecceDaTastiera_data();
    void frecceDaTastiera();
    void tastoTenutoPremuto();

private:
    std::unique_ptr<QWidget> finestra_;
    TEdit* casella_ = nullptr;
    TUpDown* frecce_ = nullptr;
    std::vector<CambioDescritto> cambi_;
    int clic_ = 0;
    bool annulla_ = false; // the handler takes every user's edit back
};

void TestModificheDellUtente::init()
{
    finestra_ = std::make_unique<QWidget>();
    finestra_->resize(320, 60);
    casella_ = banco::NuovaCasella(finestra_.get(), {10, 10, 200, 24});
    frecce_ = banco::NuoveFrecce(finestra_.get(), {215, 10, 17, 24}, 5);
    casella_->OnChange = [this](QObject*) {
        CambioDescritto cambio{QByteArray::fromStdString(casella_->AnsiText()), std::nullopt};
        if (const ModificaDellUtente* m = casella_->ModificaInCorso())
            cambio.modifica = *m;
        cambi_.push_back(cambio);
        if (annulla_ && casella_->ModificaInCorso())
            casella_->AnnullaModifica();
    };
    frecce_->OnClick = [this](QObject*, TUDBtnType) { ++clic_; };
    finestra_->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra_.get()));
    casella_->setFocus();
}

void TestModificheDellUtente::cleanup()
{
    finestra_.reset();
    cambi_.clear();
    clic_ = 0;
    annulla_ = false;
}

namespace {

constexpr int nessunaVia = -1;

// Selects `lunghezza` characters from `inizio`, the caret at their end, or
// puts the caret at `inizio`.
void Seleziona(TEdit* casella, int inizio, int lunghezza)
{
    if (lunghezza > 0)
        casella->setSelection(inizio, lunghezza);
    else
        casella->setCursorPosition(inizio);
}

} // namespace

void TestModificheDellUtente::modificaDescritta_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<QTestEventList>("eventi"); // keys, or else the route below
    QTest::addColumn<int>("via");
    QTest::addColumn<QString>("portato"); // what the route brings
    QTest::addColumn<int>("posizione");
    QTest::addColumn<int>("rimossi");
    QTest::addColumn<QByteArray>("inserito");
    QTest::addColumn<bool>("tastoDigitato");
    QTest::addColumn<bool>("incollato");

    const QTestEventList nessuno;
    QTest::newRow("typed at the end") << "123" << 3 << 0 << Tasti("4") << nessunaVia << "" << 3 << 0
                                      << QByteArray("4") << true << false;
    QTest::newRow("typed in the middle") << "123" << 1 << 0 << Tasti("4") << nessunaVia << "" << 1
                                         << 0 << QByteArray("4") << true << false;
    QTest::newRow("typed 1 after a 1, before another")
        << "11" << 1 << 0 << Tasti("1") << nessunaVia << "" << 1 << 0 << QByteArray("1") << true
        << false;
    QTest::newRow("typed over a selection") << "12345" << 1 << 2 << Tasti("9") << nessunaVia << ""
                                            << 1 << 2 << QByteArray("9") << true << false;
    QTest::newRow("typed letter") << "5" << 1 << 0 << Tasti("a") << nessunaVia << "" << 1 << 0
                                  << QByteArray("a") << true << false;
    QTest::newRow("Backspace at the end")
        << "123" << 3 << 0 << Tasto(Qt::Key_Backspace) << nessunaVia << "" << 2 << 1 << QByteArray()
        << false << false;
    QTest::newRow("Delete in the middle of 1001")
        << "1001" << 1 << 0 << Tasto(Qt::Key_Delete) << nessunaVia << "" << 1 << 1 << QByteArray()
        << false << false;
    QTest::newRow("cut of a selection") << "12345" << 1 << 3 << Taglia() << nessunaVia << "" << 1
                                        << 3 << QByteArray() << false << false;
    for (const Via via :
         {Via::CtrlV, Via::MenuContestuale, Via::Trascinamento, Via::MetodoDiInserimento}) {
        const int v = static_cast<int>(via);
        const char* nome = NomeDellaVia(via);
        const bool incollato = via == Via::CtrlV || via == Via::MenuContestuale;
        QTest::addRow("\"21\" after a 0 by %s", nome)
            << "0" << 1 << 0 << nessuno << v << "21" << 1 << 0 << QByteArray("21") << false
            << incollato;
        QTest::addRow("one character by %s", nome) << "0" << 1 << 0 << nessuno << v << "7" << 1 << 0
                                                   << QByteArray("7") << false << incollato;
        // Where the same characters stand around it, the edit is told where
        // the caret stood, not where a bare comparison would put it.
        QTest::addRow("\"1 \" after a 1 by %s", nome)
            << "1" << 1 << 0 << nessuno << v << "1 " << 1 << 0 << QByteArray("1 ") << false
            << incollato;
        QTest::addRow("\"12 \" in the middle of 110 by %s", nome)
            << "110" << 1 << 0 << nessuno << v << "12 " << 1 << 0 << QByteArray("12 ") << false
            << incollato;
        QTest::addRow("a character past Latin-1 by %s", nome)
            << "5" << 1 << 0 << nessuno << v << QStringLiteral("\u20ac") << 1 << 0
            << QByteArray("?") << false << incollato;
    }
    for (const Via via : {Via::CtrlV, Via::MenuContestuale, Via::MetodoDiInserimento}) {
        const char* nome = NomeDellaVia(via);
        QTest::addRow("\"1 \" over the selected 1 by %s", nome)
            << "1" << 0 << 1 << nessuno << static_cast<int>(via) << "1 " << 0 << 1
            << QByteArray("1 ") << false << (via != Via::MetodoDiInserimento);
    }
    // A paste is told even when it brings nothing.
    const int ctrlV = static_cast<int>(Via::CtrlV);
    QTest::newRow("empty paste over a selection")
        << "123" << 1 << 1 << nessuno << ctrlV << "" << 1 << 1 << QByteArray() << false << true;
    QTest::newRow("empty paste at the caret")
        << "123" << 1 << 0 << nessuno << ctrlV << "" << 1 << 0 << QByteArray() << false << true;
    // A screen reader's text arrives whole: told as inserted into an emptied
    // box, unless it only took characters out.
    const int lettore = static_cast<int>(Via::TecnologiaAssistiva);
    QTest::newRow("inserted by assistive technology")
        << "123" << 1 << 0 << nessuno << lettore << "9" << 0 << 3 << QByteArray("1923") << false
        << false;
    QTest::newRow("selection replaced by assistive technology")
        << "123" << 0 << 3 << nessuno << lettore << "45" << 0 << 3 << QByteArray("45") << false
        << false;
}

void TestModificheDellUtente::modificaDescritta()
{
    QFETCH(QString, testo);
    QFETCH(int, inizio);
    QFETCH(int, lunghezza);
    QFETCH(QTestEventList, eventi);
    QFETCH(int, via);
    QFETCH(QString, portato);
    QFETCH(int, posizione);
    QFETCH(int, rimossi);
    QFETCH(QByteArray, inserito);
    QFETCH(bool, tastoDigitato);
    QFETCH(bool, incollato);
    casella_->SetAnsiText(testo.toStdString());
    Seleziona(casella_, inizio, lunghezza);
    cambi_.clear();

    if (via == nessunaVia)
        eventi.simulate(casella_);
    else
        Inserisci(casella_, static_cast<Via>(via), portato);

    QCOMPARE(int(cambi_.size()), 1);
    QVERIFY(cambi_[0].modifica);
    const ModificaDellUtente& m = *cambi_[0].modifica;
    QCOMPARE(QString::fromStdString(m.testoPrima), testo);
    QCOMPARE(m.posizione, posizione);
    QCOMPARE(m.rimossi, rimossi);
    QCOMPARE(QByteArray::fromStdString(m.inserito), inserito);
    QCOMPARE(m.tastoDigitato, tastoDigitato);
    QCOMPARE(m.incollato, incollato);
    QCOMPARE(cambi_[0].testo, QByteArray::fromStdString(casella_->AnsiText()));
}

void TestModificheDellUtente::passiDiQtDaFuori_data()
{
    QTest::addColumn<bool>("rifai");
    QTest::addColumn<QString>("testoPrima");
    QTest::addColumn<int>("rimossi");
    QTest::addColumn<QByteArray>("inserito");
    QTest::newRow("undo") << false << "1234" << 1 << QByteArray();
    QTest::newRow("redo") << true << "123" << 0 << QByteArray("4");
}

void TestModificheDellUtente::passiDiQtDaFuori()
{
    // The line edit's own undo and redo, called from outside the box's
    // events as a menu calls them, move the caret before they tell of the
    // new text: the edit is still told once, from the text before it.
    QFETCH(bool, rifai);
    QFETCH(QString, testoPrima);
    QFETCH(int, rimossi);
    QFETCH(QByteArray, inserito);
    casella_->SetAnsiText("123");
    casella_->end(false);
    QTest::keyClicks(casella_, "4");
    if (rifai) {
        casella_->undo();
        QTRY_COMPARE(int(cambi_.size()), 3);
    }
    cambi_.clear();

    if (rifai)
        casella_->redo();
    else
        casella_->undo();

    QTRY_COMPARE(int(cambi_.size()), 1);
    QVERIFY(cambi_[0].modifica);
    QCOMPARE(QString::fromStdString(cambi_[0].modifica->testoPrima), testoPrima);
    QCOMPARE(cambi_[0].modifica->posizione, 3);
    QCOMPARE(cambi_[0].modifica->rimossi, rimossi);
    QCOMPARE(QByteArray::fromStdString(cambi_[0].modifica->inserito), inserito);
    QCoreApplication::processEvents();
    QCOMPARE(int(cambi_.size()), 1);
}

void TestModificheDellUtente::annullaModifica_data()
{
    QTest::addColumn<int>("inizio");
    QTest::addColumn<int>("lunghezza"); // negative: the caret at the selection's start
    QTest::addColumn<QTestEventList>("eventi");
    QTest::addColumn<int>("via");

    const QTestEventList nessuno;
    for (const auto& [nome, inizio, lunghezza] :
         {std::tuple{"caret in the middle", 2, 0}, std::tuple{"selection, caret at its end", 1, 2},
          std::tuple{"selection, caret at its start", 3, -2}}) {
        QTest::addRow("typed key, %s", nome) << inizio << lunghezza << Tasti("x") << nessunaVia;
        QTest::addRow("Backspace, %s", nome)
            << inizio << lunghezza << Tasto(Qt::Key_Backspace) << nessunaVia;
        for (const Via via :
             {Via::CtrlV, Via::MenuContestuale, Via::MetodoDiInserimento, Via::TecnologiaAssistiva})
            QTest::addRow("%s, %s", NomeDellaVia(via), nome)
                << inizio << lunghezza << nessuno << static_cast<int>(via);
    }
    // A drag passing over the box moves its caret and clears its selection;
    // a refused drop brings back the box as it was before the drag came.
    for (const auto& [nome, inizio, lunghezza] :
         {std::tuple{"caret in the middle", 2, 0}, std::tuple{"selection, caret at its end", 1, 2},
          std::tuple{"selection, caret at its start", 3, -2}})
        QTest::addRow("drop, %s", nome)
            << inizio << lunghezza << nessuno << static_cast<int>(Via::Trascinamento);
}

void TestModificheDellUtente::annullaModifica()
{
    QFETCH(int, inizio);
    QFETCH(int, lunghezza);
    QFETCH(QTestEventList, eventi);
    QFETCH(int, via);
    casella_->SetAnsiText("12345");
    casella_->setSelection(inizio, lunghezza);
    const int cursore = casella_->cursorPosition();
    const QString selezionato = casella_->selectedText();
    cambi_.clear();
    annulla_ = true;

    if (via == nessunaVia)
        eventi.simulate(casella_);
    else
        Inserisci(casella_, static_cast<Via>(via), "ab");

    QCOMPARE(casella_->text(), QStringLiteral("12345"));
    QCOMPARE(casella_->cursorPosition(), cursore);
    QCOMPARE(casella_->selectedText(), selezionato);
    // Told once; taking it back raised nothing.
    QCOMPARE(int(cambi_.size()), 1);
    // The next edit starts from the state taken back.
    annulla_ = false;
    QTest::keyClicks(casella_, "9");
    QCOMPARE(cambi_.back().modifica->testoPrima, std::string("12345"));
}

void TestModificheDellUtente::carattereDiFormatoDigitato()
{
    // A soft hyphen does not print, but Qt types it like any letter: one key,
    // one character, a typed key.
    casella_->SetAnsiText("5");
    casella_->end(false);
    cambi_.clear();
    QTest::sendKeyEvent(QTest::Click, casella_, Qt::Key_unknown, QStringLiteral("\u00ad"),
                        Qt::NoModifier);
    QCOMPARE(int(cambi_.size()), 1);
    QVERIFY(cambi_[0].modifica);
    QCOMPARE(cambi_[0].modifica->inserito, std::string("\xad"));
    QVERIFY(cambi_[0].modifica->tastoDigitato);
}

void TestModificheDellUtente::annullaFuoriDaUnaModifica()
{
    casella_->SetAnsiText("123");
    casella_->end(false);
    QTest::keyClicks(casella_, "4");
    cambi_.clear();
    casella_->AnnullaModifica();
    QCOMPARE(casella_->text(), QStringLiteral("1234"));
    QVERIFY(cambi_.empty());
}

void TestModificheDellUtente::testoImpostatoDaFuori()
{
    // Set from outside the box's events, as assistive technology sets it:
    // told once the event loop comes back, not from inside the line edit.
    casella_->SetAnsiText("123");
    cambi_.clear();
    // Through the line edit, as a screen reader's text arrives: the box
    // itself offers no such write.
    static_cast<QLineEdit*>(casella_)->setText("45");
    QVERIFY(cambi_.empty());
    QTRY_COMPARE(int(cambi_.size()), 1);
    QVERIFY(cambi_[0].modifica);
    QCOMPARE(cambi_[0].modifica->inserito, std::string("45"));

    // An edit not yet told goes before the next event the box receives.
    static_cast<QLineEdit*>(casella_)->setText("456");
    QTest::keyClicks(casella_, "7");
    QCOMPARE(int(cambi_.size()), 3);
    QCOMPARE(cambi_[1].testo, QByteArray("456"));
    QCOMPARE(cambi_[2].testo, QByteArray("4567"));
    QCoreApplication::processEvents();
    QCOMPARE(int(cambi_.size()), 3);
}

void TestModificheDellUtente::scritturaDelProgrammaNonEModifica()
{
    casella_->SetAnsiText("12");
    QCOMPARE(int(cambi_.size()), 1);
    QVERIFY(!cambi_[0].modifica);
    // A write while the handler deals with a user's edit is told as a write.
    casella_->OnChange = [this](QObject*) {
        cambi_.push_back({QByteArray::fromStdString(casella_->AnsiText()),
                          casella_->ModificaInCorso() ? std::optional(*casella_->ModificaInCorso())
                                                      : std::nullopt});
        if (casella_->AnsiText() == "123")
            casella_->SetAnsiText("321");
    };
    cambi_.clear();
    casella_->end(false);
    QTest::keyClicks(casella_, "3");
    QCOMPARE(int(cambi_.size()), 2);
    QVERIFY(cambi_[0].modifica);
    QVERIFY(!cambi_[1].modifica);
    QCOMPARE(casella_->text(), QStringLiteral("321"));
}

void TestModificheDellUtente::frecceDaTastiera_data()
{
    QTest::addColumn<bool>("legate");
    QTest::addColumn<Qt::Key>("tasto");
    QTest::addColumn<Qt::KeyboardModifiers>("modificatori");
    QTest::addColumn<int>("posizioneAttesa");
    QTest::newRow("Up") << true << Qt::Key_Up << Qt::KeyboardModifiers{} << 6;
    QTest::newRow("Down") << true << Qt::Key_Down << Qt::KeyboardModifiers{} << 4;
    QTest::newRow("Up on the keypad")
        << true << Qt::Key_Up << Qt::KeyboardModifiers{Qt::KeypadModifier} << 6;
    QTest::newRow("Shift+Up") << true << Qt::Key_Up << Qt::KeyboardModifiers{Qt::ShiftModifier}
                              << 5;
    QTest::newRow("Ctrl+Down") << true << Qt::Key_Down << Qt::KeyboardModifiers{Qt::ControlModifier}
                               << 5;
    QTest::newRow("Up with no up-down bound")
        << false << Qt::Key_Up << Qt::KeyboardModifiers{} << 5;
}

void TestModificheDellUtente::frecceDaTastiera()
{
    QFETCH(bool, legate);
    QFETCH(Qt::Key, tasto);
    QFETCH(Qt::KeyboardModifiers, modificatori);
    QFETCH(int, posizioneAttesa);
    casella_->SetAnsiText("12");
    cambi_.clear();
    if (legate)
        frecce_->SegueLeFrecceDi(*casella_);

    QTest::keyClick(casella_, tasto, modificatori);

    QCOMPARE(int(frecce_->Position()), posizioneAttesa);
    QCOMPARE(clic_, posizioneAttesa == 5 ? 0 : 1);
    QCOMPARE(casella_->text(), QStringLiteral("12"));
    QVERIFY(cambi_.empty());
}

void TestModificheDellUtente::tastoTenutoPremuto()
{
    frecce_->SegueLeFrecceDi(*casella_);
    // The press and four repeats of a key held down, then its release.
    for (int i = 0; i < 5; ++i) {
        QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(casella_, &premuto);
    }
    QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(casella_, &rilasciato);
    QCOMPARE(int(frecce_->Position()), 10);
    QCOMPARE(clic_, 5);
}

QTEST_MAIN(TestModificheDellUtente)
#include "tst_modifiche_dellutente.moc"
