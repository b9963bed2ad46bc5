#include "kiv/data/path.h"

#include <climits>

namespace kiv::data {

namespace {

template <class Char>
bool pathIsBlank(Char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The leading decimal integer of text (blanks and a sign allowed); 0 without digits. Values
// beyond the int range saturate.
template <class String>
int leadingInt(const String& text) {
    size_t i = 0;
    while (i < text.size() && pathIsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long magnitude = 0;  // stops growing once past the int range
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (negative) return magnitude > INT_MAX ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

// Splits text at '.' and '/'. An empty piece before a separator becomes `emptyStep`.
template <class String>
void splitSteps(const String& text, const String& emptyStep, std::deque<String>& steps) {
    steps.clear();
    String piece;
    for (auto c : text) {
        if (c == '.' || c == '/') {
            steps.push_back(piece.empty() ? emptyStep : piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) steps.push_back(piece);
}

}  // namespace

template <class String>
void BasicPath<String>::remove(unsigned int i) {
    if (i < steps_.size()) steps_.erase(steps_.begin() + i);
}

template <class String>
bool BasicPath<String>::at(unsigned int i, String& out) const {
    if (i >= steps_.size()) return false;
    out = steps_[i];
    return true;
}

template <class String>
const String& BasicPath<String>::at(unsigned int i) const {
    static const String* const none = new String();
    return i < steps_.size() ? steps_[i] : *none;
}

template <class String>
String BasicPath<String>::makeString() const {
    String text;
    for (const String& step : steps_) {
        text += step;
        text += '/';
    }
    return text;
}

template <class String>
unsigned int BasicPath<String>::parse(const String& step, String& keyword, int& index,
                                      String& name) {
    keyword.clear();
    name.clear();
    index = -1;
    bool nameMode = false;
    bool bracket = false;
    String bracketText;
    for (auto c : step) {
        if (c == '@') {
            nameMode = true;
        } else if (c == '[') {
            bracket = true;
        } else if (c == ']') {
            bracket = false;
            // Only the first bracket gives the index; later ones are read in name mode.
            if (!nameMode) index = leadingInt(bracketText);
            bracketText.clear();
            nameMode = true;
        } else if (bracket) {
            bracketText += c;
        } else if (nameMode) {
            name += c;
        } else {
            keyword += c;
        }
    }
    unsigned int flags = 0;
    if (!keyword.empty()) flags = index < 0 ? KEYWORD : KEYWORD_INDEX;
    if (!name.empty()) flags |= PROPERTY_NAME;
    return flags;
}

template class BasicPath<std::string>;
template class BasicPath<std::wstring>;

bool Path::set(const std::string& text) {
    splitSteps(text, std::string("."), steps_);
    return true;
}

bool WPath::set(const std::wstring& text) {
    splitSteps(text, std::wstring(), steps_);
    return true;
}

}  // namespace kiv::data
