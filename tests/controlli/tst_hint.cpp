// A control's hint as the status bar and the tooltips read it, on plain
// widgets nested in a window: its own "Hint" or the nearest one up to its
// window, the short and long parts of "short|long", which control shows a
// tooltip by "ShowHint", a spin edit's and an up-down's arrows counting as
// their control, and the accessible description kept to the hint's long part.
#include "controlli/coppiafrecce.h"
#include "controlli/hint.h"
#include "controlli/tedit.h"
#include "controlli/tspinedit.h"
#include "controlli/tupdown.h"

#include <QTest>
#include <QToolButton>
#include <QVariant>
#include <memory>

namespace {

// A widget that hands its events to DescrizioneDalHint, as the controls do.
class ConDescrizione : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Setting a property the class does not declare, such as "Hint", makes Qt send the widget a
    // dynamic property change event. That event is how the description learns of a new hint; the
    // event then goes on to QWidget as usual.
    bool event(QEvent* evento) override
    {
        DescrizioneDalHint(this, evento);
        return QWidget::event(evento);
    }
};

} // namespace

// The tests read properties and parents and never show the window, so they depend on neither focus
// nor layout.
class TestHint : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void hintDi_data();
    void hintDi();
    void parti_data();
    void parti();
    void mostraIlFumetto_data();
    void mostraIlFumetto();
    void frecceComeIlControllo_data();
    void frecceComeIlControllo();
    void descrizione_data();
    void descrizione();

private:
    // A widget of the tree by name: "finestra", "gruppo", "controllo",
    // "interno", the child window "finestrella" inside "controllo" and its
    // "nellaFinestrella", the spin edit "spin" and the up-down "updown";
    // "nessuno" is null.
    QWidget* Widget(const QString& nome) const;
    // Sets each "name=value" of `assegnazioni` as the property `proprieta`.
    void Imposta(const char* proprieta, const QStringList& assegnazioni, bool comeBooleano);

    // Owns the whole tree: the widgets made in init() and in the tests hang from it as children
    // and go with it.
    std::unique_ptr<QWidget> finestra_;
};

// Builds the tree anew for each row, with no "Hint" and no "ShowHint" set by the test, so a
// property set in one row cannot be inherited in the next.
void TestHint::init()
{
    finestra_ = std::make_unique<QWidget>();
    finestra_->setObjectName("finestra");
    auto* gruppo = new QWidget(finestra_.get());
    gruppo->setObjectName("gruppo");
    auto* controllo = new QWidget(gruppo);
    controllo->setObjectName("controllo");
    (new QWidget(controllo))->setObjectName("interno");
    // Qt::Window makes this a window of its own although its parent is "controllo". It is the case
    // where the chain of parents goes on but the search for a hint must stop.
    auto* finestrella = new QWidget(controllo, Qt::Window);
    finestrella->setObjectName("finestrella");
    (new QWidget(finestrella))->setObjectName("nellaFinestrella");
    (new TSpinEdit(gruppo))->setObjectName("spin");
    (new TUpDown(gruppo))->setObjectName("updown");
}

void TestHint::cleanup() { finestra_.reset(); }

QWidget* TestHint::Widget(const QString& nome) const
{
    // The null is wanted here: it is how the rows "no widget" ask about no widget at all.
    if (nome == QStringLiteral("nessuno"))
        return nullptr;
    // findChild() looks among the descendants only, so the window itself has to be matched first.
    if (nome == finestra_->objectName())
        return finestra_.get();
    auto* widget = finestra_->findChild<QWidget*>(nome);
    // A name misspelt in a table stops the program here with the name in the message, instead of
    // passing for "nessuno".
    if (!widget)
        qFatal("Widget sconosciuto: %s", qPrintable(nome));
    return widget;
}

void TestHint::Imposta(const char* proprieta, const QStringList& assegnazioni, bool comeBooleano)
{
    for (const QString& assegnazione : assegnazioni) {
        // Takes all that follows the first "=", so a value may hold more of them. "controllo=Del
        // controllo|Lungo" gives "Del controllo|Lungo", and "controllo=" gives an empty string,
        // which is still set as a property.
        const QString valore = assegnazione.section(u'=', 1);
        // The name must be that of a real widget, since "nessuno" would give a null pointer here.
        // As a boolean, any value but the exact word "true" counts as false.
        Widget(assegnazione.section(u'=', 0, 0))
            ->setProperty(proprieta, comeBooleano ? QVariant(valore == QStringLiteral("true"))
                                                  : QVariant(valore));
    }
}

