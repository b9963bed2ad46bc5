#pragma once
// Bounded printf-style printing of one value in the C number conventions, the check that a
// format from a definition holds exactly one conversion of the value's kind, and the number
// readers of typed text (C locale, reading stops at the first character that does not fit).

#include <string>

namespace kiv::mvc {

// What printing may write, terminator included.
constexpr int kPrintCapacity = 1024;

// True when the format holds exactly one conversion "%[-+ 0#]*[0-9]*(.[0-9]+)?c" with c one of
// `conversions`; any other "%" than "%%" makes it unfit.
bool holdsOneConversion(const std::wstring& format, const wchar_t* conversions);

// The value printed with the format into the text, or an empty text when it does not fit the
// capacity.
void printInt(const std::wstring& format, int value, std::wstring& text);
void printUInt(const std::wstring& format, unsigned value, std::wstring& text);
void printDouble(const std::wstring& format, double value, std::wstring& text);
// The value as "%.<precision>g" prints it in the C locale, character for character, without a
// format to parse.
void printGeneral(double value, int precision, std::wstring& text);

// Leading blanks skipped, 0 when nothing fits.
double readDouble(const std::wstring& text);
int readInt(const std::wstring& text);
// Base 0: "0x" hexadecimal, a leading 0 octal, else decimal; false when the text does not
// convert to UTF-8.
bool readUInt(const std::wstring& text, unsigned& value);

}  // namespace kiv::mvc
