// What only an X server has: its selection. A middle click pastes it into a
// number box, judged as a whole like every other paste; and a paste the box
// refuses leaves the selection as the user had it.
#include "banco_della_finestra.h"
#include "modifiche_intere.h"
#include "sequenze_di_tasti.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <memory>

class TestSelezioneX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modificaIntera_data();
    void modificaIntera();
    void incollaRifiutatoLasciaLaSelezione_data();
    void incollaRifiutatoLasciaLaSelezione();

private:
    BancoDellaFinestra finestra_;
};

void TestSelezioneX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (QT_QPA_PLATFORM=xcb)");
    QVERIFY(QGuiApplication::clipboard()->supportsSelection());
}

void TestSelezioneX11::init() { QVERIFY(finestra_.Apri()); }

void TestSelezioneX11::cleanup() { finestra_.Chiudi(); }

void TestSelezioneX11::modificaIntera_data() { RigheDelleModificheIntere({Via::TastoCentrale}); }

void TestSelezioneX11::modificaIntera() { VerificaModificaIntera(*finestra_); }

void TestSelezioneX11::incollaRifiutatoLasciaLaSelezione_data()
{
    QTest::addColumn<QTestEventList>("incolla");
    QTest::newRow("Ctrl+V") << Incolla();
    QTest::newRow("Shift+Insert") << Tasto(Qt::Key_Insert, Qt::ShiftModifier);
}

void TestSelezioneX11::incollaRifiutatoLasciaLaSelezione()
{
    QFETCH(QTestEventList, incolla);
    // Edit1 shows 123 in base 10 with "12" selected; the user pastes a
    // letter over it, which the box refuses: it shows "123" with "12"
    // selected again. What a middle click pastes elsewhere is still what the
    // user last selected, not the digits the refusal selected back.
    finestra_->SpinEdit1->SetValue(10);
    finestra_->Edit1->SetAnsiText("123");
    TEdit* casella = finestra_->Edit1;
    casella->setFocus();
    casella->setSelection(0, 2);
    QClipboard* appunti = QGuiApplication::clipboard();
    appunti->setText(QStringLiteral("9"), QClipboard::Selection);
    appunti->setText(QStringLiteral("x"));
    const Testimone bip;

    incolla.simulate(casella);
    QCoreApplication::processEvents();

    QCOMPARE(casella->text(), QStringLiteral("123"));
    QCOMPARE(casella->selectedText(), QStringLiteral("12"));
    QCOMPARE(bip.bip, 1);
    QCOMPARE(appunti->text(QClipboard::Selection), QStringLiteral("9"));
}

QTEST_MAIN(TestSelezioneX11)
#include "tst_selezione_x11.moc"
