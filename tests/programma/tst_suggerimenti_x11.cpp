// The hints on a real X server with a window manager: the pointer warped by
// the server, a real tooltip window mapped and taken away, the status bar
// emptied by the server's own word that the pointer left the window, and the
// program asleep when idle.
#include "puntatore_e_ciclo.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

using namespace prova;

namespace {

const QString suggerimentoA = QStringLiteral("Detta un numero di base A");
const QString suggerimentoB = QStringLiteral("Detta un numero di base B");

// The tooltip on screen, mapped by the server.
bool FumettoEsposto()
{
    const QLabel* fumetto = FumettoVisibile();
    return fumetto && fumetto->windowHandle() && fumetto->windowHandle()->isExposed();
}

} // namespace

class TestSuggerimentiX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void fumettoVero();
    void barraDiStato();
    void inattivita_data();
    void inattivita();

private:
    TNotifyEvent contatore_;
    int notifiche_ = 0;
};

void TestSuggerimentiX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(Form1);
    const TNotifyEvent originale = Applicazione().OnHint();
    QVERIFY(originale);
    contatore_ = [this, originale](QObject* mittente) {
        ++notifiche_;
        originale(mittente);
    };
    Applicazione().SetOnHint(contatore_);
    Inattivo();
    // The first window on a display just started, on a machine whose cores
    // other suites keep busy: generous, and the time taken is told.
    QElapsedTimer esposta;
    esposta.start();
    QVERIFY(QTest::qWaitForWindowExposed(Form1, 60000));
    if (esposta.elapsed() > 5000)
        qInfo("slow start: the window was exposed after %lld ms", qint64(esposta.elapsed()));
}

void TestSuggerimentiX11::init()
{
    Punta(PuntoDi(QStringLiteral("fuori")));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1, 10000));
    QVERIFY(NelCicloFinche([] { return Pannello().isEmpty() && !FumettoVisibile(); }, 5s));
    notifiche_ = 0;
}

// One real tooltip: none before the wait is over, on screen soon after, just
// below the pointer, and gone after its time.
void TestSuggerimentiX11::fumettoVero()
{
    Osservatore osservatore;
    Riferimento attesa(osservatore.orologio);
    Riferimento durata(osservatore.orologio);
    osservatore.alPrimoFumetto = [&] { durata.Avvia(2500ms); };
    Punta(PuntoDi(QStringLiteral("Edit1")));
    attesa.Avvia(500ms);
    // The wait of 500 ms can only come out longer on a busy machine, never
    // shorter, and ends with a timer of 500 ms started after the move.
    QVERIFY(NelCicloFinche(FumettoEsposto, 3s));
    QVERIFY(NelCicloFinche([&] { return attesa.Scattato(); }, 3s));
    VerificaAttesa(osservatore, attesa, 100);
    QCOMPARE(TestoDelFumetto(), suggerimentoA);
    QVERIFY(SottoIlPuntatore(FumettoVisibile(), QCursor::pos()));

    QVERIFY(NelCicloFinche([] { return !FumettoVisibile(); }, 8s));
    QVERIFY(NelCicloFinche([&] { return durata.Scattato(); }, 3s));
    QCOMPARE(osservatore.fumettiMostrati, 1);
    // Nothing the server did took it away before its time, nor kept it.
    VerificaDurata(osservatore, durata);
}

// The bar follows the pointer the server moves, stays put from Edit2 onto
// UpDown2, and empties when the server says the pointer left the window.
void TestSuggerimentiX11::barraDiStato()
{
    Punta(PuntoDi(QStringLiteral("Edit2")));
    QVERIFY(NelCicloFinche([] { return Pannello() == suggerimentoB; }, 5s));
    QCOMPARE(notifiche_, 1);

    Punta(PuntoDi(QStringLiteral("UpDown2/su")));
    NelCicloPer(300ms);
    QCOMPARE(Pannello(), suggerimentoB);
    QCOMPARE(notifiche_, 1);

    Punta(PuntoDi(QStringLiteral("fuori")));
    QVERIFY(NelCicloFinche([] { return Pannello().isEmpty(); }, 5s));
    QCOMPARE(notifiche_, 2);
}

void TestSuggerimentiX11::inattivita_data() { RigheDiInattivita(); }

// Idle on the X server too, no timer fires but for the caret's blink.
void TestSuggerimentiX11::inattivita()
{
    QFETCH(QString, fuoco);
    QFETCH(QString, dove);
    ProvaDiInattivita(fuoco, dove, Risvegli::Ignorati);
}

int main(int argc, char* argv[])
{
    TApplication Application(argv[0]);
    Application.CreateForm(Form1);
    TestSuggerimentiX11 prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_suggerimenti_x11.moc"
