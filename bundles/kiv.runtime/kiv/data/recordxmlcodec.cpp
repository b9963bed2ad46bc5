#include "kiv/data/recordxmlcodec.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "kiv/base/codepage.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/data/numbertext.h"
#include "kiv/data/variant.h"
#include "kiv/support/format.h"
#include "kivcommon/utf8.h"

namespace kiv::data::xmlform {

namespace nt = numbertext;
using type::DATA_TYPE;

namespace {

bool isAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The C library's decimal integer conversion into an int: blanks, a sign and digits; 0 without
// digits; values beyond the int range saturate.
int xmlLeadingInt(std::string_view text) {
    long long v = 0;
    if (!nt::scanDecimal(text, v)) return 0;
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// The C library's unsigned-long conversion with an automatic base ("0x" hexadecimal, a leading
// 0 octal), for a 32-bit unsigned long: out of range gives 0xFFFFFFFF, a minus sign negates.
uint32_t unsignedAutoBase(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && nt::isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '0') {
        base = 8;
        if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            digitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        }
    }
    uint64_t v = 0;
    bool overflow = false;
    for (int d; i < text.size() && (d = digitValue(text[i])) < base; ++i) {
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        if (v > UINT32_MAX) {
            overflow = true;
            v = UINT32_MAX;
        }
    }
    if (overflow) return UINT32_MAX;
    return negative ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

bool extractInt32(const std::string& text, int& out) {
    long long v = 0;
    if (!nt::extractSigned(text, INT_MIN, INT_MAX, v)) return false;
    out = static_cast<int>(v);
    return true;
}

// "r,g,b" in decimal as the colour 0xFFbbggrr.
bool readColour(const std::string& text, Variant& out) {
    // The pieces between commas, empty ones passed over.
    std::string_view pieces[3];
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t stop = comma == std::string::npos ? text.size() : comma;
        if (stop > start) {
            if (count == 3) return false;
            pieces[count++] = std::string_view(text).substr(start, stop - start);
        }
        start = stop + 1;
    }
    if (count != 3) return false;
    const uint32_t red = static_cast<uint32_t>(xmlLeadingInt(pieces[0])) & 0xFF;
    const uint32_t green = static_cast<uint32_t>(xmlLeadingInt(pieces[1])) & 0xFF;
    const uint32_t blue = static_cast<uint32_t>(xmlLeadingInt(pieces[2])) & 0xFF;
    out.set(static_cast<unsigned int>(0xFF000000u + blue * 65536 + green * 256 + red));
    return true;
}

// Makes sure that a number text holds a '.', so that the auto form reads a floating kind;
// "inf" and "nan" stay as they are.
std::string withPoint(std::string text) {
    if (text.find('.') != std::string::npos ||
        text.find_first_of("0123456789") == std::string::npos) {
        return text;
    }
    const size_t e = text.find_first_of("eE");
    text.insert(e == std::string::npos ? text.size() : e, ".0");
    return text;
}

void appendDecimal(std::string& out, long long v) {
    nt::appendDecimal(out, v);
}

enum class Marker {
    String,
    Int32,
    Bool,
    WString,
    Double,
    Float,
    Colour,
    UInt32,
    Byte,
    Date,
    Time,
    DateTime,
    Unknown
};

constexpr std::string_view kMarkers[] = {"kiv_string", "kiv_int32", "kiv_bool",  "kiv_wstring",
                                         "kiv_double", "kiv_float", "kiv_color", "kiv_uint32",
                                         "kiv_byte",   "kiv_date",  "kiv_time",  "kiv_datetime"};

// The length and the letter after "kiv_" leave at most two markers to compare.
Marker markerOf(std::string_view marker) {
    if (marker.size() < 8) return Marker::Unknown;
    for (std::size_t i = 0; i < std::size(kMarkers); ++i) {
        const std::string_view known = kMarkers[i];
        if (known.size() == marker.size() && known[4] == marker[4] && known == marker) {
            return static_cast<Marker>(i);
        }
    }
    return Marker::Unknown;
}

// The entity of a character the XML text must escape; empty for any other.
std::string_view entityOf(char32_t c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\'':
            return "&apos;";
        default:
            return {};
    }
}

