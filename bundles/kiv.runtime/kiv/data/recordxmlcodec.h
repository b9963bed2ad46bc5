#pragma once
// Value texts of the record XML form: typed markers to values, guessed values, values to
// attribute texts, escaping and name checks. All numbers use the C conventions.

#include <cstddef>
#include <string>
#include <string_view>

#include "kivcommon/api.h"

namespace kiv::data {
class Variant;
}

namespace kiv::data::xmlform {

enum class MarkerResult { Ok, Failed, UnknownMarker };

// Converts the UTF-8 value text of a typed attribute by its kind marker ("kiv_int32", ...).
// `wide` is room for a wide text's characters on their way into the value; a reader of many
// values keeps it between calls.
MarkerResult readTypedValue(std::string_view marker, const std::string& utf8Value, Variant& out,
                            std::wstring& wide);

// The auto form's guess from the UTF-8 text: bool, double (with a '.'), int32, quoted or plain
// wide text. False when the text opens a double quote without closing it.
bool guessValue(const std::string& utf8Text, Variant& out);

// Appends "  name..marker=\"text\"" (typed) or "  name=\"text\"" (untyped) for the value; the
// name is UTF-8 and valid. False, with nothing appended, for a kind without XML text. Writers
// outside the runtime that stream a document element by element use it too.
KIV_API bool appendAttribute(std::string& line, const std::string& utf8Name, const Variant& value,
                             bool typed);

// The start of a wide-text attribute as appendAttribute writes it, "  name..kiv_wstring=\""
// (typed) or "  name=\"", for a writer that writes the same attribute on many lines: it appends
// the start, then the text with `appendWideAttributeText`.
KIV_API std::string wideAttributeStart(const std::string& utf8Name, bool typed);
// Appends the wide text escaped, as UTF-8, and the closing quote.
KIV_API void appendWideAttributeText(std::string& line, const std::wstring& text);

// The layout of the writers' documents, one element per line: the declaration, a tab a level,
// CR LF line ends.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n";
constexpr std::string_view kLineEnd = "\r\n";
// Appends the start of an element's line at `depth`: the tabs and "<keyword"; its attributes
// follow, then `selfClose` or `openChildren`.
KIV_API void openElement(std::string& out, int depth, std::string_view keyword);
// The text openElement appends, for a writer that starts many lines alike.
KIV_API std::string elementStart(int depth, std::string_view keyword);
// Ends the line of an element without children: "/>" CR LF.
KIV_API void selfClose(std::string& out);
// Ends the start tag of an element whose children follow on the next lines: ">" CR LF.
KIV_API void openChildren(std::string& out);
// Appends the end tag "</keyword>" CR LF after the tabs of `depth`.
KIV_API void closeElement(std::string& out, int depth, std::string_view keyword);

// Appends the text with & < > " ' replaced by their entities.
void appendEscaped(std::string& out, const std::string& utf8Text);
// The same for a wide text, as UTF-8 (up to a zero character; characters without a UTF-8 form
// become U+FFFD).
void appendEscapedWide(std::string& out, const std::wstring& text);

// The bytes of names the XML reader accepts for elements and attributes: a letter, '_' or a
// non-ASCII byte first, then those or digits, '-', '.' and ':'.
// One look-up a byte: bit 1 a first byte, bit 2 any other.
struct XmlNameBytes {
    unsigned char kinds[256];
};
constexpr XmlNameBytes xmlNameBytes() {
    XmlNameBytes table{};
    for (int c = 0; c < 256; ++c) {
        const bool start =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool byte = start || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
        table.kinds[c] = static_cast<unsigned char>((start ? 1 : 0) | (byte ? 2 : 0));
    }
    return table;
}
inline constexpr XmlNameBytes kXmlNameBytes = xmlNameBytes();
inline bool isXmlNameStart(unsigned char c) {
    return (kXmlNameBytes.kinds[c] & 1) != 0;
}
inline bool isXmlNameByte(unsigned char c) {
    return (kXmlNameBytes.kinds[c] & 2) != 0;
}
bool isXmlName(const std::string& utf8Name);
// The UTF-8 form of a local name (the name itself, or `converted` holding it), and in `isName`
// whether that is an XML name. An ASCII XML name needs neither the conversion nor the check.
const std::string& xmlNameAsUtf8(const std::string& name, std::string& converted, bool& isName);

// Where the last ".." of a typed attribute's name begins (before its kind marker); npos when
// there is none.
std::size_t markerSeparator(const std::string& attributeName);

// The typed form keeps a record-valued property as an element "name..kiv_record" whose one child
// element is the record; other kinds are attributes.
constexpr std::string_view kRecordMarker = "kiv_record";
// The element of such a record when it has no keyword (it reads back without one).
constexpr std::string_view kUnnamedRecordElement = "kiv_record";

// The property name of such an element's (possibly lower-cased) name; false for other names.
bool recordPropertyName(const std::string& elementName, std::string& propertyName);

// Lower-cases the ASCII letters of the text in place; other bytes stay as they are.
void lowerAscii(std::string& text);

// Local code page text as UTF-8 (malformed sequences become U+FFFD).
std::string localToUtf8(const std::string& text);
// The same without a copy: the text itself when it is well-formed UTF-8 without a zero (the
// local code page is UTF-8), else `converted`, which then holds it.
const std::string& localAsUtf8(const std::string& text, std::string& converted);

// Number texts that read back to the same value and always hold a '.' (so that the auto form
// guesses a floating kind): six decimals when they are exact, else the shortest exact form.
std::string doubleText(double v);
std::string floatText(float v);

}  // namespace kiv::data::xmlform