void TestHint::hintDi_data()
{
    QTest::addColumn<QStringList>("hint"); // "widget=hint" each
    QTest::addColumn<QString>("chiesto");
    QTest::addColumn<QByteArray>("atteso");

    // A hint at three levels, the nearest with two parts, so the rows can tell which level
    // answered and that the hint comes back whole, bar included.
    const QStringList tutti{"finestra=Della finestra", "gruppo=Del gruppo",
                            "controllo=Del controllo|Lungo"};
    QTest::newRow("own hint") << tutti << "controllo" << QByteArray("Del controllo|Lungo");
    QTest::newRow("the parent's when none of its own")
        << QStringList{"finestra=Della finestra", "gruppo=Del gruppo"} << "controllo"
        << QByteArray("Del gruppo");
    // Here the property exists but is empty, unlike the row above where it was never set. Both
    // must pass the question on to the parent.
    QTest::newRow("an empty hint is none") << QStringList{"gruppo=Del gruppo", "controllo="}
                                           << "controllo" << QByteArray("Del gruppo");
    QTest::newRow("up to the window")
        << QStringList{"finestra=Della finestra"} << "interno" << QByteArray("Della finestra");
    QTest::newRow("the nearest one up") << tutti << "interno" << QByteArray("Del controllo|Lungo");
    QTest::newRow("the window's own") << tutti << "finestra" << QByteArray("Della finestra");
    QTest::newRow("none anywhere") << QStringList{} << "interno" << QByteArray();
    // The child window has no hint of its own, and the search ends there: "controllo" just above
    // it has one, but the answer is empty.
    QTest::newRow("not past a window of its own") << tutti << "nellaFinestrella" << QByteArray();
    // The list is copied before the entry is added, because `tutti` is const and the rows after
    // this one use it as it is.
    QTest::newRow("a window's own hint for its children")
        << (QStringList(tutti) << "finestrella=Della finestrella") << "nellaFinestrella"
        << QByteArray("Della finestrella");
    QTest::newRow("no widget") << tutti << "nessuno" << QByteArray();
    // The accented letter U+00E9 must come back as the single byte E9. In UTF-8 it would be two
    // bytes, C3 A9.
    QTest::newRow("8-bit text") << QStringList{"controllo=Perch\u00e9 qui"} << "controllo"
                                << QByteArray("Perch\xe9 qui");
    QTest::newRow("blanks kept") << QStringList{"controllo=  a capo  "} << "interno"
                                 << QByteArray("  a capo  ");
}

void TestHint::hintDi()
{
    QFETCH(QStringList, hint);
    QFETCH(QString, chiesto);
    QFETCH(QByteArray, atteso);
    Imposta("Hint", hint, false);
    // The comparison is made on bytes, so the encoding of the text is checked along with its
    // words. A null QByteArray equals an empty one, so the rows that expect no hint need only an
    // empty string.
    QCOMPARE(QByteArray::fromStdString(HintDi(Widget(chiesto))), atteso);
}

void TestHint::parti_data()
{
    QTest::addColumn<QByteArray>("hint");
    QTest::addColumn<QByteArray>("breve");
    QTest::addColumn<QByteArray>("lunga");

    QTest::newRow("short and long")
        << QByteArray("Base|Detta una base") << QByteArray("Base") << QByteArray("Detta una base");
    // Without a bar neither part is missing: both are the whole text.
    QTest::newRow("no bar: the whole for both")
        << QByteArray("Tutto intero") << QByteArray("Tutto intero") << QByteArray("Tutto intero");
    // The second bar belongs to the long part and stays in it.
    QTest::newRow("cut at the first bar only")
        << QByteArray("Uno|Due|Tre") << QByteArray("Uno") << QByteArray("Due|Tre");
    // A bar with nothing after it makes the long part empty. It does not fall back on the short
    // one, as a hint without a bar would.
    QTest::newRow("short only") << QByteArray("Breve|") << QByteArray("Breve") << QByteArray();
    QTest::newRow("long only") << QByteArray("|Lungo") << QByteArray() << QByteArray("Lungo");
    QTest::newRow("a bar alone") << QByteArray("|") << QByteArray() << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    // Neither part is trimmed, so the blanks beside the bar stay with the part they touch.
    QTest::newRow("blanks around the bar")
        << QByteArray(" a | b ") << QByteArray(" a ") << QByteArray(" b ");
}

