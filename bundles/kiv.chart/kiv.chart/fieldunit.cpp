/*
 * Splits a label into name and unit at the one place unitOpening finds in its trimmed text, so
 * both functions agree on whether there is a unit.
 */
#include "kiv.chart/fieldunit.h"

namespace kiv::chart {

namespace {

std::wstring trimmed(const std::wstring& text) {
    const auto first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return std::wstring();
    const auto last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

// Where the trimmed label's trailing parentheses open, or npos.
std::wstring::size_type unitOpening(const std::wstring& text) {
    // back() is undefined on an empty string.
    if (text.empty()) return std::wstring::npos;
    const wchar_t close = text.back();
    wchar_t open = 0;
    if (close == L')') open = L'(';
    if (close == L'\xFF09') open = L'\xFF08';
    if (open == 0) return std::wstring::npos;
    // A closing parenthesis matches only an opening one of its own width; a mixed pair gives npos,
    // hence no unit.
    return text.find_last_of(open);
}

}  // namespace

std::wstring unitOfLabel(const std::wstring& label) {
    const std::wstring text = trimmed(label);
    const auto at = unitOpening(text);
    if (at == std::wstring::npos) return std::wstring();
    // The opening lies before the closing character, so the count cannot wrap: "Flow (m3/h)" has
    // at 5 and size 11, leaving 4 characters.
    return trimmed(text.substr(at + 1, text.size() - at - 2));
}

std::wstring nameOfLabel(const std::wstring& label) {
    const std::wstring text = trimmed(label);
    const auto at = unitOpening(text);
    if (at == std::wstring::npos) return text;
    return trimmed(text.substr(0, at));
}

}  // namespace kiv::chart
