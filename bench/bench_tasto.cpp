// One digit typed in Edit1, through the window's whole chain of handlers,
// until every display and both up-downs are updated and the window has
// repainted what changed; against the same window whose handlers are
// detached and replaced by one plain slot that sets the same texts, caret and
// positions directly (the least work that gives the same displays).
//
// Base A is 10 and base B is 2. Each measured step types the next digit at the
// end of Edit1: "1", then 2 to 9, up to "123456789"; then, untimed, the box's
// text is selected and overtyped with "1" again.
#include "alterna.h"
#include "controlli/tapplication.h"
#include "main.h"

#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {

constexpr int giri = 10;
constexpr double tempoMinimo = 0.3;

// The reference's logic: what the displays show after a digit, set directly.
class LogicaDiretta : public QObject {
public:
    explicit LogicaDiretta(TForm1& finestra) : f_(finestra) {}

    void Scritto(const QString& testo)
    {
        const int numero = testo.toInt(nullptr, 10);
        // Qt's own write, below the box's 8-bit facade: the least work.
        QLineEdit* casellaB = f_.Edit2;
        casellaB->setText(QString::number(numero, 2));
        casellaB->setCursorPosition(0);
        f_.Decimale->setText(QString::number(numero));
        f_.Decimale->adjustSize();
        f_.UpDown1->SetPosition(numero);
        f_.UpDown2->SetPosition(numero);
    }

private:
    TForm1& f_;
};

// Counts the paint events of the widgets it watches.
class ContaDipinti : public QObject {
public:
    int dipinti = 0;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++dipinti;
        return QObject::eventFilter(oggetto, evento);
    }
};

// Delivers what the keystroke posted: the repaint of every changed control
// and the flush of the window to the X server.
void Disegna() { QCoreApplication::processEvents(); }

void Attiva(TForm1& f)
{
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f))
        std::fprintf(stderr, "la finestra non si attiva\n");
    f.Edit1->setFocus(Qt::OtherFocusReason);
    Disegna();
}

void Azzera(TForm1& f)
{
    f.Edit1->selectAll();
    QTest::keyClick(f.Edit1, '1');
    Disegna();
}

void Digita(benchmark::State& stato, TForm1& f)
{
    Attiva(f);
    Azzera(f);
    char cifra = '2';
    for (auto _ : stato) {
        if (cifra > '9') {
            stato.PauseTiming();
            Azzera(f);
            cifra = '2';
            stato.ResumeTiming();
        }
        QTest::keyClick(f.Edit1, cifra++);
        Disegna();
    }
}

QString Displays(const TForm1& f)
{
    return QStringLiteral("%1 | %2 (caret %3) | %4 %5x%6 | %7 %8")
        .arg(f.Edit1->text(), f.Edit2->text())
        .arg(f.Edit2->cursorPosition())
        .arg(f.Decimale->text())
        .arg(f.Decimale->width())
        .arg(f.Decimale->height())
        .arg(f.UpDown1->Position())
        .arg(f.UpDown2->Position());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TApplication applicazione(argv[0]);

    TForm1 nostra;
    nostra.SpinEdit1->SetValue(10);

    TForm1 riferimento;
    riferimento.SpinEdit1->SetValue(10);
    for (TEdit* casella :
         {static_cast<TEdit*>(riferimento.Edit1), static_cast<TEdit*>(riferimento.Edit2),
          static_cast<TEdit*>(riferimento.SpinEdit1), static_cast<TEdit*>(riferimento.SpinEdit2)})
        casella->OnChange = nullptr;
    riferimento.UpDown1->OnClick = nullptr;
    riferimento.UpDown2->OnClick = nullptr;
    LogicaDiretta logica(riferimento);
    QObject::connect(riferimento.Edit1, &QLineEdit::textEdited, &logica, &LogicaDiretta::Scritto);
    riferimento.move(nostra.x() + nostra.frameGeometry().width() + 40, nostra.y());

    for (TForm1* f : {&nostra, &riferimento}) {
        f->show();
        if (!QTest::qWaitForWindowExposed(f)) {
            std::fprintf(stderr, "finestra non esposta\n");
            return 1;
        }
    }

    // Both windows must end a typed number with the same displays, and every
    // display must have been repainted within Disegna.
    for (TForm1* f : {&nostra, &riferimento}) {
        Attiva(*f);
        Azzera(*f);
        ContaDipinti conta;
        for (QWidget* w : {static_cast<QWidget*>(f->Edit1), static_cast<QWidget*>(f->Edit2),
                           static_cast<QWidget*>(f->Decimale)})
            w->installEventFilter(&conta);
        for (char c = '2'; c <= '9'; ++c) {
            const int prima = conta.dipinti;
            QTest::keyClick(f->Edit1, c);
            Disegna();
            if (conta.dipinti - prima < 3) {
                std::fprintf(stderr, "dopo un tasto solo %d controlli ridipinti\n",
                             conta.dipinti - prima);
                return 1;
            }
        }
        for (QWidget* w : {static_cast<QWidget*>(f->Edit1), static_cast<QWidget*>(f->Edit2),
                           static_cast<QWidget*>(f->Decimale)})
            w->removeEventFilter(&conta);
    }
    if (Displays(nostra) != Displays(riferimento)) {
        std::fprintf(stderr, "displays diversi:\n  %s\n  %s\n", qPrintable(Displays(nostra)),
                     qPrintable(Displays(riferimento)));
        return 1;
    }
    std::printf("dopo 123456789: %s\n", qPrintable(Displays(nostra)));

    bench::RegistraAlternati(
        "Ruotacifre", [&](benchmark::State& stato) { Digita(stato, nostra); }, "Slot diretto",
        [&](benchmark::State& stato) { Digita(stato, riferimento); }, giri, tempoMinimo);
    bench::Raccoglitore raccoglitore;
    benchmark::RunSpecifiedBenchmarks(&raccoglitore);
    benchmark::Shutdown();

    bench::StampaRiga("Keystroke in Edit1, handlers to repaint",
                      raccoglitore.Tempi("Ruotacifre", 1000),
                      raccoglitore.Tempi("Slot diretto", 1000), "us", 1.25);
    return 0;
}