// The characters below 64 that a wide text's writer cannot copy as they are: the escaped ones
// and zero, which ends the text.
constexpr std::uint64_t kNotPlain = (std::uint64_t{1} << 0) | (std::uint64_t{1} << '&') |
                                    (std::uint64_t{1} << '<') | (std::uint64_t{1} << '>') |
                                    (std::uint64_t{1} << '"') | (std::uint64_t{1} << '\'');
// The most bytes a wide character takes: an entity.
constexpr std::size_t kMostBytesPerCharacter = 6;

// "  name..marker=\"" (typed) or "  name=\"".
void appendAttributeStart(std::string& line, const std::string& utf8Name, std::string_view marker,
                          bool typed) {
    line += "  ";
    line += utf8Name;
    if (typed) {
        line += "..";
        line += marker;
    }
    line += "=\"";
}

// An XML name of ASCII bytes only: the same text in the local code page and in UTF-8.
bool isAsciiXmlName(const std::string& name) {
    if (name.empty() || !isXmlNameStart(static_cast<unsigned char>(name[0]))) return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || !isXmlNameByte(byte)) return false;
    }
    return true;
}

}  // namespace

MarkerResult readTypedValue(std::string_view marker, const std::string& utf8Value, Variant& out,
                            std::wstring& wide) {
    switch (markerOf(marker)) {
        case Marker::String: {
            // ASCII reads the same in every local code page: no round trip through wide text.
            if (isAscii(utf8Value)) {
                out.set(utf8Value);
                return MarkerResult::Ok;
            }
            utf8ToUnicode(utf8Value.data(), static_cast<int>(utf8Value.size()), wide);
            std::string local;
            if (!unicodeToAnsi(wide, local)) return MarkerResult::Failed;
            out.set(local);
            break;
        }
        case Marker::Int32: {
            int v = 0;
            if (!extractInt32(utf8Value, v)) return MarkerResult::Failed;
            out.set(v);
            break;
        }
        case Marker::Bool:
            out.set(utf8Value == "true");
            break;
        case Marker::WString: {
            if (!out.isValid()) return MarkerResult::Failed;
            utf8ToUnicode(utf8Value.data(), static_cast<int>(utf8Value.size()), wide);
            out.set(wide);
            break;
        }
        case Marker::Double: {
            double v = 0;
            if (!nt::extractDouble(utf8Value, v)) return MarkerResult::Failed;
            out.set(v);
            break;
        }
        case Marker::Float: {
            float v = 0;
            if (!nt::extractFloat(utf8Value, v)) return MarkerResult::Failed;
            out.set(v);
            break;
        }
        case Marker::Colour:
            if (!readColour(utf8Value, out)) return MarkerResult::Failed;
            break;
        case Marker::UInt32:
            out.set(static_cast<unsigned int>(unsignedAutoBase(utf8Value)));
            break;
        case Marker::Byte:
            out.set(static_cast<unsigned char>(xmlLeadingInt(utf8Value) & 0xFF));
            break;
        case Marker::Date: {
            int v = 0;
            if (!extractInt32(utf8Value, v)) return MarkerResult::Failed;
            out.set(Date(v));
            break;
        }
        case Marker::Time: {
            int v = 0;
            if (!extractInt32(utf8Value, v)) return MarkerResult::Failed;
            out.set(Time(v));  // the absolute value
            break;
        }
        case Marker::DateTime: {
            long long v = 0;
            if (!nt::extractSigned(utf8Value, LLONG_MIN, LLONG_MAX, v)) {
                return MarkerResult::Failed;
            }
            out.set(DateTime(static_cast<int64_t>(v)));
            break;
        }
        case Marker::Unknown:
            return MarkerResult::UnknownMarker;
    }
    return MarkerResult::Ok;
}

