// The label on its own, without the window: it fits itself to its caption
// from its left and top edge, shows 8-bit text, and, marked Copiabile, copies
// its caption by its menu's "Copia" or by its key anywhere in its window,
// raising OnCopy once, without taking the focus.
#include "controlli/accessibilita.h"
#include "controlli/tlabel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

namespace {

QMenu* MenuAperto() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

} // namespace

class TestTLabel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void siAdattaAllaDidascalia_data();
    void siAdattaAllaDidascalia();
    void didascaliaAOttoBit();
    void nomeSenzaSpaziFinali_data();
    void nomeSenzaSpaziFinali();
    void copiaDalMenu();
    void copiaConLaScorciatoia();
    void nonCopiabile();

private:
    std::unique_ptr<QWidget> finestra_;
    TLabel* etichetta_ = nullptr;
    QLineEdit* casella_ = nullptr; // where the focus is
    int copie_ = 0;
};

void TestTLabel::initTestCase() { RegistraAccessibilita(); }

void TestTLabel::init()
{
    finestra_ = std::make_unique<QWidget>();
    finestra_->resize(400, 200);
    casella_ = new QLineEdit(finestra_.get());
    casella_->move(10, 100);
    etichetta_ = new TLabel(finestra_.get());
    etichetta_->move(30, 20);
    copie_ = 0;
    etichetta_->OnCopy = [this](QObject*) { ++copie_; };
    QGuiApplication::clipboard()->clear();
    finestra_->show();
    QVERIFY(QTest::qWaitForWindowActive(finestra_.get()));
    casella_->setFocus();
}

void TestTLabel::cleanup()
{
    if (QMenu* menu = MenuAperto())
        menu->close();
    finestra_.reset();
}

void TestTLabel::siAdattaAllaDidascalia_data()
{
    QTest::addColumn<QString>("prima");
    QTest::addColumn<QString>("dopo");
    QTest::newRow("a longer number") << "1"
                                     << "2147483647";
    QTest::newRow("a shorter number") << "2147483647"
                                      << "1";
    QTest::newRow("a caption with a trailing blank") << "Base A"
                                                     << "Base A ";
}

// Its left and top edge stay; its size is its caption's.
void TestTLabel::siAdattaAllaDidascalia()
{
    QFETCH(QString, prima);
    QFETCH(QString, dopo);

    etichetta_->SetCaption(prima.toStdString());
    const int larghezzaPrima = etichetta_->width();
    etichetta_->SetCaption(dopo.toStdString());
    QCOMPARE(etichetta_->pos(), QPoint(30, 20));
    QCOMPARE(etichetta_->size(), etichetta_->sizeHint());
    QCOMPARE(etichetta_->width() > larghezzaPrima, dopo.size() > prima.size());
}

void TestTLabel::didascaliaAOttoBit()
{
    // "è" in 8-bit Latin-1.
    etichetta_->SetCaption("Perch\xe8");
    QCOMPARE(etichetta_->text(), QStringLiteral("Perch\u00e8"));
    QCOMPARE(etichetta_->Caption(), std::string("Perch\xe8"));
}

void TestTLabel::nomeSenzaSpaziFinali_data()
{
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<QString>("nome");
    QTest::newRow("a trailing blank") << "Base A "
                                      << "Base A";
    QTest::newRow("no blank") << "Su base 10:"
                              << "Su base 10:";
    QTest::newRow("blanks inside") << "Numero su base A "
                                   << "Numero su base A";
}

// A screen reader reads the caption as the label's name, without the blanks
// that only space it from its neighbour.
void TestTLabel::nomeSenzaSpaziFinali()
{
    QFETCH(QString, didascalia);
    QFETCH(QString, nome);
    etichetta_->SetCaption(didascalia.toStdString());
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(etichetta_);
    QVERIFY(interfaccia);
    QCOMPARE(interfaccia->text(QAccessible::Name), nome);
    QCOMPARE(interfaccia->text(QAccessible::Value), didascalia);
}

void TestTLabel::copiaDalMenu()
{
    etichetta_->setProperty("Copiabile", true);
    etichetta_->SetCaption("255");
    QWindow* finestra = finestra_->windowHandle();
    const QPoint punto = etichetta_->mapTo(finestra_.get(), etichetta_->rect().center());
    QTest::mousePress(finestra, Qt::RightButton, {}, punto);
    QTest::mouseRelease(finestra, Qt::RightButton, {}, punto);
    QMenu* menu = MenuAperto();
    QVERIFY2(menu, "no menu after a right-click");
    QCOMPARE(menu->actions().size(), 1);
    QAction* copia = menu->actions().front();
    QCOMPARE(copia->text().remove(u'&'), QStringLiteral("Copia"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copia).center());
    QTRY_VERIFY(!MenuAperto());

    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("255"));
    QCOMPARE(copie_, 1);
    QCOMPARE(QApplication::focusWidget(), casella_);
}

// The key copies wherever the focus is in the label's window.
void TestTLabel::copiaConLaScorciatoia()
{
    etichetta_->setProperty("Copiabile", true);
    etichetta_->SetScorciatoiaDiCopia(QStringLiteral("Ctrl+Shift+C"));
    etichetta_->SetCaption("10");
    QTest::keyClick(casella_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("10"));
    QCOMPARE(copie_, 1);
    QCOMPARE(QApplication::focusWidget(), casella_);
}

// Not marked Copiabile: no menu, no copy.
void TestTLabel::nonCopiabile()
{
    etichetta_->SetCaption("7");
    QWindow* finestra = finestra_->windowHandle();
    const QPoint punto = etichetta_->mapTo(finestra_.get(), etichetta_->rect().center());
    QTest::mousePress(finestra, Qt::RightButton, {}, punto);
    QTest::mouseRelease(finestra, Qt::RightButton, {}, punto);
    QVERIFY(!MenuAperto());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    QCOMPARE(copie_, 0);
}

QTEST_MAIN(TestTLabel)
#include "tst_tlabel.moc"
