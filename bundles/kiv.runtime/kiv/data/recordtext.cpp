#include "kiv/data/recordtext.h"

#include <iterator>

namespace kiv::data {

using namespace kiv::type;

namespace {

struct KeywordEntry {
    std::string_view keyword;
    DATA_TYPE kind;
};

constexpr KeywordEntry kKeywords[] = {
    {"char", TYPE_CHAR},     {"byte", TYPE_BYTE},           {"uint16", TYPE_UINT16},
    {"int16", TYPE_INT16},   {"uint32", TYPE_UINT32},       {"int32", TYPE_INT32},
    {"uint64", TYPE_UINT64}, {"int64", TYPE_INT64},         {"bool", TYPE_BOOL},
    {"double", TYPE_DOUBLE}, {"float", TYPE_FLOAT},         {"string", TYPE_STR},
    {"wstring", TYPE_WSTR},  {"bytearray", TYPE_BYTEARRAY}, {"record", TYPE_RECORD},
    {"enum", TYPE_ENUM},     {"table", TYPE_TABLE},         {"date", TYPE_DATE},
    {"time", TYPE_TIME},     {"datetime", TYPE_DATETIME},
};

// A hash of a word's length and two of its bytes; no two keywords share one.
constexpr unsigned keywordHash(std::string_view word) {
    return (static_cast<unsigned>(word.size()) * 2 + static_cast<unsigned char>(word[0]) +
            static_cast<unsigned char>(word[word.size() - 2]) * 8) &
           63;
}

// The keyword of each hash (-1 for none) and the keywords' shortest and longest lengths.
struct KeywordsByHash {
    signed char entry[64] = {};
    std::size_t shortest = 0;
    std::size_t longest = 0;
    constexpr KeywordsByHash() {
        for (signed char& at : entry) at = -1;
        shortest = kKeywords[0].keyword.size();
        for (unsigned i = 0; i < std::size(kKeywords); ++i) {
            const std::string_view keyword = kKeywords[i].keyword;
            if (entry[keywordHash(keyword)] >= 0) throw "two keywords share a hash";
            entry[keywordHash(keyword)] = static_cast<signed char>(i);
            if (keyword.size() < shortest) shortest = keyword.size();
            if (keyword.size() > longest) longest = keyword.size();
        }
    }
};
constexpr KeywordsByHash kByHash;

}  // namespace

bool recordTextKindOf(std::string_view word, DATA_TYPE& kind) {
    if (word.size() < kByHash.shortest || word.size() > kByHash.longest) return false;
    const int at = kByHash.entry[keywordHash(word)];
    if (at < 0) return false;
    const std::string_view keyword = kKeywords[at].keyword;
    if (keyword.size() != word.size()) return false;
    // One candidate of a few bytes: compared without a branch per byte or a library call.
    unsigned differ = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        differ |= static_cast<unsigned char>(keyword[i] ^ word[i]);
    }
    if (differ != 0) return false;
    kind = kKeywords[at].kind;
    return true;
}

const char* recordTextKeywordOf(DATA_TYPE kind) {
    for (const KeywordEntry& entry : kKeywords) {
        if (entry.kind == kind) return entry.keyword.data();
    }
    return nullptr;
}

bool escapeRecordText(const std::string& text, std::string& out) {
    std::string result;
    result.reserve(text.size());
    bool escaped = false;
    for (const char c : text) {
        if (c == '"' || c == '\'' || c == '\\') {
            result += '\\';
            escaped = true;
        }
        result += c;
    }
    out = std::move(result);
    return escaped;
}

bool recordTextNeedsQuotes(std::string_view name) {
    for (const char c : name) {
        switch (c) {
            case ' ':
            case '\t':
            case '\r':
            case '\n':
            case '"':
            case '\'':
            case '\\':
            case '/':
            case ',':
            case ';':
            case ':':
            case '=':
            case '{':
            case '}':
                return true;
            default:
                break;
        }
    }
    return false;
}

}  // namespace kiv::data
