// Copying the decimal number: a right-click on Decimale, or on the words
// "Su base 10:" beside it, offers "Copia", which puts its digits on the
// clipboard; Ctrl+Shift+C does the same wherever the focus is in the window,
// and the menu shows that key; what was copied is shown under the number
// for a while ("Copiato: 10"), the status bar keeping its hint. Ctrl+C in a
// box copies the box's own selection, or its whole number when nothing is
// selected. Decimale never takes the keyboard focus,
// nor joins the Tab order, and the status bar's hints around it stay as they
// were. The program's own application and window, its main loop running.
#include "controlli/avvisosotto.h"
#include "puntatore_e_ciclo.h"

#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

using namespace prova;

namespace {

// Records whether a widget ever received the keyboard focus.
class SpiaDelFuoco : public QObject {
public:
    bool entrato = false;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            entrato = true;
        return false;
    }
};

// A right-click at `globale`, through the window as the platform brings it.
void ClicDestro(const QPoint& globale)
{
    QWindow* finestra = Form1->windowHandle();
    const QPoint locale = finestra->mapFromGlobal(globale);
    QTest::mousePress(finestra, Qt::RightButton, {}, locale);
    QTest::mouseRelease(finestra, Qt::RightButton, {}, locale);
}

QMenu* MenuAperto() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The entries of a menu as they read, without the accelerators' marks.
QStringList Voci(const QMenu* menu)
{
    QStringList voci;
    for (const QAction* azione : menu->actions())
        if (!azione->isSeparator())
            voci << azione->text().remove(u'&');
    return voci;
}

} // namespace

class TestCopia : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void copia_data();
    void copia();
    void copiaDaTastiera_data();
    void copiaDaTastiera();
    void ctrlCNellaCasella_data();
    void ctrlCNellaCasella();
    void ctrlCSenzaSelezione_data();
    void ctrlCSenzaSelezione();
    void avvisoDellaCopia_data();
    void avvisoDellaCopia();
    void avvisoDellaCopiaPerUnPo();
    void maiIlFuoco();
    void suggerimentiIntorno();
};

void TestCopia::init()
{
    Punta(PuntoDi(QStringLiteral("fuori")));
    Form1->activateWindow();
    Inattivo();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QGuiApplication::clipboard()->clear();
    Form1->findChild<AvvisoSotto*>()->hide();
    // Base A 10, and the number 0.
    Form1->SpinEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(Form1->SpinEdit1, QStringLiteral("10"));
    Form1->Edit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(Form1->Edit1, QStringLiteral("0"));
    QCOMPARE(Form1->Decimale->text(), QStringLiteral("0"));
}

void TestCopia::cleanup()
{
    if (QMenu* menu = MenuAperto())
        menu->close();
}

void TestCopia::copia_data()
{
    QTest::addColumn<QString>("cifre");     // typed into Edit1, in base 10
    QTest::addColumn<QString>("etichetta"); // right-clicked
    for (const char* etichetta : {"Decimale", "Label5"}) {
        const QString dove = QStringLiteral(" from %1").arg(QLatin1String(etichetta));
        QTest::newRow(qPrintable("0" + dove)) << "0" << etichetta;
        QTest::newRow(qPrintable("511" + dove)) << "511" << etichetta;
        QTest::newRow(qPrintable("the largest number" + dove)) << "2147483647" << etichetta;
    }
}

// The whole number, from the menu, with the focus and the box as they were.
void TestCopia::copia()
{
    QFETCH(QString, cifre);
    QFETCH(QString, etichetta);
    auto* cliccata = Form1->findChild<QWidget*>(etichetta);
    QVERIFY(cliccata);

    QTest::keyClicks(Form1->Edit1, cifre);
    QCOMPARE(Form1->Decimale->text(), cifre);
    QTest::keyClick(Form1->Edit1, Qt::Key_Left, Qt::ShiftModifier);
    const int cursore = Form1->Edit1->cursorPosition();
    const QString selezione = Form1->Edit1->selectedText();

    SpiaDelFuoco spia;
    cliccata->installEventFilter(&spia);
    ClicDestro(Centro(cliccata));
    QMenu* menu = MenuAperto();
    QVERIFY2(menu, "no menu after a right-click");
    QCOMPARE(Voci(menu), QStringList{"Copia"});
    QAction* copia = menu->actions().front();
    QVERIFY(copia->isEnabled());
    // The entry shows its key.
    QCOMPARE(copia->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copia).center());
    QTRY_VERIFY(!MenuAperto());
    cliccata->removeEventFilter(&spia);

    QCOMPARE(QGuiApplication::clipboard()->text(), cifre);
    QVERIFY(!spia.entrato);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Edit1);
    QCOMPARE(Form1->Edit1->cursorPosition(), cursore);
    QCOMPARE(Form1->Edit1->selectedText(), selezione);
}

