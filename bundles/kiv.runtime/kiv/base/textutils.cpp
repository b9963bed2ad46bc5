/*
 * Offers narrow and wide versions of each helper; both splitters share one template. Case mapping
 * works in place, character by character under the C locale, and returns its own argument so calls
 * can be chained. equalsIgnoringCase does not use the locale: it folds ASCII capitals eight bytes
 * at a time. The value-returning conversions wrap the code-page functions and turn failure into
 * empty text.
 */
#include "kiv/base/textutils.h"

#include <cctype>
#include <cwctype>

#include "kiv/base/codepage.h"
#include "kiv/base/textwords.h"

namespace kiv {

namespace {

template <typename String>
void split(const String& text, typename String::value_type separator, std::vector<String>& parts) {
    // "a,,b," with a comma appends "a" and "b". What parts already holds stays. When no separator
    // is left, start moves past the size and the loop ends.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        const std::size_t stop = end == String::npos ? text.size() : end;
        if (stop > start) parts.push_back(text.substr(start, stop - start));
        start = stop + 1;
    }
}

}  // namespace

void splitString(const std::string& text, char separator, std::vector<std::string>& parts) {
    split(text, separator, parts);
}

void splitWString(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& parts) {
    split(text, separator, parts);
}

std::string replaceString(const std::string& text, char from, char to) {
    std::string result = text;
    for (char& c : result) {
        if (c == from) c = to;
    }
    return result;
}

std::wstring replaceWString(const std::wstring& text, wchar_t from, wchar_t to) {
    std::wstring result = text;
    for (wchar_t& c : result) {
        if (c == from) c = to;
    }
    return result;
}

std::string& toLower(std::string& text) {
    // The cast to unsigned char is needed: tolower is undefined for the negative values that a
    // signed char gives bytes from 0x80 up.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string& toUpper(std::string& text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::wstring& toLower(std::wstring& text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

std::wstring& toUpper(std::wstring& text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    // Equal sizes are already established, which the packed words rely on: a five-byte text is
    // packed from its bytes 0-3 and 1-4.
    if (size < 8)
        return foldTextWord(packShortText(x, size)) == foldTextWord(packShortText(y, size));
    // For 11 bytes the words at 0 and 3 are compared; the overlap only checks some bytes twice.
    // The first differing word ends the walk.
    return eachTextWord(x, size, [y](std::uint64_t word, std::size_t at) {
        return foldTextWord(word) == foldTextWord(loadTextWord<std::uint64_t>(y + at));
    });
}

std::wstring toWString(const std::string& text) {
    std::wstring out;
    // Clearing drops whatever a failed conversion left behind; the caller cannot tell failure from
    // empty input.
    if (!ansiToUnicode(text, out)) out.clear();
    return out;
}

std::string toString(const std::wstring& text) {
    std::string out;
    if (!unicodeToAnsi(text, out)) out.clear();
    return out;
}

const std::wstring& nil_wstring() {
    static const std::wstring* const empty = new std::wstring;
    return *empty;
}

const std::string& nil_string() {
    static const std::string* const empty = new std::string;
    return *empty;
}

}  // namespace kiv
