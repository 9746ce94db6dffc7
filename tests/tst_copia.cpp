// Copying the decimal number: a right-click on Decimale, or on the words
// "Su base 10:" beside it, offers "Copia", which puts its digits on the
// clipboard; Ctrl+Shift+C does the same wherever the focus is in the window,
// and the menu shows that key. Ctrl+C in a box still copies the box's own
// selection. Decimale never takes the keyboard focus,
// nor joins the Tab order, and the status bar's hints around it stay as they
// were. The program's own application and window, its main loop running.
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
