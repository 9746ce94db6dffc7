// Copying the decimal number: a right-click on Decimale offers "Copia", which
// puts its digits on the clipboard. Decimale never takes the keyboard focus,
// nor joins the Tab order, and the status bar's hints around it stay as they
// were. The program's own application and window, its main loop running.
#include "puntatore_e_ciclo.h"

#include <QClipboard>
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
    QTest::addColumn<QString>("cifre"); // typed into Edit1, in base 10
    QTest::newRow("0") << "0";
    QTest::newRow("511") << "511";
    QTest::newRow("the largest number") << "2147483647";
}

// The whole number, from the menu, with the focus and the box as they were.
void TestCopia::copia()
{
    QFETCH(QString, cifre);

    QTest::keyClicks(Form1->Edit1, cifre);
    QCOMPARE(Form1->Decimale->text(), cifre);
    QTest::keyClick(Form1->Edit1, Qt::Key_Left, Qt::ShiftModifier);
    const int cursore = Form1->Edit1->cursorPosition();
    const QString selezione = Form1->Edit1->selectedText();

    SpiaDelFuoco spia;
    Form1->Decimale->installEventFilter(&spia);
    ClicDestro(Centro(Form1->Decimale));
    QMenu* menu = MenuAperto();
    QVERIFY2(menu, "no menu after a right-click on Decimale");
    QCOMPARE(Voci(menu), QStringList{"Copia"});
    QAction* copia = menu->actions().front();
    QVERIFY(copia->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copia).center());
    QTRY_VERIFY(!MenuAperto());
    Form1->Decimale->removeEventFilter(&spia);

    QCOMPARE(QGuiApplication::clipboard()->text(), cifre);
    QVERIFY(!spia.entrato);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->Edit1);
    QCOMPARE(Form1->Edit1->cursorPosition(), cursore);
    QCOMPARE(Form1->Edit1->selectedText(), selezione);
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
