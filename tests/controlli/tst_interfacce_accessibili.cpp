// What a screen reader finds in the controls on their own, through the
// layer's accessible interfaces: an up-down as one spin button whose actions
// press its arrows, a spin edit's arrows named after it, a label's name and
// its buddy, a window's frame named by its caption, a status bar named by its
// panel without its size grip, and an edit box's text read in one run of
// attributes to its last character.
#include "controlli/accessibilita.h"
#include "controlli/coppiafrecce.h"
#include "controlli/tedit.h"
#include "controlli/tform.h"
#include "controlli/tlabel.h"
#include "controlli/tspinedit.h"
#include "controlli/tstatusbar.h"
#include "controlli/tupdown.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSizeGrip>
#include <QTest>
#include <algorithm>
#include <memory>

// initTestCase() has to run first: without the registration, the queries would find Qt's stock
// interfaces in place of the layer's.
class TestInterfacceAccessibili : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void azioniDellUpDown_data();
    void azioniDellUpDown();
    void upDownDisabilitato();
    void frecceDelloSpinEdit_data();
    void frecceDelloSpinEdit();
    void etichettaEIlSuoCompagno_data();
    void etichettaEIlSuoCompagno();
    void cornice_data();
    void cornice();
    void barraDiStato_data();
    void barraDiStato();
    void attributiSuTuttoIlTesto_data();
    void attributiSuTuttoIlTesto();

private:
    // Owns the controls each test creates in it; the tests that need a layout or a place on the
    // screen show it themselves.
    std::unique_ptr<QWidget> finestra_;
};

namespace {

// Never returns null, so the tests can use the result at once: a widget without an interface stops
// the program with its class name. Qt keeps and owns the interface, so the caller must not delete
// it.
QAccessibleInterface* Interfaccia(QWidget* widget)
{
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(widget);
    if (!interfaccia)
        qFatal("Nessuna interfaccia per %s", widget->metaObject()->className());
    return interfaccia;
}

// The other ends of `interfaccia`'s relations of kind `quale`.
QList<QObject*> Relazioni(QAccessibleInterface* interfaccia, QAccessible::Relation quale)
{
    // relations() gives pairs of an interface and the kinds of relation that hold with it. The
    // kind is tested again as a flag because one pair can carry several.
    QList<QObject*> oggetti;
    for (const auto& [altra, relazione] : interfaccia->relations(quale))
        if (relazione & quale)
            oggetti << altra->object();
    return oggetti;
}

} // namespace

// The controls' accessible interfaces, as the application registers them.
void TestInterfacceAccessibili::initTestCase() { RegistraAccessibilita(); }

void TestInterfacceAccessibili::init()
{
    finestra_ = std::make_unique<QWidget>();
    finestra_->resize(320, 160);
}

void TestInterfacceAccessibili::cleanup() { finestra_.reset(); }

void TestInterfacceAccessibili::azioniDellUpDown_data()
{
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<int>("prima");
    QTest::addColumn<bool>("aumenta");
    QTest::addColumn<int>("dopo");

    QTest::newRow("increase") << 0 << 10 << 4 << true << 5;
    QTest::newRow("decrease") << 0 << 10 << 4 << false << 3;
    // At the limit the position stays, and the test then expects no OnClick either.
    QTest::newRow("increase at the top") << 0 << 10 << 10 << true << 10;
    QTest::newRow("decrease at the bottom") << 0 << 10 << 0 << false << 0;
    QTest::newRow("below zero") << -5 << 5 << -4 << false << -5;
    // The position must go past the thousands without being cut short, over the whole range of a
    // signed 16-bit number.
    QTest::newRow("wide range") << -32768 << 32767 << 32000 << true << 32001;
}

