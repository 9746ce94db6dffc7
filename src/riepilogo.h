// What a screen reader is told once the user's actions pause: the writings
// that changed and that the user did not write, the one asked for first.
// Plain C++, so that what is said can be read off a table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the window shows: each number box with its base, and the decimal.
struct Scritture {
    std::int32_t baseA = 2;
    std::string a;
    std::int32_t baseB = 2;
    std::string b;
    std::string decimale;

    bool operator==(const Scritture&) const = default;
};

enum class Lato { A, B };

// A number in a base, as a box shows it.
using NumeroInBase = std::pair<std::int32_t, std::string>;
NumeroInBase NellaCasella(const Scritture& scritture, Lato lato);

// The last of the user's actions since the window last spoke.
struct UltimaAzione {
    enum class Tipo {
        Modifica, // `lato`'s box edited: its text is the user's own
        Base,     // `lato`'s base changed: its box is written anew
        Passo,    // a step of the arrows: `lato`, if any, has the focus
    };
    Tipo tipo;
    std::optional<Lato> lato;
};

// What to say of `ora` after `azione`, against `detto`, what the window
// showed when it last spoke: each writing that changed, once, as "Su base 3:
// 101."; after a step, the focused box's number first and bare ("20."). A
// number the user wrote (`scritti`, as each edit left its box), or one
// already said in the same words (a box in base 10 and the decimal), is left
// out. Empty when nothing is left to say.
std::string Riepilogo(const Scritture& detto, const Scritture& ora, const UltimaAzione& azione,
                      const std::vector<NumeroInBase>& scritti);