void TestHint::parti()
{
    QFETCH(QByteArray, hint);
    QFETCH(QByteArray, breve);
    QFETCH(QByteArray, lunga);
    QCOMPARE(QByteArray::fromStdString(ParteBreve(hint.toStdString())), breve);
    QCOMPARE(QByteArray::fromStdString(ParteLunga(hint.toStdString())), lunga);
}

void TestHint::mostraIlFumetto_data()
{
    QTest::addColumn<QStringList>("mostra"); // "widget=true|false" each
    QTest::addColumn<QString>("chiesto");
    QTest::addColumn<bool>("fumetto");

    QTest::newRow("its own, on") << QStringList{"controllo=true"} << "controllo" << true;
    QTest::newRow("its own, off") << QStringList{"controllo=false"} << "controllo" << false;
    // With "ShowHint" set nowhere up to the window, no tooltip is shown.
    QTest::newRow("said nowhere") << QStringList{} << "interno" << false;
    QTest::newRow("its parent's, on") << QStringList{"gruppo=true"} << "controllo" << true;
    QTest::newRow("its window's, on") << QStringList{"finestra=true"} << "interno" << true;
    QTest::newRow("its own off over the parent's on")
        << QStringList{"gruppo=true", "controllo=false"} << "controllo" << false;
    QTest::newRow("its own on over the parent's off")
        << QStringList{"gruppo=false", "controllo=true"} << "interno" << true;
    // The search stops at the first widget that says something, even if it says no: "gruppo" is
    // false, so the true on the window is never reached.
    QTest::newRow("the nearest decides")
        << QStringList{"finestra=true", "gruppo=false"} << "interno" << false;
    // "controllo" is a parent of the child window, but its "ShowHint" does not count for what is
    // inside that window.
    QTest::newRow("not past a window of its own")
        << QStringList{"controllo=true"} << "nellaFinestrella" << false;
    QTest::newRow("no widget") << QStringList{"finestra=true"} << "nessuno" << false;
}

// Whether a widget shows a tooltip: the nearest "ShowHint" up to its window.
void TestHint::mostraIlFumetto()
{
    QFETCH(QStringList, mostra);
    QFETCH(QString, chiesto);
    QFETCH(bool, fumetto);
    Imposta("ShowHint", mostra, true);
    QWidget* widget = Widget(chiesto);
    QWidget* controllo = ControlloConFumetto(widget);
    QCOMPARE(controllo != nullptr, fumetto);
    if (controllo) {
        // The control found must be the widget asked about or one that contains it, in the same
        // window. The rows do not say which of them it is.
        QVERIFY(controllo == widget || controllo->isAncestorOf(widget));
        QCOMPARE(controllo->window(), widget->window());
    }
}

void TestHint::frecceComeIlControllo_data()
{
    QTest::addColumn<QString>("controllo");
    QTest::addColumn<bool>("su"); // the upper arrow, or else the lower one

    // Both arrows are tried because each is a widget of its own, from which the search has to
    // start.
    for (const char* nome : {"spin", "updown"}) {
        QTest::addRow("%s, upper arrow", nome) << nome << true;
        QTest::addRow("%s, lower arrow", nome) << nome << false;
    }
}

