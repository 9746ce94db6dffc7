// The beep with which a control refuses a key or an edit.
#pragma once

#include <functional>

// Replaceable, so that tests can count beeps: ImpostaSuonoDiRifiuto installs
// `suono` and returns the one it replaces.
using Suono = std::function<void()>;
Suono ImpostaSuonoDiRifiuto(Suono suono);
void SuonaRifiuto();
