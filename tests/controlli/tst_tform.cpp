// The window on its own, without the program's: the title-bar buttons its
// description asks for, a window without a maximize button that does not
// stay maximized, its place and font height, its colour the button face's,
// and the focus brought into its first box as the keyboard would, the box's
// text selected.
#include "controlli/tform.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

class TestTForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pulsanti_data();
    void pulsanti();
    void nonRestaIngrandita_data();
    void nonRestaIngrandita();
    void posto();
    void altezzaDelCarattere_data();
    void altezzaDelCarattere();
    void coloreDellaFinestra();
    void fuocoNelPrimoControllo();

private:
    std::unique_ptr<TForm> finestra_;
};

void TestTForm::init()
{
    finestra_ = std::make_unique<TForm>();
    finestra_->resize(300, 200);
}

void TestTForm::cleanup() { finestra_.reset(); }

void TestTForm::pulsanti_data()
{
    QTest::addColumn<bool>("ingrandisci");
    QTest::newRow("with a maximize button") << true;
    QTest::newRow("without one") << false;
}

// Its other buttons stay whatever the maximize button does.
void TestTForm::pulsanti()
{
    QFETCH(bool, ingrandisci);
    finestra_->SetMaximizeButton(ingrandisci);
    const Qt::WindowFlags segni = finestra_->windowFlags();
    QCOMPARE(finestra_->MaximizeButton(), ingrandisci);
    QCOMPARE(segni.testFlag(Qt::WindowMaximizeButtonHint), ingrandisci);
    QVERIFY(segni.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(segni.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(segni.testFlag(Qt::WindowTitleHint));
    QVERIFY(segni.testFlag(Qt::WindowSystemMenuHint));
}

void TestTForm::nonRestaIngrandita_data()
{
    QTest::addColumn<bool>("ingrandisci");
    QTest::addColumn<bool>("ingrandita"); // after a request to maximize it
    QTest::newRow("with a maximize button: maximized") << true << true;
    QTest::newRow("without one: back to normal") << false << false;
}

// Whatever the window manager offers in its place, a window without a
// maximize button comes back from a maximize.
void TestTForm::nonRestaIngrandita()
{
    QFETCH(bool, ingrandisci);
    QFETCH(bool, ingrandita);
    finestra_->SetMaximizeButton(ingrandisci);
    finestra_->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra_.get()));
    finestra_->setWindowState(finestra_->windowState() | Qt::WindowMaximized);
    QTest::qWait(50);
    QCOMPARE(finestra_->windowState().testFlag(Qt::WindowMaximized), ingrandita);
}

void TestTForm::posto()
{
    finestra_->SetLeft(40);
    finestra_->SetTop(30);
    QCOMPARE(finestra_->Left(), 40);
    QCOMPARE(finestra_->Top(), 30);
    QCOMPARE(finestra_->pos(), QPoint(40, 30));
}

void TestTForm::altezzaDelCarattere_data()
{
    QTest::addColumn<int>("pixel");
    QTest::newRow("13 pixels") << 13;
    QTest::newRow("20 pixels") << 20;
}

void TestTForm::altezzaDelCarattere()
{
    QFETCH(int, pixel);
    finestra_->SetFontHeight(pixel);
    QCOMPARE(finestra_->FontHeight(), pixel);
}

// The window colour is the button face, also after a new palette.
void TestTForm::coloreDellaFinestra()
{
    QCOMPARE(finestra_->palette().color(QPalette::Window),
             finestra_->palette().color(QPalette::Button));
    QPalette scura = finestra_->palette();
    scura.setColor(QPalette::Window, Qt::black);
    scura.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    finestra_->setPalette(scura);
    QCOMPARE(finestra_->palette().color(QPalette::Window), QColor(0x30, 0x30, 0x30));
}

// As it is first activated the focus enters the first box, as Tab brings
// it, and the box's text is selected.
void TestTForm::fuocoNelPrimoControllo()
{
    auto* prima = new QLineEdit(QStringLiteral("10"), finestra_.get());
    auto* seconda = new QLineEdit(QStringLiteral("2"), finestra_.get());
    seconda->move(0, 40);
    finestra_->show();
    QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
    QTRY_COMPARE(finestra_->focusWidget(), prima);
    QCOMPARE(prima->selectedText(), QStringLiteral("10"));
}

QTEST_MAIN(TestTForm)
#include "tst_tform.moc"
