/*
 * Keeps a 16-bit position between two bounds and tells a user's step from a write by the program.
 * Steps arriving through Passo and the Up and Down keys of a bound box both end in
 * PassoDellUtente, which asks OnChanging, moves the position and raises OnClick. SetPosition by
 * itself clamps and announces a change, but raises neither event.
 */
#include "tupdown.h"

#include "annunci.h"
#include "gestori.h"
#include "hint.h"

#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <limits>

namespace {

// Up and Down pressed in a box, taken to its up-down.
class FrecceDellaCasella : public QObject {
public:
    FrecceDellaCasella(QWidget& casella, TUpDown& frecce) : QObject(&casella), frecce_(&frecce) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || !frecce_)
            return false;
        const auto* tasto = static_cast<const QKeyEvent*>(evento);
        // Arrow keys on the keypad carry KeypadModifier, so it is masked out before the test.
        const bool senzaModificatori = (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!senzaModificatori || (tasto->key() != Qt::Key_Up && tasto->key() != Qt::Key_Down))
            return false;
        frecce_->PassoDellUtente(tasto->key() == Qt::Key_Up ? +1 : -1);
        return true;
    }

private:
    // Null once the up-down is destroyed: the filter is owned by the box and may outlive it.
    QPointer<TUpDown> frecce_;
};

int NelCampo16(int valore)
{
    return std::clamp<int>(valore, std::numeric_limits<std::int16_t>::min(),
                           std::numeric_limits<std::int16_t>::max());
}

} // namespace

TUpDown::TUpDown(QWidget* parent) : CoppiaFrecce(parent)
{
    Passo = [this](int verso) { PassoDellUtente(verso); };
}

bool TUpDown::event(QEvent* evento)
{
    DescrizioneDalHint(this, evento);
    return CoppiaFrecce::event(evento);
}

void TUpDown::SetMin(int valore)
{
    min_ = NelCampo16(valore);
    // The other bound moves before the position is clamped, since std::clamp needs min_ <= max_:
    // with 0..100, a Min of 150 gives 150..150 and position 150.
    max_ = std::max(max_, min_);
    SetPosition(posizione_);
}

void TUpDown::SetMax(int valore)
{
    max_ = NelCampo16(valore);
    min_ = std::min(min_, max_);
    SetPosition(posizione_);
}

void TUpDown::SetPosition(int valore)
{
    const std::int16_t prima = posizione_;
    posizione_ = static_cast<std::int16_t>(std::clamp(valore, min_, max_));
    if (posizione_ != prima)
        AnnunciaValore(this, posizione_);
}

void TUpDown::PassoDellUtente(int verso)
{
    const int prima = posizione_;
    // At a bound the step ends before OnChanging is asked: at 100 in 0..100, +1 clamps back to
    // 100.
    if (std::clamp(prima + verso, min_, max_) == prima)
        return;
    bool consentito = true;
    EseguiGestore([this, &consentito] {
        if (OnChanging)
            OnChanging(this, consentito);
    });
    if (!consentito)
        return;
    SetPosition(prima + verso);
    const auto freccia = verso > 0 ? TUDBtnType::btNext : TUDBtnType::btPrev;
    EseguiGestore([this, freccia] {
        if (OnClick)
            OnClick(this, freccia);
    });
}

void TUpDown::SegueLeFrecceDi(QWidget& casella)
{
    casella.installEventFilter(new FrecceDellaCasella(casella, *this));
}
