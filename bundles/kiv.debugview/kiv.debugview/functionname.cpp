/*
 * Finds a function's name by scanning a single line of Lua text from left to right, without
 * parsing the script. functionNameOnLine cuts out the line and moves one position through it; the
 * helpers advance it past what they take and leave it alone when nothing fits. A definition spread
 * over several lines, with the name or the parenthesis on another one, yields an empty name.
 */
#include "kiv.debugview/functionname.h"

#include <cctype>
#include <cstddef>

namespace kiv::debugview {

namespace {

bool isNameChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // have where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

void skipBlanks(const std::string& line, std::size_t& at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
}

// The word at `at` (moved past it) when it is exactly `word`.
bool takeWord(const std::string& line, std::size_t& at, const char* word) {
    const std::string text(word);
    // at may equal the line's length, where compare sees an empty rest and finds no match; beyond
    // it compare would throw.
    if (line.compare(at, text.size(), text) != 0) return false;
    const std::size_t end = at + text.size();
    // Keeps "functional" from being taken as "function".
    if (end < line.size() && isNameChar(line[end])) return false;
    at = end;
    return true;
}

// A Lua name at `at`, with dotted fields and one method part after them when `dotted`
// ("a.b:c"); `at` moves past it. Empty, `at` unmoved, when none starts there.
std::string takeName(const std::string& line, std::size_t& at, bool dotted) {
    std::size_t pos = at;
    bool method = false;
    for (;;) {
        // Tested anew for each part, so "2x" is refused and so is "a." with nothing after the dot.
        if (pos >= line.size() || !isNameChar(line[pos]) ||
            std::isdigit(static_cast<unsigned char>(line[pos])) != 0)
            return std::string();
        while (pos < line.size() && isNameChar(line[pos])) ++pos;
        // After a method part the name ends: from "a:b.c" it takes "a:b", and the caller then
        // meets a dot where it wants a parenthesis.
        if (!dotted || method || pos >= line.size() || (line[pos] != '.' && line[pos] != ':'))
            break;
        method = line[pos] == ':';
        ++pos;
    }
    std::string name = line.substr(at, pos - at);
    at = pos;
    return name;
}

std::string lineOf(const std::string& text, int line) {
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos) return std::string();
        ++start;
    }
    const std::size_t end = text.find('\n', start);
    std::string found = text.substr(start, end == std::string::npos ? end : end - start);
    // Scripts with CRLF line ends leave a carriage return behind.
    if (!found.empty() && found.back() == '\r') found.pop_back();
    return found;
}

}  // namespace

std::string functionNameOnLine(const std::string& text, int line) {
    if (line <= 0) return std::string();
    const std::string source = lineOf(text, line);
    std::size_t at = 0;
    skipBlanks(source, at);
    const bool local = takeWord(source, at, "local");
    skipBlanks(source, at);
    if (takeWord(source, at, "function")) {
        skipBlanks(source, at);
        // A local name can't be dotted in Lua: "local function a.b(" takes "a" and fails at the
        // dot.
        std::string name = takeName(source, at, !local);
        skipBlanks(source, at);
        return at < source.size() && source[at] == '(' ? name : std::string();
    }
    // name = function(
    std::string name = takeName(source, at, !local);
    if (name.empty()) return name;
    skipBlanks(source, at);
    // Turns away lines that merely begin with a word: in "return function(" the word "return" is
    // taken as a name, but no equals sign follows.
    if (at >= source.size() || source[at] != '=') return std::string();
    ++at;
    skipBlanks(source, at);
    if (!takeWord(source, at, "function")) return std::string();
    skipBlanks(source, at);
    // takeName accepts "a:b", but Lua allows the colon only in the "function a:b(" form, not in an
    // assignment.
    if (name.find(':') != std::string::npos) return std::string();
    return at < source.size() && source[at] == '(' ? name : std::string();
}

}  // namespace kiv::debugview
