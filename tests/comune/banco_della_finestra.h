// The program's window on a test's bench: made, shown and waited for; its
// controls found by the names its description gives them; and, for as long
// as it is open, a witness (testimone.h) of the failures that leave its
// handlers, the beeps of refused keys, and which handlers ran how deep.
#pragma once

#include "controlli/tspinedit.h"
#include "controlli/tupdown.h"
#include "main.h"
#include "testimone.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>
#include <optional>

// How far a test waits for the window it opens: until it is drawn, or until
// it also has the keyboard.
enum class Attesa { Esposta, Attiva };

class BancoDellaFinestra {
public:
    // Opens a new window, in place of any open one, with the change and click
    // handlers its description binds watched (the ones that write the
    // displays; an up-down's question before a step writes none); false when
    // it did not come up in time.
    bool Apri(Attesa attesa = Attesa::Attiva)
    {
        Chiudi();
        testimone_.emplace();
        finestra_ = std::make_unique<TForm1>();
        OsservaIGestori();
        finestra_->show();
        if (attesa == Attesa::Esposta)
            return QTest::qWaitForWindowExposed(finestra_.get());
        finestra_->activateWindow();
        QApplication::setActiveWindow(finestra_.get());
        return QTest::qWaitForWindowActive(finestra_.get());
    }

    // The window goes first, its witness after it: a handler run as the
    // window closes is still seen.
    void Chiudi()
    {
        finestra_.reset();
        testimone_.reset();
    }

    bool Aperta() const { return finestra_ != nullptr; }
    TForm1* operator->() const { return finestra_.get(); }
    TForm1& operator*() const { return *finestra_; }
    TForm1* get() const { return finestra_.get(); }

    // Valid while the window is open.
    // The witness of the open window (a "teste" is one who saw).
    Testimone& Teste() { return *testimone_; }
    const Testimone& Teste() const { return *testimone_; }

    // The window by its own name, a control by its ("Edit1"), or the arrows
    // of a spin edit by the spin edit's name and ".frecce"; null when none
    // has that name.
    QWidget* Controllo(const QString& nome) const
    {
        if (nome == finestra_->objectName())
            return finestra_.get();
        const QString controllo = nome.section(u'.', 0, 0);
        auto* trovato = finestra_->findChild<QWidget*>(controllo);
        if (nome.section(u'.', 1) == QLatin1String("frecce")) {
            auto* spin = qobject_cast<TSpinEdit*>(trovato);
            return spin ? spin->Frecce() : nullptr;
        }
        return trovato;
    }
    template <typename T>
    T* Controllo(const QString& nome) const
    {
        return qobject_cast<T*>(Controllo(nome));
    }

private:
    // Each handler is logged under the name the description binds it by.
    void OsservaIGestori()
    {
        for (auto* casella : finestra_->findChildren<TEdit*>())
            if (casella->OnChange)
                testimone_->Osserva(casella->OnChange, casella->property("OnChange").toString());
        for (auto* frecce : finestra_->findChildren<TUpDown*>())
            if (frecce->OnClick)
                testimone_->Osserva(frecce->OnClick, frecce->property("OnClick").toString());
    }

    // Declared first, destroyed last: closed as Chiudi closes it.
    std::optional<Testimone> testimone_;
    std::unique_ptr<TForm1> finestra_;
};
