// The window as the user first sees it: every control at its place with its
// font, colour, text and hint; where the focus starts and how Tab moves it;
// what dragging the frame does; the icon.
#include "banco_della_finestra.h"
#include "icona.h"
#include "inchiostro.h"

#include <QApplication>
#include <QClipboard>
#include <QDynamicPropertyChangeEvent>
#include <QFontInfo>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>
#include <QtMath>
#include <climits>
#include <memory>
#include <set>

namespace {

// The text a control shows: a label's caption, a box's text, the status bar's
// panel; nothing for an up-down.
QString TestoMostrato(QWidget* controllo)
{
    if (auto* etichetta = qobject_cast<QLabel*>(controllo))
        return etichetta->text();
    if (auto* casella = qobject_cast<QLineEdit*>(controllo))
        return casella->text();
    if (auto* barra = qobject_cast<TStatusBar*>(controllo))
        return QString::fromStdString(barra->Panel(0).AnsiText());
    return {};
}

// Meaning "sized to its caption" in the geometry columns.
constexpr int comeIlTesto = -1;
// Meaning "the system's font" in the family column.
const QString carattereDiSistema;
// Meaning "the system's window text colour" in the colour column.
const QColor coloreDelTesto;

// Attaches a recording handler to every control as soon as the window's
// description names its handler, so that whatever the rest of the description
// does to the control after that is seen.
class CollegaSubito : public QObject {
public:
    QStringList collegati;
    QStringList sollevati;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::DynamicPropertyChange)
            return false;
        const QByteArray nome = static_cast<QDynamicPropertyChangeEvent*>(evento)->propertyName();
        if (auto* casella = qobject_cast<TEdit*>(oggetto); casella && nome == "OnChange") {
            collegati << casella->objectName();
            casella->OnChange = [this](QObject* s) { sollevati << s->objectName(); };
        } else if (auto* frecce = qobject_cast<TUpDown*>(oggetto); frecce && nome == "OnClick") {
            collegati << frecce->objectName();
            frecce->OnClick = [this](QObject* s, TUDBtnType) { sollevati << s->objectName(); };
        }
        return false;
    }
};

// The distinct opaque colours of an image, and whether any pixel is clear.
std::set<QRgb> ColoriOpachi(const QImage& immagine)
{
    std::set<QRgb> colori;
    const QImage argb = immagine.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) == 255)
                colori.insert(argb.pixel(x, y));
    return colori;
}

} // namespace

class TestAspetto : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void finestra();
    void controlli_data();
    void controlli();
    void intervalli_data();
    void intervalli();
    void etichetteConservanoIlTesto_data();
    void etichetteConservanoIlTesto();
    void coloriDiFondo();
    void barraDiStato();
    void UpDown2CopreLUltimaColonnaDiEdit2();
    void descrizioneNonSollevaGestori();
    void icona();

    void primaAttivazione();
    void cicloDelTab_data();
    void cicloDelTab();
    void clicDelMouse_data();
    void clicDelMouse();

    void trascinamentoDelBordo_data();
    void trascinamentoDelBordo();
    void decimaleLungo();
    void larghezzaDellUtente_data();
    void larghezzaDellUtente();
    void caselleIntere_data();
    void caselleIntere();
    void nessunaMassimizzazione();

private:
    // Types `numero` over Edit2's whole text.
    void Digita(const QString& numero);
    QWidget* Client() const { return finestra_->Label1->parentWidget(); }
    QScrollArea* Scorrimento() const { return finestra_->findChild<QScrollArea*>(); }

    BancoDellaFinestra finestra_;
};

void TestAspetto::init() { QVERIFY(finestra_.Apri()); }

void TestAspetto::cleanup() { finestra_.Chiudi(); }

