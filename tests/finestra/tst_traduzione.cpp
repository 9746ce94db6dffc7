// Qt's own texts in Italian, as the rest of the window: the context menus of
// the number boxes and spin edits, the buttons of message boxes, whatever the
// user's locale; and where Qt's Italian translation is missing, the program
// starts all the same, its menus in English.
//
// The suite runs on the program's own application object. For the locales
// and the missing translation it starts itself again (--testi) with another
// locale, or copied beside a qt.conf that sends Qt to look for its
// translations in an empty folder.
#include "banco_della_finestra.h"
#include "controlli/tapplication.h"

#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

const QStringList menuDellaCasella = {"Annulla", "Rifai",   "Taglia",         "Copia",
                                      "Incolla", "Elimina", "Seleziona tutto"};
const QStringList menuDelloSpinEdit = menuDellaCasella + QStringList{"Aumenta", "Diminuisci"};
const QStringList menuInglese = {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"};

// The entries of a menu as they read: no accelerator marks, no shortcuts.
QStringList Voci(const QMenu* menu)
{
    QStringList voci;
    for (const QAction* azione : menu->actions())
        if (!azione->isSeparator())
            voci << azione->text().section(u'\t', 0, 0).remove(u'&');
    return voci;
}

QMenu* MenuAperto() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The context menu of `controllo`, opened as the keyboard's menu key opens it.
QStringList VociDelMenuDi(QWidget* controllo)
{
    QContextMenuEvent evento(QContextMenuEvent::Keyboard, controllo->rect().center(),
                             controllo->mapToGlobal(controllo->rect().center()));
    QApplication::sendEvent(controllo, &evento);
    QMenu* menu = MenuAperto();
    if (!menu)
        return {QStringLiteral("<no menu>")};
    const QStringList voci = Voci(menu);
    menu->close();
    return voci;
}

// What --testi prints: one line per box, its menu's entries joined by "|".
int StampaITesti()
{
    TForm1 finestra;
    finestra.show();
    if (!QTest::qWaitForWindowExposed(&finestra))
        return 2;
    for (QWidget* controllo :
         {static_cast<QWidget*>(finestra.Edit1), static_cast<QWidget*>(finestra.SpinEdit1)}) {
        finestra.activateWindow();
        controllo->setFocus();
        std::printf("%s: %s\n", qPrintable(controllo->objectName()),
                    qPrintable(VociDelMenuDi(controllo).join(u'|')));
    }
    return 0;
}

} // namespace

class TestTraduzione : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuDelleCaselle_data();
    void menuDelleCaselle();
    void passiDalMenu_data();
    void passiDalMenu();
    void pulsantiDeiMessaggi_data();
    void pulsantiDeiMessaggi();
    void ogniLocale_data();
    void ogniLocale();

private:
    BancoDellaFinestra finestra_;
};

void TestTraduzione::init() { QVERIFY(finestra_.Apri()); }

void TestTraduzione::cleanup()
{
    if (QMenu* menu = MenuAperto())
        menu->close();
    finestra_.Chiudi();
}

void TestTraduzione::menuDelleCaselle_data()
{
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<QStringList>("voci");
    QTest::newRow("Edit1") << "Edit1" << menuDellaCasella;
    QTest::newRow("Edit2") << "Edit2" << menuDellaCasella;
    QTest::newRow("SpinEdit1") << "SpinEdit1" << menuDelloSpinEdit;
    QTest::newRow("SpinEdit2") << "SpinEdit2" << menuDelloSpinEdit;
}

// A right-click on a box opens its menu, in Italian.
void TestTraduzione::menuDelleCaselle()
{
    QFETCH(QString, controllo);
    QFETCH(QStringList, voci);

    auto* casella = finestra_->findChild<QLineEdit*>(controllo);
    QWindow* finestra = finestra_->windowHandle();
    const QPoint dove = finestra->mapFromGlobal(casella->mapToGlobal(QPoint(8, 8)));
    QTest::mousePress(finestra, Qt::RightButton, {}, dove);
    QTest::mouseRelease(finestra, Qt::RightButton, {}, dove);
    QMenu* menu = MenuAperto();
    QVERIFY2(menu, "no menu after a right-click");
    QCOMPARE(Voci(menu), voci);
}

void TestTraduzione::passiDalMenu_data()
{
    QTest::addColumn<QString>("base"); // typed into SpinEdit1 first
    QTest::addColumn<QString>("voce");
    QTest::addColumn<bool>("offerta");
    QTest::addColumn<QString>("dopo"); // SpinEdit1's text after choosing it
    QTest::newRow("Aumenta from 2") << "2"
                                    << "Aumenta" << true << "3";
    QTest::newRow("Diminuisci from 2") << "2"
                                       << "Diminuisci" << false << "2";
    QTest::newRow("Diminuisci from 7") << "7"
                                       << "Diminuisci" << true << "6";
    QTest::newRow("Aumenta from 10") << "10"
                                     << "Aumenta" << false << "10";
    QTest::newRow("Diminuisci from 10") << "10"
                                        << "Diminuisci" << true << "9";
}

