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

// The keywords by first letter: each list ends where the next letter's begins.
struct KeywordsByLetter {
    unsigned char first[27] = {};
    KeywordEntry sorted[std::size(kKeywords)] = {};
    constexpr KeywordsByLetter() {
        unsigned n = 0;
        for (int letter = 0; letter < 26; ++letter) {
            first[letter] = static_cast<unsigned char>(n);
            for (const KeywordEntry& entry : kKeywords) {
                if (entry.keyword[0] == 'a' + letter) sorted[n++] = entry;
            }
        }
        first[26] = static_cast<unsigned char>(n);
    }
};
constexpr KeywordsByLetter kByLetter;

}  // namespace

bool recordTextKindOf(std::string_view word, DATA_TYPE& kind) {
    if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
    const int letter = word[0] - 'a';
    for (unsigned i = kByLetter.first[letter]; i < kByLetter.first[letter + 1]; ++i) {
        const std::string_view keyword = kByLetter.sorted[i].keyword;
        if (keyword.size() != word.size()) continue;
        // Keywords are a few bytes long: a byte loop costs less than a call.
        std::size_t at = 1;
        while (at < word.size() && keyword[at] == word[at]) ++at;
        if (at == word.size()) {
            kind = kByLetter.sorted[i].kind;
            return true;
        }
    }
    return false;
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