void TestCopia::copiaDaTastiera_data()
{
    QTest::addColumn<QString>("cifre"); // typed into Edit1, in base 10
    QTest::addColumn<QString>("fuoco"); // where the focus is for Ctrl+Shift+C
    for (const char* fuoco : {"SpinEdit1", "SpinEdit2", "Edit1", "Edit2"}) {
        const QString dove = QStringLiteral(" in %1").arg(QLatin1String(fuoco));
        QTest::newRow(qPrintable("0" + dove)) << "0" << fuoco;
        QTest::newRow(qPrintable("the largest number" + dove)) << "2147483647" << fuoco;
    }
}

// Ctrl+Shift+C, wherever the focus is, copies the decimal number and leaves
// the focused box as it was.
void TestCopia::copiaDaTastiera()
{
    QFETCH(QString, cifre);
    QFETCH(QString, fuoco);

    QTest::keyClicks(Form1->Edit1, cifre);
    QCOMPARE(Form1->Decimale->text(), cifre);
    auto* casella = Form1->findChild<QLineEdit*>(fuoco);
    QVERIFY(casella);
    casella->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), casella);
    const QString testo = casella->text();
    const QString selezione = casella->selectedText();

    QTest::keyClick(Form1->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), cifre);
    QCOMPARE(QApplication::focusWidget(), casella);
    QCOMPARE(casella->text(), testo);
    QCOMPARE(casella->selectedText(), selezione);
    QCOMPARE(Form1->Decimale->text(), cifre);
}

void TestCopia::ctrlCNellaCasella_data()
{
    QTest::addColumn<QString>("casella");
    QTest::newRow("Edit1") << "Edit1";
    QTest::newRow("Edit2") << "Edit2";
}

// Ctrl+C in a number box copies what is selected there, not the decimal
// number.
void TestCopia::ctrlCNellaCasella()
{
    QFETCH(QString, casella);

    QTest::keyClicks(Form1->Edit1, QStringLiteral("1234"));
    auto* box = Form1->findChild<QLineEdit*>(casella);
    QVERIFY(box);
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
    const QString selezione = box->selectedText();
    QCOMPARE(selezione.size(), 2);

    QTest::keyClick(Form1->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), selezione);
}

void TestCopia::ctrlCSenzaSelezione_data()
{
    QTest::addColumn<QString>("cifre");   // typed into Edit1, in base 10
    QTest::addColumn<QString>("casella"); // where Ctrl+C is pressed
    QTest::addColumn<QString>("copiato"); // the box's whole number
    QTest::addColumn<int>("cursore");     // the caret, -1 for the end
    QTest::newRow("Edit1, caret at the end") << "1234"
                                             << "Edit1"
                                             << "1234" << -1;
    QTest::newRow("Edit1, caret at the start") << "2147483647"
                                               << "Edit1"
                                               << "2147483647" << 0;
    QTest::newRow("Edit2 in base 2, caret in the middle") << "5"
                                                          << "Edit2"
                                                          << "101" << 1;
    QTest::newRow("Edit2 in base 2, the largest number") << "2147483647"
                                                         << "Edit2"
                                                         << "1111111111111111111111111111111" << -1;
}

// Ctrl+C in a number box with nothing selected copies the box's whole number,
// and leaves the box as it was.
void TestCopia::ctrlCSenzaSelezione()
{
    QFETCH(QString, cifre);
    QFETCH(QString, casella);
    QFETCH(QString, copiato);
    QFETCH(int, cursore);

    QTest::keyClicks(Form1->Edit1, cifre);
    auto* box = Form1->findChild<QLineEdit*>(casella);
    QVERIFY(box);
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    box->setCursorPosition(cursore < 0 ? int(box->text().size()) : cursore);
    QVERIFY(!box->hasSelectedText());

    QTest::keyClick(Form1->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), copiato);
    QCOMPARE(box->text(), copiato);
    QVERIFY(!box->hasSelectedText());
    QCOMPARE(Form1->Decimale->text(), cifre);
}

void TestCopia::avvisoDellaCopia_data()
{
    QTest::addColumn<QString>("cifre"); // typed into Edit1, in base 10
    QTest::addColumn<QString>("fuoco"); // where the focus is for Ctrl+Shift+C
    QTest::addColumn<bool>("menu");     // by the menu's "Copia" instead
    QTest::addColumn<QString>("avviso");
    QTest::newRow("10, Ctrl+Shift+C in Base A") << "10"
                                                << "SpinEdit1" << false << "Copiato: 10";
    QTest::newRow("0, Ctrl+Shift+C in Numero su base B") << "0"
                                                         << "Edit2" << false << "Copiato: 0";
    QTest::newRow("the largest number, Ctrl+Shift+C in Numero su base A")
        << "2147483647"
        << "Edit1" << false << "Copiato: 2147483647";
    QTest::newRow("511, by the menu") << "511"
                                      << "Edit1" << true << "Copiato: 511";
}

