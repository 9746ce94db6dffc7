// Binds a window's controls to what its description names: their events to
// the window's handlers, the way a form binds its published methods, and
// edit boxes' Up and Down keys to up-downs.
#pragma once

#include "tedit.h"
#include "tupdown.h"

#include <QByteArray>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <span>
#include <stdexcept>
#include <string>

template <class Finestra>
struct GestoreDiNotifica {
    const char* nome;
    void (Finestra::*metodo)(QObject* Sender);
};

template <class Finestra>
struct GestoreDiClic {
    const char* nome;
    void (Finestra::*metodo)(QObject* Sender, TUDBtnType Button);
};

template <class Finestra>
struct GestoreDiConsenso {
    const char* nome;
    void (Finestra::*metodo)(QObject* Sender, bool& AllowChange);
};

namespace dettaglio {

template <class Gestore>
auto TrovaGestore(std::span<const Gestore> gestori, const QByteArray& nome)
{
    for (const Gestore& gestore : gestori)
        if (nome == gestore.nome)
            return gestore.metodo;
    throw std::runtime_error("Gestore di eventi sconosciuto: " + nome.toStdString());
}

} // namespace dettaglio

// For every edit box and spin edit whose description names an "OnChange"
// handler, and every up-down that names an "OnClick" or "OnChanging"
// handler, attaches the window's method of that name. A name the window
// lacks is a failure.
template <class Finestra>
void CollegaEventi(Finestra& finestra, std::span<const GestoreDiNotifica<Finestra>> notifiche,
                   std::span<const GestoreDiClic<Finestra>> clic,
                   std::span<const GestoreDiConsenso<Finestra>> consensi)
{
    for (TEdit* casella : finestra.template findChildren<TEdit*>()) {
        const QByteArray nome = casella->property("OnChange").toByteArray();
        if (nome.isEmpty())
            continue;
        const auto metodo = dettaglio::TrovaGestore(notifiche, nome);
        casella->OnChange = [&finestra, metodo](QObject* sender) { (finestra.*metodo)(sender); };
    }
    for (TUpDown* frecce : finestra.template findChildren<TUpDown*>()) {
        if (const QByteArray nome = frecce->property("OnClick").toByteArray(); !nome.isEmpty()) {
            const auto metodo = dettaglio::TrovaGestore(clic, nome);
            frecce->OnClick = [&finestra, metodo](QObject* sender, TUDBtnType freccia) {
                (finestra.*metodo)(sender, freccia);
            };
        }
        if (const QByteArray nome = frecce->property("OnChanging").toByteArray(); !nome.isEmpty()) {
            const auto metodo = dettaglio::TrovaGestore(consensi, nome);
            frecce->OnChanging = [&finestra, metodo](QObject* sender, bool& consentito) {
                (finestra.*metodo)(sender, consentito);
            };
        }
    }
}

// Lets the Up and Down keys of `casella`, with no modifier but the keypad's,
// step `frecce` each exactly as a click on its upper or lower arrow.
inline void LegaFrecceDaTastiera(TEdit& casella, TUpDown& frecce)
{
    class Frecce : public QObject {
    public:
        Frecce(TEdit& casella, TUpDown& frecce) : QObject(&casella), frecce_(&frecce) {}

    protected:
        bool eventFilter(QObject*, QEvent* evento) override
        {
            if (evento->type() != QEvent::KeyPress || !frecce_)
                return false;
            const auto* tasto = static_cast<const QKeyEvent*>(evento);
            const bool senzaModificatori =
                (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (!senzaModificatori || (tasto->key() != Qt::Key_Up && tasto->key() != Qt::Key_Down))
                return false;
            frecce_->PassoDellUtente(tasto->key() == Qt::Key_Up ? +1 : -1);
            return true;
        }

    private:
        QPointer<TUpDown> frecce_;
    };
    casella.installEventFilter(new Frecce(casella, frecce));
}

// Keeps `accanto` as far from the right edge of `controllo` as it stands now,
// whenever `controllo` is resized: what stands beside a box that widens for
// its text moves along and covers none of it.
inline void TieniAccanto(QWidget& controllo, QWidget& accanto)
{
    class Accanto : public QObject {
    public:
        Accanto(QWidget& controllo, QWidget& accanto)
            : QObject(&controllo), accanto_(&accanto),
              distanza_(accanto.x() - (controllo.x() + controllo.width()))
        {
        }

    protected:
        bool eventFilter(QObject* oggetto, QEvent* evento) override
        {
            if (evento->type() == QEvent::Resize && accanto_) {
                const auto* controllo = static_cast<const QWidget*>(oggetto);
                accanto_->move(controllo->x() + controllo->width() + distanza_, accanto_->y());
            }
            return false;
        }

    private:
        QPointer<QWidget> accanto_;
        int distanza_;
    };
    controllo.installEventFilter(new Accanto(controllo, accanto));
}

// For every edit box whose description names, as "FrecceDaTastiera", an
// up-down of the window, lets its Up and Down keys step that up-down. A name
// that is no up-down of the window is a failure.
inline void CollegaFrecceDaTastiera(QWidget& finestra)
{
    for (TEdit* casella : finestra.findChildren<TEdit*>()) {
        const QByteArray nome = casella->property("FrecceDaTastiera").toByteArray();
        if (nome.isEmpty())
            continue;
        auto* frecce = finestra.findChild<TUpDown*>(QString::fromLatin1(nome));
        if (!frecce)
            throw std::runtime_error("Frecce sconosciute: " + nome.toStdString());
        LegaFrecceDaTastiera(*casella, *frecce);
    }
}

// The handler that the window's own description names for "OnCreate", bound
// to the window; empty when it names none.
template <class Finestra>
TNotifyEvent GestoreDiCreazione(Finestra& finestra,
                                std::span<const GestoreDiNotifica<Finestra>> notifiche)
{
    const QByteArray nome = finestra.property("OnCreate").toByteArray();
    if (nome.isEmpty())
        return {};
    const auto metodo = dettaglio::TrovaGestore(notifiche, nome);
    return [&finestra, metodo](QObject* sender) { (finestra.*metodo)(sender); };
}
