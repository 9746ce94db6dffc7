// The window's own keys, wherever the focus is in it: F1 opens a short help
// in Italian over the window (what the window does, its keys, the version),
// which Esc closes; Ctrl+Q closes the window. Neither
// key changes what a box or a base holds. Real key events, through the
// window as the platform brings them.
#include "banco_della_finestra.h"
#include "controlli/tapplication.h"

#include <QMessageBox>
#include <QTest>
#include <memory>

class TestAiuto : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aiuto_data();
    void aiuto();
    void chiusura_data();
    void chiusura();

private:
    // Types `cifre` into Edit1 and puts the focus in `fuoco`.
    void Prepara(const QString& cifre, const QString& fuoco);
    // What each control holds, in the order of the controls.
    QStringList Contenuti() const;

    BancoDellaFinestra finestra_;
    QWidget* fuoco_ = nullptr;
};

void TestAiuto::init()
{
    QVERIFY(finestra_.Apri());
    fuoco_ = nullptr;
}

void TestAiuto::cleanup()
{
    if (QWidget* aperta = QApplication::activeModalWidget())
        aperta->close();
    finestra_.Chiudi();
}

void TestAiuto::Prepara(const QString& cifre, const QString& fuoco)
{
    finestra_->Edit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra_->Edit1, cifre);
    fuoco_ = finestra_.Controllo(fuoco);
    QVERIFY(fuoco_);
    fuoco_->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), fuoco_);
}

QStringList TestAiuto::Contenuti() const
{
    return {finestra_->SpinEdit1->text(), finestra_->SpinEdit2->text(), finestra_->Edit1->text(),
            finestra_->Edit2->text(), finestra_->Decimale->text()};
}

void TestAiuto::aiuto_data()
{
    QTest::addColumn<QString>("cifre"); // typed into Edit1 first, in base 2
    QTest::addColumn<QString>("fuoco"); // where the focus is for F1
    QTest::newRow("F1 in Base A") << "1010"
                                  << "SpinEdit1";
    QTest::newRow("F1 in Base B") << "1"
                                  << "SpinEdit2";
    QTest::newRow("F1 in Numero su base A, its number selected") << "111"
                                                                 << "Edit1";
    QTest::newRow("F1 in Numero su base B") << "0"
                                            << "Edit2";
}

// F1 opens the help over the window, in Italian, telling the window's range,
// its keys and the version; Esc closes it, with the window's focus and every
// control as they were.
void TestAiuto::aiuto()
{
    QFETCH(QString, cifre);
    QFETCH(QString, fuoco);
    Prepara(cifre, fuoco);
    const QStringList prima = Contenuti();

    QTest::keyClick(finestra_->windowHandle(), Qt::Key_F1);
    QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
    auto* aiuto = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QCOMPARE(aiuto->window()->parentWidget(), finestra_.get());
    QCOMPARE(aiuto->windowTitle(), QStringLiteral("Aiuto di Ruotacifre"));
    const QString testo = aiuto->text();
    for (const char* parte : {"Ruotacifre mostra un numero intero", "da 0 a 2147483647",
                              "(da 2 a 10)", "base 10", "Tab e Maiusc+Tab", "Su e Giù",
                              "Ctrl+C: in una casella copia la selezione, o tutto il numero.",
                              "Ctrl+Maiusc+C: copia il numero in base 10.", "F1: questo aiuto.",
                              "Ctrl+Q: chiude la finestra.", "Versione " VERSIONE})
        QVERIFY2(testo.contains(QString::fromUtf8(parte)), parte);
    // What a screen reader reads of the box when it opens.
    QCOMPARE(aiuto->accessibleDescription(), testo);
    QCOMPARE(Contenuti(), prima);

    QTest::keyClick(aiuto->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(finestra_->isVisible());
    // The window's focus stays where it was, for when it is active again.
    QCOMPARE(finestra_->focusWidget(), fuoco_);
    QCOMPARE(Contenuti(), prima);
}

void TestAiuto::chiusura_data()
{
    QTest::addColumn<QString>("cifre"); // typed into Edit1 first, in base 2
    QTest::addColumn<QString>("fuoco"); // where the focus is for Ctrl+Q
    QTest::newRow("Ctrl+Q in Base A") << "1"
                                      << "SpinEdit1";
    QTest::newRow("Ctrl+Q in Base B") << "10"
                                      << "SpinEdit2";
    QTest::newRow("Ctrl+Q in Numero su base A") << "1111"
                                                << "Edit1";
    QTest::newRow("Ctrl+Q in Numero su base B") << "0"
                                                << "Edit2";
}

// Ctrl+Q closes the window, typing nothing into it first.
void TestAiuto::chiusura()
{
    QFETCH(QString, cifre);
    QFETCH(QString, fuoco);
    Prepara(cifre, fuoco);
    const QStringList prima = Contenuti();

    QTest::keyClick(finestra_->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!finestra_->isVisible());
    QCOMPARE(Contenuti(), prima);
}

// The application object the program runs on.
int main(int argc, char* argv[])
{
    TApplication applicazione(argv[0]);
    TestAiuto prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_aiuto.moc"
