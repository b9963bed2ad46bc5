#include "kiv.designer/project/projectfilehead.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "kiv/base/nativepath.h"
#include "kiv/data/recordtextparser.h"
#include "kiv/resources/resourcepath.h"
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

bool readProjectFileHead(const std::wstring& path, data::Record& document) {
    document.clear();
    // The file the record reader would read, resource names resolved the same way.
    std::wstring resolved = path;
    if (!path.empty() && path[0] == L':' && !getResourceUrl(path, resolved, true)) return false;
    // Only a regular file: a pipe is not waited on.
    const std::filesystem::path file = nativePath(resolved);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string start(kHeadBytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    std::string_view text(start);
    const bool marked = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (marked) text.remove_prefix(kByteOrderMark.size());
    std::string head;
    if (!projectHeadText(text, head)) return false;
    // A marked text the record reader would convert first is left to it.
    const auto* bytes = reinterpret_cast<const unsigned char*>(head.data());
    if (marked && !kivcommon::isValidUtf8(bytes, bytes + head.size())) return false;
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
