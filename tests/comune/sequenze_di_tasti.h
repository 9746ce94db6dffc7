// Key sequences that the window and control tests play on a widget.
#pragma once

#include <QTestEventList>

inline QTestEventList Tasti(const QString& testo)
{
    QTestEventList eventi;
    eventi.addKeyClicks(testo);
    return eventi;
}

inline QTestEventList Tasto(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    QTestEventList eventi;
    eventi.addKeyClick(tasto, modificatori);
    return eventi;
}

// One sequence after the other. A QTestEventList owns its events, so both
// are cloned.
inline QTestEventList operator+(const QTestEventList& prima, const QTestEventList& poi)
{
    QTestEventList eventi;
    for (const QTestEvent* evento : prima)
        eventi.append(evento->clone());
    for (const QTestEvent* evento : poi)
        eventi.append(evento->clone());
    return eventi;
}

inline QTestEventList TuttoIlTesto() { return Tasto(Qt::Key_A, Qt::ControlModifier); }
inline QTestEventList Incolla() { return Tasto(Qt::Key_V, Qt::ControlModifier); }
inline QTestEventList Taglia() { return Tasto(Qt::Key_X, Qt::ControlModifier); }
inline QTestEventList Annulla() { return Tasto(Qt::Key_Z, Qt::ControlModifier); }
inline QTestEventList Ripristina()
{
    return Tasto(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}