// The spin edit's steps, from its menu, are the arrows' steps; a step that
// would change nothing is not offered.
void TestTraduzione::passiDalMenu()
{
    QFETCH(QString, base);
    QFETCH(QString, voce);
    QFETCH(bool, offerta);
    QFETCH(QString, dopo);

    // A number to show in the new base, then the base, the focus left in it.
    finestra_->Edit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra_->Edit1, QStringLiteral("11"));
    finestra_->SpinEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra_->SpinEdit1, base);

    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5),
                             finestra_->SpinEdit1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(finestra_->SpinEdit1, &evento);
    QMenu* menu = MenuAperto();
    QVERIFY(menu);
    QAction* azione = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().remove(u'&') == voce)
            azione = a;
    QVERIFY(azione);
    QCOMPARE(azione->isEnabled(), offerta);
    if (offerta)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(azione).center());
    else
        menu->close();
    QTRY_VERIFY(!MenuAperto());
    QCOMPARE(finestra_->SpinEdit1->text(), dopo);
    // The window followed, as after a click on the arrows.
    QCOMPARE(finestra_->BaseA, finestra_->SpinEdit1->Value());
    QCOMPARE(finestra_->Edit1->text(),
             QString::number(finestra_->Numero, finestra_->SpinEdit1->Value()));
}

void TestTraduzione::pulsantiDeiMessaggi_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("pulsante");
    QTest::addColumn<QString>("testo");
    QTest::newRow("OK") << QMessageBox::Ok << "OK";
    QTest::newRow("Cancel") << QMessageBox::Cancel << "Annulla";
    QTest::newRow("Close") << QMessageBox::Close << "Chiudi";
    QTest::newRow("Yes") << QMessageBox::Yes << "Sì";
    QTest::newRow("No") << QMessageBox::No << "No";
}

void TestTraduzione::pulsantiDeiMessaggi()
{
    QFETCH(QMessageBox::StandardButton, pulsante);
    QFETCH(QString, testo);
    QMessageBox scatola(QMessageBox::Critical, QStringLiteral("Ruotacifre"), QStringLiteral("x"),
                        pulsante);
    QCOMPARE(scatola.button(pulsante)->text().remove(u'&'), testo);
}

void TestTraduzione::ogniLocale_data()
{
    QTest::addColumn<QString>("locale");  // LC_ALL and LANG
    QTest::addColumn<bool>("traduzione"); // whether Qt finds its translations
    QTest::addColumn<QStringList>("casella");
    QTest::addColumn<QStringList>("spinEdit");
    const QStringList passiInglesi = {"Step up", "Step down"};
    QTest::newRow("C") << "C" << true << menuDellaCasella << menuDelloSpinEdit;
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << true << menuDellaCasella << menuDelloSpinEdit;
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << true << menuDellaCasella << menuDelloSpinEdit;
    QTest::newRow("it_IT.UTF-8, the translation missing")
        << "it_IT.UTF-8" << false << menuInglese << menuInglese + passiInglesi;
    QTest::newRow("de_DE.UTF-8, the translation missing")
        << "de_DE.UTF-8" << false << menuInglese << menuInglese + passiInglesi;
}

// The program started under a locale: Italian menus whatever the locale,
// English ones where Qt's translation is missing, and it starts either way.
void TestTraduzione::ogniLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, traduzione);
    QFETCH(QStringList, casella);
    QFETCH(QStringList, spinEdit);

    QString programma = QCoreApplication::applicationFilePath();
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    if (!traduzione) {
        // A copy of the program that finds Qt as usual, but no translations.
        const QString copia = cartella.filePath(QStringLiteral("ruotacifre"));
        QVERIFY(QFile::copy(programma, copia));
        QVERIFY(QFile::setPermissions(copia, QFile::permissions(programma)));
        QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("vuota")));
        QFile conf(cartella.filePath(QStringLiteral("qt.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[Paths]\nPrefix=%1\nArchData=%2\nData=%3\nPlugins=%4\n"
                                  "Libraries=%5\nTranslations=%6\n")
                       .arg(QLibraryInfo::path(QLibraryInfo::PrefixPath),
                            QLibraryInfo::path(QLibraryInfo::ArchDataPath),
                            QLibraryInfo::path(QLibraryInfo::DataPath),
                            QLibraryInfo::path(QLibraryInfo::PluginsPath),
                            QLibraryInfo::path(QLibraryInfo::LibrariesPath),
                            cartella.filePath(QStringLiteral("vuota")))
                       .toUtf8());
        conf.close();
        programma = copia;
    }
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variabile : {"LC_ALL", "LANG", "LANGUAGE", "LC_MESSAGES"})
        ambiente.remove(QString::fromLatin1(variabile));
    ambiente.insert(QStringLiteral("LC_ALL"), locale);
    ambiente.insert(QStringLiteral("LANG"), locale);
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo.start(programma, {QStringLiteral("--testi")});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(processo.exitCode(), 0);
    const QString uscita = QString::fromUtf8(processo.readAllStandardOutput());
    QCOMPARE(
        uscita,
        QStringLiteral("Edit1: %1\nSpinEdit1: %2\n").arg(casella.join(u'|'), spinEdit.join(u'|')));
}

int main(int argc, char* argv[])
{
    TApplication applicazione(argv[0]);
    if (argc == 2 && qstrcmp(argv[1], "--testi") == 0)
        return StampaITesti();
    TestTraduzione prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_traduzione.moc"