// One spin button, no children: its position is its value, and "increase"
// and "decrease" press an arrow, with the up-down's own OnClick.
void TestInterfacceAccessibili::azioniDellUpDown()
{
    QFETCH(int, minimo);
    QFETCH(int, massimo);
    QFETCH(int, prima);
    QFETCH(bool, aumenta);
    QFETCH(int, dopo);

    auto* updown = new TUpDown(finestra_.get());
    updown->setGeometry(10, 10, 17, 24);
    updown->setAccessibleName(QStringLiteral("Numero su base A"));
    // The limits go in before the position, so that 32000 or -4 is judged against the row's own
    // range.
    updown->SetMin(minimo);
    updown->SetMax(massimo);
    updown->SetPosition(prima);
    QList<TUDBtnType> clic;
    updown->OnClick = [&](QObject*, TUDBtnType freccia) { clic << freccia; };
    finestra_->show();

    QAccessibleInterface* interfaccia = Interfaccia(updown);
    QCOMPARE(interfaccia->role(), QAccessible::SpinBox);
    QCOMPARE(interfaccia->text(QAccessible::Name), QStringLiteral("Numero su base A"));
    QCOMPARE(interfaccia->childCount(), 0);
    // Asking for the first child when there are none must give null, not one of the arrow buttons.
    QCOMPARE(interfaccia->child(0), nullptr);
    // childAt() takes screen coordinates, so a point inside the upper arrow is mapped to the
    // screen, with the window already shown. A pointer over the arrow must not find it as a
    // separate object.
    const QPoint sopraLaFreccia = updown->FrecciaSu()->mapToGlobal(QPoint(4, 4));
    QCOMPARE(interfaccia->childAt(sopraLaFreccia.x(), sopraLaFreccia.y()), nullptr);
    QAccessibleValueInterface* valore = interfaccia->valueInterface();
    QVERIFY(valore);
    QCOMPARE(valore->currentValue().toInt(), prima);
    QCOMPARE(valore->minimumValue().toInt(), minimo);
    QCOMPARE(valore->maximumValue().toInt(), massimo);
    QCOMPARE(valore->minimumStepSize().toInt(), 1);
    // The value is offered twice, as a number and as text, and the two must agree before and after
    // the step.
    QCOMPARE(interfaccia->text(QAccessible::Value), QString::number(prima));

    QAccessibleActionInterface* azioni = interfaccia->actionInterface();
    QVERIFY(azioni);
    QVERIFY(azioni->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    QVERIFY(azioni->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
    // The action goes through the up-down's own step, so it must respect the limits and raise
    // OnClick as a click on the arrow does.
    azioni->doAction(aumenta ? QAccessibleActionInterface::increaseAction()
                             : QAccessibleActionInterface::decreaseAction());
    QCOMPARE(int(updown->Position()), dopo);
    // The value interface was taken before the step and is read again here, so it must look at the
    // control each time and not hold a copy.
    QCOMPARE(valore->currentValue().toInt(), dopo);
    QCOMPARE(interfaccia->text(QAccessible::Value), QString::number(dopo));
    // A step that moved nothing raises no event: "increase" from 10 with the top at 10 expects an
    // empty list, while 4 to 5 expects one btNext.
    const QList<TUDBtnType> attesi =
        dopo == prima ? QList<TUDBtnType>{}
                      : QList<TUDBtnType>{aumenta ? TUDBtnType::btNext : TUDBtnType::btPrev};
    QCOMPARE(clic, attesi);
}

// A disabled up-down offers no step and takes none.
void TestInterfacceAccessibili::upDownDisabilitato()
{
    auto* updown = new TUpDown(finestra_.get());
    updown->SetPosition(5);
    int clic = 0;
    updown->OnClick = [&](QObject*, TUDBtnType) { ++clic; };
    updown->setEnabled(false);
    QAccessibleActionInterface* azioni = Interfaccia(updown)->actionInterface();
    QVERIFY(azioni);
    // The names are withdrawn so that a screen reader does not offer a step that cannot be taken.
    QVERIFY(!azioni->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    QVERIFY(!azioni->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
    // The action is asked for all the same, since a caller may keep a name it read before the
    // control was disabled.
    azioni->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(int(updown->Position()), 5);
    QCOMPARE(clic, 0);
    updown->setEnabled(true);
    // The same action interface, fetched while the control was disabled, must offer the step
    // again. The names therefore have to follow the present state.
    QVERIFY(azioni->actionNames().contains(QAccessibleActionInterface::increaseAction()));
}

void TestInterfacceAccessibili::frecceDelloSpinEdit_data()
{
    QTest::addColumn<QString>("nomeDelloSpin");
    QTest::addColumn<QString>("nomeDelleFrecce"); // their own accessibleName
    QTest::addColumn<QString>("atteso");

    QTest::newRow("after the spin edit") << "Base A"
                                         << ""
                                         << "Base A (frecce)";
    // The suffix brings a blank of its own, and the one at the end of the spin edit's name is not
    // cut, so two blanks stand before the bracket.
    QTest::newRow("blanks kept") << "Su base B "
                                 << ""
                                 << "Su base B  (frecce)";
    // A name given to the arrows themselves is used as it is, without the suffix.
    QTest::newRow("their own name first") << "Base A"
                                          << "Passi"
                                          << "Passi";
}

// The arrows of a spin edit, read on their own, are a spin button named
// after it, with its value; their actions step it.
void TestInterfacceAccessibili::frecceDelloSpinEdit()
{
    QFETCH(QString, nomeDelloSpin);
    QFETCH(QString, nomeDelleFrecce);
    QFETCH(QString, atteso);

    auto* spin = new TSpinEdit(finestra_.get());
    spin->setGeometry(10, 10, 80, 24);
    // The limits 2 and 10 are set first, so that 7 falls inside them and one step down to 6 does
    // as well.
    spin->SetMinValue(2);
    spin->SetMaxValue(10);
    spin->SetValue(7);
    spin->setAccessibleName(nomeDelloSpin);
    // An empty name counts as none, so the first two rows fall back on the spin edit's.
    spin->Frecce()->setAccessibleName(nomeDelleFrecce);
    finestra_->show();

    QAccessibleInterface* frecce = Interfaccia(spin->Frecce());
    QCOMPARE(frecce->role(), QAccessible::SpinBox);
    QCOMPARE(frecce->text(QAccessible::Name), atteso);
    QCOMPARE(frecce->childCount(), 0);
    // The arrows have no number of their own to show: the value and the limits read here are those
    // set on the spin edit.
    QAccessibleValueInterface* valore = frecce->valueInterface();
    QVERIFY(valore);
    QCOMPARE(valore->currentValue().toInt(), 7);
    QCOMPARE(valore->minimumValue().toInt(), 2);
    QCOMPARE(valore->maximumValue().toInt(), 10);
    QCOMPARE(frecce->text(QAccessible::Value), QStringLiteral("7"));

    frecce->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    // The step taken through the arrows must reach the spin edit, from 7 to 6, and the arrows must
    // then read the new value.
    QCOMPARE(spin->Value(), 6);
    QCOMPARE(frecce->text(QAccessible::Value), QStringLiteral("6"));
    // The spin edit is the one object: its arrows are no child of it.
    QCOMPARE(Interfaccia(spin)->childCount(), 0);
}

void TestInterfacceAccessibili::etichettaEIlSuoCompagno_data()
{
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<QString>("nomeProprio"); // accessibleName
    QTest::addColumn<bool>("compagno");
    QTest::addColumn<QString>("nome");

    // Only the name loses its blanks at the end; the value and the text are compared with the
    // whole caption further on.
    QTest::newRow("named by its caption, blanks cut") << "Numero su base A:  "
                                                      << "" << true << "Numero su base A:";
    QTest::newRow("leading blanks kept") << "  Base"
                                         << "" << true << "  Base";
    // The name can say what a bare number stands for: it is read as "Su base 10" while the text
    // remains "255".
    QTest::newRow("its own name first") << "255"
                                        << "Su base 10" << true << "Su base 10";
    QTest::newRow("no buddy") << "Base A: "
                              << "" << false << "Base A:";
}

// A label is static text named by its name or its caption, whose text is
// its caption; with a buddy, it labels it and the buddy is labelled by it.
void TestInterfacceAccessibili::etichettaEIlSuoCompagno()
{
    QFETCH(QString, didascalia);
    QFETCH(QString, nomeProprio);
    QFETCH(bool, compagno);
    QFETCH(QString, nome);

    auto* etichetta = new TLabel(finestra_.get());
    etichetta->SetCaption(didascalia.toStdString());
    etichetta->setAccessibleName(nomeProprio);
    auto* casella = new TEdit(finestra_.get());
    casella->move(10, 40);
    if (compagno)
        etichetta->setBuddy(casella);
    finestra_->show();

    QAccessibleInterface* interfaccia = Interfaccia(etichetta);
    QCOMPARE(interfaccia->role(), QAccessible::StaticText);
    QCOMPARE(interfaccia->text(QAccessible::Name), nome);
    // The caption comes back here uncut, so "Numero su base A:  " keeps the two blanks that its
    // name has lost.
    QCOMPARE(interfaccia->text(QAccessible::Value), didascalia);
    QAccessibleTextInterface* testo = interfaccia->textInterface();
    QVERIFY(testo);
    QCOMPARE(testo->characterCount(), int(didascalia.size()));
    // An end of -1 asks for the text up to its last character.
    QCOMPARE(testo->text(0, -1), didascalia);

    // The link is read from both ends. The label must list the box as what it labels, and the box
    // must list the label as its own; a screen reader that lands on the box depends on the second.
    const QList<QObject*> etichettati = Relazioni(interfaccia, QAccessible::Labelled);
    const QList<QObject*> etichette = Relazioni(Interfaccia(casella), QAccessible::Label);
    // Without a buddy both lists must be empty, even though the box sits in the same window.
    QCOMPARE(etichettati, compagno ? QList<QObject*>{casella} : QList<QObject*>{});
    QCOMPARE(etichette, compagno ? QList<QObject*>{etichetta} : QList<QObject*>{});
}

void TestInterfacceAccessibili::cornice_data()
{
    QTest::addColumn<QString>("titolo");
    QTest::newRow("a caption") << "Ruotacifre";
    QTest::newRow("blanks and accents") << " Conversione di basi \u00e8 ";
    QTest::newRow("no caption") << "";
}

// A window is a frame named by its caption, as it is now.
void TestInterfacceAccessibili::cornice()
{
    QFETCH(QString, titolo);
    // The form is a local with no parent and is never shown, so its name must not depend on its
    // being on the screen.
    TForm finestra;
    finestra.setWindowTitle(titolo);
    QAccessibleInterface* interfaccia = Interfaccia(&finestra);
    QCOMPARE(interfaccia->role(), QAccessible::Window);
    QCOMPARE(interfaccia->text(QAccessible::Name), titolo);
    // The interface is already in use when the caption changes, so a name stored at its creation
    // would give the old caption here.
    finestra.setWindowTitle(titolo + QStringLiteral(" 2"));
    QCOMPARE(interfaccia->text(QAccessible::Name), titolo + QStringLiteral(" 2"));
}

void TestInterfacceAccessibili::barraDiStato_data()
{
    QTest::addColumn<QByteArray>("pannello");
    QTest::addColumn<QString>("nomeProprio");
    QTest::addColumn<QString>("nome");

    QTest::newRow("the panel's text") << QByteArray("Detta una base compresa tra 2 e 10") << ""
                                      << "Detta una base compresa tra 2 e 10";
    // The panel holds 8-bit text: the byte E9 has to be read as U+00E9 to give the accented letter
    // in the name.
    QTest::newRow("8-bit text") << QByteArray("Perch\xe9 no") << ""
                                << "Perch\u00e9 no";
    // An empty panel gives an empty name, not some other text in its place.
    QTest::newRow("an empty panel") << QByteArray() << ""
                                    << "";
    QTest::newRow("its own name first") << QByteArray("Detta un numero") << "Stato"
                                        << "Stato";
}

// A status bar is named by its panel, and its size grip, there as a widget,
// is none of its accessible children.
void TestInterfacceAccessibili::barraDiStato()
{
    QFETCH(QByteArray, pannello);
    QFETCH(QString, nomeProprio);
    QFETCH(QString, nome);

    auto* barra = new TStatusBar(finestra_.get());
    barra->setGeometry(0, 130, 320, 30);
    barra->setAccessibleName(nomeProprio);
    // The first panel is there from the start and needs no adding before its text is set.
    barra->Panel(0).SetAnsiText(pannello.toStdString());
    finestra_->show();

    QAccessibleInterface* interfaccia = Interfaccia(barra);
    QCOMPARE(interfaccia->role(), QAccessible::StatusBar);
    QCOMPARE(interfaccia->text(QAccessible::Name), nome);

    // The grip must exist as a widget; otherwise its absence from the accessible children would
    // prove nothing.
    auto* maniglia = barra->findChild<QSizeGrip*>();
    QVERIFY(maniglia);
    int figliWidget = 0;
    // Counts the direct children that are widgets and not windows. Layouts and other plain objects
    // fail the cast and are passed over.
    for (QObject* figlio : barra->children())
        if (auto* w = qobject_cast<QWidget*>(figlio); w && !w->isWindow())
            ++figliWidget;
    // One less than the widgets, for the grip: with two child widgets, one accessible child is
    // expected.
    QCOMPARE(interfaccia->childCount(), figliWidget - 1);
    // Without this, a bar with no accessible children would skip the loop and pass.
    QVERIFY(interfaccia->childCount() >= 1);
    for (int i = 0; i < interfaccia->childCount(); ++i) {
        QAccessibleInterface* figlio = interfaccia->child(i);
        QVERIFY(figlio);
        QVERIFY(figlio->object() != maniglia);
        // child() and indexOfChild() must agree: with the grip left out, the two have to skip it
        // in the same way or the indexes would slip by one.
        QCOMPARE(interfaccia->indexOfChild(figlio), i);
    }
    // The index just past the last child must give null, not the grip that was left out of the
    // count.
    QCOMPARE(interfaccia->child(interfaccia->childCount()), nullptr);
    QCOMPARE(interfaccia->indexOfChild(Interfaccia(maniglia)), -1);
}

void TestInterfacceAccessibili::attributiSuTuttoIlTesto_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("testo");

    // The empty text is the edge case: its one offset, 0, is both its beginning and its end.
    for (const char* tipo : {"edit box", "spin edit"}) {
        QTest::addRow("%s, three digits", tipo) << tipo << "101";
        QTest::addRow("%s, one digit", tipo) << tipo << "7";
        QTest::addRow("%s, empty", tipo) << tipo << "";
    }
    QTest::newRow("edit box, letters") << "edit box"
                                       << "7FFF";
}

// At every offset, the beginning, inside, the end, the text's attributes run
// from its first character to its last.
void TestInterfacceAccessibili::attributiSuTuttoIlTesto()
{
    QFETCH(QString, tipo);
    QFETCH(QString, testo);

    // A spin edit is a TEdit too, so one pointer serves both and the text is set in the same way.
    TEdit* casella = tipo == QStringLiteral("spin edit") ? new TSpinEdit(finestra_.get())
                                                         : new TEdit(finestra_.get());
    casella->SetAnsiText(testo.toStdString());
    finestra_->show();

    QAccessibleTextInterface* interfaccia = Interfaccia(casella)->textInterface();
    QVERIFY(interfaccia);
    const int lunghezza = int(testo.size());
    QCOMPARE(interfaccia->characterCount(), lunghezza);
    // For "101" the offsets are 0, 1, 2 and 3; for "7" they are 0, 0, 0 and 1. The last is one
    // past the final character, where the caret stands after typing. The max() keeps the empty
    // text from asking at -1.
    for (const int posizione : {0, lunghezza / 2, std::max(lunghezza - 1, 0), lunghezza}) {
        // Both start from -2, which no row expects, so a call that leaves them untouched fails the
        // checks.
        int inizio = -2;
        int fine = -2;
        interfaccia->attributes(posizione, &inizio, &fine);
        QCOMPARE(inizio, 0);
        // The end is the offset after the last character, 3 for "101". For the empty text the run
        // goes from 0 to 0.
        QCOMPARE(fine, lunghezza);
    }
}

QTEST_MAIN(TestInterfacceAccessibili)
#include "tst_interfacce_accessibili.moc"