bool guessValue(const std::string& utf8Text, Variant& out) {
    if (utf8Text == "true" || utf8Text == "false") {
        out.set(utf8Text == "true");
        return true;
    }
    if (utf8Text.find('.') != std::string::npos) {
        double v = 0;
        if (nt::extractDouble(utf8Text, v)) {
            out.set(v);
            return true;
        }
    }
    int i = 0;
    if (extractInt32(utf8Text, i)) {
        out.set(i);
        return true;
    }
    if (!utf8Text.empty() && utf8Text.front() == '"') {
        if (utf8Text.size() < 2 || utf8Text.back() != '"') return false;
        out.set(utf8ToWide(utf8Text.substr(1, utf8Text.size() - 2)));
        return true;
    }
    out.set(utf8ToWide(utf8Text));
    return true;
}

bool appendAttribute(std::string& line, const std::string& utf8Name, const Variant& value,
                     bool typed) {
    const char* marker = nullptr;
    std::string text;
    switch (value.type()) {
        case DATA_TYPE::TYPE_UINT32: {
            const auto v = static_cast<uint32_t>(value.toUInt32());
            if (typed && (v >> 24) != 0xFF) {
                // Not a colour: the full value, which the colour form would cut to 24 bits.
                marker = "kiv_uint32";
                appendDecimal(text, v);
            } else {
                marker = "kiv_color";
                text = formatString("%u,%u,%u", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
            }
            break;
        }
        case DATA_TYPE::TYPE_INT32:
            marker = "kiv_int32";
            appendDecimal(text, value.toInt32());
            break;
        case DATA_TYPE::TYPE_BOOL:
            marker = "kiv_bool";
            text = value.toBool() ? "true" : "false";
            break;
        case DATA_TYPE::TYPE_DOUBLE:
            marker = "kiv_double";
            text = doubleText(value.toDouble());
            break;
        case DATA_TYPE::TYPE_FLOAT:
            marker = "kiv_float";
            text = floatText(value.toFloat());
            break;
        case DATA_TYPE::TYPE_STR:
            marker = "kiv_string";
            break;
        case DATA_TYPE::TYPE_WSTR:
            marker = "kiv_wstring";
            break;
        case DATA_TYPE::TYPE_DATE:
            marker = "kiv_date";
            appendDecimal(text, value.const_value().i32);
            break;
        case DATA_TYPE::TYPE_TIME:
            marker = "kiv_time";
            appendDecimal(text, value.const_value().i32);
            break;
        case DATA_TYPE::TYPE_DATETIME:
            marker = "kiv_datetime";
            appendDecimal(text, value.const_value().i64);
            break;
        default:
            return false;
    }
    appendAttributeStart(line, utf8Name, marker, typed);
    // Texts go straight into the line, without a copy of their own.
    if (value.type() == DATA_TYPE::TYPE_STR) {
        appendEscaped(line, localAsUtf8(value.toString(), text));
    } else if (value.type() == DATA_TYPE::TYPE_WSTR) {
        appendEscapedWide(line, value.toWString());
    } else {
        appendEscaped(line, text);
    }
    line += '"';
    return true;
}

std::string wideAttributeStart(const std::string& utf8Name, bool typed) {
    std::string start;
    appendAttributeStart(start, utf8Name, kMarkers[static_cast<std::size_t>(Marker::WString)],
                         typed);
    return start;
}

void appendWideAttributeText(std::string& line, const std::wstring& text) {
    appendEscapedWide(line, text);
    line += '"';
}

void openElement(std::string& out, int depth, std::string_view keyword) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += '<';
    out += keyword;
}

std::string elementStart(int depth, std::string_view keyword) {
    std::string start;
    openElement(start, depth, keyword);
    return start;
}

void selfClose(std::string& out) {
    out += "/>";
    out += kLineEnd;
}

void openChildren(std::string& out) {
    out += '>';
    out += kLineEnd;
}

void closeElement(std::string& out, int depth, std::string_view keyword) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += "</";
    out += keyword;
    out += '>';
    out += kLineEnd;
}