// The arrows inside a spin edit or an up-down show the tooltip of the
// control they are part of, with its hint.
void TestHint::frecceComeIlControllo()
{
    QFETCH(QString, controllo);
    QFETCH(bool, su);
    QWidget* widget = Widget(controllo);
    // An up-down is itself a pair of arrows, so the cast gives it directly. A spin edit holds its
    // pair as a separate widget, fetched just below.
    auto* frecce = qobject_cast<CoppiaFrecce*>(widget);
    if (auto* spin = qobject_cast<TSpinEdit*>(widget))
        frecce = spin->Frecce();
    QVERIFY(frecce);
    QWidget* freccia = su ? frecce->FrecciaSu() : frecce->FrecciaGiu();
    // A plain "no" on the window means that the tooltip seen later can come only from the control.
    finestra_->setProperty("ShowHint", false);
    widget->setProperty("Hint", QStringLiteral("Breve|Lungo"));

    // The hint alone is not enough: with "ShowHint" off above it, the arrow shows no tooltip.
    QCOMPARE(ControlloConFumetto(freccia), nullptr);
    widget->setProperty("ShowHint", true);
    // Asked about an arrow, the answer is the control and not the arrow or, in a spin edit, the
    // pair between them.
    QCOMPARE(ControlloConFumetto(freccia), widget);
    QCOMPARE(ControlloConFumetto(frecce), widget);
    QCOMPARE(QByteArray::fromStdString(HintDi(freccia)), QByteArray("Breve|Lungo"));
}

// Each row gives two hints in turn and the description expected after each, so the second must
// replace the first.
void TestHint::descrizione_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("primo");
    QTest::addColumn<QString>("dopoIlPrimo");
    QTest::addColumn<QString>("secondo");
    QTest::addColumn<QString>("dopoIlSecondo");

    for (const char* tipo : {"widget", "edit box", "up-down"}) {
        QTest::addRow("%s, short and long", tipo) << tipo << "Base|Detta una base"
                                                  << "Detta una base"
                                                  << "Numero|Detta un numero"
                                                  << "Detta un numero";
        // "Tutto|" has an empty long part, so the description set by the first hint must be
        // cleared, not kept and not filled with "Tutto".
        QTest::addRow("%s, no bar", tipo) << tipo << "Detta una base"
                                          << "Detta una base"
                                          << "Tutto|"
                                          << "";
        // The text passes through the 8-bit hint and back to a QString, and the accents must
        // survive both ways.
        QTest::addRow("%s, 8-bit text", tipo) << tipo << "Perch\u00e9|Perch\u00e9 no"
                                              << "Perch\u00e9 no"
                                              << "|Cos\u00ec"
                                              << "Cos\u00ec";
    }
}

// The description follows each change of the control's own hint; a hint
// taken away leaves the parent's long part; any other property leaves it be.
void TestHint::descrizione()
{
    QFETCH(QString, tipo);
    QFETCH(QString, primo);
    QFETCH(QString, dopoIlPrimo);
    QFETCH(QString, secondo);
    QFETCH(QString, dopoIlSecondo);

    QWidget* gruppo = Widget("gruppo");
    // The parent's hint is in place before the control is made, ready for when the control's own
    // is taken away.
    gruppo->setProperty("Hint", QStringLiteral("Gruppo|Del gruppo"));
    // The cast gives the inner choice a common type, since the compiler finds none between TUpDown
    // and ConDescrizione pointers. The parent owns whichever is made.
    QWidget* controllo = tipo == QStringLiteral("edit box") ? new TEdit(gruppo)
                         : tipo == QStringLiteral("up-down")
                             ? static_cast<QWidget*>(new TUpDown(gruppo))
                             : new ConDescrizione(gruppo);
    // The parent already has a hint, yet the description starts empty: it is written when a
    // property changes, not when the control is made.
    QCOMPARE(controllo->accessibleDescription(), QString());

    controllo->setProperty("Hint", primo);
    QCOMPARE(controllo->accessibleDescription(), dopoIlPrimo);
    controllo->setProperty("Hint", secondo);
    QCOMPARE(controllo->accessibleDescription(), dopoIlSecondo);
    // An invalid QVariant removes the dynamic property and still sends the change event. The hint
    // is then searched for from the control upwards and found in the parent as "Gruppo|Del
    // gruppo".
    controllo->setProperty("Hint", QVariant());
    QCOMPARE(controllo->accessibleDescription(), QStringLiteral("Del gruppo"));

    // A description set by hand shows whether it is written again. Neither "ShowHint" nor a
    // property of another name may touch it, even when the latter holds the text of a hint.
    controllo->setAccessibleDescription(QStringLiteral("Propria"));
    controllo->setProperty("ShowHint", true);
    controllo->setProperty("Altro", primo);
    QCOMPARE(controllo->accessibleDescription(), QStringLiteral("Propria"));
}

QTEST_MAIN(TestHint)
#include "tst_hint.moc"
