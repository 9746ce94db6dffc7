#include "main.h"

#include "aiuto.h"
#include "controlli/collegamento.h"
#include "controlli/tapplication.h"
#include "icona.h"
#include "immissione.h"
#include "numerali.h"

#include "controlli/annunci.h"
#include "controlli/gestori.h"
#include "controlli/rifiuto.h"

#include <QIcon>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <utility>

TForm1* Form1 = nullptr;

namespace {

// Counts a handler as running for as long as it runs, failures included.
// The outermost one, as it ends, runs `allaFine`: once per user's action,
// however many writes of the chain nest in it.
class GestoreInCorso {
public:
    GestoreInCorso(int& contatore, std::function<void()> allaFine)
        : contatore_(contatore), allaFine_(contatore == 0 ? std::move(allaFine) : nullptr)
    {
        ++contatore_;
    }
    ~GestoreInCorso()
    {
        if (--contatore_ == 0 && allaFine_)
            EseguiGestore(allaFine_);
    }
    GestoreInCorso(const GestoreInCorso&) = delete;
    GestoreInCorso& operator=(const GestoreInCorso&) = delete;

private:
    int& contatore_;
    std::function<void()> allaFine_;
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
    avviso_ = new AvvisoSotto(this);
    // The window's icon is MAINICON, compiled in; named in the description,
    // its picture would go through every image-format plugin (icona.h).
    setWindowIcon(IconaMAINICON());

