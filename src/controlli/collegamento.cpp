#include "collegamento.h"

#include "tedit.h"
#include "tupdown.h"

#include <QByteArray>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace {

// The index of the window's handler `nome` taking `parametri`, as the
// meta-object counts its methods.
int IndiceDelGestore(const QObject& finestra, const QByteArray& nome, const char* parametri)
{
    const QByteArray firma = QMetaObject::normalizedSignature(nome + parametri);
    const int indice = finestra.metaObject()->indexOfMethod(firma.constData());
    if (indice < 0)
        throw std::runtime_error("Gestore di eventi sconosciuto: " + nome.toStdString());
    return indice;
}

// Calls the handler at `indice` with `argomenti` (after the return value's
// place, the addresses of the arguments). Straight into the window's own
// meta-call, not through QMetaMethod::invoke, so that a handler's failure
// reaches the boundary that runs the handler (gestori.h) without crossing
// Qt's code.
template <class... Argomenti>
void Chiama(QObject& finestra, int indice, Argomenti&... argomenti)
{
    void* indirizzi[] = {nullptr, &argomenti...};
    finestra.qt_metacall(QMetaObject::InvokeMetaMethod, indice, indirizzi);
}

// Moves a control along with the right edge of the one it stands beside.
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

} // namespace

void CollegaEventi(QWidget& finestra)
{
    for (TEdit* casella : finestra.findChildren<TEdit*>()) {
        if (const QByteArray nome = casella->property("OnChange").toByteArray(); !nome.isEmpty()) {
            const int indice = IndiceDelGestore(finestra, nome, "(QObject*)");
            casella->OnChange = [&finestra, indice](QObject* sender) {
                Chiama(finestra, indice, sender);
            };
        }
        if (const QByteArray nome = casella->property("FrecceDaTastiera").toByteArray();
            !nome.isEmpty()) {
            auto* frecce = finestra.findChild<TUpDown*>(QString::fromLatin1(nome));
            if (!frecce)
                throw std::runtime_error("Frecce sconosciute: " + nome.toStdString());
            frecce->SegueLeFrecceDi(*casella);
        }
    }
    for (TUpDown* frecce : finestra.findChildren<TUpDown*>()) {
        if (const QByteArray nome = frecce->property("OnClick").toByteArray(); !nome.isEmpty()) {
            const int indice = IndiceDelGestore(finestra, nome, "(QObject*,TUDBtnType)");
            frecce->OnClick = [&finestra, indice](QObject* sender, TUDBtnType freccia) {
                Chiama(finestra, indice, sender, freccia);
            };
        }
        if (const QByteArray nome = frecce->property("OnChanging").toByteArray(); !nome.isEmpty()) {
            const int indice = IndiceDelGestore(finestra, nome, "(QObject*,bool&)");
            frecce->OnChanging = [&finestra, indice](QObject* sender, bool& consentito) {
                // The handler's bool& is reached through the address of
                // consentito itself, as the meta-call passes every argument.
                Chiama(finestra, indice, sender, consentito);
            };
        }
    }
}

TNotifyEvent GestoreDiCreazione(QObject& finestra)
{
    const QByteArray nome = finestra.property("OnCreate").toByteArray();
    if (nome.isEmpty())
        return {};
    const int indice = IndiceDelGestore(finestra, nome, "(QObject*)");
    return [&finestra, indice](QObject* sender) { Chiama(finestra, indice, sender); };
}

void TieniAccanto(QWidget& controllo, QWidget& accanto)
{
    controllo.installEventFilter(new Accanto(controllo, accanto));
}
