/*
 * Text helpers that work on views or in place and turn to Qt only where plain ASCII handling is
 * not enough. An attribute list is scanned once for its groups, then each group is split into
 * tokens and each token is stored by the first kind that fits: quoted text, boolean, integer, then
 * double. Lower-casing looks for the first character that needs work, so text that is already
 * plain costs one scan.
 */
#include "kiv.mvc/support/viewutils.h"

#include <QString>
#include <cstdint>
#include <cwctype>
#include <string_view>

#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"

namespace kiv::mvc {

namespace {

using TextView = std::wstring_view;

TextView trimmedView(TextView text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::iswspace(text[first])) ++first;
    while (last > first && std::iswspace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// The word must be given in lower case, since only the token is lowered. The final length test
// refuses a token that merely begins with the word.
bool sameWordIgnoringCase(TextView token, const wchar_t* word) {
    std::size_t i = 0;
    for (; word[i] != L'\0'; ++i) {
        if (i >= token.size() || static_cast<wchar_t>(std::towlower(token[i])) != word[i])
            return false;
    }
    return i == token.size();
}

bool isQuote(wchar_t c) {
    return c == L'"' || c == L'\'';
}

// A sign and decimal digits within int32, read without Qt; other forms go to Qt.
bool plainInteger(TextView token, int& value) {
    // The first character is read without a test, so the token must not be empty.
    std::size_t i = token[0] == L'-' || token[0] == L'+' ? 1 : 0;
    // Eleven characters are enough for "-2147483648", and so few digits cannot overflow the long
    // long below.
    if (i == token.size() || token.size() > 11) return false;
    long long number = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < L'0' || token[i] > L'9') return false;
        number = number * 10 + (token[i] - L'0');
    }
    if (token[0] == L'-') number = -number;
    if (number < INT32_MIN || number > INT32_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

QString qtText(TextView text) {
    return QString::fromWCharArray(text.data(), static_cast<int>(text.size()));
}

// A keyword as UTF-8; ASCII without going through Qt.
std::string keywordOf(TextView token) {
    std::string ascii;
    ascii.reserve(token.size());
    for (wchar_t c : token) {
        // One character outside ASCII sends the whole token through Qt, and the part gathered so
        // far is dropped.
        if (c >= 0x80) return qtText(token).toStdString();
        ascii += static_cast<char>(c);
    }
    return ascii;
}

// One token of a group as a value; false when it is none of the kinds. Numbers read as Qt
// reads them, in the C locale.
bool putAttributeToken(TextView token, data::Record& child, const std::string& key) {
    if (!token.empty() && isQuote(token[0])) {
        // One character is cut from each end, so ' a b ' in quotes gives "a b" and a lone quote
        // gives empty text. Quoted digits stay text because this test comes before the number
        // tests.
        const TextView inner = token.size() >= 2 ? token.substr(1, token.size() - 2) : TextView();
        child.setValueByName(key, std::wstring(trimmedView(inner)));
        return true;
    }
    if (sameWordIgnoringCase(token, L"true") || sameWordIgnoringCase(token, L"false")) {
        child.setValueByName(key, sameWordIgnoringCase(token, L"true"));
        return true;
    }
    // Two blanks in a row make an empty token, so "(a  1)" is refused as a whole.
    if (token.empty()) return false;
    int plain = 0;
    if (plainInteger(token, plain)) {
        child.setValueByName(key, plain);
        return true;
    }
    const QString text = qtText(token);
    bool ok = false;
    const int integer = text.toInt(&ok, 10);
    if (ok) {
        child.setValueByName(key, integer);
        return true;
    }
    // Integers beyond int32 end up here: 2147483648 fails both integer readings and is stored as
    // the double 2147483648.0.
    const double number = text.toDouble(&ok);
    if (!ok) return false;
    child.setValueByName(key, number);
    return true;
}

// Splits at single blanks outside quotes: a quoted value keeps its blanks.
void splitAtBlanks(TextView text, std::vector<TextView>& pieces) {
    pieces.clear();
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isQuote(text[i])) quoted = !quoted;
        if (text[i] == L' ' && !quoted) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest is pushed even when empty, so there is at least one piece and the caller may read
    // the first.
    pieces.push_back(text.substr(start));
}

}  // namespace

bool parseAttributeList(const std::wstring& text, data::Record& out) {
    // The groups and tokens are views into the caller's text, which stays alive for the whole
    // call, so nothing is copied before a value is stored.
    const TextView trimmed = trimmedView(text);
    if (trimmed.empty()) return true;
    std::vector<TextView> groups;
    bool inGroup = false;
    bool quoted = false;
    std::size_t opened = 0;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const wchar_t c = trimmed[i];
        // Parentheses between quotes are part of a value and neither open nor close a group.
        if (isQuote(c)) {
            quoted = !quoted;
        } else if (c == L'(' && !quoted) {
            if (inGroup) return false;
            inGroup = true;
            opened = i;
        } else if (c == L')' && !quoted) {
            if (!inGroup) return false;
            groups.push_back(trimmed.substr(opened + 1, i - opened - 1));
            inGroup = false;
        }
    }
    if (inGroup) return false;
    out.clear();
    std::vector<TextView> tokens;
    for (TextView group : groups) {
        splitAtBlanks(group, tokens);
        // A group with a keyword but no value, such as "(a)", is skipped without an error.
        if (tokens.size() < 2) continue;
        data::Record& child = out.push(keywordOf(tokens[0]));
        // Token positions become the keys: "(pad 2 'x y')" gives the child "pad" with "1" as the
        // integer 2 and "2" as the text "x y".
        for (std::size_t n = 1; n < tokens.size(); ++n) {
            if (!putAttributeToken(tokens[n], child, std::to_string(n))) {
                out.clear();
                return false;
            }
        }
    }
    return true;
}

namespace {

// The first byte that is a capital or not ASCII; the size when there is none.
std::size_t firstToLower(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80 || (c >= 'A' && c <= 'Z')) return i;
    }
    return text.size();
}

// ASCII is lowered in place; Unicode lowering only for a text with other characters.
void lowerFrom(std::string& text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        char& c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // The whole text is converted again, including the part already lowered, which
            // lowering leaves as it is.
            text = QString::fromStdString(text).toLower().toStdString();
            return;
        }
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

}  // namespace

std::string toLowerString(std::string text) {
    lowerFrom(text, firstToLower(text));
    return text;
}

// The result refers to one of the two arguments, so both must outlive its use, and reusing the
// same buffer for another call can change an earlier result.
const std::string& loweredText(const std::string& text, std::string& lowered) {
    const std::size_t from = firstToLower(text);
    if (from == text.size()) return text;
    lowered = text;
    lowerFrom(lowered, from);
    return lowered;
}

bool splitMemberPath(const std::string& path, std::vector<std::string>& references,
                     std::string& member) {
    std::string piece;
    for (char c : path) {
        if (c == '.' || c == '@') {
            // For "customer.address@city" the references gain "customer" and "address" and the
            // member is "city". Earlier entries are kept, and a path that ends in a separator
            // gives an empty member.
            if (!piece.empty()) references.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    member = piece;
    return true;
}

void requestGridViewUpdate(IComponent* gridView) {
    if (gridView != nullptr) callProcedure(gridView, "update");
}

}  // namespace kiv::mvc
