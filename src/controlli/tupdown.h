// An up-down: a pair of arrows holding a position, attached to no other control.
#pragma once

#include "coppiafrecce.h"
#include "eventi.h"

#include <cstdint>

class TUpDown : public CoppiaFrecce {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    // The range of the position, within -32768..32767; a bound set past the
    // other takes it along.
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    int Min() const { return min_; }
    void SetMin(int valore);
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    int Max() const { return max_; }
    void SetMax(int valore);

    // Always within Min..Max: writing it, or moving a bound, holds the nearest
    // value in the range. Writing it never raises OnClick.
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    std::int16_t Position() const { return posizione_; }
    void SetPosition(int valore);

    // One step of the user's, +1 up and -1 down, whether it comes from a
    // click on an arrow, an arrow held down, an accessible action or a key of
    // a box bound to the up-down: where the position cannot move, or
    // OnChanging cancels the step, nothing changes and nothing is raised;
    // otherwise the position moves and OnClick is raised.
    void PassoDellUtente(int verso);

    // Lets the Up and Down keys of `casella`, with no modifier but the
    // keypad's, step the up-down each exactly as a click on its upper or
    // lower arrow; the box keeps every other key.
    void SegueLeFrecceDi(QWidget& casella);

    TUDChangingEvent OnChanging;
    // Raised after each user step that changed the position.
    TUDClickEvent OnClick;

protected:
    bool event(QEvent* evento) override;

private:
    int min_ = 0;
    int max_ = 100;
    std::int16_t posizione_ = 0;
};
