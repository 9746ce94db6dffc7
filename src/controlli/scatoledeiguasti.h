// The boxes in which failures are shown, beside the boundary that catches
// them (gestori.h): a failure that left a handler, in a modal box captioned
// with the application's title, and the last chance, a failure that escaped
// the start-up or the event loop, in a box captioned "Application Error".
// Both show the stop icon and a single OK, and are modal for the whole
// application; Ctrl+C copies a box's caption, text and buttons the way the
// system's own message boxes give them for a report.
#pragma once

#include <QString>
#include <exception>

class QWidget;

// The text a failure is shown with: its message, with a "." appended when
// the message is not empty and its last character sorts after ".".
QString TestoDelGuasto(const QString& messaggio);

// Shows a failure that left a handler over `sopra` (none: over no window),
// captioned `titolo`.
void MostraGuasto(const QString& titolo, std::exception_ptr guasto, QWidget* sopra);

// The last chance's box; the caller then ends the process with exit code 1.
void MostraErroreFatale(std::exception_ptr guasto);
QString TestoErroreApplicazione(const QString& tipo, const QString& modulo, const void* indirizzo,
                                const QString& messaggio);
