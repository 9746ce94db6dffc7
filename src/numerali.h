// Whole numbers written in bases 2 to 10, and read back.
//
// Every sum and product here is taken modulo 2^32, so the routines are
// computed in unsigned arithmetic and the result is read back as signed.
#pragma once

#include <cstdint>
#include <string>

// The digit string of `numero` in `base` (2..10): most significant digit
// first, no leading zeros, "0" for zero; a negative number gets a leading "-"
// followed by the digits of its magnitude. Any other base throws
// std::invalid_argument.
std::string ConvertiInBase(std::int32_t numero, std::int32_t base);

// The value of `testo` read in `base`, validating nothing: the rightmost
// character counts its code minus 48, every other character its code minus
// 48 modulo 256, times the matching power of the base; all modulo 2^32.
// An empty text reads 0.
std::int32_t ValoreInBase(const std::string& testo, std::int32_t base);

// `base` to the power `esponente` modulo 2^32; 1 for an exponent of 0 or less.
std::int32_t Potenza(std::int32_t base, std::int32_t esponente);

// What the window reads from a number box: the same digit values as
// ValoreInBase, but with exact arithmetic. Returns the value when it lies in
// 0..2147483647, ValoreOltreIlMassimo when it is larger, and 0 when the
// exact value is negative (a units character below "0" with nothing before
// it). Linear in the length of the text; `base` is 2..10.
inline constexpr std::int64_t ValoreOltreIlMassimo = std::int64_t{INT32_MAX} + 1;
std::int64_t ValoreEsatto(const std::string& testo, std::int32_t base);
