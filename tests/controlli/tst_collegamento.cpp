// Binding by name: a window's controls reach the handlers their description
// names, found through Qt's meta-object; a name the window lacks, or whose
// parameters are not the event's, stops the window from being made; a
// handler's failure reaches the handler boundary as any other.
#include "banco_dei_controlli.h"
#include "controlli/collegamento.h"
#include "controlli/tupdown.h"

#include <QTest>
#include <memory>
#include <stdexcept>

namespace {

// A window with one box and one up-down, whose handlers note each call.
class FinestraDiProva : public QWidget {
    Q_OBJECT
public:
    FinestraDiProva()
    {
        casella = new TEdit(this);
        casella->setObjectName("Casella");
        frecce = new TUpDown(this);
        frecce->setObjectName("Frecce");
        frecce->SetMax(10);
    }

    Q_INVOKABLE void CasellaChange(QObject* Sender)
    {
        chiamate << QStringLiteral("CasellaChange");
        mittente = Sender;
    }
    Q_INVOKABLE void FrecceClick(QObject* Sender, TUDBtnType Button)
    {
        chiamate << (Button == TUDBtnType::btNext ? QStringLiteral("FrecceClick su")
                                                  : QStringLiteral("FrecceClick giù"));
        mittente = Sender;
    }
    Q_INVOKABLE void FrecceChanging(QObject* Sender, bool& AllowChange)
    {
        chiamate << QStringLiteral("FrecceChanging");
        mittente = Sender;
        AllowChange = consenti;
    }
    Q_INVOKABLE void FormCreate(QObject* Sender)
    {
        chiamate << QStringLiteral("FormCreate");
        mittente = Sender;
    }
    Q_INVOKABLE void Guasto(QObject*) { throw std::runtime_error("Guasto nel gestore"); }
    // The right name with other parameters than the event's.
    Q_INVOKABLE void AltriParametri(QObject*, int) {}
    // A method, but not one Qt's meta-object knows.
    void Nascosto(QObject*) {}

    TEdit* casella;
    TUpDown* frecce;
    QStringList chiamate;
    QObject* mittente = nullptr;
    bool consenti = true;
};

} // namespace

class TestCollegamento : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gestoreTrovato_data();
    void gestoreTrovato();
    void nomeSbagliato_data();
    void nomeSbagliato();
    void passoRifiutatoDalGestore();
    void frecceDaTastiera();
    void guastoDelGestore();

private:
    // Shows the window with the focus in its box, where a user types.
    bool MostraConIlFuocoNellaCasella();

    std::unique_ptr<FinestraDiProva> finestra_;
    std::unique_ptr<banco::Testimone> testimone_;
};

bool TestCollegamento::MostraConIlFuocoNellaCasella()
{
    finestra_->resize(200, 60);
    finestra_->casella->setGeometry(10, 10, 120, 24);
    finestra_->frecce->setGeometry(135, 10, 17, 24);
    return banco::MostraColFuoco(*finestra_, *finestra_->casella);
}

void TestCollegamento::init()
{
    finestra_ = std::make_unique<FinestraDiProva>();
    testimone_ = std::make_unique<banco::Testimone>();
}

void TestCollegamento::cleanup()
{
    testimone_.reset();
    finestra_.reset();
}

void TestCollegamento::gestoreTrovato_data()
{
    QTest::addColumn<QString>("evento"); // "Casella.OnChange", "Frecce.OnClick"...
    QTest::addColumn<QString>("gestore");
    QTest::addColumn<QString>("chiamata"); // what the handler noted
    QTest::newRow("a box's change") << "Casella.OnChange"
                                    << "CasellaChange"
                                    << "CasellaChange";
    QTest::newRow("an up-down's click, up") << "Frecce.OnClick"
                                            << "FrecceClick"
                                            << "FrecceClick su";
    QTest::newRow("an up-down's changing") << "Frecce.OnChanging"
                                           << "FrecceChanging"
                                           << "FrecceChanging";
    QTest::newRow("the window's creation") << "Finestra.OnCreate"
                                           << "FormCreate"
                                           << "FormCreate";
}

// The handler the description names runs, with the control that raised the
// event as its Sender, when the user acts on the control.
void TestCollegamento::gestoreTrovato()
{
    QFETCH(QString, evento);
    QFETCH(QString, gestore);
    QFETCH(QString, chiamata);
    const QString controllo = evento.section(u'.', 0, 0);
    const QByteArray nomeEvento = evento.section(u'.', 1).toLatin1();
    QObject* mittente = controllo == u"Casella"  ? static_cast<QObject*>(finestra_->casella)
                        : controllo == u"Frecce" ? static_cast<QObject*>(finestra_->frecce)
                                                 : static_cast<QObject*>(finestra_.get());
    mittente->setProperty(nomeEvento, gestore.toLatin1());

    CollegaEventi(*finestra_);
    QVERIFY(MostraConIlFuocoNellaCasella());
    if (controllo == u"Casella") {
        banco::Digita(finestra_->casella, "7");
    } else if (controllo == u"Frecce") {
        finestra_->frecce->PassoDellUtente(+1);
    } else {
        const TNotifyEvent creazione = GestoreDiCreazione(*finestra_);
        QVERIFY(creazione);
        EseguiGestore([&] { creazione(finestra_.get()); });
    }

    QCOMPARE(finestra_->chiamate.value(0), chiamata);
    QCOMPARE(finestra_->mittente, mittente);
    QVERIFY(testimone_->guasti.isEmpty());
}