void appendEscapedWide(std::string& out, const std::wstring& text) {
    // One pass into room for the longest form: ASCII copied or escaped, runs of other characters
    // through the encoder (which joins surrogate pairs; ASCII never splits one).
    const std::size_t start = out.size();
    out.resize(start + kMostBytesPerCharacter * text.size());
    auto* const first = reinterpret_cast<unsigned char*>(&out[0]) + start;
    unsigned char* o = first;
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p != end) {
        const auto c = static_cast<char32_t>(*p);
        if (c >= 0x80) {
            const wchar_t* q = p + 1;
            while (q != end && static_cast<char32_t>(*q) >= 0x80) ++q;
            bool exact = true;
            o = kivcommon::encodeUtf8To(p, q, o, exact);
            p = q;
            continue;
        }
        if (c < 64 && ((kNotPlain >> c) & 1) != 0) {
            if (c == 0) break;
            const std::string_view entity = entityOf(c);
            std::memcpy(o, entity.data(), entity.size());
            o += entity.size();
        } else {
            *o++ = static_cast<unsigned char>(c);
        }
        ++p;
    }
    out.resize(start + static_cast<std::size_t>(o - first));
}

void appendEscaped(std::string& out, const std::string& utf8Text) {
    size_t plain = 0;
    for (size_t i = 0; i < utf8Text.size(); ++i) {
        const std::string_view entity = entityOf(static_cast<unsigned char>(utf8Text[i]));
        if (entity.empty()) continue;
        out.append(utf8Text, plain, i - plain);
        out += entity;
        plain = i + 1;
    }
    out.append(utf8Text, plain, std::string::npos);
}

bool isXmlName(const std::string& utf8Name) {
    if (utf8Name.empty() || !isXmlNameStart(static_cast<unsigned char>(utf8Name[0]))) {
        return false;
    }
    for (size_t i = 1; i < utf8Name.size(); ++i) {
        if (!isXmlNameByte(static_cast<unsigned char>(utf8Name[i]))) return false;
    }
    return true;
}

const std::string& xmlNameAsUtf8(const std::string& name, std::string& converted, bool& isName) {
    if (isAsciiXmlName(name)) {
        isName = true;
        return name;
    }
    const std::string& utf8 = localAsUtf8(name, converted);
    isName = isXmlName(utf8);
    return utf8;
}

// A byte loop: the library's search compares once a position through the C library.
std::size_t markerSeparator(const std::string& attributeName) {
    for (std::size_t i = attributeName.size(); i >= 2; --i) {
        if (attributeName[i - 1] == '.' && attributeName[i - 2] == '.') return i - 2;
    }
    return std::string::npos;
}

bool recordPropertyName(const std::string& elementName, std::string& propertyName) {
    const std::size_t separator = markerSeparator(elementName);
    if (separator == std::string::npos || separator == 0 ||
        std::string_view(elementName).substr(separator + 2) != kRecordMarker) {
        return false;
    }
    propertyName.assign(elementName, 0, separator);
    return true;
}

void lowerAscii(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

std::string localToUtf8(const std::string& text) {
    return ansiToUtf8(text);
}

const std::string& localAsUtf8(const std::string& text, std::string& converted) {
    return ansiAsUtf8(text, converted);
}

std::string doubleText(double v) {
    std::string fixed = formatString("%f", v);
    double back = 0;
    if (std::isnan(v) ||
        (nt::extractDouble(fixed, back) && back == v && std::signbit(back) == std::signbit(v))) {
        return fixed;
    }
    std::string shortest;
    nt::appendDouble(shortest, v);
    return withPoint(shortest);
}

std::string floatText(float v) {
    std::string fixed = formatString("%f", static_cast<double>(v));
    float back = 0;
    if (std::isnan(v) ||
        (nt::extractFloat(fixed, back) && back == v && std::signbit(back) == std::signbit(v))) {
        return fixed;
    }
    std::string shortest;
    nt::appendFloat(shortest, v);
    return withPoint(shortest);
}

}  // namespace kiv::data::xmlform
