/*
 * Passes Base64 and code page work to the base library's functions and trims text in place with
 * one template for narrow and wide strings. Results go out through reference parameters.
 */
#include "kiv.utility/texts/commonutil.h"

#include "kiv/base/base64.h"
#include "kiv/base/codepage.h"

namespace kiv::utility {

namespace {

template <class Text>
void trimBlanks(Text& text, typename Text::value_type blank) {
    const auto first = text.find_first_not_of(blank);
    // Empty text and text of blanks alone both end up empty here.
    if (first == Text::npos) {
        text.clear();
        return;
    }
    // The tail goes first so that the index in first stays valid: "  ab " has first 2, is cut to "
    // ab", then to "ab".
    text.erase(text.find_last_not_of(blank) + 1);
    text.erase(0, first);
}

}  // namespace

CommonUtilImpl::~CommonUtilImpl() {
    runtimeData().release();
}

RESULT CommonUtilImpl::base64Encode(const std::string& data, std::string& text) {
    Base64Encode(reinterpret_cast<const unsigned char*>(data.data()),
                 static_cast<unsigned long>(data.size()), text);
    return RESULT_OK;
}

RESULT CommonUtilImpl::base64Decode(const std::string& text, std::string& data) {
    Base64Decode(reinterpret_cast<const unsigned char*>(text.data()),
                 static_cast<unsigned long>(text.size()), data);
    return RESULT_OK;
}

RESULT CommonUtilImpl::ansiToUtf8(const std::string& ansi, std::string& utf8) {
    std::wstring wide;
    // Wide text is the middle step in both directions.
    ansiToUnicode(ansi, wide);
    unicodeToUtf8(wide, utf8);
    return RESULT_OK;
}

RESULT CommonUtilImpl::utf8ToAnsi(const std::string& utf8, std::string& ansi) {
    std::wstring wide;
    utf8ToUnicode(utf8.data(), static_cast<int>(utf8.size()), wide);
    unicodeToAnsi(wide, ansi);
    return RESULT_OK;
}

RESULT CommonUtilImpl::trimString(std::string& text) {
    trimBlanks(text, ' ');
    return RESULT_OK;
}

RESULT CommonUtilImpl::trimWString(std::wstring& text) {
    trimBlanks(text, L' ');
    return RESULT_OK;
}

}  // namespace kiv::utility
