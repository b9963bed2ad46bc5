/*
 * Checks a single printf-style conversion and prints values through it. Parsing copies the text
 * into a format string whose length modifiers are rewritten to match the argument types passed by
 * the print methods. It then looks for simple decimal and fixed-point forms, which bypass the
 * general formatter and are padded here. The print methods rely on the state parse leaves, so
 * parse must have succeeded first, and the caller picks the method that fits the kind.
 */
#include "kiv/store/formatconversion.h"

#include <charconv>
#include <cmath>
#include <cwchar>

#include "kiv/support/format.h"

namespace kiv {

namespace {

bool isFlag(wchar_t c) {
    return c == L'-' || c == L'+' || c == L' ' || c == L'#' || c == L'0' || c == L'\'';
}
bool formatIsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Looks at the last character alone, before anything is checked, so text without a percent sign
// gets a kind too.
ConversionKind kindOfLast(wchar_t c) {
    switch (c) {
        case L'E':
        case L'G':
        case L'e':
        case L'f':
        case L'g':
            return ConversionKind::Real;
        case L's':
        case L'S':
            return ConversionKind::Text;
        case L'c':
            return ConversionKind::Char;
        default:
            return ConversionKind::Integer;
    }
}

}  // namespace

bool FormatConversion::parse(const wchar_t* text, std::size_t length) {
    // Rewriting adds at most one character, as when "%s" becomes "%ls"; with the terminator,
    // m_format needs room for kMaxLength + 2.
    if (length == 0 || length > kMaxLength) return false;
    m_kind = kindOfLast(text[length - 1]);
    m_wide = false;
    // A bare "s" or "S" without a percent sign means the text itself, unformatted.
    m_plainText = m_kind == ConversionKind::Text && length == 1;
    std::size_t o = 0;
    bool hadConversion = false;
    for (std::size_t i = 0; i < length;) {
        const wchar_t c = text[i];
        if (c != L'%') {
            if (hadConversion) return false;
            m_format[o++] = c;
            ++i;
            continue;
        }
        if (i + 1 < length && text[i + 1] == L'%') {
            if (hadConversion) return false;
            // Both signs are copied, since the formatter turns the pair back into one.
            m_format[o++] = L'%';
            m_format[o++] = L'%';
            i += 2;
            continue;
        }
        if (hadConversion) return false;
        hadConversion = true;
        m_format[o++] = text[i++];
        while (i < length && isFlag(text[i])) m_format[o++] = text[i++];
        std::size_t digits = 0;
        while (i < length && formatIsDigit(text[i])) m_format[o++] = text[i++], ++digits;
        // Holds the width to 999 at most, and the same test below does so for the precision. A
        // "*", which would need a further argument, fails at the closing-letter check.
        if (digits > 3) return false;
        if (i < length && text[i] == L'.') {
            m_format[o++] = text[i++];
            digits = 0;
            while (i < length && formatIsDigit(text[i])) m_format[o++] = text[i++], ++digits;
            if (digits > 3) return false;
        }
        std::size_t modifierStart = i;
        while (i < length &&
               (text[i] == L'h' || text[i] == L'l' || text[i] == L'q' || text[i] == L'j' ||
                text[i] == L'z' || text[i] == L't' || text[i] == L'L')) {
            ++i;
        }
        const std::wstring_view modifier(text + modifierStart, i - modifierStart);
        // The conversion letter must close the text and agree with how the argument is passed.
        if (i + 1 != length) return false;
        const wchar_t letter = text[i++];
        switch (letter) {
            case L'd':
            case L'i':
            case L'o':
            case L'u':
            case L'x':
            case L'X':
                if (!(modifier.empty() || modifier == L"h" || modifier == L"hh" ||
                      modifier == L"l" || modifier == L"ll" || modifier == L"q" ||
                      modifier == L"j" || modifier == L"z" || modifier == L"t")) {
                    return false;
                }
                // Each longer modifier becomes "ll", because printInteger then passes a long long:
                // "%ld" and "%zd" are both stored as "%lld". "h" and "hh" are dropped and the
                // value goes as an int.
                m_wide = !modifier.empty() && modifier != L"h" && modifier != L"hh";
                if (m_wide) {
                    m_format[o++] = L'l';
                    m_format[o++] = L'l';
                }
                m_format[o++] = letter;
                break;
            case L'e':
            case L'E':
            case L'f':
            case L'g':
            case L'G':
                if (!modifier.empty() && modifier != L"l") return false;
                // An "l" is left out: the argument is a double with or without it.
                m_format[o++] = letter;
                break;
            case L's':
            case L'S':
                if (!modifier.empty() && modifier != L"l") return false;
                // The argument is wide text, so "%s", "%S" and "%ls" are all stored as "%ls".
                m_format[o++] = L'l';
                m_format[o++] = L's';
                break;
            case L'c':
                if (!modifier.empty() && modifier != L"l") return false;
                m_format[o++] = L'l';
                m_format[o++] = L'c';
                break;
            default:
                return false;
        }
    }
    // A text without a conversion prints as it stands, whatever its argument.
    m_format[o] = L'\0';
    findDirectForm(text, length);
    return true;
}

// Reads the original text, not m_format, and relies on parse having bounded the digits. "%-8d"
// gives Decimal, left-aligned, width 8; "%5.1f" gives Fixed, width 5, precision 1.
void FormatConversion::findDirectForm(const wchar_t* text, std::size_t length) {
    m_direct = Direct::None;
    m_leftAlign = m_zeroPad = false;
    m_width = 0;
    // The printf default when no precision is written; a lone point, as in "%.f", means 0.
    m_precision = 6;
    if (text[0] != L'%') return;
    std::size_t i = 1;
    for (; i < length && (text[i] == L'-' || text[i] == L'0'); ++i) {
        (text[i] == L'-' ? m_leftAlign : m_zeroPad) = true;
    }
    for (; i < length && formatIsDigit(text[i]); ++i) m_width = m_width * 10 + (text[i] - L'0');
    bool hasPrecision = false;
    if (i < length && text[i] == L'.') {
        hasPrecision = true;
        m_precision = 0;
        for (++i; i < length && formatIsDigit(text[i]); ++i) {
            m_precision = m_precision * 10 + (text[i] - L'0');
        }
    }
    if (i + 1 != length) return;  // a flag, a length modifier or no conversion at all
    // A precision on an integer sets a minimum number of digits, which appendPadded does not do,
    // so "%.3d" stays with the formatter.
    if ((text[i] == L'd' || text[i] == L'i') && !hasPrecision) {
        m_direct = Direct::Decimal;
    } else if (text[i] == L'f') {
        m_direct = Direct::Fixed;
    }
}

void FormatConversion::appendPadded(const char* digits, std::size_t length,
                                    std::wstring& out) const {
    const std::size_t width = static_cast<std::size_t>(m_width);
    // The width only ever adds: a longer number is printed in full.
    const std::size_t fill = width > length ? width - length : 0;
    std::size_t start = 0;
    if (!m_leftAlign) {
        if (m_zeroPad) {
            // The sign goes before the zeros: -42 with "%06d" has length 3 and fill 3, giving
            // -00042. Left alignment overrides zero padding.
            if (digits[0] == '-') out += L'-', start = 1;
            out.append(fill, L'0');
        } else {
            out.append(fill, L' ');
        }
    }
    for (std::size_t k = start; k < length; ++k) out += static_cast<wchar_t>(digits[k]);
    if (m_leftAlign) out.append(fill, L' ');
}

void FormatConversion::printReal(double value, std::wstring& out) const {
    // Infinities and NaN go to the formatter, because appendPadded would put zeros in front of
    // "inf".
    if (m_direct == Direct::Fixed && std::isfinite(value)) {
        // The largest double has 309 digits before the point, so a long precision may not fit;
        // to_chars then reports an error and the formatter takes over.
        char digits[400];
        const auto written = std::to_chars(digits, digits + sizeof digits, value,
                                           std::chars_format::fixed, m_precision);
        if (written.ec == std::errc()) {
            appendPadded(digits, static_cast<std::size_t>(written.ptr - digits), out);
            return;
        }
    }
    appendFormatWString(out, m_format, value);
}

void FormatConversion::printText(const std::wstring& value, std::wstring& out) const {
    if (m_plainText) {
        out += value;
        return;
    }
    // c_str ends at the first null character, whereas the plain form above copies the whole
    // string.
    appendFormatWString(out, m_format, value.c_str());
}

void FormatConversion::printChar(wchar_t value, std::wstring& out) const {
    appendFormatWString(out, m_format, static_cast<wint_t>(value));
}

void FormatConversion::printInteger(long long value, std::wstring& out) const {
    if (m_direct == Direct::Decimal) {
        // An int needs at most 11 characters, so the result needs no check.
        char digits[24];
        // A direct decimal has no length modifier: the value prints as an int.
        const auto written = std::to_chars(digits, digits + sizeof digits, static_cast<int>(value));
        appendPadded(digits, static_cast<std::size_t>(written.ptr - digits), out);
        return;
    }
    // The argument type must agree with the modifier stored by parse. 4294967297 prints as
    // 100000001 with "%llx", but as 1 with "%x", which keeps the low 32 bits.
    if (m_wide) {
        appendFormatWString(out, m_format, value);
    } else {
        appendFormatWString(out, m_format, static_cast<int>(value));
    }
}

}  // namespace kiv