// A copy of the decimal number shows what it copied just under the number,
// in the refusal notice's way; the status bar keeps the hint it showed.
void TestCopia::avvisoDellaCopia()
{
    QFETCH(QString, cifre);
    QFETCH(QString, fuoco);
    QFETCH(bool, menu);
    QFETCH(QString, avviso);

    Punta(PuntoDi(QStringLiteral("Edit2")));
    QVERIFY(NelCicloFinche([] { return Pannello() == u"Detta un numero di base B"; }, 2s));
    QTest::keyClicks(Form1->Edit1, cifre);
    auto* casella = Form1->findChild<QLineEdit*>(fuoco);
    casella->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), casella);
    const QString testo = casella->text();
    const auto* notizia = Form1->findChild<AvvisoSotto*>();
    QVERIFY(notizia);
    QVERIFY(!notizia->isVisible());

    if (menu) {
        ClicDestro(Centro(Form1->Decimale));
        QVERIFY(MenuAperto());
        QTest::mouseClick(MenuAperto(), Qt::LeftButton, {},
                          MenuAperto()->actionGeometry(MenuAperto()->actions().front()).center());
        QTRY_VERIFY(!MenuAperto());
        Punta(PuntoDi(QStringLiteral("Edit2")));
    } else {
        QTest::keyClick(Form1->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), cifre);
    QVERIFY(notizia->isVisible());
    QCOMPARE(notizia->text(), avviso);
    const QPoint sottoIlNumero =
        Form1->Decimale->mapTo(Form1, QPoint(0, Form1->Decimale->height()));
    QCOMPARE(notizia->x(), sottoIlNumero.x());
    QVERIFY(notizia->y() >= sottoIlNumero.y());
    Inattivo();
    QCOMPARE(Pannello(), QStringLiteral("Detta un numero di base B"));
    QCOMPARE(casella->text(), testo);
    QCOMPARE(QApplication::focusWidget(), casella);
}

// The notice goes after a while, as the refusal's does.
void TestCopia::avvisoDellaCopiaPerUnPo()
{
    QTest::keyClick(Form1->windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const auto* notizia = Form1->findChild<AvvisoSotto*>();
    QVERIFY(notizia->isVisible());
    QTest::qWait(1000);
    QVERIFY(notizia->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!notizia->isVisible(), 15000);
}

// Neither a click of either button on Decimale nor Tab ever gives it the
// focus.
void TestCopia::maiIlFuoco()
{
    SpiaDelFuoco spia;
    Form1->Decimale->installEventFilter(&spia);
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {},
                      Form1->windowHandle()->mapFromGlobal(Centro(Form1->Decimale)));
    ClicDestro(Centro(Form1->Decimale));
    QVERIFY(MenuAperto());
    MenuAperto()->close();
    QTRY_VERIFY(!MenuAperto());
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != Form1->Decimale);
    }
    Form1->Decimale->removeEventFilter(&spia);
    QVERIFY(!spia.entrato);
    QCOMPARE(Form1->Decimale->focusPolicy(), Qt::NoFocus);
}

// Decimale has no hint, with its menu open or not; the status bar shows the
// hint of whatever control the pointer reaches next.
void TestCopia::suggerimentiIntorno()
{
    Punta(PuntoDi(QStringLiteral("Edit1")));
    QVERIFY(NelCicloFinche([] { return Pannello() == u"Detta un numero di base A"; }, 2s));
    Punta(PuntoDi(QStringLiteral("Decimale")));
    QVERIFY(NelCicloFinche([] { return Pannello().isEmpty(); }, 2s));

    ClicDestro(Centro(Form1->Decimale));
    QMenu* menu = MenuAperto();
    QVERIFY(menu);
    Punta(menu->mapToGlobal(menu->actionGeometry(menu->actions().front()).center()));
    Inattivo();
    QCOMPARE(Pannello(), QString());
    menu->close();
    QTRY_VERIFY(!MenuAperto());

    Punta(PuntoDi(QStringLiteral("SpinEdit2")));
    QVERIFY(NelCicloFinche([] { return Pannello() == u"Detta una base compresa tra 2 e 10"; }, 2s));
}

int main(int argc, char* argv[])
{
    TApplication Application(argv[0]);
    Application.CreateForm(Form1);
    TestCopia prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_copia.moc"
