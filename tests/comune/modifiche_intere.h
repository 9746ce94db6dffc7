// One table of the edits of a number box that are more than one typed key,
// each played through every route that can make it: what the three writings,
// both up-downs, the caret and the selection show afterwards, how many beeps
// sounded, the notice shown under the box of a refused edit, and that the
// edit raised OnChange once. The offscreen suite plays
// it through the routes it has; the X11 suite through the middle button.
#pragma once

#include "avviso_al_suo_posto.h"
#include "main.h"
#include "testimone.h"
#include "vie_di_immissione.h"

#include <QTest>
#include <algorithm>
#include <initializer_list>

// Both number boxes, the decimal label and both up-downs, as one line.
inline QString Schermo(const TForm1& f)
{
    return QStringLiteral("%1 | %2 | %3 | %4 %5")
        .arg(QString::fromStdString(f.Edit1->AnsiText()),
             QString::fromStdString(f.Edit2->AnsiText()),
             QString::fromStdString(f.Decimale->Caption()))
        .arg(f.UpDown1->Position())
        .arg(f.UpDown2->Position());
}

inline void RigheDelleModificheIntere(std::initializer_list<Via> vie)
{
    QTest::addColumn<Via>("via");
    QTest::addColumn<int>("baseA");
    QTest::addColumn<int>("baseB");
    QTest::addColumn<QString>("testo");     // Edit1's text before
    QTest::addColumn<int>("inizio");        // the caret, or where the selection starts
    QTest::addColumn<int>("lunghezza");     // how much is selected
    QTest::addColumn<QString>("inserito");  // what the route brings in
    QTest::addColumn<QString>("attesi");    // Edit1 | Edit2 | Decimale | UpDown1 UpDown2
    QTest::addColumn<int>("cursoreAtteso"); // the caret afterwards
    QTest::addColumn<int>("selezioneAttesa");
    QTest::addColumn<int>("bip");
    QTest::addColumn<QString>("motivo"); // the notice under the box; empty: none

    // Over a selection: every route but those that bring text to a point.
    const auto sopraLaSelezione = {Via::CtrlV, Via::MenuContestuale, Via::MetodoDiInserimento,
                                   Via::TecnologiaAssistiva};
    // At the caret: every route.
    const auto alCursore = {Via::CtrlV,         Via::MenuContestuale,
                            Via::Trascinamento, Via::MetodoDiInserimento,
                            Via::TastoCentrale, Via::TecnologiaAssistiva};
    // At the caret, but not where a screen reader's whole new text reads
    // otherwise than the inserted part.
    const auto alCursoreDallaTastiera = {Via::CtrlV, Via::MenuContestuale, Via::Trascinamento,
                                         Via::MetodoDiInserimento, Via::TastoCentrale};
    const auto daLettore = {Via::TecnologiaAssistiva};

    auto riga = [&vie](const char* nome, std::initializer_list<Via> perVie, int baseA, int baseB,
                       const char* testo, int inizio, int lunghezza, const QString& inserito,
                       const QString& attesi, int cursore, int selezione, int bip,
                       const char* motivo = "") {
        for (const Via via : perVie)
            if (std::find(vie.begin(), vie.end(), via) != vie.end())
                QTest::addRow("%s by %s", nome, NomeDellaVia(via))
                    << via << baseA << baseB << QString(testo) << inizio << lunghezza << inserito
                    << attesi << cursore << selezione << bip << QString::fromUtf8(motivo);
    };
    const QString uni31(31, u'1');
    const char* const base10 = "In base 10 si usano solo le cifre da 0 a 9.";
    const char* const base2 = "In base 2 si usano solo le cifre 0 e 1.";
    const char* const oltre = "Il numero supererebbe 2147483647.";

    // Pasted over the selected "0" in base 10: refused as a whole, the box
    // as it was, one beep.
    const struct {
        const char* testo;
        const char* motivo;
    } rifiutati[] = {{"1,234", base10},     {"-5", base10},        {"0x1F", base10},
                     {"3000000000", oltre}, {"2147483648", oltre}, {"99999999999", oltre},
                     {"  \t", base10},      {"4 2", base10}};
    for (const auto& [rifiutato, motivo] : rifiutati)
        riga(qPrintable(QStringLiteral("\"%1\" over the selected 0").arg(rifiutato)),
             sopraLaSelezione, 10, 2, "0", 0, 1, rifiutato, "0 | 0 | 0 | 0 0", 1, 1, 1, motivo);
    riga("a million 7s over the selected 0", sopraLaSelezione, 10, 2, "0", 0, 1,
         QString(1'000'000, u'7'), "0 | 0 | 0 | 0 0", 1, 1, 1, oltre);
    riga("\"255\" over the selected 0 in base 2", sopraLaSelezione, 2, 10, "0", 0, 1, "255",
         "0 | 0 | 0 | 0 0", 1, 1, 1, base2);
    // Blanks at its ends are dropped; the rest stands.
    riga("\" 42 \" over the selected 0", sopraLaSelezione, 10, 2, "0", 0, 1, " 42 ",
         "42 | 101010 | 42 | 42 42", 2, 0, 0);
    riga("tab and line break around 7 over the selected 0", sopraLaSelezione, 10, 2, "0", 0, 1,
         "\t7\r\n", "7 | 111 | 7 | 7 7", 1, 0, 0);
    riga("the largest over the selected 0", sopraLaSelezione, 10, 2, "0", 0, 1, "2147483647",
         "2147483647 | " + uni31 + " | 2147483647 | 32000 32000", 10, 0, 0);
    riga("a million characters reading 5 over the selected 0", sopraLaSelezione, 10, 2, "0", 0, 1,
         QString(999'999, u'0') + u'5', "5 | 101 | 5 | 5 5", 1, 0, 0);

    // An empty paste is refused like any other, even where it would only
    // delete the selection.
    riga("an empty paste over the selected 23 of 123", {Via::CtrlV, Via::TastoCentrale}, 10, 10,
         "123", 1, 2, "", "123 | 123 | 123 | 123 123", 3, 2, 1, base10);
    // The middle button pastes at the click; refused, it leaves the caret
    // and the selection as they were before the button went down.
    riga("\"-5\" at the end of the selected 0", {Via::TastoCentrale}, 10, 2, "0", 0, 1, "-5",
         "0 | 0 | 0 | 0 0", 1, 1, 1, base10);
    riga("\"9\" at the end of the selected 11 in base 2", {Via::TastoCentrale}, 2, 10, "11", 0, 2,
         "9", "11 | 3 | 3 | 3 3", 2, 2, 1, base2);

    // At the caret.
    riga("an emoji after 5", alCursore, 10, 2, "5", 1, 0, QStringLiteral("\U0001F600"),
         "5 | 101 | 5 | 5 5", 1, 0, 1, base10);
    riga("\"21\" after the 0 in base 2", alCursore, 2, 10, "0", 1, 0, "21", "0 | 0 | 0 | 0 0", 1, 0,
         1, base2);
    riga("\"12\" at the end of 101", alCursore, 2, 10, "101", 3, 0, "12", "101 | 5 | 5 | 5 5", 3, 0,
         1, base2);
    riga("\"11\" at the end of 101", alCursore, 2, 10, "101", 3, 0, "11", "10111 | 23 | 23 | 23 23",
         5, 0, 0);
    riga("two blanks at the end of 19", alCursoreDallaTastiera, 10, 10, "19", 2, 0, "  ",
         "19 | 19 | 19 | 19 19", 2, 0, 1, base10);
    riga("2^32 after a zero", alCursore, 10, 10, "0", 1, 0, "4294967296", "0 | 0 | 0 | 0 0", 1, 0,
         1, oltre);
    riga("a digit beyond the largest", alCursore, 10, 2, "2147483647", 10, 0, "5",
         "2147483647 | " + uni31 + " | 2147483647 | 32000 32000", 10, 0, 1, oltre);
    riga("\"010\" at the end of 10", alCursore, 2, 10, "10", 2, 0, "010", "10010 | 18 | 18 | 18 18",
         5, 0, 0);
    // In the middle: the chain rewrites the box, and the caret stays after
    // what came in, counted from the end.
    riga("\"23\" in the middle of 19", alCursoreDallaTastiera, 10, 10, "19", 1, 0, "23",
         "1239 | 1239 | 1239 | 1239 1239", 3, 0, 0);
    riga("\" 5\" in the middle of 123", alCursoreDallaTastiera, 10, 10, "123", 1, 0, " 5",
         "1523 | 1523 | 1523 | 1523 1523", 2, 0, 0);
    riga("\"0\\t\" at the start of 123", alCursoreDallaTastiera, 10, 2, "123", 0, 0, "0\t",
         "123 | 1111011 | 123 | 123 123", 0, 0, 0);
    // A screen reader hands over the whole new text, which is judged whole
    // and leaves the caret at its end.
    riga("\"23\" in the middle of 19", daLettore, 10, 10, "19", 1, 0, "23",
         "1239 | 1239 | 1239 | 1239 1239", 4, 0, 0);
    riga("\" 5\" in the middle of 123", daLettore, 10, 10, "123", 1, 0, " 5",
         "123 | 123 | 123 | 123 123", 1, 0, 1, base10);
    riga("two blanks at the end of 19", daLettore, 10, 10, "19", 2, 0, "  ", "19 | 19 | 19 | 19 19",
         2, 0, 0);
}

// Plays the current row of the table above on `f`'s Edit1.
inline void VerificaModificaIntera(TForm1& f)
{
    QFETCH(Via, via);
    QFETCH(int, baseA);
    QFETCH(int, baseB);
    QFETCH(QString, testo);
    QFETCH(int, inizio);
    QFETCH(int, lunghezza);
    QFETCH(QString, inserito);
    QFETCH(QString, attesi);
    QFETCH(int, cursoreAtteso);
    QFETCH(int, selezioneAttesa);
    QFETCH(int, bip);
    QFETCH(QString, motivo);

    f.SpinEdit1->SetValue(baseA);
    f.SpinEdit2->SetValue(baseB);
    f.Edit1->SetAnsiText(testo.toStdString());
    TEdit* casella = f.Edit1;
    casella->setFocus();
    casella->setSelection(inizio, lunghezza);
    int modificheRiferite = 0;
    casella->OnChange = [casella, &modificheRiferite, gestore = casella->OnChange](QObject* s) {
        if (casella->ModificaInCorso())
            ++modificheRiferite;
        gestore(s);
    };
    const Testimone bips;

    Inserisci(casella, via, inserito);

    QCOMPARE(Schermo(f), attesi);
    QCOMPARE(casella->cursorPosition(), cursoreAtteso);
    QCOMPARE(int(casella->selectedText().size()), selezioneAttesa);
    if (selezioneAttesa > 0)
        QCOMPARE(casella->selectionStart(), inizio);
    QCOMPARE(bips.bip, bip);
    QCOMPARE(modificheRiferite, 1);
    // A refused edit says why, next to the box, over no other control.
    const auto* avviso = f.findChild<AvvisoSotto*>();
    QVERIFY(avviso);
    QCOMPARE(avviso->isVisible() ? avviso->text() : QString(), motivo);
    if (!motivo.isEmpty()) {
        const QString fuoriPosto = AvvisoFuoriPosto(*avviso, *casella);
        QVERIFY2(fuoriPosto.isEmpty(), qPrintable(fuoriPosto));
    }
}
