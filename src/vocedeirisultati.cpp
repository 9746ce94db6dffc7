#include "vocedeirisultati.h"

#include "controlli/annunci.h"
#include "controlli/gestori.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>
#include <utility>

namespace {

// Longer than the gap between two keys of a quick typist (10 a second), short
// enough to come as the hand stops.
constexpr int PausaMs = 300;

// Holds back what waits to be said while the user's keys keep coming, those
// that change nothing included (Tab, an arrow key): said among them, it
// would be cut short by the next key's echo or the next control's name.
class AttesaDeiTasti : public QObject {
public:
    explicit AttesaDeiTasti(QTimer* pausa) : QObject(pausa), pausa_(pausa)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress && pausa_->isActive())
            pausa_->start();
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QTimer* pausa_;
};

} // namespace

VoceDeiRisultati::VoceDeiRisultati(QWidget* finestra, std::function<Scritture()> leggi)
    : finestra_(finestra), leggi_(std::move(leggi)), pausa_(new QTimer(finestra))
{
    pausa_->setSingleShot(true);
    pausa_->setInterval(PausaMs);
    pausa_->setObjectName(QStringLiteral("ruotacifre-pausa-della-voce"));
    new AttesaDeiTasti(pausa_);
    QObject::connect(pausa_, &QTimer::timeout, pausa_,
                     [this] { EseguiGestore([this] { Parla(); }); });
}

VoceDeiRisultati::~VoceDeiRisultati() { delete pausa_; }

void VoceDeiRisultati::Inizia()
{
    pausa_->stop();
    detto_ = leggi_();
    azione_.reset();
    scritti_.clear();
    motivo_.clear();
}

void VoceDeiRisultati::Azione(const UltimaAzione& azione)
{
    azione_ = azione;
    if (azione.tipo == UltimaAzione::Tipo::Modifica && azione.lato)
        scritti_.push_back(NellaCasella(leggi_(), *azione.lato));
    pausa_->start();
}

void VoceDeiRisultati::Rifiuto(std::string motivo)
{
    motivo_ = std::move(motivo);
    pausa_->start();
}

void VoceDeiRisultati::Subito()
{
    if (pausa_->isActive()) {
        pausa_->stop();
        Parla();
    }
}

void VoceDeiRisultati::Parla()
{
    const Scritture ora = leggi_();
    std::string testo = azione_ ? Riepilogo(detto_, ora, *azione_, scritti_) : std::string();
    if (!motivo_.empty())
        testo += (testo.empty() ? "" : " ") + motivo_;
    detto_ = ora;
    azione_.reset();
    scritti_.clear();
    motivo_.clear();
    AnnunciaAvviso(finestra_, QString::fromStdString(testo));
}
