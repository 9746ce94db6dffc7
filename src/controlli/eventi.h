// The events that the controls raise: the handler types the program
// assigns to them. The handlers are called through EseguiGestore (gestori.h).
#pragma once

#include <functional>

class QObject;

using TNotifyEvent = std::function<void(QObject* Sender)>;

// Which arrow of an up-down the user pressed.
enum class TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(QObject* Sender, TUDBtnType Button)>;
// Asked before an up-down takes a user's step; clearing AllowChange cancels
// the step, which then changes nothing and raises nothing.
using TUDChangingEvent = std::function<void(QObject* Sender, bool& AllowChange)>;
