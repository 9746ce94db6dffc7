// The one crossing between Qt's text and the 8-bit strings the program reads
// and writes (AnsiText, Caption, Hint): Latin-1 both ways, so every character
// a control shows has one byte, and a byte read back is the same character.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// Qt's text as 8-bit: a character past Latin-1 becomes '?'.
inline std::string OttoBit(const QString& testo) { return testo.toLatin1().toStdString(); }

// 8-bit text as Qt's: each byte the Latin-1 character of its value.
inline QString DaOttoBit(std::string_view testo)
{
    return QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size()));
}
