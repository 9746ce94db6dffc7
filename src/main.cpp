#include "main.h"

#include "controlli/collegamento.h"
#include "controlli/tapplication.h"
#include "icona.h"
#include "immissione.h"
#include "numerali.h"

#include <QIcon>
#include <QPointer>
#include <algorithm>

TForm1* Form1 = nullptr;

namespace {

// Counts a handler as running for as long as it runs, failures included.
class GestoreInCorso {
public:
    explicit GestoreInCorso(int& contatore) : contatore_(++contatore) {}
    ~GestoreInCorso() { --contatore_; }
    GestoreInCorso(const GestoreInCorso&) = delete;
    GestoreInCorso& operator=(const GestoreInCorso&) = delete;

private:
    int& contatore_;
};

// A box's text read as a number of the window: one too large for it counts
// as the largest.
std::int32_t NumeroLetto(const std::string& testo, std::int32_t base)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(ValoreEsatto(testo, base), INT32_MAX));
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    setupUi(this);
    // The window's icon is MAINICON, compiled in; named in the description,
    // its picture would go through every image-format plugin (icona.h).
    setWindowIcon(IconaMAINICON());

    static constexpr GestoreDiNotifica<TForm1> notifiche[] = {
        {"FormCreate", &TForm1::FormCreate},
        {"SpinEdit1Change", &TForm1::SpinEdit1Change},
        {"SpinEdit2Change", &TForm1::SpinEdit2Change},
        {"Edit1Change", &TForm1::Edit1Change},
        {"Edit2Change", &TForm1::Edit2Change},
    };
    static constexpr GestoreDiClic<TForm1> clic[] = {
        {"UpDown1Click", &TForm1::UpDown1Click},
        {"UpDown2Click", &TForm1::UpDown2Click},
    };
    static constexpr GestoreDiConsenso<TForm1> consensi[] = {
        {"UpDown1Changing", &TForm1::UpDown1Changing},
        {"UpDown2Changing", &TForm1::UpDown2Changing},
    };
    CollegaEventi<TForm1>(*this, notifiche, clic, consensi);
    CollegaFrecceDaTastiera(*this);
    const TNotifyEvent onCreate = GestoreDiCreazione<TForm1>(*this, notifiche);
    EseguiGestore([&] {
        if (onCreate)
            onCreate(this);
    });
}

void TForm1::FormCreate(QObject*)
{
    BaseA = 2;
    BaseB = 2;
    Numero = 0;
    Decimale->SetCaption("0");
    // Last: every change of the application's hint is shown in the status bar.
    if (TApplication* applicazione = TApplication::Istanza())
        applicazione->SetOnHint([finestra = QPointer<TForm1>(this)](QObject* Sender) {
            if (finestra)
                finestra->ShowHint(Sender);
        });
}

void TForm1::ShowHint(QObject*)
{
    StatusBar->SetSimplePanel(false);
    if (const TApplication* applicazione = TApplication::Istanza())
        StatusBar->Panel(0).SetText(applicazione->Hint());
}

// Each write that changes a box runs that box's handler before it returns;
// that nested run is what moves the other side's up-down.
void TForm1::Aggiorna()
{
    Edit1->SetText(ConvertiInBase(Numero, BaseA));
    Edit2->SetText(ConvertiInBase(Numero, BaseB));
    Decimale->SetCaption(ConvertiInBase(Numero, 10));
}

void TForm1::SpinEdit1Change(QObject*) { CambioDiBase(LatoA()); }
void TForm1::SpinEdit2Change(QObject*) { CambioDiBase(LatoB()); }
void TForm1::Edit1Change(QObject*) { CasellaCambiata(LatoA()); }
void TForm1::Edit2Change(QObject*) { CasellaCambiata(LatoB()); }
void TForm1::UpDown1Click(QObject*, TUDBtnType) { PassoDelleFrecce(LatoA(), LatoB()); }
void TForm1::UpDown2Click(QObject*, TUDBtnType) { PassoDelleFrecce(LatoB(), LatoA()); }
void TForm1::UpDown1Changing(QObject*, bool& AllowChange) { AllowChange = PassoConsentito(); }
void TForm1::UpDown2Changing(QObject*, bool& AllowChange) { AllowChange = PassoConsentito(); }

TForm1::CursoreDallaFine TForm1::CursoreDi(TEdit* casella)
{
    const std::string testo = casella->Text();
    return {casella, testo, static_cast<int>(testo.size()) - casella->cursorPosition()};
}

