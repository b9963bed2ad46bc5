#pragma once
// Checking and printing the conversion text of a display format placeholder.

#include <cstddef>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

// How a conversion text takes its argument.
enum class ConversionKind { Real, Text, Char, Integer };

// One conversion text, checked: at most one printf conversion, at its very end, whose letter
// matches the way the argument is passed. Texts from files never reach printf unchecked.
class KIV_API FormatConversion {
public:
    static constexpr std::size_t kMaxLength = 19;

    // False for a text that must not be printed: `n`, `*`, a second conversion, a conversion
    // not at the end, a length modifier the argument does not fit, widths over 3 digits.
    bool parse(const wchar_t* text, std::size_t length);

    ConversionKind kind() const { return m_kind; }
    // True when the integer conversion reads 64 bits (l, ll, q, j, z, t).
    bool wide() const { return m_wide; }
    // The single letter "s" or "S": the text is appended unchanged.
    bool plainText() const { return m_plainText; }

    // Printing, appending to `out`.
    void printReal(double value, std::wstring& out) const;
    void printText(const std::wstring& value, std::wstring& out) const;
    void printChar(wchar_t value, std::wstring& out) const;
    void printInteger(long long value, std::wstring& out) const;

private:
    // The few conversions printed without printf: "%[-0][width]d" or "i", "%[-0][width][.p]f".
    enum class Direct : unsigned char { None, Decimal, Fixed };
    void findDirectForm(const wchar_t* text, std::size_t length);
    // Appends `digits` (a sign first when negative) padded to the direct form's width.
    void appendPadded(const char* digits, std::size_t length, std::wstring& out) const;

    // The text as the wide printf family needs it (wide texts and characters marked `l`).
    wchar_t m_format[2 * kMaxLength + 2] = {};
    ConversionKind m_kind = ConversionKind::Integer;
    bool m_wide = false;
    bool m_plainText = false;
    Direct m_direct = Direct::None;
    bool m_leftAlign = false;
    bool m_zeroPad = false;
    short m_width = 0;
    short m_precision = 6;
};

}  // namespace kiv