    CollegaEventi(*this);
    // The boxes widen for a long number; their arrows stay beside them.
    TieniAccanto(*Edit1, *UpDown1);
    TieniAccanto(*Edit2, *UpDown2);
    TastiDellaFinestra(this);
    // What a copy of the decimal number put on the clipboard is shown under
    // it for a while, and told to screen readers, as a refusal's reason is.
    Decimale->OnCopy = [this](QObject*) {
        voce_.Subito();
        avviso_->Mostra(Decimale, QStringLiteral("Copiato: ") + Decimale->text());
    };
    const TNotifyEvent onCreate = GestoreDiCreazione(*this);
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
    mostrato_ = Mostrato();
    voce_.Inizia();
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
        StatusBar->Panel(0).SetAnsiText(applicazione->Hint());
}

// Each write that changes a box runs that box's handler before it returns;
// that nested run is what moves the other side's up-down.
void TForm1::Aggiorna()
{
    Edit1->SetAnsiText(ConvertiInBase(Numero, BaseA));
    Edit2->SetAnsiText(ConvertiInBase(Numero, BaseB));
    Decimale->SetCaption(ConvertiInBase(Numero, 10));
    // Above 32000 the arrows take no step, and say so by their looks.
    UpDown1->setEnabled(PassoConsentito());
    UpDown2->setEnabled(PassoConsentito());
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
    const std::string testo = casella->AnsiText();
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
    const std::string testo = cursore.casella->AnsiText();
    if (testo != cursore.testo)
        cursore.casella->SetSelStart(
            std::max(0, static_cast<int>(testo.size()) - cursore.dallaFine));
}

void TForm1::CambioDiBase(const LatoDellaFinestra& lato)
{
    const GestoreInCorso inCorso(gestoriInCorso_,
                                 DopoLAzione(UltimaAzione::Tipo::Base, lato.Quale));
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
    lato.Casella->SetAnsiText(ConvertiInBase(Numero, lato.Base));
    RimettiCursore(cursore);
}

void TForm1::CasellaCambiata(const LatoDellaFinestra& lato)
{
    // Two tests, since each sees what the other cannot: the box tells a
    // user's edit from a write to it, and the count of running handlers tells
    // a change that starts a chain from one inside a chain, which is never
    // taken as the user's whatever the box reports (from an event loop nested
    // in a handler, say).
    const ModificaDellUtente* modifica =
        gestoriInCorso_ == 0 ? lato.Casella->ModificaInCorso() : nullptr;
    const GestoreInCorso inCorso(gestoriInCorso_,
                                 DopoLAzione(UltimaAzione::Tipo::Modifica, lato.Quale));
    if (!modifica) {
        LeggiCasellaInNumero(lato);
        return;
    }
    if (modifica->tastoDigitato) {
        // A digit of the base that would take the number past 2147483647 is
        // refused, and the box is left as it was, selection included.
        if (const std::string testo = lato.Casella->AnsiText();
            CifraDellaBase(modifica->inserito.front(), lato.Base) &&
            ValoreEsatto(testo, lato.Base) == ValoreOltreIlMassimo) {
            lato.Casella->AnnullaModifica();
            RifiutoDetto(lato, modifica->inserito);
            return;
        }
        // Any other character than a digit of the base is taken out again
        // (LeggiCasellaInNumero).
        if (!CifraDellaBase(modifica->inserito.front(), lato.Base))
            RifiutoDetto(lato, modifica->inserito);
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

void TForm1::RifiutoDetto(const LatoDellaFinestra& lato, const std::string& inserito)
{
    rifiuto_ = true;
    voce_.Rifiuto(MotivoDelRifiuto(inserito, lato.Base));
}

void TForm1::ModificaIntera(const LatoDellaFinestra& lato, const ModificaDellUtente& modifica)
{
    // A paste needs one or more digits, even where it would only delete the
    // selection.
    const bool pastaVuota = modifica.incollato && modifica.inserito.empty();
    const std::optional<std::string> testo =
        pastaVuota
            ? std::nullopt
            : TestoDopoLaModifica(modifica.testoPrima, static_cast<std::size_t>(modifica.posizione),
                                  static_cast<std::size_t>(modifica.rimossi), modifica.inserito,
                                  lato.Base);
    if (!testo) {
        rifiuto_ = true;
        lato.Casella->AnnullaModifica();
        SuonaRifiuto();
        voce_.Subito();
        // Shown under the box, and told to screen readers in the same words.
        avviso_->Mostra(lato.Casella,
                        QString::fromStdString(MotivoDelRifiuto(modifica.inserito, lato.Base)));
        return;
    }
    // The caret as after typed digits; the blanks left out lay before it.
    const CursoreDallaFine cursore = CursoreDi(lato.Casella);
    LeggiNumero(lato, *testo);
    RimettiCursore(cursore);
}

void TForm1::LeggiCasellaInNumero(const LatoDellaFinestra& lato)
{
    if (lato.Casella->AnsiText().empty())
        lato.Casella->SetAnsiText("0");

    std::string testo = lato.Casella->AnsiText();
    const int cursore = lato.Casella->SelStart();
    if (cursore > 0 && static_cast<std::size_t>(cursore) <= testo.size()) {
        const char esaminato = testo[static_cast<std::size_t>(cursore) - 1];
        if (!CifraDellaBase(esaminato, lato.Base) ||
            ValoreEsatto(testo, lato.Base) == ValoreOltreIlMassimo) {
            testo.erase(static_cast<std::size_t>(cursore) - 1, 1);
            lato.Casella->SetAnsiText(testo);
            lato.Casella->SetSelStart(cursore - 1);
        }
    }

    LeggiNumero(lato, lato.Casella->AnsiText());
}

void TForm1::LeggiNumero(const LatoDellaFinestra& lato, const std::string& testo)
{
    Numero = NumeroLetto(testo, lato.Base);
    lato.Frecce->SetPosition(Numero);
    Aggiorna();
}

void TForm1::PassoDelleFrecce(const LatoDellaFinestra& lato, const LatoDellaFinestra& altro)
{
    const GestoreInCorso inCorso(gestoriInCorso_,
                                 DopoLAzione(UltimaAzione::Tipo::Passo, lato.Quale));
    const CursoreDallaFine cursore = CursoreDellaCasellaAttiva();
    Numero = lato.Frecce->Position();
    Aggiorna();
    altro.Frecce->SetPosition(Numero);
    RimettiCursore(cursore);
}

std::string TForm1::Mostrato() const
{
    return Edit1->AnsiText() + '\n' + Edit2->AnsiText() + '\n' + Decimale->Caption();
}

Scritture TForm1::LeggiScritture() const
{
    return {BaseA, Edit1->AnsiText(), BaseB, Edit2->AnsiText(), Decimale->Caption()};
}

std::function<void()> TForm1::DopoLAzione(UltimaAzione::Tipo tipo, Lato lato)
{
    return [this, tipo, lato] {
        // A notice speaks of the window as it was: an action that stands
        // takes it away; the one that a refusal has just shown stays.
        if (!std::exchange(rifiuto_, false))
            avviso_->Ritira();
        // Against what the last action left, not what this one found: a
        // user's edit is already in the box as its handler starts.
        std::string ora = Mostrato();
        if (ora == mostrato_)
            return;
        mostrato_ = std::move(ora);
        // A new result is shown whole, whatever width the user left the
        // window at.
        ContenutoNuovo();
        UltimaAzione azione{tipo, lato};
        // A step leaves the caret where it was, so nothing else says what
        // the box that has the focus now reads: it comes first.
        if (tipo == UltimaAzione::Tipo::Passo) {
            azione.lato.reset();
            if (const TEdit* attiva = CursoreDellaCasellaAttiva().casella)
                azione.lato = attiva == Edit1 ? Lato::A : Lato::B;
        }
        voce_.Azione(azione);
    };
}