TForm1::CursoreDallaFine TForm1::CursoreDellaCasellaAttiva() const
{
    for (TEdit* casella : {Edit1, Edit2})
        if (casella->hasFocus())
            return CursoreDi(casella);
    return {};
}

void TForm1::RimettiCursore(const CursoreDallaFine& cursore)
{
    if (!cursore.casella)
        return;
    const std::string testo = cursore.casella->Text();
    if (testo != cursore.testo)
        cursore.casella->SetSelStart(
            std::max(0, static_cast<int>(testo.size()) - cursore.dallaFine));
}

void TForm1::CambioDiBase(const Lato& lato)
{
    const GestoreInCorso inCorso(gestoriInCorso_);
    const CursoreDallaFine cursore = CursoreDellaCasellaAttiva();
    if (lato.Spin->Value() > 10)
        lato.Spin->SetValue(10);
    // A value below 2 is on its way to another (the "1" of "10"): the side
    // keeps its base until the spin edit reads a base again.
    const int valore = lato.Spin->Value();
    if (valore < 2)
        return;
    lato.Base = valore;
    // From Numero, not from the up-down, which holds at most 32000.
    lato.Casella->SetText(ConvertiInBase(Numero, lato.Base));
    RimettiCursore(cursore);
}

void TForm1::CasellaCambiata(const Lato& lato)
{
    // Two tests, since each sees what the other cannot: the box tells a
    // user's edit from a write to it, and the count of running handlers tells
    // a change that starts a chain from one inside a chain, which is never
    // taken as the user's whatever the box reports (from an event loop nested
    // in a handler, say).
    const ModificaDellUtente* modifica =
        gestoriInCorso_ == 0 ? lato.Casella->ModificaInCorso() : nullptr;
    const GestoreInCorso inCorso(gestoriInCorso_);
    if (!modifica) {
        LeggiCasellaInNumero(lato);
        return;
    }
    if (modifica->tastoDigitato) {
        // The chain puts the caret at the start of every box it rewrites; when
        // it rewrote the box being typed in, the caret goes back to where the
        // user left it, counted from the end, so typing digit by digit builds
        // the number.
        const CursoreDallaFine cursore = CursoreDi(lato.Casella);
        LeggiCasellaInNumero(lato);
        RimettiCursore(cursore);
        return;
    }
    ModificaIntera(lato, *modifica);
}

void TForm1::ModificaIntera(const Lato& lato, const ModificaDellUtente& modifica)
{
    const std::optional<std::string> testo = TestoDopoLaModifica(
        modifica.testoPrima, static_cast<std::size_t>(modifica.posizione),
        static_cast<std::size_t>(modifica.rimossi), modifica.inserito, lato.Base);
    if (!testo) {
        lato.Casella->AnnullaModifica();
        SuonaRifiuto();
        return;
    }
    // The caret as after typed digits; the blanks left out lay before it.
    const CursoreDallaFine cursore = CursoreDi(lato.Casella);
    LeggiNumero(lato, *testo);
    RimettiCursore(cursore);
}

void TForm1::LeggiCasellaInNumero(const Lato& lato)
{
    if (lato.Casella->Text().empty())
        lato.Casella->SetText("0");

    std::string testo = lato.Casella->Text();
    const int cursore = lato.Casella->SelStart();
    if (cursore > 0 && static_cast<std::size_t>(cursore) <= testo.size()) {
        const auto esaminato =
            static_cast<unsigned char>(testo[static_cast<std::size_t>(cursore) - 1]);
        const bool cifraDellaBase =
            esaminato >= '0' && esaminato <= '9' && esaminato - '0' < lato.Base;
        if (!cifraDellaBase || ValoreEsatto(testo, lato.Base) == ValoreOltreIlMassimo) {
            testo.erase(static_cast<std::size_t>(cursore) - 1, 1);
            lato.Casella->SetText(testo);
            lato.Casella->SetSelStart(cursore - 1);
        }
    }

    LeggiNumero(lato, lato.Casella->Text());
}

void TForm1::LeggiNumero(const Lato& lato, const std::string& testo)
{
    Numero = NumeroLetto(testo, lato.Base);
    lato.Frecce->SetPosition(Numero);
    Aggiorna();
}

void TForm1::PassoDelleFrecce(const Lato& lato, const Lato& altro)
{
    const GestoreInCorso inCorso(gestoriInCorso_);
    const CursoreDallaFine cursore = CursoreDellaCasellaAttiva();
    Numero = lato.Frecce->Position();
    Aggiorna();
    altro.Frecce->SetPosition(Numero);
    RimettiCursore(cursore);
}
