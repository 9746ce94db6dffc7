// The boundary at which the program's handlers are called.
//
// Every handler runs through EseguiGestore: a failure that leaves it is
// handed to the failure reporter there and goes no further, so no exception
// ever travels through Qt's own code.
#pragma once

#include <exception>
#include <functional>
#include <string>

// What a failure tells of itself: its kind (the demangled class of a standard
// exception, otherwise "Exception"), the address of the exception object
// (null when it is not a standard exception) and its message ("Eccezione
// sconosciuta" when it has none to give).
struct DescrizioneGuasto {
    std::string tipo;
    const void* indirizzo;
    std::string messaggio;
};
DescrizioneGuasto DescriviGuasto(std::exception_ptr guasto);

// Shows a failure that left a handler; the application installs its message
// box, tests install their own.
using SegnalatoreGuasti = std::function<void(std::exception_ptr guasto)>;

// Installs `segnalatore` and returns the one it replaces.
SegnalatoreGuasti ImpostaSegnalatoreGuasti(SegnalatoreGuasti segnalatore);

// Calls `gestore`; a failure that leaves it is reported and swallowed.
// Before the report every button held down is released and stops repeating:
// a report in a modal box takes the mouse, so the button would never see its
// release and would step, and fail, again under the box.
void EseguiGestore(const std::function<void()>& gestore) noexcept;
