// A control's hint, as the hints' two users read it: the status bar's current
// hint text (suggerimenti.h) and the tooltips (fumetti.h).
//
// A control's hint is its "Hint" property; a control without one takes its
// parent's, and so on up to its window. A hint "short|long" gives the short
// part to the tooltip and the long part to the current hint text; a hint
// without "|" gives its whole text to both. Whether a control shows a tooltip
// is its "ShowHint" property, or else its parent's, up to its window; the
// parts inside a control (a spin edit's arrows) count as the control itself.
#pragma once

#include <string>

class QEvent;
class QWidget;

// The hint a control shows: its own, or the nearest one up its parents.
std::string HintDi(const QWidget* controllo);

// The part of a hint for the status bar (after the first "|") and the part
// for the tooltip (before it); without "|", the whole hint for both.
std::string ParteLunga(const std::string& hint);
std::string ParteBreve(const std::string& hint);

// The control whose tooltip the widget shows, or null when it shows none.
QWidget* ControlloConFumetto(QWidget* widget);

// A control's accessible description is the long part of its own hint, so
// that keyboard and screen-reader users learn what the status bar shows only
// under the pointer ("Detta una base compresa tra 2 e 10"). A control with a
// hint hands this each of its events; each change of its "Hint" property
// sets the description anew.
void DescrizioneDalHint(QWidget* controllo, const QEvent* evento);
