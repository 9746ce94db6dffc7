// Ruotacifre shows one whole number in three writings at once: in base A, in
// base B (each chosen from 2 to 10) and in base 10, and keeps them in step.
//
// How it fits together. The numeral routines (numerali.h) are plain C++ and
// do all the arithmetic. The window TForm1 below is built from its form
// description (main.ui) out of the small control layer in controlli/, which
// gives Qt widgets the operations the handlers rely on: writing a text is
// compare-then-write, and a different text raises the control's change event
// at once, nested inside the write. The window's whole state is BaseA, BaseB
// and Numero. Each user action raises one event; its handler stores a base
// or a number and writes displays, and Aggiorna rewrites both number boxes and
// the decimal label from Numero. A write that changes a box runs that box's
// handler nested, so one action runs a short chain of handlers that ends once
// every write finds its text in place. Side A and side B are served by one
// implementation that takes the side's members (Lato); the named handlers are
// one-line calls into it. The controls' event handlers are called only
// through the layer's boundary (controlli/eventi.h), where a failure is
// caught and reported. The application object (controlli/tapplication.h) runs
// the window; each time its loop goes idle it recomputes the hint of the
// control under the mouse pointer (controlli/suggerimenti.h) and raises
// OnHint, and ShowHint puts a changed hint into the status bar. OnHint runs
// outside that boundary on purpose: a failure there ends the main loop and
// the program with exit code 1. The input controls' tooltips are a unit of
// their own (controlli/fumetto.h), also owned by the application object: it
// watches the pointer and shows a control's hint in a bubble below it after a
// wait, for a while; both it and the status bar read a control's hint by the
// same rules (controlli/hint.h).
#pragma once

#include "controlli/tform.h"
#include "ui_main.h"

#include <cstdint>

class TForm1 : public TForm, private Ui_TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The state of the window; between user actions Edit1, Edit2 and
    // Decimale show Numero in BaseA, BaseB and base 10.
    std::int32_t BaseA = 2;
    std::int32_t BaseB = 2;
    std::int32_t Numero = 0;

    using Ui_TForm1::Decimale;
    using Ui_TForm1::Edit1;
    using Ui_TForm1::Edit2;
    using Ui_TForm1::Label1;
    using Ui_TForm1::Label2;
    using Ui_TForm1::Label3;
    using Ui_TForm1::Label4;
    using Ui_TForm1::Label5;
    using Ui_TForm1::SpinEdit1;
    using Ui_TForm1::SpinEdit2;
    using Ui_TForm1::StatusBar;
    using Ui_TForm1::UpDown1;
    using Ui_TForm1::UpDown2;

    // The handlers, each named after the control and the event it serves.
    void SpinEdit1Change(QObject* Sender);
    void SpinEdit2Change(QObject* Sender);
    void UpDown1Click(QObject* Sender, TUDBtnType Button);
    void FormCreate(QObject* Sender);
    void UpDown2Click(QObject* Sender, TUDBtnType Button);
    void Edit1Change(QObject* Sender);
    void Edit2Change(QObject* Sender);
    // Puts the application's current hint into the status bar.
    void ShowHint(QObject* Sender);
    void Aggiorna();

private:
    // One side of the window: its base and its controls.
    struct Lato {
        std::int32_t& Base;
        TSpinEdit* Spin;
        TEdit* Casella;
        TUpDown* Frecce;
    };
    Lato LatoA() { return {BaseA, SpinEdit1, Edit1, UpDown1}; }
    Lato LatoB() { return {BaseB, SpinEdit2, Edit2, UpDown2}; }

    void CambioDiBase(const Lato& lato);
    // A box's text changed: by the user, who keeps the caret where it was
    // counted from the end, or by a write of the chain.
    void CasellaCambiata(const Lato& lato);
    // Checks the character left of the caret, reads the box into Numero and
    // brings the up-down and the other displays in step.
    void LeggiCasellaInNumero(const Lato& lato);
    void PassoDelleFrecce(const Lato& lato, const Lato& altro);

    // How many of the handlers are running, nested in each other.
    int gestoriInCorso_ = 0;
};

// The program's one window, once the application has created it.
extern TForm1* Form1;
