// The status bar on its own, without the window: one sunken panel that
// fills the bar beside its size grip, an 8-bit text written
// compare-then-write, the panels hidden in the single-text mode, a panel
// index other than 0 refused, and, for screen readers, the bar named by its
// panel's text with no size grip among its children.
#include "controlli/accessibilita.h"
#include "controlli/tstatusbar.h"
#include "lettore_in_ascolto.h"

#include <QAccessible>
#include <QLabel>
#include <QMainWindow>
#include <QSizeGrip>
#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

// How many times the bar told assistive technology its name changed.
QObject* barraAscoltata = nullptr;
int nomiCambiati = 0;

void Senti(QAccessibleEvent* evento)
{
    if (evento->type() == QAccessible::NameChanged && evento->object() == barraAscoltata)
        ++nomiCambiati;
}

} // namespace

class TestTStatusBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pannelloSullIntera();
    void testoAOttoBit_data();
    void testoAOttoBit();
    void stessoTestoNienteDiNuovo();
    void pannelloSemplice();
    void soloIlPannelloZero();
    void nomeEFigliPerILettori();

private:
    QLabel* Pannello() const { return barra_->findChild<QLabel*>(); }

    std::unique_ptr<QMainWindow> finestra_;
    TStatusBar* barra_ = nullptr;
};

void TestTStatusBar::initTestCase() { RegistraAccessibilita(); }

void TestTStatusBar::init()
{
    finestra_ = std::make_unique<QMainWindow>();
    finestra_->resize(360, 120);
    barra_ = new TStatusBar(finestra_.get());
    finestra_->setStatusBar(barra_);
    finestra_->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra_.get()));
    nomiCambiati = 0;
}

void TestTStatusBar::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    LettoreInAscolto(false);
    finestra_.reset();
}

// The panel runs from the bar's left edge to its size grip.
void TestTStatusBar::pannelloSullIntera()
{
    barra_->Panel(0).SetAnsiText("Detta una base compresa tra 2 e 10");
    QLabel* pannello = Pannello();
    QVERIFY(pannello);
    QCOMPARE(pannello->frameShadow(), QFrame::Sunken);
    auto* maniglia = barra_->findChild<QSizeGrip*>();
    QVERIFY(maniglia);
    QVERIFY(maniglia->isVisible());
    QVERIFY2(pannello->geometry().right() < maniglia->geometry().left(),
             qPrintable(QStringLiteral("panel %1, grip %2")
                            .arg(pannello->geometry().right())
                            .arg(maniglia->geometry().left())));
    // Nothing but the grip and the bar's margins beside it.
    QVERIFY(pannello->width() > barra_->width() - maniglia->width() - 20);
}

void TestTStatusBar::testoAOttoBit_data()
{
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<QString>("mostrato");
    QTest::newRow("a hint") << QByteArray("Detta un numero di base A")
                            << "Detta un numero di base A";
    QTest::newRow("an 8-bit letter") << QByteArray("Perch\xe8") << "Perch\u00e8";
    QTest::newRow("nothing") << QByteArray() << "";
}

void TestTStatusBar::testoAOttoBit()
{
    QFETCH(QByteArray, testo);
    QFETCH(QString, mostrato);
    barra_->Panel(0).SetAnsiText("prima");
    barra_->Panel(0).SetAnsiText(testo.toStdString());
    QCOMPARE(Pannello()->text(), mostrato);
    QCOMPARE(barra_->Panel(0).AnsiText(), testo.toStdString());
}

// The text already shown changes nothing, and nothing is told.
void TestTStatusBar::stessoTestoNienteDiNuovo()
{
    barra_->Panel(0).SetAnsiText("Detta una base compresa tra 2 e 10");
    barraAscoltata = barra_;
    LettoreInAscolto(true);
    QAccessible::installUpdateHandler(Senti);
    barra_->Panel(0).SetAnsiText("Detta una base compresa tra 2 e 10");
    QCOMPARE(nomiCambiati, 0);
    barra_->Panel(0).SetAnsiText("Detta un numero di base B");
    QCOMPARE(nomiCambiati, 1);
}

void TestTStatusBar::pannelloSemplice()
{
    QVERIFY(!barra_->SimplePanel());
    QVERIFY(Pannello()->isVisible());
    barra_->SetSimplePanel(true);
    QVERIFY(!Pannello()->isVisible());
    barra_->SetSimplePanel(false);
    QVERIFY(Pannello()->isVisible());
}

void TestTStatusBar::soloIlPannelloZero()
{
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, barra_->Panel(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, barra_->Panel(-1));
}

void TestTStatusBar::nomeEFigliPerILettori()
{
    barra_->Panel(0).SetAnsiText("Detta un numero di base A");
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(barra_);
    QVERIFY(interfaccia);
    QCOMPARE(interfaccia->role(), QAccessible::StatusBar);
    QCOMPARE(interfaccia->text(QAccessible::Name), QStringLiteral("Detta un numero di base A"));
    for (int i = 0; i < interfaccia->childCount(); ++i)
        QVERIFY(!qobject_cast<QSizeGrip*>(interfaccia->child(i)->object()));
    QVERIFY(interfaccia->childCount() >= 1);
}

QTEST_MAIN(TestTStatusBar)
#include "tst_tstatusbar.moc"
