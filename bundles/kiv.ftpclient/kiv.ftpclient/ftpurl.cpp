#include "kiv.ftpclient/ftpurl.h"

#include <algorithm>
#include <cctype>

namespace kiv::ftpclient {

namespace {

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

std::string percentEncoded(const std::string& segment) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : segment) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool isPort(const std::string& text) {
    return !text.empty() && text.size() <= 5 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
           std::stoi(text) > 0 && std::stoi(text) < 65536;
}

}  // namespace

bool isFtpHost(const std::string& host) {
    std::string name = host;
    std::string port;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string::npos || close == 1) return false;
        name = host.substr(1, close - 1);
        const std::string after = host.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':' || !isPort(after.substr(1))) return false;
        }
        return std::all_of(name.begin(), name.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        });
    }
    const size_t colon = host.find(':');
    if (colon != std::string::npos) {
        name = host.substr(0, colon);
        if (!isPort(host.substr(colon + 1))) return false;
    }
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
    });
}

std::optional<std::string> ftpUrl(const std::string& host, const std::string& remotePath) {
    if (!isFtpHost(host)) return std::nullopt;
    std::string path = remotePath;
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    if (path.empty()) return std::nullopt;
    std::string url = "ftp://" + host;
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string segment = path.substr(start, slash - start);
        if (segment.empty() || segment == "." || segment == ".." ||
            segment.find('\\') != std::string::npos ||
            std::any_of(segment.begin(), segment.end(),
                        [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); })) {
            return std::nullopt;
        }
        url += "/" + percentEncoded(segment);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return url;
}

}  // namespace kiv::ftpclient
