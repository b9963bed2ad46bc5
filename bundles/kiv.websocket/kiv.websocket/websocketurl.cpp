/*
 * Splits a websocket URL into host, port, target and a secure flag, and rebuilds the Host header
 * from them. parse cuts the text at the scheme, then at the first slash or question mark, then at
 * the port, and gives nullopt as soon as a piece does not fit. The host is kept without IPv6
 * brackets, which hostHeader puts back.
 */
#include "kiv.websocket/websocketurl.h"

#include <algorithm>
#include <cctype>

namespace kiv::websocket {

namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
        return std::tolower(static_cast<unsigned char>(c)) == lower;
    });
}

bool isPort(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    if (!std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        return false;
    }
    // At most five digits reach this line, so stoi sees 99999 at the largest and cannot overflow.
    // 0 and 65536 are refused.
    const int value = std::stoi(text);
    return value > 0 && value < 65536;
}

// Refusing '@' also refuses URLs with a user name. ':' is allowed, since an IPv6 host contains it.
bool isHostText(const std::string& host) {
    return !host.empty() && std::none_of(host.begin(), host.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) ||
               std::iscntrl(static_cast<unsigned char>(c)) || c == '@' || c == '/' || c == '?' ||
               c == '#';
    });
}

}  // namespace

std::string WebSocketUrl::hostHeader() const {
    // Host "::1" with port 9000 gives "[::1]:9000"; with the scheme's default port it gives
    // "[::1]".
    const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    const bool defaultPort = port == (secure ? "443" : "80");
    return defaultPort ? name : name + ":" + port;
}

std::optional<WebSocketUrl> WebSocketUrl::parse(const std::string& text) {
    WebSocketUrl url;
    std::string rest;
    if (startsWithIgnoringCase(text, "wss://")) {
        url.secure = true;
        rest = text.substr(6);
    } else if (startsWithIgnoringCase(text, "ws://")) {
        rest = text.substr(5);
    } else {
        return std::nullopt;
    }
    const size_t slash = rest.find_first_of("/?");
    const std::string authority = rest.substr(0, slash);
    url.target = slash == std::string::npos ? "/" : rest.substr(slash);
    if (url.target.front() == '?') url.target.insert(0, "/");
    // The target goes into the request line of the handshake, where a space or line break would
    // end it early.
    if (std::any_of(url.target.begin(), url.target.end(), [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) ||
                   std::iscntrl(static_cast<unsigned char>(c));
        })) {
        return std::nullopt;
    }
    std::string portText;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        // For "[::1]:9000" close is 4, so the host is the 3 characters "::1" and after is ":9000".
        url.host = authority.substr(1, close - 1);
        const std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
            if (!isPort(portText)) return std::nullopt;
        }
    } else {
        const size_t colon = authority.find(':');
        url.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
            // A colon with nothing behind it is refused here, as isPort takes no empty text.
            if (!isPort(portText)) return std::nullopt;
        }
    }
    if (!isHostText(url.host)) return std::nullopt;
    // An empty portText can only mean that no port was given, so the scheme's default applies.
    url.port = portText.empty() ? (url.secure ? "443" : "80") : portText;
    return url;
}

}  // namespace kiv::websocket
