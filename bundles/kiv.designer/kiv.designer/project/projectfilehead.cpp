#include "kiv.designer/project/projectfilehead.h"

#include "kiv/data/recordtextparser.h"
#include "kivcommon/utf8.h"

namespace kiv::designer {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool endsWord(char c) {
    return isBlank(c) || c == '{' || c == '}' || c == '=' || c == ':' || c == ';' || c == ',';
}

}  // namespace

bool projectHeadText(std::string_view text, std::string& out) {
    int depth = 0;
    bool quoted = false;
    bool escaped = false;
    bool inWord = false;
    // Where the token last begun outside quotes starts, and whether it began a line or
    // followed a ";" or a brace (so that it cannot be a value's second word).
    std::size_t tokenStart = std::string_view::npos;
    bool fresh = true;
    bool tokenFresh = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"' || c == '\'') {
                quoted = false;
            }
            continue;
        }
        if (c == '/' || c == '*') return false;
        if (c == '"' || c == '\'') {
            if (!inWord) {
                tokenStart = i;
                tokenFresh = fresh;
                fresh = false;
            }
            quoted = true;
            inWord = true;
            continue;
        }
        if (!endsWord(c)) {
            if (!inWord) {
                tokenStart = i;
                tokenFresh = fresh;
                fresh = false;
            }
            inWord = true;
            continue;
        }
        inWord = false;
        if (c == '\n') fresh = true;
        if (isBlank(c)) continue;
        const std::size_t keyword = tokenFresh ? tokenStart : std::string_view::npos;
        tokenStart = std::string_view::npos;
        fresh = c == ';' || c == '{' || c == '}';
        if (c == '{') {
            if (++depth < 3) continue;
            // The first block below the project node: the text stops before its keyword.
            if (keyword == std::string_view::npos) return false;
            out.assign(text.substr(0, keyword));
            out += "}}";
            return true;
        }
        if (c == '}') {
            if (--depth > 1) continue;
            if (depth < 1) return false;
            // The project node ends without children: the text up to it, closed.
            out.assign(text.substr(0, i + 1));
            out += "}";
            return true;
        }
    }
    return false;
}

bool readProjectFileHead(std::string_view bytes, const std::wstring& path, data::Record& document) {
    document.clear();
    std::string_view text = bytes.substr(0, kHeadBytes);
    const bool marked = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (marked) text.remove_prefix(kByteOrderMark.size());
    std::string head;
    if (!projectHeadText(text, head)) return false;
    // A marked text the record reader would convert first is left to it.
    const auto* start = reinterpret_cast<const unsigned char*>(head.data());
    if (marked && !kivcommon::isValidUtf8(start, start + head.size())) return false;
    data::RecordTextParser parser(path);
    std::size_t position = 0;
    std::wstring url;
    if (!parser.parseRecord(std::string_view(head), position, document) || document.count() != 1 ||
        !document.const_at(0u).getValueByName("resourceurl", url)) {
        document.clear();
        return false;
    }
    return true;
}

}  // namespace kiv::designer
