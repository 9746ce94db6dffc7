// What the controls tell assistive technology when what they show changes,
// where Qt tells nothing by itself: a label's new caption, an up-down's new
// position, a spin edit's new value, a status bar's new text. A screen reader
// hears of a change only through these events; reading the control again
// later would miss it. Nothing is sent while no assistive technology listens.
#pragma once

class QObject;
class QString;
class QWidget;

// The caption of `etichetta` went from `prima` to `dopo`.
void AnnunciaTesto(QObject* etichetta, const QString& prima, const QString& dopo);

// The value that `controllo`'s accessible interface reads is now `valore`.
void AnnunciaValore(QObject* controllo, int valore);

// The name that `controllo`'s accessible interface reads has changed.
void AnnunciaNome(QObject* controllo);

// Tells assistive technology once, politely, a short text that belongs to no
// focused control (the result after an action, the reason an edit was
// refused). Where Qt has announcements, it is one; elsewhere the window's
// status bar holds a notification, with no place on the screen, that is
// shown afresh with the text as its name, which screen readers speak as it
// shows. The latest 32 stay, for a reader that comes to them late.
void AnnunciaAvviso(QWidget* finestra, const QString& testo);

// The notification through which `finestra` told its latest text, or null
// before the first.
QObject* AvvisoDi(const QWidget* finestra);

// What a box tells assistive technology of its text while one of its own
// events runs is held back, so that an edit refused as a whole is never
// heard as inserted: TrattieniTesto starts holding (and says whether it
// did: only while assistive technology listens), RilasciaTesto sends what
// was held on, in order, or drops it.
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
