#pragma once
// Number scanning and printing for the variants' text forms, independent of any locale.

#include <string>
#include <string_view>

namespace kiv::data::numbertext {

// Leading blanks, an optional sign and decimal digits, as the C library's "%d"/"%lld"
// conversions read them; the value saturates at the 64-bit range. False without a digit.
// The C locale's white space: ' ', '\t', '\n', '\v', '\f', '\r'.
bool isBlank(char c);

bool scanDecimal(std::string_view text, long long& out);
// Leading blanks, an optional sign, an optional "0x" and hexadecimal digits ("%x"); the
// magnitude saturates at the unsigned 64-bit range. False without a digit.
bool scanHex(std::string_view text, unsigned long long& out);
// Leading blanks, then the longest decimal floating number ("%f", strtod). False without one.
bool scanDouble(std::string_view text, double& out);
bool scanFloat(std::string_view text, float& out);
// Stream-style extraction: as above, but a number beyond the type's range fails.
bool extractDouble(std::string_view text, double& out);
bool extractFloat(std::string_view text, float& out);

// Stream-style extraction of an integer that must lie within [min, max]: leading blanks,
// an optional sign, digits; the rest of the text is ignored.
bool extractSigned(std::string_view text, long long min, long long max, long long& out);
// The same for an unsigned type with the given maximum; a leading minus negates the
// magnitude modulo the type's range, as stream extraction into unsigned types does.
bool extractUnsigned(std::string_view text, unsigned long long max, unsigned long long& out);

// The ASCII part of a wide text as narrow text, every other character as a byte that no
// scanner accepts; lets the scanners above read wide texts.
std::string asciiOf(const std::wstring& text);

// Shortest texts that read back to the same value.
void appendDecimal(std::string& out, long long v);
void appendDouble(std::string& out, double v);
void appendFloat(std::string& out, float v);

}  // namespace kiv::data::numbertext