void TestCollegamento::nomeSbagliato_data()
{
    QTest::addColumn<QString>("evento");
    QTest::addColumn<QString>("gestore");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("a name the window lacks") << "Casella.OnChange"
                                             << "CasellaCambiata"
                                             << "Gestore di eventi sconosciuto: CasellaCambiata";
    QTest::newRow("a handler with other parameters")
        << "Casella.OnChange"
        << "AltriParametri"
        << "Gestore di eventi sconosciuto: AltriParametri";
    QTest::newRow("a method Qt does not know") << "Casella.OnChange"
                                               << "Nascosto"
                                               << "Gestore di eventi sconosciuto: Nascosto";
    QTest::newRow("a change handler named for a click")
        << "Frecce.OnClick"
        << "CasellaChange"
        << "Gestore di eventi sconosciuto: CasellaChange";
    QTest::newRow("a click handler named for a changing")
        << "Frecce.OnChanging"
        << "FrecceClick"
        << "Gestore di eventi sconosciuto: FrecceClick";
    QTest::newRow("a creation handler the window lacks")
        << "Finestra.OnCreate"
        << "FormCreated"
        << "Gestore di eventi sconosciuto: FormCreated";
    QTest::newRow("arrow keys bound to no up-down") << "Casella.FrecceDaTastiera"
                                                    << "Frecce2"
                                                    << "Frecce sconosciute: Frecce2";
}

// A typo in the description is a failure with the name in it, not a control
// that silently does nothing.
void TestCollegamento::nomeSbagliato()
{
    QFETCH(QString, evento);
    QFETCH(QString, gestore);
    QFETCH(QString, messaggio);
    const QString controllo = evento.section(u'.', 0, 0);
    QObject* oggetto = controllo == u"Casella"  ? static_cast<QObject*>(finestra_->casella)
                       : controllo == u"Frecce" ? static_cast<QObject*>(finestra_->frecce)
                                                : static_cast<QObject*>(finestra_.get());
    oggetto->setProperty(evento.section(u'.', 1).toLatin1(), gestore.toLatin1());
    try {
        if (controllo == u"Finestra")
            GestoreDiCreazione(*finestra_);
        else
            CollegaEventi(*finestra_);
        QFAIL("bound without a failure");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLatin1(e.what()), messaggio);
    }
}

// The handler's bool& is the up-down's own: clearing it cancels the step.
void TestCollegamento::passoRifiutatoDalGestore()
{
    finestra_->frecce->setProperty("OnChanging", QByteArray("FrecceChanging"));
    finestra_->frecce->setProperty("OnClick", QByteArray("FrecceClick"));
    finestra_->frecce->SetPosition(4);
    CollegaEventi(*finestra_);

    finestra_->consenti = false;
    finestra_->frecce->PassoDellUtente(-1);
    QCOMPARE(int(finestra_->frecce->Position()), 4);
    QCOMPARE(finestra_->chiamate, QStringList{"FrecceChanging"});

    finestra_->consenti = true;
    finestra_->frecce->PassoDellUtente(-1);
    QCOMPARE(int(finestra_->frecce->Position()), 3);
    QCOMPARE(finestra_->chiamate,
             (QStringList{"FrecceChanging", "FrecceChanging", "FrecceClick giù"}));
}

// A box that names an up-down steps it with its Up and Down keys.
void TestCollegamento::frecceDaTastiera()
{
    finestra_->casella->setProperty("FrecceDaTastiera", QByteArray("Frecce"));
    finestra_->frecce->setProperty("OnClick", QByteArray("FrecceClick"));
    CollegaEventi(*finestra_);
    QVERIFY(MostraConIlFuocoNellaCasella());

    QTest::keyClick(finestra_->casella, Qt::Key_Up);
    QTest::keyClick(finestra_->casella, Qt::Key_Up);
    QTest::keyClick(finestra_->casella, Qt::Key_Down);
    QCOMPARE(int(finestra_->frecce->Position()), 1);
    QCOMPARE(finestra_->chiamate,
             (QStringList{"FrecceClick su", "FrecceClick su", "FrecceClick giù"}));
}

// A handler found by name fails as any other: the failure is reported at the
// boundary and goes no further.
void TestCollegamento::guastoDelGestore()
{
    finestra_->casella->setProperty("OnChange", QByteArray("Guasto"));
    CollegaEventi(*finestra_);
    QVERIFY(MostraConIlFuocoNellaCasella());

    banco::Digita(finestra_->casella, "1");

    QCOMPARE(testimone_->guasti, QStringList{"Guasto nel gestore"});
    QCOMPARE(finestra_->casella->text(), QStringLiteral("1"));
}

QTEST_MAIN(TestCollegamento)
#include "tst_collegamento.moc"
