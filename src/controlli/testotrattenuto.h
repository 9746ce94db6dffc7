// What a box tells assistive technology of its text, held back while one of
// its own events runs and released once the edit that the event made has
// been judged: a screen reader hears an edit that stood, and never one that
// was refused and undone. Qt sends these events itself as the line edit
// changes; holding them goes through an update handler of Qt's
// accessibility, installed only while some box holds.
#pragma once

class QObject;

// TrattieniTesto starts holding (and says whether it did: only while
// assistive technology listens), RilasciaTesto sends what was held on, in
// order, or drops it.
bool TrattieniTesto(QObject* casella);
void RilasciaTesto(QObject* casella, bool invia);

// Ends holding as RilasciaTesto(casella, true) does, but once the box's
// focus has been told: what a box does to its text as it takes the focus
// (Tab selects the whole number) is heard after the focus, not before.
// A screen reader then reads the box once, its whole line with what is
// selected, and hears no selection of a box it has not reached yet. At the
// latest, what was held goes on when the event loop is back.
void RilasciaTestoDopoIlFuoco(QObject* casella);

// Ends holding as RilasciaTesto(casella, true) does, but without the moves
// of the box's caret and selection: for a box without the focus, which
// shows no caret. A screen reader that comes late to such a move, once the
// user has tabbed into the box, takes it for the box being reached and
// reads the selection without the box.
void RilasciaTestoSenzaCursore(QObject* casella);
