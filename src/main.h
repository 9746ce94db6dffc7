// The window TForm1 shows one whole number in three writings at once: in
// base A, in base B (each chosen from 2 to 10) and in base 10, and keeps
// them in step. It is made from its description (main.ui), which lays out
// its controls and names each event's handler; docs/ARCHITECTURE.md shows
// where it sits among the program's layers. This unit, Main, is the
// window's; the program's entry, main(), is in ruotacifre.cpp.
//
// The window's whole state is BaseA, BaseB and Numero. Each user action
// raises one event; its handler stores a base or a number and writes
// displays, and Aggiorna rewrites both number boxes and the decimal label
// from Numero. Writing a control's text is compare-then-write, and a
// different text raises the control's change event at once, nested inside
// the write: a write that changes a box runs that box's handler, so one
// action runs a short chain of handlers that ends once every write finds its
// text in place. Side A and side B are served by one implementation that
// takes the side's members (LatoDellaFinestra); the named handlers are one-line calls into
// it. A user's edit of a box is reported once its Qt event is over, and told
// apart from the chain's writes: one typed character is checked on its own,
// anything else (a paste, a drop, a text set by a screen reader) is judged as
// a whole by immissione.h and either stands or is undone with a beep and a
// notice under the box saying why (controlli/avvisosotto.h), which the next action
// that stands takes away. The up-downs step
// only while Numero is within their 0..32000, and look disabled above it;
// the boxes' Up and Down keys step them as their arrows do. The number boxes
// widen for a long number, their arrows beside them. After each user's
// action that changed what the window shows, the window widens where the
// controls no longer fit (controlli/tform.h), and once the user's actions
// pause, screen readers are told what changed that the user did not write
// (vocedeirisultati.h). F1 opens a short help and Ctrl+Q closes the window
// (aiuto.h). The window's icon is MAINICON, compiled in (risorse/).
#pragma once

#include "controlli/avvisosotto.h"
#include "controlli/tform.h"
#include "riepilogo.h"
#include "ui_main.h"
#include "vocedeirisultati.h"

#include <cstdint>
#include <functional>
#include <string>

// The window's controls (Label1 to Label5, SpinEdit1 and 2, Edit1 and 2,
// UpDown1 and 2, Decimale, StatusBar) are the members its description
// declares (Ui_TForm1, made from main.ui); the window owns them.
class TForm1 : public TForm, public Ui_TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The state of the window; between user actions Edit1, Edit2 and
    // Decimale show Numero in BaseA, BaseB and base 10.
    std::int32_t BaseA = 2;
    std::int32_t BaseB = 2;
    std::int32_t Numero = 0;

    // The handlers, each named after the control and the event it serves.
    // The constructor binds each to the event main.ui names it for, finding
    // it by that name through Qt's meta-object (controlli/collegamento.h); the
    // controls raise them, always through the boundary where a failure is
    // caught and reported (controlli/gestori.h): a number box's or spin
    // edit's OnChange after every change of its text (controlli/tedit.cpp),
    // an up-down's OnChanging and OnClick for each step
    // (controlli/tupdown.cpp).
    Q_INVOKABLE void SpinEdit1Change(QObject* Sender);
    Q_INVOKABLE void SpinEdit2Change(QObject* Sender);
    Q_INVOKABLE void UpDown1Click(QObject* Sender, TUDBtnType Button);
    Q_INVOKABLE void FormCreate(QObject* Sender);
    Q_INVOKABLE void UpDown2Click(QObject* Sender, TUDBtnType Button);
    Q_INVOKABLE void UpDown1Changing(QObject* Sender, bool& AllowChange);
    Q_INVOKABLE void UpDown2Changing(QObject* Sender, bool& AllowChange);
    Q_INVOKABLE void Edit1Change(QObject* Sender);
    Q_INVOKABLE void Edit2Change(QObject* Sender);
    // Puts the application's current hint into the status bar.
    void ShowHint(QObject* Sender);
    void Aggiorna();

private:
    // One side of the window: its base and its controls.
    struct LatoDellaFinestra {
        Lato Quale;
        std::int32_t& Base;
        TSpinEdit* Spin;
        TEdit* Casella;
        TUpDown* Frecce;
    };
    LatoDellaFinestra LatoA() { return {Lato::A, BaseA, SpinEdit1, Edit1, UpDown1}; }
    LatoDellaFinestra LatoB() { return {Lato::B, BaseB, SpinEdit2, Edit2, UpDown2}; }

    void CambioDiBase(const LatoDellaFinestra& lato);
    // A box's text changed: by the user, who keeps the caret where it was
    // counted from the end, or by a write of the chain.
    void CasellaCambiata(const LatoDellaFinestra& lato);
    // A user's edit other than one typed character: it stands as a whole, or
    // it is undone with a beep.
    void ModificaIntera(const LatoDellaFinestra& lato, const ModificaDellUtente& modifica);
    // A typed key the box does not take: the window stays silent and as it
    // was, as designed, and screen readers alone are told why, in the
    // notice's words, for the key's echo must not sound like an accepted one.
    void RifiutoDetto(const LatoDellaFinestra& lato, const std::string& inserito);
    // Checks the character left of the caret, reads the box into Numero and
    // brings the up-down and the other displays in step.
    void LeggiCasellaInNumero(const LatoDellaFinestra& lato);
    // Numero := the value of `testo` in the side's base, then the up-down
    // and the displays in step.
    void LeggiNumero(const LatoDellaFinestra& lato, const std::string& testo);
    void PassoDelleFrecce(const LatoDellaFinestra& lato, const LatoDellaFinestra& altro);
    // Above 32000 the up-downs hold 32000, and a step from there would throw
    // the number away: they take no step at all.
    bool PassoConsentito() const { return Numero <= 32000; }

    // The number box that holds the focus and its caret's distance from the
    // end, taken before an action that rewrites boxes, and put back after it.
    struct CursoreDallaFine {
        TEdit* casella = nullptr;
        std::string testo;
        int dallaFine = 0;
    };
    static CursoreDallaFine CursoreDi(TEdit* casella);
    CursoreDallaFine CursoreDellaCasellaAttiva() const;
    static void RimettiCursore(const CursoreDallaFine& cursore);

    // How many of the handlers are running, nested in each other.
    int gestoriInCorso_ = 0;
    // Under a box whose edit was refused: why. It goes as soon as an action
    // stands.
    AvvisoSotto* avviso_ = nullptr;
    // The action under way was refused, in whole or in part.
    bool rifiuto_ = false;
    // What the boxes and the decimal number show, together; and what they
    // showed when the last user's action ended.
    std::string Mostrato() const;
    std::string mostrato_;
    // What the window shows, as its voice reads it.
    Scritture LeggiScritture() const;
    // Tells screen readers, once the user's actions pause, what they changed.
    VoceDeiRisultati voce_{this, [this] { return LeggiScritture(); }};
    // What the outermost handler does as it ends: when the user's action
    // changed what the window shows, the voice hears of it.
    std::function<void()> DopoLAzione(UltimaAzione::Tipo tipo, Lato lato);
};

// The program's one window, once the application has created it.
extern TForm1* Form1;
