// Binds a window's controls to what its description names: each event to
// the window's handler of that name, found through Qt's meta-object the way
// a form finds its published methods, and a box's Up and Down keys to the
// up-down it names; and keeps a control beside another that widens.
#pragma once

#include "eventi.h"

class QObject;
class QWidget;

// For every edit box and spin edit whose description names an "OnChange"
// handler, and every up-down that names an "OnClick" or "OnChanging"
// handler, attaches the window's method of that name, which the window
// declares Q_INVOKABLE with the event's parameters: (QObject*),
// (QObject*, TUDBtnType) and (QObject*, bool&). For every edit box that
// names an up-down as "FrecceDaTastiera", its Up and Down keys step that
// up-down. A name the window lacks, or with other parameters, is a failure
// (std::runtime_error).
void CollegaEventi(QWidget& finestra);

// The handler that the window's own description names for "OnCreate", bound
// to the window; empty when it names none. A name the window lacks is a
// failure, as above.
TNotifyEvent GestoreDiCreazione(QObject& finestra);

// Keeps `accanto` as far from the right edge of `controllo` as it stands now,
// whenever `controllo` is resized: what stands beside a box that widens for
// its text moves along and covers none of it.
void TieniAccanto(QWidget& controllo, QWidget& accanto);
