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
