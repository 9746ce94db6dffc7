// The digit rules of a number box: which characters are digits of its base,
// what a user's edit may leave in it, and the reason given when it may not.
// A typed key is judged on its own (CifraDellaBase); any other edit (a paste,
// a drop, an input method's commit, undo and redo, a text set by assistive
// technology) is judged as a whole, never character by character, so no part
// of it is read at anything but its face value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whether `carattere` is a digit of `base` (2..10): 0 to base-1.
bool CifraDellaBase(char carattere, std::int32_t base);

// Whether `testo` is one or more digits of `base`, and nothing else.
bool CifreDellaBase(std::string_view testo, std::int32_t base);

// A blank: space, no-break space, tab, line break, vertical tab, form feed.
bool Spazio(char carattere);

// The text before the edit, `testoPrima`, had `rimossi` characters at
// `posizione` replaced by `inserito`. The edit stands when it only deleted,
// or when the inserted text, without the blanks at its start and end, is
// one or more digits of `base` (2..10) and the whole text then has a value
// of at most 2147483647; the result is the box's text with those blanks left
// out. Otherwise the edit is refused, and the result is empty.
std::optional<std::string> TestoDopoLaModifica(const std::string& testoPrima, std::size_t posizione,
                                               std::size_t rimossi, const std::string& inserito,
                                               std::int32_t base);

// Why TestoDopoLaModifica refused an edit that inserted `inserito` in a box
// of `base`, in the short Italian words the user is shown: which digits the
// base takes, or that the number would pass 2147483647.
std::string MotivoDelRifiuto(const std::string& inserito, std::int32_t base);
