// What the suites of the controls share: their windows' controls laid out and
// shown, typing and pasting the way a user does, the witness of what the
// controls tell the program (testimone.h), and the rows of a test of a
// failing handler.
#pragma once

#include "controlli/tspinedit.h"
#include "controlli/tupdown.h"
#include "testimone.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaType>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

// What a failing handler throws, and whether the failure reporter fails as well.
enum class Lancio { EccezioneStandard, AltroOggetto, AncheIlSegnalatore };
Q_DECLARE_METATYPE(Lancio)

namespace banco {

inline std::string OttoBit(const QString& testo) { return testo.toLatin1().toStdString(); }

// The key that types `c`, as a keyboard reports it.
inline Qt::Key TastoPer(QChar c)
{
    const QChar maiuscola = c.toUpper();
    return maiuscola.unicode() <= 0xff ? Qt::Key(maiuscola.unicode()) : Qt::Key_unknown;
}

// Types `testo` one key at a time into `controllo`.
inline void Digita(QWidget* controllo, const QString& testo)
{
    for (const QChar c : testo)
        QTest::sendKeyEvent(QTest::Click, controllo, TastoPer(c), QString(c), Qt::NoModifier);
}

// Puts `testo` on the clipboard; an empty text leaves it empty.
inline void ImpostaAppunti(const QString& testo)
{
    if (testo.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(testo);
}

// The witness of failures, beeps and handler depth is the one every suite
// shares; the controls' suites name it here.
using ::Cambio;
using ::Testimone;

// The controls of a suite's window, laid out where the suite says, with the
// ranges the program's window gives them: an up-down over 0 to 32000, a spin
// edit over the bases 2 to 10.
inline TEdit* NuovaCasella(QWidget* finestra, const QRect& dove)
{
    auto* casella = new TEdit(finestra);
    casella->setGeometry(dove);
    return casella;
}
inline TUpDown* NuoveFrecce(QWidget* finestra, const QRect& dove, int posizione = 0)
{
    auto* frecce = new TUpDown(finestra);
    frecce->setGeometry(dove);
    frecce->SetMin(0);
    frecce->SetMax(32000);
    frecce->SetPosition(posizione);
    return frecce;
}
inline TSpinEdit* NuovoSpin(QWidget* finestra, const QRect& dove, int valore)
{
    auto* spin = new TSpinEdit(finestra);
    spin->setGeometry(dove);
    spin->SetMinValue(2);
    spin->SetMaxValue(10);
    spin->SetValue(valore);
    return spin;
}

// Shows the suite's window, active, with the keyboard focus in `controllo`;
// false when the window did not become active or the control took no focus.
[[nodiscard]] inline bool MostraColFuoco(QWidget& finestra, QWidget& controllo)
{
    finestra.show();
    finestra.activateWindow();
    if (!QTest::qWaitForWindowActive(&finestra))
        return false;
    controllo.setFocus();
    return controllo.hasFocus();
}

// What a failing handler does for `lancio`.
inline std::function<void()> Lanciatore(Lancio lancio)
{
    return [lancio] {
        if (lancio == Lancio::AltroOggetto)
            throw 42;
        throw std::runtime_error("Guasto di prova");
    };
}

// The rows of a failure test: each of `azioni` (a name and the action) once
// with each kind of failure, and the message the reporter must receive.
template <typename Azione>
void RigheDeiGuasti(std::initializer_list<std::pair<const char*, Azione>> azioni)
{
    QTest::addColumn<Azione>("azione");
    QTest::addColumn<Lancio>("lancio");
    QTest::addColumn<QString>("messaggio");
    for (const auto& [nome, azione] : azioni)
        QTest::addRow("%s, standard exception", nome)
            << azione << Lancio::EccezioneStandard << "Guasto di prova";
    for (const auto& [nome, azione] : azioni)
        QTest::addRow("%s, other object thrown", nome)
            << azione << Lancio::AltroOggetto << "sconosciuto";
    for (const auto& [nome, azione] : azioni)
        QTest::addRow("%s, reporter failing too", nome)
            << azione << Lancio::AncheIlSegnalatore << "Guasto di prova";
}

} // namespace banco