void TestAspetto::finestra()
{
    QCOMPARE(finestra_->windowTitle(), QStringLiteral("Ruotacifre"));
    // The frame's top-left corner where the description puts it, and the
    // client area's size.
    QCOMPARE(finestra_->frameGeometry().topLeft(), QPoint(321, 169));
    QCOMPARE(finestra_->size(), QSize(457, 243));
    QCOMPARE(finestra_->Left(), 321);
    QCOMPARE(finestra_->Top(), 169);
    const Qt::WindowFlags bandiere = finestra_->windowFlags();
    QVERIFY(!bandiere.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(bandiere.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(bandiere.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(bandiere.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(bandiere.testFlag(Qt::WindowTitleHint));
    QVERIFY(!finestra_->MaximizeButton());
    QVERIFY(finestra_->findChildren<QMenuBar*>().isEmpty());
    QVERIFY(!finestra_->isMaximized() && !finestra_->isMinimized());
    // The window's own font, which the boxes follow.
    QCOMPARE(finestra_->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(finestra_->FontHeight(), 11);
    QCOMPARE(finestra_->property("ShowHint"), QVariant(false));
}

void TestAspetto::controlli_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto");
    QTest::addColumn<QString>("famiglia");
    QTest::addColumn<int>("pixel");
    QTest::addColumn<bool>("grassetto");
    QTest::addColumn<QColor>("colore");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("showHint");
    QTest::addColumn<int>("tab"); // place in the Tab cycle, 0 for none

    const QString liberation = QStringLiteral("Liberation Sans");
    const QString base = QStringLiteral("Detta una base compresa tra 2 e 10");
    const QString numeroA = QStringLiteral("Detta un numero di base A");
    const QString numeroB = QStringLiteral("Detta un numero di base B");
    const QRect testo(0, 0, comeIlTesto, comeIlTesto);
    auto etichetta = [&](const char* nome, int x, int y, int pixel, const QColor& colore,
                         const QString& caption) {
        QTest::newRow(nome) << QString::fromLatin1(nome) << testo.translated(x, y) << liberation
                            << pixel << true << colore << caption << QString() << false << 0;
    };
    etichetta("Label1", 24, 40, 13, coloreDelTesto, QStringLiteral("Base A "));
    etichetta("Label2", 24, 112, 13, coloreDelTesto, QStringLiteral("Base B"));
    etichetta("Label3", 160, 40, 13, coloreDelTesto, QStringLiteral("Numero su base A "));
    etichetta("Label4", 160, 112, 13, coloreDelTesto, QStringLiteral("Numero su base B"));
    etichetta("Label5", 320, 88, 16, coloreDelTesto, QStringLiteral("Su base 10:"));
    etichetta("Decimale", 392, 112, 19, QColor(0, 0, 255), QStringLiteral("0"));
    QTest::newRow("StatusBar") << "StatusBar" << QRect(0, 224, 457, 19) << carattereDiSistema << 0
                               << false << coloreDelTesto << QString() << QString() << false << 0;
    QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(32, 64, 41, 22) << liberation << 11 << false
                               << coloreDelTesto << "2" << base << true << 1;
    QTest::newRow("SpinEdit2") << "SpinEdit2" << QRect(32, 136, 41, 22) << liberation << 11 << false
                               << coloreDelTesto << "2" << base << true << 2;
    QTest::newRow("UpDown1") << "UpDown1" << QRect(273, 64, 16, 22) << liberation << 11 << false
                             << coloreDelTesto << QString() << numeroA << true << 0;
    QTest::newRow("Edit1") << "Edit1" << QRect(152, 64, 121, 21) << liberation << 11 << false
                           << coloreDelTesto << "0" << numeroA << true << 3;
    QTest::newRow("Edit2") << "Edit2" << QRect(152, 136, 121, 21) << liberation << 11 << false
                           << coloreDelTesto << "0" << numeroB << true << 4;
    QTest::newRow("UpDown2") << "UpDown2" << QRect(272, 136, 16, 24) << liberation << 11 << false
                             << coloreDelTesto << QString() << numeroB << true << 0;
}

void TestAspetto::controlli()
{
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    QFETCH(QString, famiglia);
    QFETCH(int, pixel);
    QFETCH(bool, grassetto);
    QFETCH(QColor, colore);
    QFETCH(QString, testo);
    QFETCH(QString, hint);
    QFETCH(bool, showHint);
    QFETCH(int, tab);

    QWidget* controllo = finestra_.Controllo(nome);
    QVERIFY(controllo);
    QVERIFY(controllo->isVisible());

    // Geometry in the client area; a label keeps its left and top and takes
    // the size of its caption.
    const QRect geometria(controllo->mapTo(finestra_.get(), QPoint(0, 0)), controllo->size());
    QCOMPARE(geometria.topLeft(), posto.topLeft());
    if (posto.width() == comeIlTesto) {
        const QFontMetricsF metriche(controllo->font());
        QCOMPARE(geometria.size(),
                 QSize(qCeil(metriche.horizontalAdvance(testo)), qCeil(metriche.height())));
    } else {
        QCOMPARE(geometria.size(), posto.size());
    }

    // Font: the family asked for and the one actually found, the pixel
    // height, the weight.
    const QFont carattere = controllo->font();
    if (famiglia == carattereDiSistema) {
        QCOMPARE(carattere, QApplication::font(controllo));
        QVERIFY(carattere != finestra_->font());
    } else {
        QCOMPARE(carattere.family(), famiglia);
        QCOMPARE(QFontInfo(carattere).family(), famiglia);
        QCOMPARE(carattere.pixelSize(), pixel);
        QCOMPARE(QFontInfo(carattere).pixelSize(), pixel);
        QCOMPARE(carattere.bold(), grassetto);
        QCOMPARE(QFontInfo(carattere).bold(), grassetto);
    }

    const QColor atteso =
        colore.isValid() ? colore : QApplication::palette(controllo).color(QPalette::WindowText);
    QCOMPARE(controllo->palette().color(QPalette::WindowText), atteso);
    if (qobject_cast<QLineEdit*>(controllo))
        QCOMPARE(controllo->palette().color(QPalette::Text),
                 QApplication::palette(controllo).color(QPalette::Text));

    QCOMPARE(TestoMostrato(controllo), testo);
    QCOMPARE(controllo->property("Hint").toString(), hint);
    QCOMPARE(controllo->property("ShowHint").toBool(), showHint);
    QCOMPARE(bool(controllo->focusPolicy() & Qt::TabFocus), tab > 0);
}

void TestAspetto::intervalli_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<int>("valore");

    QTest::newRow("SpinEdit1") << "SpinEdit1" << 2 << 10 << 2;
    QTest::newRow("SpinEdit2") << "SpinEdit2" << 2 << 10 << 2;
    QTest::newRow("UpDown1") << "UpDown1" << 0 << 32000 << 0;
    QTest::newRow("UpDown2") << "UpDown2" << 0 << 32000 << 0;
}

void TestAspetto::intervalli()
{
    QFETCH(QString, nome);
    QFETCH(int, minimo);
    QFETCH(int, massimo);
    QFETCH(int, valore);

    if (auto* spin = qobject_cast<TSpinEdit*>(finestra_.Controllo(nome))) {
        QCOMPARE(spin->MinValue(), minimo);
        QCOMPARE(spin->MaxValue(), massimo);
        QCOMPARE(spin->Value(), valore);
    } else {
        auto* frecce = qobject_cast<TUpDown*>(finestra_.Controllo(nome));
        QVERIFY(frecce);
        QCOMPARE(frecce->Min(), minimo);
        QCOMPARE(frecce->Max(), massimo);
        QCOMPARE(int(frecce->Position()), valore);
    }
}

void TestAspetto::etichetteConservanoIlTesto_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("senzaSpazioFinale");
    QTest::newRow("Label1") << "Label1"
                            << "Base A";
    QTest::newRow("Label2") << "Label2"
                            << "Base B";
    QTest::newRow("Label3") << "Label3"
                            << "Numero su base A";
    QTest::newRow("Label4") << "Label4"
                            << "Numero su base B";
    QTest::newRow("Label5") << "Label5"
                            << "Su base 10:";
    QTest::newRow("Decimale") << "Decimale"
                              << "0";
}

void TestAspetto::etichetteConservanoIlTesto()
{
    QFETCH(QString, nome);
    QFETCH(QString, senzaSpazioFinale);

    auto* etichetta = qobject_cast<QLabel*>(finestra_.Controllo(nome));
    QVERIFY(etichetta);
    // A trailing blank is part of the caption and of the label's width.
    const QFontMetrics metriche(etichetta->font());
    const bool spazioFinale = etichetta->text() != senzaSpazioFinale;
    if (spazioFinale) {
        QCOMPARE(etichetta->text(), senzaSpazioFinale + u' ');
        QVERIFY(etichetta->width() > metriche.horizontalAdvance(senzaSpazioFinale));
    }
    // The whole caption's ink lies inside the label: nothing is cut.
    const QString fuori = InchiostroFuoriDallEtichetta(*etichetta);
    QVERIFY2(fuori.isEmpty(), qPrintable(fuori));
}

void TestAspetto::coloriDiFondo()
{
    // The window is painted in the system's button face, and so is every
    // label, opaque.
    const QColor facciata = QApplication::palette().color(QPalette::Button);
    QVERIFY(finestra_->autoFillBackground());
    QCOMPARE(finestra_->palette().color(QPalette::Window), facciata);
    for (TLabel* etichetta : finestra_->findChildren<TLabel*>()) {
        QVERIFY(etichetta->autoFillBackground());
        QCOMPARE(etichetta->backgroundRole(), QPalette::Window);
        QCOMPARE(etichetta->palette().color(QPalette::Window), facciata);
    }
    // What the screen shows next to the label and in it where no ink falls.
    const QImage immagine = finestra_->grab().toImage();
    const qreal rapporto = immagine.devicePixelRatio();
    auto pixel = [&](QPoint p) {
        return QColor(immagine.pixel((QPointF(p) * rapporto).toPoint()));
    };
    QCOMPARE(pixel(QPoint(5, 5)), facciata);
    const QPoint angoloDiLabel1 = finestra_->Label1->mapTo(finestra_.get(), QPoint(0, 0));
    QCOMPARE(pixel(angoloDiLabel1), facciata);
}

void TestAspetto::barraDiStato()
{
    TStatusBar* barra = finestra_->StatusBar;
    QVERIFY(barra->isSizeGripEnabled());
    auto* presa = barra->findChild<QSizeGrip*>();
    QVERIFY(presa && presa->isVisible());
    QCOMPARE(presa->mapTo(barra, QPoint(presa->width(), 0)).x(), barra->width());
    QVERIFY(!barra->SimplePanel());

    // One sunken panel across the bar, up to the size grip.
    QList<QLabel*> pannelli = barra->findChildren<QLabel*>();
    QCOMPARE(pannelli.size(), 1);
    QLabel* pannello = pannelli.front();
    QVERIFY(pannello->isVisible());
    QCOMPARE(pannello->frameShape(), QFrame::Panel);
    QCOMPARE(pannello->frameShadow(), QFrame::Sunken);
    QVERIFY(pannello->text().isEmpty());
    const int fineDelPannello = pannello->mapTo(barra, QPoint(pannello->width(), 0)).x();
    QVERIFY(fineDelPannello <= presa->mapTo(barra, QPoint(0, 0)).x());
    QVERIFY2(
        pannello->width() > barra->width() - 2 * presa->width(),
        qPrintable(QStringLiteral("panel %1 of %2").arg(pannello->width()).arg(barra->width())));
    QCOMPARE(pannello->font(), QApplication::font(barra));
}

void TestAspetto::UpDown2CopreLUltimaColonnaDiEdit2()
{
    const QRect edit2 = finestra_->Edit2->geometry();
    QWidget* sopra = Client()->childAt(edit2.right(), edit2.center().y());
    QVERIFY(sopra);
    QVERIFY(sopra == finestra_->UpDown2 || finestra_->UpDown2->isAncestorOf(sopra));
    QWidget* accanto = Client()->childAt(edit2.right() - 1, edit2.center().y());
    QVERIFY(accanto == finestra_->Edit2 || finestra_->Edit2->isAncestorOf(accanto));
}

void TestAspetto::descrizioneNonSollevaGestori()
{
    CollegaSubito collega;
    qApp->installEventFilter(&collega);
    const auto altra = std::make_unique<TForm1>();
    qApp->removeEventFilter(&collega);

    QCOMPARE(collega.collegati,
             QStringList({"SpinEdit1", "SpinEdit2", "UpDown1", "Edit1", "Edit2", "UpDown2"}));
    QCOMPARE(collega.sollevati, QStringList());
    // FormCreate ran once the description was applied.
    QCOMPARE(altra->Decimale->text(), QStringLiteral("0"));
}

void TestAspetto::icona()
{
    const QImage risorsa = ImmagineMAINICON();
    QCOMPARE(risorsa.size(), QSize(32, 32));
    const std::set<QRgb> colori = ColoriOpachi(risorsa);
    QVERIFY2(colori.size() >= 2 && colori.size() <= 16, qPrintable(QString::number(colori.size())));

    const QIcon icona = finestra_->windowIcon();
    QCOMPARE(icona.availableSizes(), QList<QSize>({QSize(32, 32)}));
    QCOMPARE(icona.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
             risorsa.convertToFormat(QImage::Format_ARGB32));
}

void TestAspetto::primaAttivazione()
{
    QCOMPARE(QApplication::focusWidget(), finestra_->SpinEdit1);
    QCOMPARE(finestra_->SpinEdit1->selectedText(), QStringLiteral("2"));
}

void TestAspetto::cicloDelTab_data()
{
    QTest::addColumn<bool>("indietro");
    QTest::addColumn<QStringList>("percorso");
    QTest::newRow("Tab") << false
                         << QStringList{"SpinEdit2", "Edit1", "Edit2", "SpinEdit1", "SpinEdit2"};
    QTest::newRow("Shift+Tab") << true
                               << QStringList{"Edit2", "Edit1", "SpinEdit2", "SpinEdit1", "Edit2"};
}

void TestAspetto::cicloDelTab()
{
    QFETCH(bool, indietro);
    QFETCH(QStringList, percorso);

    // Different texts everywhere, so that a selection shows which text it is.
    finestra_->SpinEdit2->SetValue(8);
    finestra_->Edit1->SetAnsiText("101");
    QCOMPARE(QApplication::focusWidget(), finestra_->SpinEdit1);

    for (const QString& prossimo : percorso) {
        QWidget* attuale = QApplication::focusWidget();
        QVERIFY(attuale);
        if (indietro)
            QTest::keyClick(attuale, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(attuale, Qt::Key_Tab);
        QWidget* fuoco = QApplication::focusWidget();
        QVERIFY(fuoco);
        QCOMPARE(fuoco->objectName(), prossimo);
        auto* casella = qobject_cast<QLineEdit*>(fuoco);
        QVERIFY(casella);
        QCOMPARE(casella->selectedText(), casella->text());
    }
}

void TestAspetto::clicDelMouse_data()
{
    QTest::addColumn<QString>("bersaglio");
    QTest::addColumn<QString>("fuocoAtteso");
    QTest::newRow("Edit1's text") << "Edit1"
                                  << "Edit1";
    QTest::newRow("UpDown1's upper arrow") << "UpDown1.su"
                                           << "Edit2";
    QTest::newRow("UpDown2's lower arrow") << "UpDown2.giu"
                                           << "Edit2";
    QTest::newRow("a label") << "Label3"
                             << "Edit2";
    QTest::newRow("the status bar") << "StatusBar"
                                    << "Edit2";
}

void TestAspetto::clicDelMouse()
{
    QFETCH(QString, bersaglio);
    QFETCH(QString, fuocoAtteso);

    // From Edit2, reached by keyboard.
    finestra_->Edit2->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), finestra_->Edit2);

    QWidget* cliccato = nullptr;
    const QStringList parti = bersaglio.split(u'.');
    if (auto* frecce = qobject_cast<TUpDown*>(finestra_.Controllo(parti.front()));
        frecce && parti.size() > 1)
        cliccato = parti.back() == u"su" ? frecce->FrecciaSu() : frecce->FrecciaGiu();
    else
        cliccato = finestra_.Controllo(bersaglio);
    QVERIFY(cliccato);
    QTest::mouseClick(cliccato, Qt::LeftButton);

    QWidget* fuoco = QApplication::focusWidget();
    QVERIFY(fuoco);
    QCOMPARE(fuoco->objectName(), fuocoAtteso);
    // Entering a box with the mouse selects nothing.
    if (fuocoAtteso != u"Edit2")
        QVERIFY(!qobject_cast<QLineEdit*>(fuoco)->hasSelectedText());
}

void TestAspetto::trascinamentoDelBordo_data()
{
    QTest::addColumn<QSize>("dimensioni");
    QTest::addColumn<bool>("barraOrizzontale");
    QTest::addColumn<bool>("barraVerticale");
    QTest::newRow("larger") << QSize(700, 420) << false << false;
    QTest::newRow("narrower") << QSize(300, 243) << true << false;
    QTest::newRow("lower") << QSize(457, 150) << false << true;
    QTest::newRow("narrower and lower") << QSize(250, 130) << true << true;
}

void TestAspetto::trascinamentoDelBordo()
{
    QFETCH(QSize, dimensioni);
    QFETCH(bool, barraOrizzontale);
    QFETCH(bool, barraVerticale);

    QList<QWidget*> controlli;
    QList<QRect> primaDelTrascinamento;
    for (QWidget* controllo : Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        controlli << controllo;
        primaDelTrascinamento << QRect(controllo->mapTo(finestra_.get(), QPoint(0, 0)),
                                       controllo->size());
    }
    QCOMPARE(controlli.size(), 12);

    finestra_->resize(dimensioni);
    QTRY_COMPARE(finestra_->size(), dimensioni);
    QTRY_COMPARE(finestra_->StatusBar->geometry(),
                 QRect(0, dimensioni.height() - 19, dimensioni.width(), 19));

    // Every control keeps its place and size; scrolled to the start, the
    // client area lies where it did.
    QScrollArea* scorrimento = Scorrimento();
    QTRY_COMPARE(scorrimento->horizontalScrollBar()->isVisible(), barraOrizzontale);
    QTRY_COMPARE(scorrimento->verticalScrollBar()->isVisible(), barraVerticale);
    QCOMPARE(scorrimento->horizontalScrollBar()->value(), 0);
    QCOMPARE(scorrimento->verticalScrollBar()->value(), 0);
    for (int i = 0; i < controlli.size(); ++i)
        QCOMPARE(QRect(controlli[i]->mapTo(finestra_.get(), QPoint(0, 0)), controlli[i]->size()),
                 primaDelTrascinamento[i]);

    // Scrolled to the end, the farthest control is in sight.
    scorrimento->horizontalScrollBar()->setValue(scorrimento->horizontalScrollBar()->maximum());
    scorrimento->verticalScrollBar()->setValue(scorrimento->verticalScrollBar()->maximum());
    const QRect visibile = scorrimento->viewport()->rect();
    for (QWidget* controllo : controlli) {
        const QRect nellaVista(controllo->mapTo(scorrimento->viewport(), QPoint(0, 0)),
                               controllo->size());
        if (nellaVista.right() > visibile.right() || nellaVista.bottom() > visibile.bottom())
            QFAIL(qPrintable(controllo->objectName() + " cannot be scrolled into sight"));
    }
}

void TestAspetto::decimaleLungo()
{
    QScrollArea* scorrimento = Scorrimento();
    QVERIFY(!scorrimento->horizontalScrollBar()->isVisible());
    const int larghezzaDiZero = finestra_->Decimale->width();

    finestra_->Numero = INT32_MAX;
    finestra_->Aggiorna();
    QCOMPARE(finestra_->Decimale->text(), QStringLiteral("2147483647"));
    QCOMPARE(finestra_->Decimale->x(), 392);
    QVERIFY(finestra_->Decimale->width() > 5 * larghezzaDiZero);
    // The window widens just enough to show it whole, with the controls'
    // margin of 24 on its right, and no scroll bar.
    QTRY_COMPARE(finestra_->width(), finestra_->Decimale->geometry().right() + 1 + 24);
    QVERIFY(finestra_->width() > 457);
    QCOMPARE(finestra_->height(), 243);
    QTRY_VERIFY(!scorrimento->horizontalScrollBar()->isVisible());
    QCOMPARE(finestra_->Decimale->mapTo(finestra_.get(), QPoint(0, 0)), QPoint(392, 112));

    // A short number again leaves the window as it is.
    const QSize allargata = finestra_->size();
    finestra_->Numero = 0;
    finestra_->Aggiorna();
    QCOMPARE(finestra_->Decimale->width(), larghezzaDiZero);
    QCOMPARE(finestra_->size(), allargata);
    QVERIFY(!scorrimento->horizontalScrollBar()->isVisible());
}

void TestAspetto::Digita(const QString& numero)
{
    finestra_->Edit2->setFocus(Qt::TabFocusReason);
    finestra_->Edit2->selectAll();
    QTest::keyClicks(finestra_->Edit2, numero);
}

// Meaning "just wide enough for the decimal number, with the controls'
// margin of 24 on its right" in the width column.
constexpr int perIlNumero = -1;
// Meaning "just wide enough for every control, with the margin of 24 on the
// right of the rightmost" in the width column.
constexpr int perIControlli = -2;

void TestAspetto::larghezzaDellUtente_data()
{
    QTest::addColumn<QString>("prima");  // shown before the drag
    QTest::addColumn<int>("trascinata"); // the width the user drags the window to
    QTest::addColumn<QString>("dopo");   // then typed, or pasted over the whole box
    QTest::addColumn<bool>("incollato");
    QTest::addColumn<int>("larghezza"); // the window's width after it
    QTest::newRow("narrowed, then a number as long") << "0" << 300 << "7" << false << perIControlli;
    QTest::newRow("narrowed, then a shorter number")
        << "1234567" << 300 << "5" << false << perIControlli;
    QTest::newRow("narrowed, then a longer number")
        << "0" << 300 << "2147483647" << false << perIlNumero;
    QTest::newRow("the largest number cut by a narrowing, then one as long")
        << "2147483647" << 450 << "2147483646" << false << perIlNumero;
    QTest::newRow("the largest number cut by a narrowing, then a short one that fits")
        << "2147483647" << 450 << "12" << false << 450;
    QTest::newRow("widened, then a longer number that fits")
        << "0" << 700 << "2147483647" << false << 700;
    QTest::newRow("widened, then a shorter number") << "2147483647" << 700 << "5" << false << 700;
    QTest::newRow("the largest number cut by a narrowing, then one as long pasted")
        << "2147483647" << 450 << "2147483646" << true << perIlNumero;
    QTest::newRow("narrowed, then a number as long pasted")
        << "0" << 300 << "7" << true << perIControlli;
    QTest::newRow("narrowed but showing it all, then a number as long")
        << "2147483647" << 600 << "2147483646" << false << 600;
}

// A width the user dragged the window to stands while the controls fit in
// it; a new number that does not fit is shown whole again, the window just
// wide enough for every control.
void TestAspetto::larghezzaDellUtente()
{
    QFETCH(QString, prima);
    QFETCH(int, trascinata);
    QFETCH(QString, dopo);
    QFETCH(bool, incollato);
    QFETCH(int, larghezza);

    finestra_->SpinEdit2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(finestra_->SpinEdit2, QStringLiteral("10"));
    QCOMPARE(finestra_->BaseB, 10);
    Digita(prima);
    QCOMPARE(finestra_->Decimale->text(), prima);
    finestra_->resize(trascinata, 243);
    QTRY_COMPARE(finestra_->size(), QSize(trascinata, 243));

    if (incollato) {
        QGuiApplication::clipboard()->setText(dopo);
        finestra_->Edit2->setFocus(Qt::TabFocusReason);
        finestra_->Edit2->selectAll();
        QTest::keyClick(finestra_->Edit2, Qt::Key_V, Qt::ControlModifier);
    } else {
        Digita(dopo);
    }
    QCOMPARE(finestra_->Decimale->text(), dopo);
    QCoreApplication::processEvents();
    int destra = 0;
    for (const QWidget* controllo : Client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (controllo->isVisible())
            destra = std::max(destra, controllo->mapTo(finestra_.get(), QPoint(0, 0)).x() +
                                          controllo->width());
    const int attesa = larghezza == perIlNumero
                           ? finestra_->Decimale->mapTo(finestra_.get(), QPoint(0, 0)).x() +
                                 finestra_->Decimale->width() + 24
                       : larghezza == perIControlli ? destra + 24
                                                    : larghezza;
    QTRY_COMPARE(finestra_->width(), attesa);
    // And stays so.
    QTest::qWait(100);
    QCOMPARE(finestra_->size(), QSize(attesa, 243));
}

namespace {

// The columns of `casella`'s picture where its text leaves ink, inside its
// frame; a picture taken as the window shows it.
std::pair<int, int> ColonneDInchiostro(QLineEdit& casella)
{
    const QImage immagine = casella.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb fondo = casella.palette().color(QPalette::Base).rgb();
    constexpr int cornice = 3;
    int sinistra = immagine.width();
    int destra = -1;
    for (int y = cornice; y < immagine.height() - cornice; ++y)
        for (int x = cornice; x < immagine.width() - cornice; ++x)
            if (immagine.pixel(x, y) != fondo) {
                sinistra = std::min(sinistra, x);
                destra = std::max(destra, x);
            }
    return {sinistra, destra};
}

// How wide the ink of `testo` is, drawn whole in `carattere`.
int LarghezzaDellInchiostro(const QString& testo, const QFont& carattere)
{
    QLabel prova;
    prova.setFont(carattere);
    prova.setText(testo);
    prova.adjustSize();
    return qFloor(InchiostroDellEtichetta(prova).width());
}

} // namespace

void TestAspetto::caselleIntere_data()
{
    QTest::addColumn<int>("baseA");
    QTest::addColumn<int>("baseB");
    QTest::addColumn<QStringList>("digitati"); // into Edit2, one number after the other
    QTest::addColumn<bool>("comeProgettate");  // both boxes at their designed width
    QTest::newRow("2147483647 in base 2, typed in base 10")
        << 2 << 10 << QStringList{"2147483647"} << false;
    QTest::newRow("2147483647 typed in base 2")
        << 10 << 2 << QStringList{"1111111111111111111111111111111"} << false;
    QTest::newRow("2147483647 in base 3, typed in base 10")
        << 3 << 10 << QStringList{"2147483647"} << false;
    QTest::newRow("2147483646 in base 2 after 2147483647")
        << 2 << 10 << QStringList{"2147483647", "2147483646"} << false;
    QTest::newRow("255 in base 2") << 2 << 10 << QStringList{"255"} << true;
    QTest::newRow("5 in base 2 after 2147483647")
        << 2 << 10 << QStringList{"2147483647", "5"} << true;
    QTest::newRow("0 after 2147483647 typed in base 2")
        << 10 << 2 << QStringList{"1111111111111111111111111111111", "0"} << true;
}

// Both number boxes show their whole number: they widen as the window does
// for the decimal one, never narrower than designed, each keeps its arrows
// just beside it, and the window shows them whole.
void TestAspetto::caselleIntere()
{
    QFETCH(int, baseA);
    QFETCH(int, baseB);
    QFETCH(QStringList, digitati);
    QFETCH(bool, comeProgettate);

    for (auto [spin, base] :
         {std::pair{finestra_->SpinEdit1, baseA}, {finestra_->SpinEdit2, baseB}}) {
        spin->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(spin, QString::number(base));
    }
    QCOMPARE(finestra_->BaseA, baseA);
    QCOMPARE(finestra_->BaseB, baseB);
    for (const QString& numero : digitati)
        Digita(numero);
    QCOMPARE(finestra_->Edit2->text(), digitati.back());
    QCoreApplication::processEvents();

    const struct {
        TEdit* casella;
        TUpDown* frecce;
        QRect progetto;     // of the box
        int frecceDalBordo; // the arrows' left edge from the box's right one
    } lati[] = {
        {finestra_->Edit1, finestra_->UpDown1, QRect(152, 64, 121, 21), 0},
        {finestra_->Edit2, finestra_->UpDown2, QRect(152, 136, 121, 21), -1},
    };
    for (const auto& lato : lati) {
        TEdit* casella = lato.casella;
        const QString nome = casella->objectName();
        const QRect posto(casella->mapTo(finestra_.get(), QPoint(0, 0)), casella->size());
        QCOMPARE(posto.topLeft(), lato.progetto.topLeft());
        QCOMPARE(posto.height(), lato.progetto.height());
        QVERIFY2(posto.width() >= lato.progetto.width(),
                 qPrintable(nome + " narrower than designed"));
        if (comeProgettate)
            QCOMPARE(posto, lato.progetto);

        // The whole text in the line the box draws it in.
        const QFontMetrics metriche(casella->font());
        const int testo = metriche.horizontalAdvance(casella->text());
        QStyleOptionFrame opzione;
        opzione.initFrom(casella);
        opzione.rect = casella->rect();
        opzione.lineWidth =
            casella->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzione, casella);
        const QRect contenuto =
            casella->style()->subElementRect(QStyle::SE_LineEditContents, &opzione, casella);
        QVERIFY2(contenuto.width() - 2 * 2 >= testo + 1,
                 qPrintable(QStringLiteral("%1: %2 pixels for a text of %3")
                                .arg(nome)
                                .arg(contenuto.width() - 2 * 2)
                                .arg(testo)));
        // And on the screen: its ink as wide as the text's own, drawn whole.
        const auto [sinistra, destra] = ColonneDInchiostro(*casella);
        const int intero = LarghezzaDellInchiostro(casella->text(), casella->font());
        QVERIFY2(destra - sinistra + 1 >= intero,
                 qPrintable(QStringLiteral("%1 shows ink %2 pixels wide of %3")
                                .arg(nome)
                                .arg(destra - sinistra + 1)
                                .arg(intero)));

        // The arrows beside it, as designed, covering none of the text.
        const QRect frecce(lato.frecce->mapTo(finestra_.get(), QPoint(0, 0)), lato.frecce->size());
        QCOMPARE(frecce.left(), posto.right() + 1 + lato.frecceDalBordo);
        QCOMPARE(frecce.top(), lato.progetto.top());
        QVERIFY(frecce.left() > posto.left() + contenuto.left() + 2 + testo);
        // The window shows box and arrows whole.
        QVERIFY2(frecce.right() < finestra_->width(), qPrintable(nome + "'s arrows cut"));
    }
    QTRY_VERIFY(!Scorrimento()->horizontalScrollBar()->isVisible());
}

void TestAspetto::nessunaMassimizzazione()
{
    // Asked to maximize, as a window manager's own button or key would, the
    // window goes back to its normal state and size.
    finestra_->showMaximized();
    QTRY_VERIFY(!finestra_->isMaximized());
    QTRY_COMPARE(finestra_->size(), QSize(457, 243));
    QCOMPARE(finestra_->frameGeometry().topLeft(), QPoint(321, 169));
}

QTEST_MAIN(TestAspetto)
#include "tst_aspetto.moc"
